// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/link/LinkDevice.h"
#include "platform/link/SimulatedRebounds.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>

namespace Quenda::Platform {

// The built-in jump mat. Armed with "1\n" it answers a flight time line, with "2\n" a
// "contact flight" line, after one to three seconds of the frame clock, with values from one
// seeded generator shared by all simulated mats. Other lines are logged and ignored.
//
// With rebounds on (SetRebounds) "2\n" is answered as an athlete rebounding on the mat: the
// first line after a standing contact of one to two seconds and its flight, each later one
// after its own contact (0.15-0.30 s) and flight (about 0.45-0.55 s at first, then shorter as
// the athlete tires). Turning rebounds on starts a new series from standing; the lines keep
// the mat's usual form, so the device's protocol is the same in both ways.
class SimulatedMat : public LinkDevice {
public:
    static constexpr const char* DisplayName = "Simulador de plataforma";

    static std::shared_ptr<SimulatedMat> Create();

    static void SetSeed(std::uint32_t seed);
    // While scripted, arm commands get no random answer; lines come from Inject only.
    static void SetScripted(bool scripted);
    static bool scripted();
    static void SetRebounds(const SimulatedRebounds& rebounds);
    static const SimulatedRebounds& rebounds();

    // Reports `line` (a terminator is added) on the next Poll, as if the mat had sent it.
    void Inject(const std::string& line);
    // Ends the connection at the next Poll as a device that goes away would.
    void HangUp() { _hangUp = true; }
    bool armed() const { return _armedKind.has_value(); }

protected:
    SimulatedMat();

    Attempt StartConnect() override;
    Attempt ContinueConnect(float deltaSeconds) override;
    Transfer Exchange(float deltaSeconds, Bytes& output, Bytes& input) override;
    void Release() override;
    // An answer due, a line injected or a hang-up asked: the rest of the time it waits for arming.
    bool timedWork() const override { return armed() || !_injected.empty() || _hangUp; }

private:
    static std::mt19937& Random();
    void Command(const std::string& line);
    std::string Answer(int kind);
    // The next rebound's line, and the seconds until it lands.
    std::pair<std::string, float> NextRebound();

    std::string _commandLine;
    Bytes _injected;
    std::optional<int> _armedKind;
    std::string _rebound;
    float _answerIn = 0.0f;
    bool _hangUp = false;
};

} // namespace Quenda::Platform
