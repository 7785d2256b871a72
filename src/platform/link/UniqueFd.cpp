// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/link/UniqueFd.h"

#include <unistd.h>

namespace Quenda::Platform {

// Replaces a held descriptor by closing the old one first; a move leaves -1 in the source.
UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept
{
    if (this != &other)
        Reset(std::exchange(other._fd, -1));
    return *this;
}

void UniqueFd::Reset(int fd)
{
    if (_fd >= 0)
        ::close(_fd);
    _fd = fd;
}

} // namespace Quenda::Platform
