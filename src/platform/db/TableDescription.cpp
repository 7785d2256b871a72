// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/db/TableDescription.h"

namespace Quenda::Platform {

// Builds the SQL text for one table from its name and column list; nothing here runs a statement.
// Column order is the contract between the methods: selects list columns in that order, and
// inserts and updates place their parameters by it, so code that reads or binds by position
// depends on it. Column 0 is treated as the key.
std::string TableDescription::CreateStatement() const {
    std::string sql = "create table " + QuoteIdentifier(name) + "(";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) sql += ",\n";
        sql += columns[i].Declaration();
    }
    sql += ")";
    return sql;
}

std::string TableDescription::AddColumnStatement(const ColumnDescription& column) const {
    return "alter table " + QuoteIdentifier(name) + " add column " + column.Declaration();
}

// An index that already has this name is kept even if its columns differ, so a changed column list
// needs a new name.
std::string TableDescription::IndexStatement(const IndexDescription& index) const {
    std::string sql = "create index if not exists " + QuoteIdentifier(index.name) + " on " + QuoteIdentifier(name) + "(";
    for (std::size_t i = 0; i < index.columns.size(); ++i) {
        if (i > 0) sql += ", ";
        sql += QuoteIdentifier(index.columns[i]);
    }
    sql += ")";
    return sql;
}

std::string TableDescription::SelectAllStatement() const {
    std::string sql = "select ";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) sql += ", ";
        sql += QuoteIdentifier(columns[i].name);
    }
    sql += " from " + QuoteIdentifier(name) + " order by " + QuoteIdentifier(Key().name);
    return sql;
}

// The clause is appended verbatim after a space, so it must bring its own keyword and quote its
// own names. When it is empty, the row order is unspecified.
std::string TableDescription::SelectStatement(const std::string& clause) const {
    std::string sql = "select ";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) sql += ", ";
        sql += QuoteIdentifier(columns[i].name);
    }
    sql += " from " + QuoteIdentifier(name);
    if (!clause.empty()) sql += " " + clause;
    return sql;
}

std::string TableDescription::CountStatement() const {
    return "select count(*) from " + QuoteIdentifier(name);
}

std::string TableDescription::InsertStatement() const { return InsertColumns(1); }

std::string TableDescription::InsertWithKeyStatement() const { return InsertColumns(0); }

// Parameter 1 belongs to columns[first]. With columns Id, Name and Age, first = 1 gives (Name,
// Age) and two placeholders; first = 0 gives all three.
std::string TableDescription::InsertColumns(std::size_t first) const {
    std::string names;
    std::string placeholders;
    for (std::size_t i = first; i < columns.size(); ++i) {
        if (i > first) {
            names += ", ";
            placeholders += ", ";
        }
        names += QuoteIdentifier(columns[i].name);
        placeholders += "?";
    }
    return "insert into " + QuoteIdentifier(name) + "(" + names + ") values (" + placeholders + ")";
}

std::string TableDescription::UpdateStatement() const {
    std::string sql = "update " + QuoteIdentifier(name) + " set ";
    for (std::size_t i = 1; i < columns.size(); ++i) {
        if (i > 1) sql += ", ";
        sql += QuoteIdentifier(columns[i].name) + " = ?";
    }
    // The key is bound last: with three columns, parameters 1 and 2 are the new values and
    // parameter 3 selects the row.
    sql += " where " + QuoteIdentifier(Key().name) + " = ?";
    return sql;
}

std::string TableDescription::DeleteStatement() const {
    return "delete from " + QuoteIdentifier(name) + " where " + QuoteIdentifier(Key().name) + " = ?";
}

}  // namespace Quenda::Platform
