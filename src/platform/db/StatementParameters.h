// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

namespace Quenda::Platform {

// The parameters of a prepared statement as a driver binds them; RowWriter fills them from
// records without knowing which database runs the statement. Parameters count from 1. Each
// call reports whether the driver took the value.
class StatementParameters {
public:
    virtual bool BindNull(int index) = 0;
    virtual bool BindInt64(int index, std::int64_t value) = 0;
    virtual bool BindDouble(int index, double value) = 0;
    // The text stays alive until the statement has run.
    virtual bool BindText(int index, std::string_view value) = 0;

protected:
    ~StatementParameters() = default;
};

}  // namespace Quenda::Platform
