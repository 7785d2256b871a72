// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/link/SimulatedMat.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <charconv>
#include <tuple>

namespace Quenda::Platform {

namespace {

// Plays a jump mat inside the process: Exchange reads commands from the output bytes, arms the mat
// and later adds an answer line to the input, as a real device would. The settings, the rebound
// series and the random generator are shared by all mats, while the armed command, its countdown
// and injected lines belong to one mat. Command decides what is due and when, and Answer makes or
// hands over the line once the countdown ends.
bool gScripted = false;
SimulatedRebounds gRebounds;
// One athlete for every simulated mat, as the generator is one: the rebounds of the series so
// far and the first one's flight, which the later ones lose by tiring.
int gReboundCount = 0;
float gFirstFlight = 0.0f;

std::string Seconds(float value)
{
    char text[32];
    // to_chars ignores the locale, so the decimal mark is always a point: 0.5 gives "0.500". It
    // writes no terminating null, hence the length from result.ptr.
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
    return std::string(text, result.ptr);
}

} // namespace

std::mt19937& SimulatedMat::Random()
{
    // The fixed seed gives the same sequence in every run until SetSeed changes it.
    static std::mt19937 generator(1u);
    return generator;
}

std::shared_ptr<SimulatedMat> SimulatedMat::Create()
{
    return std::shared_ptr<SimulatedMat>(new SimulatedMat());
}

SimulatedMat::SimulatedMat() : LinkDevice(DisplayName) {}

void SimulatedMat::SetSeed(std::uint32_t seed)
{
    Random().seed(seed);
}

void SimulatedMat::SetScripted(bool scripted)
{
    gScripted = scripted;
}

bool SimulatedMat::scripted()
{
    return gScripted;
}

void SimulatedMat::SetRebounds(const SimulatedRebounds& rebounds)
{
    gRebounds = rebounds;
    // The next rebound counts as the first again and draws a new first flight.
    gReboundCount = 0;
}

const SimulatedRebounds& SimulatedMat::rebounds()
{
    return gRebounds;
}

void SimulatedMat::Inject(const std::string& line)
{
    _injected.insert(_injected.end(), line.begin(), line.end());
    _injected.push_back('\n');
}

LinkDevice::Attempt SimulatedMat::StartConnect()
{
    return Attempt::Connected;
}

LinkDevice::Attempt SimulatedMat::ContinueConnect(float)
{
    return Attempt::Connected;
}

LinkDevice::Transfer SimulatedMat::Exchange(float deltaSeconds, Bytes& output, Bytes& input)
{
    // Checked before anything else, so commands and injected lines are not handled in the Poll
    // that ends the connection. The flag is cleared to let a later connection live.
    if (_hangUp) {
        _hangUp = false;
        return Transfer::Ended;
    }
    for (const std::uint8_t b : output) {
        if (b == '\n') {
            Command(_commandLine);
            // A command may be split over several sends; it is run only when its newline arrives.
            _commandLine.clear();
        } else if (_commandLine.size() < 256) {
            _commandLine.push_back(static_cast<char>(b));
        }
    }
    output.clear();
    input.insert(input.end(), _injected.begin(), _injected.end());
    _injected.clear();
    if (_armedKind) {
        // A command read just above already loses this frame's time.
        _answerIn -= deltaSeconds;
        if (_answerIn <= 0.0f) {
            const std::string line = Answer(*_armedKind) + "\n";
            _armedKind.reset();
            input.insert(input.end(), line.begin(), line.end());
        }
    }
    return Transfer::Open;
}

void SimulatedMat::Release()
{
    // Injected lines are kept, so they are delivered on the next connection.
    _commandLine.clear();
    _armedKind.reset();
    _rebound.clear();
}

void SimulatedMat::Command(const std::string& line)
{
    if (line != "1" && line != "2") {
        Log::Info("Simulador de plataforma: orden ignorada: " + line);
        return;
    }
    if (gScripted)
        return;
    if (line == "2" && gRebounds.on) {
        // The athlete is already in the air: arming again does not start another rebound.
        if (_armedKind == 2 && !_rebound.empty())
            return;
        _armedKind = 2;
        std::tie(_rebound, _answerIn) = NextRebound();
        return;
    }
    // The mat measures one jump at a time; a new arm command re-arms it.
    _armedKind = line == "2" ? 2 : 1;
    // Drops a prepared rebound, so that Answer draws fresh values.
    _rebound.clear();
    _answerIn = std::uniform_real_distribution<float>(1.0f, 3.0f)(Random());
}

std::pair<std::string, float> SimulatedMat::NextRebound()
{
    ++gReboundCount;
    const bool first = gReboundCount == 1;
    const float contact = first ? std::uniform_real_distribution<float>(1.0f, 2.0f)(Random())
                                : std::uniform_real_distribution<float>(0.15f, 0.30f)(Random());
    float flight = 0.0f;
    if (first) {
        gFirstFlight = std::uniform_real_distribution<float>(0.45f, 0.55f)(Random());
        flight = gFirstFlight;
    } else {
        // With a first flight of 0.50 s and 0.3 per cent, the third rebound gives 0.50 * (1 -
        // 0.003 * 2) = 0.497 s, before a random shift of up to 0.015 s. The floor of 0.15 s keeps
        // a long series from reaching zero or less.
        const float tired = gFirstFlight * (1.0f - gRebounds.tirePercent / 100.0f * static_cast<float>(gReboundCount - 1));
        flight = std::max(0.15f, tired + std::uniform_real_distribution<float>(-0.015f, 0.015f)(Random()));
    }
    // Replaces only this flight: gFirstFlight keeps its drawn value, so later rebounds tire from a
    // normal one. The count starts at 1, so 0 never matches.
    if (gReboundCount == gRebounds.impossible)
        flight = 1.9f;
    // A contact of 1.2 s and a flight of 0.5 s give "1.200 0.500", due after 1.7 s.
    return {Seconds(contact) + " " + Seconds(flight), contact + flight};
}

std::string SimulatedMat::Answer(int kind)
{
    if (kind == 2 && !_rebound.empty()) {
        std::string line;
        // The swap empties _rebound, so the next arm command can start a new rebound.
        line.swap(_rebound);
        return line;
    }
    // Flight is drawn before contact although it is printed after it; swapping the draws would
    // change the lines a seed gives.
    const float flight = std::uniform_real_distribution<float>(0.30f, 0.70f)(Random());
    if (kind != 2)
        return Seconds(flight);
    const float contact = std::uniform_real_distribution<float>(0.15f, 0.35f)(Random());
    return Seconds(contact) + " " + Seconds(flight);
}

} // namespace Quenda::Platform
