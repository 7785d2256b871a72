#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/db/ResultRow.h"

namespace Quenda::Platform {

// Reads the current row of a query, column by column in order, into a record's fields.
// A record mapping calls Read once per column. NULL reads as 0, false, "" or an empty
// optional; reading past the last column leaves the field unchanged and marks the row bad.
class RowReader {
public:
    explicit RowReader(const ResultRow& row) : row_(row), columnCount_(row.ColumnCount()) {}

    void Read(std::int32_t& value);
    void Read(std::int64_t& value);
    void Read(bool& value);
    void Read(float& value);
    void Read(double& value);
    void Read(std::string& value);
    void Read(std::optional<std::string>& value);

    int Count() const { return index_; }
    bool Ok() const { return ok_; }

private:
    bool Next();

    const ResultRow& row_;
    int columnCount_;
    int index_ = 0;
    bool ok_ = true;
};

}  // namespace Quenda::Platform
