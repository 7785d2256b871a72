// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Quenda::Platform {

// SQLite's quick check of one file, run on a thread of its own with a read-only connection of
// its own, so that a large file is read through without holding up a frame. The application
// is otherwise single-threaded: this thread touches nothing but its connection and the
// outcome, which the frame thread polls. Every handle on the file shares the one check.
class IntegrityCheck {
public:
    enum class Outcome { Running, Sound, Damaged };

    // The check of the file, started now unless one is already under way or answered.
    static std::shared_ptr<IntegrityCheck> Of(const std::filesystem::path& file);
    // Forgets the answered check of the file, so that the next Of checks again.
    static void Forget(const std::filesystem::path& file);

    explicit IntegrityCheck(std::filesystem::path file);
    // Stops a check still running and waits for its thread.
    ~IntegrityCheck();
    IntegrityCheck(const IntegrityCheck&) = delete;
    IntegrityCheck& operator=(const IntegrityCheck&) = delete;

    Outcome outcome() const;
    // What the check found in a damaged file, on one line.
    std::string Finding() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace Quenda::Platform
