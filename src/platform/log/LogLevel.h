// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Quenda::Platform {

// The three levels every diagnostic of the system is written at.
enum class LogLevel { Info, Warning, Error };

}  // namespace Quenda::Platform
