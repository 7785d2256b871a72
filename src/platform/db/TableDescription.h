// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "platform/db/ColumnDescription.h"

namespace Quenda::Platform {

// An index kept beside a table for its frequent queries: its name and its columns in order.
struct IndexDescription {
    std::string name;
    std::vector<std::string> columns;
};

// A mapped table: its name, its columns in property order and its indexes. The first column is
// the integer key; every other column is written by insert and update.
struct TableDescription {
    std::string name;
    std::vector<ColumnDescription> columns;
    std::vector<IndexDescription> indexes = {};

    // create table "Name"( declarations separated by a comma and a line break )
    std::string CreateStatement() const;
    std::string AddColumnStatement(const ColumnDescription& column) const;
    // create index if not exists "Index" on "Name"("a", "b")
    std::string IndexStatement(const IndexDescription& index) const;
    std::string SelectAllStatement() const;
    // select every column from the table, followed by `clause` (where / order by / limit).
    std::string SelectStatement(const std::string& clause) const;
    std::string CountStatement() const;
    std::string InsertStatement() const;
    // Every column, the key first: rows that keep the keys they had elsewhere.
    std::string InsertWithKeyStatement() const;
    // Sets every column but the key; the key is the last parameter.
    std::string UpdateStatement() const;
    std::string DeleteStatement() const;

    const ColumnDescription& Key() const { return columns.front(); }

private:
    std::string InsertColumns(std::size_t first) const;
};

}  // namespace Quenda::Platform
