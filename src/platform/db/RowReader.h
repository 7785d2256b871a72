// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/ResultRow.h"

namespace Quenda::Platform {

// Reads the current row of a query, column by column in order, into a record's fields.
// A record mapping calls Read once per column. NULL reads as 0, false, "" or an empty
// optional; reading past the last column leaves the field unchanged and marks the row bad.
// Given the declared text lengths of the columns, a stored text longer than its column is
// handed over cut to that many characters, the last one "…"; the stored row stays as it is.
class RowReader {
public:
    explicit RowReader(const ResultRow& row, const std::vector<std::size_t>* textLengths = nullptr)
        : row_(row), textLengths_(textLengths), columnCount_(row.ColumnCount()) {}

    void Read(std::int32_t& value);
    void Read(std::int64_t& value);
    void Read(bool& value);
    void Read(float& value);
    void Read(double& value);
    void Read(std::string& value);
    void Read(std::optional<std::string>& value);
    // A key or a reference to one: a stored integer as it is, anything else RecordKey::Invalid.
    void ReadKey(std::int64_t& value);

    int Count() const { return index_; }
    bool Ok() const { return ok_; }
    // True when a text of this row was longer than its column and was cut.
    bool Cut() const { return cut_; }

private:
    bool Next();
    void AssignText(std::string& value, int column);

    const ResultRow& row_;
    const std::vector<std::size_t>* textLengths_;
    int columnCount_;
    int index_ = 0;
    bool ok_ = true;
    bool cut_ = false;
};

}  // namespace Quenda::Platform
