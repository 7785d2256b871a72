// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/db/TestPostgresServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <cstring>
#include <pwd.h>
#include <system_error>

namespace Quenda::Testing {

namespace {

const std::filesystem::path ServerBin = "/usr/lib/postgresql/15/bin";
constexpr const char* ServerUser = "nobody";

// A port no one listens on now: the kernel's choice for a socket bound to port 0.
int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

// The process that made a cluster, from the file it left in the folder; 0 when unknown.
pid_t OwnerOf(const std::filesystem::path& folder) {
    std::ifstream in(folder / "owner");
    long pid = 0;
    in >> pid;
    return static_cast<pid_t>(pid);
}

}  // namespace

void TestPostgresServer::SweepAbandoned() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("quenda-pg-", 0) != 0 || !entry.is_directory(error)) continue;
        const pid_t owner = OwnerOf(entry.path());
        // A folder still being set up has no owner yet; a living owner cleans up itself.
        if (owner <= 0 || kill(owner, 0) == 0 || errno != ESRCH) continue;
        Run(AsServerUser({(ServerBin / "pg_ctl").string(), "stop", "-D", (entry.path() / "data").string(), "-m",
                          "immediate", "-w", "-s"}));
        std::filesystem::remove_all(entry.path(), error);
    }
}

int TestPostgresServer::Run(const std::vector<std::string>& argv, std::string* output) {
    int pipeFds[2] = {-1, -1};
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return -1;
    }
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(pipeFds[1], STDERR_FILENO);
        // The server's programs run from a folder every user may enter.
        if (chdir("/") != 0) _exit(126);
        execv(args[0], args.data());
        _exit(127);
    }
    close(pipeFds[1]);
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (output) *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> TestPostgresServer::AsServerUser(std::vector<std::string> argv) {
    if (geteuid() != 0) return argv;
    std::vector<std::string> wrapped = {"/usr/sbin/runuser", "-u", ServerUser, "--"};
    wrapped.insert(wrapped.end(), argv.begin(), argv.end());
    return wrapped;
}

TestPostgresServer::TestPostgresServer() {
    SweepAbandoned();
    std::string pattern = (std::filesystem::temp_directory_path() / "quenda-pg-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        problem_ = "mkdtemp: " + std::string(std::strerror(errno));
        return;
    }
    folder_ = pattern;
    data_ = folder_ / "data";
    std::ofstream(folder_ / "owner") << getpid() << "\n";
    if (geteuid() == 0) {
        const passwd* user = getpwnam(ServerUser);
        if (!user || chown(folder_.c_str(), user->pw_uid, user->pw_gid) != 0) {
            problem_ = "no se pudo dar la carpeta al usuario del servidor";
            return;
        }
    }
    std::string output;
    if (Run(AsServerUser({(ServerBin / "initdb").string(), "-D", data_.string(), "-U", User, "-A", "trust", "-E",
                          "UTF8", "--locale=C", "-N"}),
            &output) != 0) {
        problem_ = "initdb: " + output;
        return;
    }
    port_ = FreePort();
    ready_ = Start();
}

TestPostgresServer::~TestPostgresServer() {
    Resume();
    if (running_) {
        Run(AsServerUser({(ServerBin / "pg_ctl").string(), "stop", "-D", data_.string(), "-m", "immediate", "-w", "-s"}));
    }
    if (!folder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

bool TestPostgresServer::Start() {
    // Durability is not what these tests are about; without fsync a cluster starts in a blink.
    const std::string options = "-k " + folder_.string() + " -p " + std::to_string(port_) +
                                " -h 127.0.0.1 -c fsync=off -c full_page_writes=off -c max_connections=60";
    std::string output;
    if (Run(AsServerUser({(ServerBin / "pg_ctl").string(), "start", "-D", data_.string(), "-l",
                          (folder_ / "server.log").string(), "-w", "-s", "-o", options}),
            &output) != 0) {
        problem_ = "pg_ctl start: " + output;
        return false;
    }
    running_ = true;
    return true;
}

bool TestPostgresServer::Stop() {
    if (!running_) return true;
    if (Run(AsServerUser({(ServerBin / "pg_ctl").string(), "stop", "-D", data_.string(), "-m", "fast", "-w", "-s"})) != 0)
        return false;
    running_ = false;
    return true;
}

bool TestPostgresServer::RequirePassword(const std::string& password) {
    // The tests' own fixed passwords: no quote to escape.
    if (Run({"/usr/bin/psql", "-X", "-q", "-v", "ON_ERROR_STOP=1", "-d", SocketConnection(), "-c",
             "alter role " + std::string(User) + " password '" + password + "'"}) != 0)
        return false;
    {
        std::ofstream hba(data_ / "pg_hba.conf", std::ios::trunc);
        hba << "local all all trust\nhost all all 127.0.0.1/32 scram-sha-256\n";
        if (!hba) return false;
    }
    return Psql("select pg_reload_conf()") == "t\n";
}

std::vector<int> TestPostgresServer::Processes() const {
    std::vector<int> processes;
    std::ifstream pidFile(data_ / "postmaster.pid");
    int postmaster = 0;
    if (!(pidFile >> postmaster) || postmaster <= 0) return processes;
    processes.push_back(postmaster);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // pid (comm) state ppid ...: the name may hold spaces, the last ")" ends it.
        const auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 1));
        std::string state;
        int parent = 0;
        if (rest >> state >> parent && parent == postmaster) processes.push_back(std::stoi(name));
    }
    return processes;
}

bool TestPostgresServer::Pause() {
    paused_ = Processes();
    for (int process : paused_) kill(process, SIGSTOP);
    return !paused_.empty();
}

void TestPostgresServer::Resume() {
    for (int process : paused_) kill(process, SIGCONT);
    paused_.clear();
}

std::string TestPostgresServer::SocketConnection() const {
    return "host=" + folder_.string() + " port=" + std::to_string(port_) + " user=" + User + " dbname=" + DatabaseName;
}

std::string TestPostgresServer::TcpAddress() const {
    return std::string("postgresql://") + User + "@127.0.0.1:" + std::to_string(port_) + "/" + DatabaseName;
}

std::string TestPostgresServer::Psql(const std::string& query) const {
    std::string output;
    if (Run({"/usr/bin/psql", "-X", "-q", "-At", "-d", SocketConnection(), "-c", query}, &output) != 0) return {};
    return output;
}

}  // namespace Quenda::Testing
