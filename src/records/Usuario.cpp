#include "records/Usuario.h"

namespace Quenda::Platform {

const TableDescription& RecordMapping<Models::Usuario>::Description() {
    static const TableDescription table{"Usuario",
                                        {
                                            {"ID", "integer", true, true, true, std::nullopt},
                                            {"ListaID", "integer", true, false, false, std::nullopt, false, true},
                                            {"Nombre", "varchar(140)", true, false, false, std::nullopt},
                                            {"Apellido", "varchar(140)", true, false, false, std::nullopt},
                                            {"FechaNac", "varchar(140)", false, false, false, std::nullopt},
                                            {"Sexo", "varchar(1)", false, false, false, std::nullopt},
                                            {"Altura", "integer", false, false, false, std::nullopt},
                                            {"Peso", "float", false, false, false, std::nullopt},
                                            {"Equipo", "varchar(140)", false, false, false, std::nullopt},
                                            {"Observacion", "varchar(140)", false, false, false, std::nullopt},
                                        }};
    return table;
}

void RecordMapping<Models::Usuario>::Write(const Models::Usuario& record, RowWriter& writer) {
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
