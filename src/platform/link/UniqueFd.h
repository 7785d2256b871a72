// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <utility>

namespace Quenda::Platform {

// Owns one file descriptor and closes it.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : _fd(fd) {}
    // The source is left with -1, so its destructor closes nothing.
    UniqueFd(UniqueFd&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    // A copy would make two owners close the same descriptor.
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { Reset(); }

    int get() const { return _fd; }
    // 0 is a valid descriptor, so only negative values count as empty.
    explicit operator bool() const { return _fd >= 0; }
    void Reset(int fd = -1);

private:
    int _fd = -1;
};

} // namespace Quenda::Platform
