// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/db/ColumnDescription.h"

#include <string_view>

namespace Quenda::Platform {

// Builds the SQL text for a table column and reads the length back out of its type. Declaration
// quotes only the name, so type and defaultValue must already be valid SQL.
std::string QuoteIdentifier(const std::string& name) {
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    quoted += '"';
    return quoted;
}

std::string ColumnDescription::Declaration() const {
    std::string text = QuoteIdentifier(name) + " " + type;
    // The order is fixed, as SQLite expects autoincrement right after primary key: "id" integer
    // primary key autoincrement not null.
    if (primaryKey) text += " primary key";
    if (autoIncrement) text += " autoincrement";
    if (notNull || primaryKey) text += " not null";
    if (defaultValue) text += " default " + *defaultValue;
    return text;
}

std::size_t ColumnDescription::TextLength() const {
    static constexpr std::string_view Prefix = "varchar(";
    // The match is exact and case-sensitive, and needs at least one character between the
    // brackets, so "varchar()" gives 0.
    if (type.size() <= Prefix.size() + 1 || type.compare(0, Prefix.size(), Prefix) != 0 || type.back() != ')') return 0;
    std::size_t length = 0;
    for (std::size_t i = Prefix.size(); i + 1 < type.size(); ++i) {
        if (type[i] < '0' || type[i] > '9') return 0;
        // Builds the number digit by digit: "varchar(140)" goes 1, 14, 140.
        length = length * 10 + static_cast<std::size_t>(type[i] - '0');
    }
    return length;
}

}  // namespace Quenda::Platform
