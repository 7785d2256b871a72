// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace Quenda {

// A decimal number as a person types it into a form: an optional "-", digits, and at most one
// "," or "." as the decimal mark, whatever the locale (as the mat's numbers are read). Nobody
// types a thousands separator into a weight or a time, so neither mark is taken for one.
class NumeroEscrito {
public:
    NumeroEscrito() = delete;

    static std::optional<float> Leer(const std::string& text);
};

}  // namespace Quenda
