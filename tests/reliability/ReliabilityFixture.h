// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/SqliteCli.h"
#include "support/ChildProcess.h"

namespace Quenda::Testing {

// A private folder, the helper process and a seeded random source for kill moments. The
// seed is printed so that a failing trial can be repeated.
class ReliabilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device device;
        seed = device();
        random.seed(seed);
        RecordProperty("seed", std::to_string(seed));
    }

    // Starts the helper in `mode` on `file` and waits until it has opened its file.
    std::unique_ptr<ChildProcess> StartChild(const std::string& mode, const std::filesystem::path& file) {
        auto child = std::make_unique<ChildProcess>(std::vector<std::string>{RELIABILITY_CHILD, mode, file.string()});
        EXPECT_TRUE(child->Started());
        EXPECT_EQ(child->ReadLine(std::chrono::seconds(30)), "ready") << "seed " << seed;
        return child;
    }

    // Lets the child work for a random time of up to `most`, then kills it.
    void KillAfterRandomTime(ChildProcess& child, std::chrono::microseconds most) {
        std::uniform_int_distribution<long> delay(0, most.count());
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        child.Kill(SIGKILL);
        const int status = child.Wait();
        // A child that ended on its own did not fail: it finished its work first.
        if (!ChildProcess::KilledBy(status, SIGKILL)) {
            EXPECT_EQ(ChildProcess::ExitCode(status), 0) << "seed " << seed;
        }
    }

    TempFolder folder;
    unsigned seed = 0;
    std::mt19937 random;
};

inline std::string IntegrityCheck(const std::filesystem::path& file) {
    return SqliteCli(file, "PRAGMA integrity_check;");
}

}  // namespace Quenda::Testing
