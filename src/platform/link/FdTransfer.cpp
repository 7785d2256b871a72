// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/link/FdTransfer.h"

#include "platform/log/Log.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace Quenda::Platform {

// Writes pending output first, then appends what can be read to input, without waiting as long as
// the descriptor is non-blocking. Bytes the descriptor does not take stay at the front of output
// for the next call. Input may have gained bytes even when the result is false, so the caller
// should use them before dropping the stream.
bool FdTransfer::Exchange(int fd, Bytes& output, Bytes& input, const std::string& what)
{
    while (!output.empty()) {
        const ssize_t n = ::write(fd, output.data(), output.size());
        if (n > 0) {
            output.erase(output.begin(), output.begin() + n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        Log::Error("Error al escribir en " + what + ": " + std::strerror(errno));
        return false;
    }
    std::uint8_t buffer[4096];
    std::size_t total = 0;
    // Tested before each read: full buffers stop after 16 reads, and short ones can pass the cap
    // by at most 4095 bytes.
    while (total < MaxReadPerCall) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            input.insert(input.end(), buffer, buffer + n);
            total += static_cast<std::size_t>(n);
            continue;
        }
        if (n == 0)
            return false;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return true;
        // A pseudo-terminal whose other side has gone reads EIO: that is a hang-up.
        if (errno != EIO)
            Log::Error("Error al leer de " + what + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace Quenda::Platform
