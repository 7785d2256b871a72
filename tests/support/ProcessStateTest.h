// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace Quenda::Testing {

// The base of every fixture whose code touches the process-wide state: the runtime and its
// screens, the link adapter's devices and events, the current settings store, the clock, the
// locale and the time zone. Each test starts from a fresh runtime, an adapter with no devices,
// an empty in-memory settings store and the system clock, in the locale and zone asked for
// (or those the process has); all of it is put back when the test ends, so no test leaks its
// state into the next one in the same process.
class ProcessStateTest : public ::testing::Test {
protected:
    struct Start {
        std::optional<std::string> locale;
        std::optional<std::string> zone;
    };

    ProcessStateTest() = default;
    explicit ProcessStateTest(Start start) : _start(std::move(start)) {}

    void SetUp() override;
    void TearDown() override;

private:
    Start _start;
    std::string _previousLocale;
    std::string _previousZone;
};

}  // namespace Quenda::Testing
