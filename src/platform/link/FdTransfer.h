// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/link/Bytes.h"

#include <string>

namespace Quenda::Platform {

// Non-blocking byte transfer on a stream descriptor (tty or socket), shared by the kinds of
// device that have one.
class FdTransfer {
public:
    // Most bytes read in one call, so a flooding device cannot stall a frame.
    static constexpr std::size_t MaxReadPerCall = 64 * 1024;

    // Writes what the descriptor takes now, reads what waits. False when the stream is over
    // (end of file, hang-up, I/O error); `what` names the device in the log.
    static bool Exchange(int fd, Bytes& output, Bytes& input, const std::string& what);
};

} // namespace Quenda::Platform
