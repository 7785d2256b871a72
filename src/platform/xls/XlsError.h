// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace Quenda::Platform {

/// A workbook that the BIFF8 format cannot hold (a limit, a bad sheet name) or a stream
/// that failed while the workbook was written.
class XlsError : public std::runtime_error {
public:
    explicit XlsError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Quenda::Platform
