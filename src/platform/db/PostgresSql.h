// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <unordered_map>

#include "platform/db/ColumnDescription.h"
#include "platform/db/TableDescription.h"

namespace Quenda::Platform {

// The records' SQL in PostgreSQL's words. The tables keep their columns and meanings; the
// types are PostgreSQL's for the same kinds (a 32-bit float is "real"), the key is an
// identity column, and boolean defaults are the integers they are stored as. A new table's
// keys and references to keys are 64-bit ("bigint"), as SQLite's are; a table made earlier
// with 32-bit keys keeps them.
class PostgresSql {
public:
    // Lower-case name to the exact name of the tables and columns on the server.
    using Names = std::unordered_map<std::string, std::string>;

    // "?" placeholders become $1, $2, … in order. The records' SQL may name a table or
    // column without quotes, as SQLite matches such names whatever their case; PostgreSQL
    // folds them to lower case, so a bare name matching one of `names` is quoted with its
    // exact case. Quoted texts and names are left alone.
    static std::string Translate(const std::string& sql, const Names& names = {});
    // The same, also saying whether a bare word that looks like a mixed-case name (an upper-
    // and a lower-case letter) is not among `names`: names known before a table was made.
    static std::string Translate(const std::string& sql, const Names& names, bool& unknownNames);

    static std::string ColumnType(const std::string& type);
    // keyLater: the key column is declared without its primary key, which AddKeyStatement
    // adds once the table holds its rows (one build of its index instead of one entry a row).
    static std::string Declaration(const ColumnDescription& column, bool keyLater = false);
    static std::string CreateStatement(const TableDescription& table, bool keyLater = false);
    static std::string AddKeyStatement(const TableDescription& table);
    static std::string AddColumnStatement(const TableDescription& table, const ColumnDescription& column);
    // Moves the key's identity past the largest key, after rows were written with their keys.
    static std::string RestartKeyStatement(const TableDescription& table);
    // Appends one value in COPY's text form: backslash, tab, newline and carriage return
    // escaped; null (NULL) as \N.
    static void AppendCopyValue(std::string& out, const char* value);
};

}  // namespace Quenda::Platform
