// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/link/LinkDevice.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace Quenda::Platform {

// The built-in jump mat. Armed with "1\n" it answers a flight time line, with "2\n" a
// "contact flight" line, after one to three seconds of the frame clock, with values from one
// seeded generator shared by all simulated mats. Other lines are logged and ignored.
class SimulatedMat : public LinkDevice {
public:
    static constexpr const char* DisplayName = "Simulador de plataforma";

    static std::shared_ptr<SimulatedMat> Create();

    static void SetSeed(std::uint32_t seed);
    // While scripted, arm commands get no random answer; lines come from Inject only.
    static void SetScripted(bool scripted);
    static bool scripted();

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

    std::string _commandLine;
    Bytes _injected;
    std::optional<int> _armedKind;
    float _answerIn = 0.0f;
    bool _hangUp = false;
};

} // namespace Quenda::Platform
