// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/link/SimulatedMat.h"

#include "platform/log/Log.h"

#include <charconv>

namespace Quenda::Platform {

namespace {

bool gScripted = false;

std::string Seconds(float value)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
    return std::string(text, result.ptr);
}

} // namespace

std::mt19937& SimulatedMat::Random()
{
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
    if (_hangUp) {
        _hangUp = false;
        return Transfer::Ended;
    }
    for (const std::uint8_t b : output) {
        if (b == '\n') {
            Command(_commandLine);
            _commandLine.clear();
        } else if (_commandLine.size() < 256) {
            _commandLine.push_back(static_cast<char>(b));
        }
    }
    output.clear();
    input.insert(input.end(), _injected.begin(), _injected.end());
    _injected.clear();
    if (_armedKind) {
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
    _commandLine.clear();
    _armedKind.reset();
}

void SimulatedMat::Command(const std::string& line)
{
    if (line != "1" && line != "2") {
        Log::Info("Simulador de plataforma: orden ignorada: " + line);
        return;
    }
    if (gScripted)
        return;
    // The mat measures one jump at a time; a new arm command re-arms it.
    _armedKind = line == "2" ? 2 : 1;
    _answerIn = std::uniform_real_distribution<float>(1.0f, 3.0f)(Random());
}

std::string SimulatedMat::Answer(int kind)
{
    const float flight = std::uniform_real_distribution<float>(0.30f, 0.70f)(Random());
    if (kind != 2)
        return Seconds(flight);
    const float contact = std::uniform_real_distribution<float>(0.15f, 0.35f)(Random());
    return Seconds(contact) + " " + Seconds(flight);
}

} // namespace Quenda::Platform
