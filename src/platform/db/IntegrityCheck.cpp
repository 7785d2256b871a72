// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/db/IntegrityCheck.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

namespace Quenda::Platform {

namespace {

// Another program's lock only delays the check; it is tried again after this long.
constexpr int CheckBusyTimeoutMilliseconds = 500;

}  // namespace

// State is what the frame thread and the check's thread share. file is set before the thread
// starts and not changed afterwards, stop is atomic, and the mutex guards outcome, finding and
// connection. raw belongs to Run, which opens and closes it; connection only lends it to the
// destructor.
struct IntegrityCheck::State {
    std::filesystem::path file;
    mutable std::mutex mutex;
    Outcome outcome = Outcome::Running;
    std::string finding;
    sqlite3* connection = nullptr;  // while the check runs, for sqlite3_interrupt
    std::atomic<bool> stop{false};
    std::thread thread;

    void Run() {
        sqlite3* raw = nullptr;
        if (sqlite3_open_v2(file.string().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            // Even a failed open normally leaves a handle that carries the message and still has
            // to be closed. Finish takes its text by value, so the message is copied before the
            // close frees it.
            Finish(Outcome::Damaged, raw ? sqlite3_errmsg(raw) : "no se pudo abrir");
            sqlite3_close_v2(raw);
            return;
        }
        sqlite3_busy_timeout(raw, CheckBusyTimeoutMilliseconds);
        {
            std::lock_guard lock(mutex);
            connection = raw;
        }
        std::string result;
        // Starting as busy lets the loop run its first pass.
        int rc = SQLITE_BUSY;
        // The low byte is the primary code, so extended codes count as well: 261
        // (SQLITE_BUSY_RECOVERY) & 0xff is 5, SQLITE_BUSY. Any other error ends the loop and is
        // reported as Damaged, with SQLite's message.
        while (!stop && ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)) {
            result.clear();
            rc = sqlite3_exec(
                raw, "pragma quick_check(1)",
                [](void* out, int, char** values, char**) {
                    *static_cast<std::string*>(out) = values[0] ? values[0] : "";
                    return 0;
                },
                &result, nullptr);
        }
        if (rc != SQLITE_OK) result = sqlite3_errmsg(raw);
        {
            // Withdrawn under the mutex before the close, so that the destructor cannot interrupt
            // a closed handle.
            std::lock_guard lock(mutex);
            connection = nullptr;
        }
        sqlite3_close_v2(raw);
        // A stopped check gives no answer: the outcome stays Running.
        if (stop) return;
        std::replace(result.begin(), result.end(), '\n', ' ');
        Finish(rc == SQLITE_OK && result == "ok" ? Outcome::Sound : Outcome::Damaged, result);
    }

    void Finish(Outcome answer, std::string text) {
        // Both change under one lock, so whoever sees the answer also finds its text.
        std::lock_guard lock(mutex);
        outcome = answer;
        finding = std::move(text);
    }
};

namespace {

std::mutex& ChecksMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, std::shared_ptr<IntegrityCheck>>& Checks() {
    static std::map<std::string, std::shared_ptr<IntegrityCheck>> checks;
    return checks;
}

}  // namespace

std::shared_ptr<IntegrityCheck> IntegrityCheck::Of(const std::filesystem::path& file) {
    std::lock_guard lock(ChecksMutex());
    // The key is the path as spelled, so two spellings of one file get two checks.
    std::shared_ptr<IntegrityCheck>& check = Checks()[file.string()];
    if (!check) check = std::make_shared<IntegrityCheck>(file);
    return check;
}

void IntegrityCheck::Forget(const std::filesystem::path& file) {
    // Declared before the lock and so destroyed after it: the check's destructor, which joins its
    // thread, runs with the map already unlocked.
    std::shared_ptr<IntegrityCheck> gone;
    std::lock_guard lock(ChecksMutex());
    const auto found = Checks().find(file.string());
    if (found == Checks().end() || found->second->outcome() == Outcome::Running) return;
    gone = std::move(found->second);
    Checks().erase(found);
}

IntegrityCheck::IntegrityCheck(std::filesystem::path file) : state_(std::make_shared<State>()) {
    state_->file = std::move(file);
    // A plain pointer is enough, since the destructor joins the thread before state_ is released.
    state_->thread = std::thread([state = state_.get()] { state->Run(); });
}

IntegrityCheck::~IntegrityCheck() {
    // Set before the mutex is taken: a thread that has not yet lent its connection has nothing to
    // interrupt, but finds stop set when it reaches its loop.
    state_->stop = true;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->connection) sqlite3_interrupt(state_->connection);
    }
    if (state_->thread.joinable()) state_->thread.join();
}

IntegrityCheck::Outcome IntegrityCheck::outcome() const {
    std::lock_guard lock(state_->mutex);
    return state_->outcome;
}

std::string IntegrityCheck::Finding() const {
    std::lock_guard lock(state_->mutex);
    return state_->finding;
}

}  // namespace Quenda::Platform
