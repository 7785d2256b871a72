// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace Quenda::Platform {

// One argument of Database::execute, bound to its "?" placeholder in order.
using DbValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;

}  // namespace Quenda::Platform
