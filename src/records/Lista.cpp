// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/Lista.h"

namespace Quenda::Models {

// Renders a group as one line of text and maps it to its two-column table, where Description sets
// the column order that Write and Read follow.
std::string Lista::ToString() const { return "ID: " + std::to_string(ID) + " | Nombre: " + Nombre; }

}  // namespace Quenda::Models

namespace Quenda::Platform {

const TableDescription& RecordMapping<Models::Lista>::Description() {
    static const TableDescription table{
        .name = "Lista",
        .columns =
            {
                {.name = "ID", .type = "integer", .notNull = true, .primaryKey = true, .autoIncrement = true},
                {.name = "Nombre", .type = "varchar(140)", .notNull = true},
            },
    };
    return table;
}

// The key is left out because its column is autoIncrement.
void RecordMapping<Models::Lista>::Write(const Models::Lista& record, RowWriter& writer) { writer.Write(record.Nombre); }

void RecordMapping<Models::Lista>::Read(Models::Lista& record, RowReader& reader) {
    // ID is the first column, so it must be read before Nombre.
    reader.ReadKey(record.ID);
    reader.Read(record.Nombre);
}

}  // namespace Quenda::Platform
