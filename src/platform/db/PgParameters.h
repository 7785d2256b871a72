// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/StatementParameters.h"

namespace Quenda::Platform {

// Statement parameters in libpq's text form. Numbers are written so that the server reads
// back exactly the value given (the shortest text that parses to the same double, which a
// "real" column then rounds to the same float it came from).
class PgParameters : public StatementParameters {
public:
    bool BindNull(int index) override;
    bool BindInt64(int index, std::int64_t value) override;
    bool BindDouble(int index, double value) override;
    bool BindText(int index, std::string_view value) override;

    int Count() const { return static_cast<int>(values_.size()); }
    // libpq's arrays: each value's text, or null for NULL. Valid while this object is unchanged.
    std::vector<const char*> Values() const;

private:
    bool Set(int index, std::optional<std::string> value);

    std::vector<std::optional<std::string>> values_;
};

}  // namespace Quenda::Platform
