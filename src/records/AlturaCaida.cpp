// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/AlturaCaida.h"

#include <cmath>
#include <vector>

namespace Quenda::Models {

namespace {

// Stores and reads the drop height of one run, found by its athlete and Fecha, and maps the record
// to its table columns. Saving deletes the run's earlier rows before inserting the new one.
// Reading sorts by descending ID and takes the first row, so the largest ID wins if a run has
// several. Both give up when ensureTable fails.
constexpr const char* kWhereCorrida = "where \"UsuarioID\" = ? and \"Fecha\" = ? order by \"ID\" desc";

}  // namespace

std::optional<float> AlturaCaida::De(Platform::Database& db, std::int64_t usuarioId, std::int64_t fecha) {
    if (!db.ensureTable<AlturaCaida>()) return std::nullopt;
    const std::vector<AlturaCaida> found = db.readWhere<AlturaCaida>(kWhereCorrida, {usuarioId, fecha});
    if (found.empty()) return std::nullopt;
    return found.front().Centimetros;
}

bool AlturaCaida::Guardar(Platform::Database& db, std::int64_t usuarioId, std::int64_t fecha, float centimetros) {
    // NaN compares false with both limits, so the range tests alone would let it through. Both
    // ends are valid: 0 and 150 pass, while 150.5 is refused before the database is touched.
    if (!std::isfinite(centimetros) || centimetros < 0.0f || centimetros > Maxima) return false;
    if (!db.ensureTable<AlturaCaida>()) return false;
    db.execute("delete from \"AlturaCaida\" where \"UsuarioID\" = ? and \"Fecha\" = ?", {usuarioId, fecha});
    AlturaCaida row;
    row.UsuarioID = usuarioId;
    row.Fecha = fecha;
    row.Centimetros = centimetros;
    return db.insert(row);
}

}  // namespace Quenda::Models

namespace Quenda::Platform {

// Read and Write go through the columns by position in this order, so the three must change
// together.
const TableDescription& RecordMapping<Models::AlturaCaida>::Description() {
    static const TableDescription table{"AlturaCaida",
                                        {
                                            {"ID", "integer", true, true, true, std::nullopt},
                                            {"UsuarioID", "integer", true, false, false, std::nullopt, false, true},
                                            {"Fecha", "bigint", true, false, false, std::nullopt},
                                            {"Centimetros", "float", true, false, false, std::nullopt},
                                        },
                                        {{"IX_AlturaCaida_UsuarioID_Fecha", {"UsuarioID", "Fecha"}}}};
    return table;
}

// Passes no ID, only the other three columns in their table order.
void RecordMapping<Models::AlturaCaida>::Write(const Models::AlturaCaida& record, RowWriter& writer) {
    writer.Write(record.UsuarioID);
    writer.Write(record.Fecha);
    writer.Write(record.Centimetros);
}

void RecordMapping<Models::AlturaCaida>::Read(Models::AlturaCaida& record, RowReader& reader) {
    reader.ReadKey(record.ID);
    reader.ReadKey(record.UsuarioID);
    reader.Read(record.Fecha);
    reader.Read(record.Centimetros);
}

}  // namespace Quenda::Platform
