#pragma once

#include <optional>
#include <string>

namespace Quenda::Platform {

// One column of a mapped table, as it is declared in the table's DDL.
struct ColumnDescription {
    std::string name;
    std::string type;  // SQL type text: "integer", "bigint", "float", "varchar(140)", ...
    bool notNull = false;
    bool primaryKey = false;
    bool autoIncrement = false;
    std::optional<std::string> defaultValue;  // written after "default " verbatim

    // The quoted name, the type, then "primary key", "autoincrement", "not null" and
    // "default …" where they apply. A primary key is always "not null".
    std::string Declaration() const;
};

// Quotes an SQL identifier, doubling embedded quotes.
std::string QuoteIdentifier(const std::string& name);

}  // namespace Quenda::Platform
