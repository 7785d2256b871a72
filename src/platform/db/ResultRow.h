// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

namespace Quenda::Platform {

// The current row of a query as a driver holds it; RowReader reads records from it without
// knowing which database produced it. Columns count from 0.
class ResultRow {
public:
    virtual int ColumnCount() const = 0;
    virtual bool IsNull(int column) const = 0;
    // Stored as an integer (not a text or a real number that might read as one).
    virtual bool IsInteger(int column) const = 0;
    virtual std::int64_t Int64(int column) const = 0;
    virtual double Double(int column) const = 0;
    // Valid until the row moves on.
    virtual std::string_view Text(int column) const = 0;

protected:
    ~ResultRow() = default;
};

}  // namespace Quenda::Platform
