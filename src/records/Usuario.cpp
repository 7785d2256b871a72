// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/Usuario.h"

namespace Quenda::Platform {

const TableDescription& RecordMapping<Models::Usuario>::Description() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The column order is a contract: Write and Read name no columns and follow this list
    // by position.
    static const TableDescription table{
        .name = "Usuario",
        .columns =
            {
                {.name = "ID", .type = "integer", .notNull = true, .primaryKey = true, .autoIncrement = true},
                {.name = "ListaID", .type = "integer", .notNull = true, .keyReference = true},
                {.name = "Nombre", .type = "varchar(140)", .notNull = true},
                {.name = "Apellido", .type = "varchar(140)", .notNull = true},
                {.name = "FechaNac", .type = "varchar(140)"},
                {.name = "Sexo", .type = "varchar(1)"},
                {.name = "Altura", .type = "integer"},
                {.name = "Peso", .type = "float"},
                {.name = "Equipo", .type = "varchar(140)"},
                {.name = "Observacion", .type = "varchar(140)"},
            },
    };
    return table;
}

void RecordMapping<Models::Usuario>::Write(const Models::Usuario& record, RowWriter& writer) {
    // ID is left out because its column is autoIncrement; the values start at ListaID and follow
    // Description(). Nombre and Apellido are both plain strings, so swapping two such lines would
    // still compile and store them in each other's column.
    writer.Write(record.ListaID);
    writer.Write(record.Nombre);
    writer.Write(record.Apellido);
    writer.Write(record.FechaNac);
    writer.Write(record.Sexo);
    writer.Write(record.Altura);
    writer.Write(record.Peso);
    writer.Write(record.Equipo);
    writer.Write(record.Observacion);
}

void RecordMapping<Models::Usuario>::Read(Models::Usuario& record, RowReader& reader) {
    // Unlike Write, reading starts at ID. The two columns flagged primaryKey and keyReference go
    // through ReadKey, the others through Read, again in the order of Description().
    reader.ReadKey(record.ID);
    reader.ReadKey(record.ListaID);
    reader.Read(record.Nombre);
    reader.Read(record.Apellido);
    reader.Read(record.FechaNac);
    reader.Read(record.Sexo);
    reader.Read(record.Altura);
    reader.Read(record.Peso);
    reader.Read(record.Equipo);
    reader.Read(record.Observacion);
}

}  // namespace Quenda::Platform
