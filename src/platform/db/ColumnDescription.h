// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace Quenda::Platform {

// One column of a mapped table, as it is declared in the table's DDL. Mappings declare it with
// designated initialisers that name each flag they set (`.notNull = true`); a flag left out is off.
struct ColumnDescription {
    std::string name;
    std::string type;  // SQL type text: "integer", "bigint", "float", "varchar(140)", ...
    bool notNull = false;
    bool primaryKey = false;
    bool autoIncrement = false;
    std::optional<std::string> defaultValue = std::nullopt;  // written after "default " verbatim
    // A column the data model gained after its table was first made: an existing table may
    // lack it, and ensureTable adds it. A table lacking any other column is not the model's.
    bool addedLater = false;
    // Holds the key of another table's row (Usuario.ListaID): as wide as that key.
    bool keyReference = false;

    // The quoted name, the type, then "primary key", "autoincrement", "not null" and
    // "default …" where they apply. A primary key is always "not null".
    std::string Declaration() const;
    // The declared length of a text column ("varchar(140)" is 140); 0 for other types.
    std::size_t TextLength() const;
};

// Quotes an SQL identifier, doubling embedded quotes.
std::string QuoteIdentifier(const std::string& name);

}  // namespace Quenda::Platform
