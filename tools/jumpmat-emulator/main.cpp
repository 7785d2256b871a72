// SPDX-License-Identifier: GPL-3.0-or-later
// jumpmat-emulator: opens a pseudo-terminal, prints the slave path on the first line of standard
// output and answers on it like a jump mat: "1\n" arms for a flight time line, "2\n" for a
// "contact flight" line; other lines (sensitivity) are only noted on standard error. With
// --rebound it is an athlete rebounding on the mat: each "2\n" is answered with the next rebound
// after the time that rebound takes (its contact and flight), the first from standing.

#include <pty.h>
#include <termios.h>
#include <poll.h>
#include <unistd.h>
#include <fcntl.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

struct Options {
    std::vector<std::string> answers;   // fixed answer lines, used in turn; random when empty
    double delay = -1.0;                // seconds before answering; random 1-3 s when negative
    int burst = 1;                      // lines written at once per arm command
    int garbage = 0;                    // bytes without LF written before the first answer
    int hangupAfter = -1;               // close the terminal after this many lines
    bool crlf = false;                  // end lines with CR LF
    unsigned seed = 1;
    std::string record;                 // file receiving every byte the application sends
    bool rebound = false;               // answer "2" as continuous rebounds at their own pace
    double tire = 0.0;                  // per cent of the first flight lost at each rebound
    int impossible = 0;                 // this rebound (from 1) has an impossible flight
};

// The help names the command as it was started: jumpmat-emulator in the build, the installed name
// (quenda-emulador-plataforma) once packaged.
void Usage(const char* argv0)
{
    const char* slash = std::strrchr(argv0, '/');
    const char* command = slash != nullptr ? slash + 1 : argv0;
    std::fprintf(stderr,
        "uso: %s [opciones]\n"
        "  --answer TEXTO       respuesta fija (repetible, se usan por turno)\n"
        "  --delay S            segundos antes de responder (por omisión al azar, de 1 a 3)\n"
        "  --burst N            N líneas de una vez por cada orden de armado\n"
        "  --garbage N          N bytes basura sin fin de línea antes de la primera respuesta\n"
        "  --hangup-after N     cuelga tras N líneas\n"
        "  --crlf               termina las líneas con CR LF\n"
        "  --seed N             semilla de los valores al azar\n"
        "  --record ARCHIVO     guarda en ARCHIVO todos los bytes recibidos\n"
        "  --rebound            saltos repetidos: cada orden 2 se responde con el rebote siguiente,\n"
        "                       tras el tiempo que dura (contacto y vuelo)\n"
        "  --tire P             con --rebound, cada rebote pierde el P %% del primer vuelo\n"
        "  --impossible N       con --rebound, el rebote N (desde 1) trae un vuelo imposible\n",
        command);
}

bool Parse(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](const char*& out) {
            if (i + 1 >= argc)
                return false;
            out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (a == "--crlf") {
            o.crlf = true;
        } else if (a == "--rebound") {
            o.rebound = true;
        } else if (a == "--help") {
            Usage(argv[0]);
            std::exit(0);
        } else if (!value(v)) {
            return false;
        } else if (a == "--answer") {
            o.answers.emplace_back(v);
        } else if (a == "--delay") {
            o.delay = std::atof(v);
        } else if (a == "--burst") {
            o.burst = std::max(1, std::atoi(v));
        } else if (a == "--garbage") {
            o.garbage = std::max(0, std::atoi(v));
        } else if (a == "--hangup-after") {
            o.hangupAfter = std::atoi(v);
        } else if (a == "--seed") {
            o.seed = static_cast<unsigned>(std::strtoul(v, nullptr, 10));
        } else if (a == "--record") {
            o.record = v;
        } else if (a == "--tire") {
            o.tire = std::max(0.0, std::atof(v));
        } else if (a == "--impossible") {
            o.impossible = std::max(0, std::atoi(v));
        } else {
            return false;
        }
    }
    return true;
}

bool WriteAll(int fd, const std::string& data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN) {
                pollfd p{fd, POLLOUT, 0};
                poll(&p, 1, 100);
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

class Emulator {
public:
    explicit Emulator(Options o) : _o(std::move(o)), _random(_o.seed) {}

    int Run(int master)
    {
        using Clock = std::chrono::steady_clock;
        std::string line;
        std::vector<int> pendingArms;
        Clock::time_point due{};
        FILE* record = _o.record.empty() ? nullptr : std::fopen(_o.record.c_str(), "ab");
        while (true) {
            int timeout = -1;
            if (!pendingArms.empty()) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now());
                timeout = left.count() < 0 ? 0 : static_cast<int>(left.count());
            }
            pollfd p{master, POLLIN, 0};
            const int r = poll(&p, 1, timeout);
            if (r < 0 && errno != EINTR)
                return 1;
            if (r > 0 && (p.revents & POLLIN)) {
                char buf[256];
                const ssize_t n = read(master, buf, sizeof buf);
                // EIO: no process holds the slave side open right now; wait for one.
                if (n < 0 && errno != EAGAIN && errno != EINTR && errno != EIO)
                    return 1;
                if (n > 0 && record) {
                    std::fwrite(buf, 1, static_cast<std::size_t>(n), record);
                    std::fflush(record);
                }
                for (ssize_t i = 0; i < n; ++i) {
                    if (buf[i] != '\n') {
                        line.push_back(buf[i]);
                        continue;
                    }
                    if (line == "1" || line == "2") {
                        if (pendingArms.empty())
                            due = Clock::now() + DelayFor(line == "2" ? 2 : 1);
                        pendingArms.push_back(line == "2" ? 2 : 1);
                    } else {
                        std::fprintf(stderr, "orden ignorada: %s\n", line.c_str());
                    }
                    line.clear();
                }
            } else if (r > 0 && (p.revents & (POLLHUP | POLLERR))) {
                // The slave side is closed for now; do not spin while no one listens.
                usleep(20000);
            }
            if (!pendingArms.empty() && Clock::now() >= due) {
                const int kind = pendingArms.front();
                pendingArms.erase(pendingArms.begin());
                if (!Answer(master, kind))
                    break;
                if (!pendingArms.empty())
                    due = Clock::now() + DelayFor(pendingArms.front());
            }
        }
        if (record)
            std::fclose(record);
        return 0;
    }

private:
    std::chrono::steady_clock::duration DelayFor(int kind)
    {
        double s = _o.delay >= 0.0 ? _o.delay : std::uniform_real_distribution<double>(1.0, 3.0)(_random);
        // A rebound is told when its flight lands: after its contact and its flight.
        if (_o.rebound && kind == 2 && _o.answers.empty()) {
            PrepareRebound();
            if (_o.delay < 0.0)
                s = _preparedSeconds;
        }
        return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(s));
    }

    // The next rebound: the first from standing (a long contact), then contacts of 180-280 ms
    // and flights of 450-550 ms, the flights falling by --tire, one impossible with --impossible.
    void PrepareRebound()
    {
        ++_rebounds;
        const double contact = _rebounds == 1 ? std::uniform_real_distribution<double>(1.0, 2.0)(_random)
                                              : std::uniform_real_distribution<double>(0.18, 0.28)(_random);
        double flight = std::uniform_real_distribution<double>(0.45, 0.55)(_random);
        flight = std::max(0.15, flight - flight * _o.tire / 100.0 * (_rebounds - 1));
        if (_rebounds == _o.impossible)
            flight = 1.9;
        char text[64];
        std::snprintf(text, sizeof text, "%.3f %.3f", contact, flight);
        _prepared = text;
        _preparedSeconds = (_rebounds == 1 ? 0.0 : contact) + flight;
    }

    std::string NextLine(int kind)
    {
        if (!_prepared.empty() && kind == 2) {
            std::string prepared;
            prepared.swap(_prepared);
            return prepared;
        }
        if (!_o.answers.empty())
            return _o.answers[_nextAnswer++ % _o.answers.size()];
        char text[64];
        const double flight = std::uniform_real_distribution<double>(0.30, 0.70)(_random);
        if (kind == 2) {
            const double contact = std::uniform_real_distribution<double>(0.15, 0.35)(_random);
            std::snprintf(text, sizeof text, "%.3f %.3f", contact, flight);
        } else {
            std::snprintf(text, sizeof text, "%.3f", flight);
        }
        return text;
    }

    // Returns false once the terminal has been hung up.
    bool Answer(int master, int kind)
    {
        std::string out;
        for (int i = 0; i < _o.garbage && _linesSent == 0; ++i) {
            char c = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(_random));
            out.push_back(c == '\n' ? 'x' : c);
        }
        for (int i = 0; i < _o.burst; ++i) {
            out += NextLine(kind);
            out += _o.crlf ? "\r\n" : "\n";
            ++_linesSent;
            if (_o.hangupAfter >= 0 && _linesSent >= _o.hangupAfter)
                break;
        }
        WriteAll(master, out);
        if (_o.hangupAfter >= 0 && _linesSent >= _o.hangupAfter) {
            // Give the application a moment to read the last lines before the line drops.
            usleep(300000);
            return false;
        }
        return true;
    }

    Options _o;
    std::mt19937 _random;
    std::size_t _nextAnswer = 0;
    int _rebounds = 0;
    std::string _prepared;
    double _preparedSeconds = 0.0;
    int _linesSent = 0;
};

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!Parse(argc, argv, options)) {
        Usage(argv[0]);
        return 2;
    }
    signal(SIGPIPE, SIG_IGN);
    int master = -1;
    int slave = -1;
    char path[256] = {};
    if (openpty(&master, &slave, path, nullptr, nullptr) != 0) {
        std::perror("openpty");
        return 1;
    }
    // Raw from the start, so nothing written before the application configures the terminal
    // is echoed back or cooked. The slave stays open here so the master never sees a hang-up
    // while the application reconnects.
    termios t{};
    tcgetattr(slave, &t);
    cfmakeraw(&t);
    tcsetattr(slave, TCSANOW, &t);
    std::printf("%s\n", path);
    std::fflush(stdout);
    const int rc = Emulator(options).Run(master);
    close(master);
    close(slave);
    return rc;
}
