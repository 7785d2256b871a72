// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/Entrenamiento.h"

#include <algorithm>
#include <cmath>

#include "platform/locale/Locale.h"
#include "records/DateTimeExtend.h"
#include "records/GlobalConfiguration.h"

namespace Quenda::Models {

namespace {

using Platform::Locale;

// Constants are the 32-bit floats nearest to the decimal values.
constexpr float HeightFactor = 1.226f;
// Turns metres into centimetres in SetMedicion and ratios into percentages in GetTestResult.
constexpr float Hundred = 100.0f;
constexpr float VelocityModulus = 2.0f;
constexpr float Gravity = 9.8f;
constexpr float MillisecondsPerSecond = 1000.0f;

// The largest height among battery positions [first, first + 3); 0 for an empty block.
float BlockBest(const std::vector<Entrenamiento>& entrenamientos, std::size_t first) {
    // Cutting the end to the vector's size lets a battery with fewer than nine jumps be read: with
    // 5 jumps and first = 3, only positions 3 and 4 are compared.
    const std::size_t end = std::min(entrenamientos.size(), first + 3);
    // Also covers a block that starts past the end of the vector, so the element access below is
    // always in range.
    if (first >= end) return 0;
    float best = entrenamientos[first].Altura;
    for (std::size_t i = first + 1; i < end; ++i) best = std::max(best, entrenamientos[i].Altura);
    return best;
}

// The stored seconds are scaled only for display: 0.512 becomes "512ms".
std::string Milliseconds(float seconds) { return Locale::FormatNumber(seconds * MillisecondsPerSecond, "0") + "ms"; }

}  // namespace

// All metric fields are overwritten on each call, so a record can be measured again without
// keeping old figures. With value 2, a contact of 0.25 s and a flight of 0.5 s, Q is 2,
// TiempoTotal 0.75 s and Altura 0.25 × 1.226 × 100 = 30.65 cm.
void Entrenamiento::SetMedicion(std::int32_t value, float tiempoContacto, float tiempoVuelo) {
    const float v = tiempoVuelo;
    // 2 is the value that the catalogue gives to the kinds with tieneContacto set; the other kinds
    // have 1.
    if (value == 2) {
        TiempoContacto = tiempoContacto;
        TiempoVuelo = v;
        Q = v / tiempoContacto;
    } else {
        TiempoVuelo = v;
        // Zero stands for "no contact measured": ContactoEnFiguras then answers false, and
        // GetValuesToString shows Q as a dash.
        TiempoContacto = 0;
        Q = 0;
    }
    // Must follow the branch above, since it adds the contact time just chosen; without a contact
    // the total equals the flight.
    TiempoTotal = TiempoContacto + TiempoVuelo;
    Altura = ((v * v) * HeightFactor) * Hundred;
    // The remainder, not the quotient: stored values of existing files were computed this way.
    Velocidad = std::fmod(v, VelocityModulus) * Gravity;
}

// EntrenamientoItem asks this before it shows Piso and Q, so both are hidden or shown together
// while the stored record keeps its values.
bool Entrenamiento::ContactoEnFiguras() const {
    // Written as a negated comparison so that a NaN contact is refused along with zero and
    // negative ones.
    if (!(TiempoContacto > 0.0f)) return false;
    const Configuration::GlobalConfiguration::SaltoOpcion* salto = Configuration::GlobalConfiguration::FindSalto(TipoSalto);
    // Only the first row of a repeated kind is left out; from Secuencia 2 on, the contact belongs
    // to a rebound. A name that is not in the catalogue is treated as not repeated, so its contact
    // counts.
    return !(salto != nullptr && salto->repetido && Secuencia == 1);
}

// Fecha is an instant, so it goes through the current time zone; TimestampToClockReading, which
// converts no zone, would show the UTC clock.
Platform::DateTime Entrenamiento::FechaToDateTime() const { return DateTimeExtend::UnixTimestampToDateTime(Fecha); }

StringDictionary Entrenamiento::GetValuesToString() const {
    StringDictionary values;
    values.Set(Keys::Fecha, Locale::FormatDateTime(FechaToDateTime(), "dd/MM/yyyy hh:mm"));
    values.Set(Keys::TiempoTotal, Milliseconds(TiempoTotal));
    values.Set(Keys::TiempoContacto, Milliseconds(TiempoContacto));
    values.Set(Keys::TiempoVuelo, Milliseconds(TiempoVuelo));
    // A height of zero or less reads as a dash without a unit.
    values.Set(Keys::Altura, Altura > 0 ? Locale::FormatNumber(Altura, "0.00") + "cm" : "-");
    values.Set(Keys::Velocidad, Locale::FormatNumber(Velocidad, "0.0") + "m/s");
    // Q is a ratio of two times and carries no unit; an infinite Q counts as positive.
    values.Set(Keys::Q, Q > 0 ? Locale::FormatNumber(Q, "0.00") : "-");
    return values;
}

// For callers that need only the text; the figures are computed all the same and dropped.
std::string Entrenamiento::GetTestResult(const std::vector<Entrenamiento>& entrenamientos) {
    TestResult ignored;
    return GetTestResult(entrenamientos, ignored);
}

// Jumps are told apart by position alone, never by TipoSalto, so the caller must pass them in
// battery order. Bests of 30, 36 and 42 cm give ie = 6 and ie_p = 6 × 100 / 36 ≈ 16.7, with the
// same values for iub and iub_p. The percentages are finite only when the middle block's best is
// not 0.
std::string Entrenamiento::GetTestResult(const std::vector<Entrenamiento>& entrenamientos, TestResult& result) {
    const float sj = BlockBest(entrenamientos, 0);
    const float cmj = BlockBest(entrenamientos, 3);
    const float abk = BlockBest(entrenamientos, 6);
    result.sj = sj;
    result.cmj = cmj;
    result.abk = abk;
    result.ie = cmj - sj;
    result.iub = abk - cmj;
    // Both percentages are of the counter-movement jump, so that the two indices compare.
    result.ie_p = ((cmj - sj) * Hundred) / cmj;
    result.iub_p = ((abk - cmj) * Hundred) / cmj;

    // Rounding happens only in this text; result keeps the unrounded figures.
    return "SJ: " + Locale::FormatNumber(sj, "0.00") + "cm | CMJ: " + Locale::FormatNumber(cmj, "0.00") +
           "cm | ABK: " + Locale::FormatNumber(abk, "0.00") + "cm\n" +
           "INDICE DE ELASTICIDAD: " + Locale::FormatNumber(result.ie, "0") + "\n" +
           "INDICE DE ELASTICIDAD (%): " + Locale::FormatNumber(result.ie_p, "0") + "\n" +
           "INDICE DE UTILIZACION DE BRAZO: " + Locale::FormatNumber(result.iub, "0") + "\n" +
           "INDICE DE UTILIZACION DE BRAZO (%): " + Locale::FormatNumber(result.iub_p, "0");
}

}  // namespace Quenda::Models

namespace Quenda::Platform {

// The order of the columns is a contract with Write and Read below, which name no columns and go
// by position. A new column must be put at the same place in all three.
const TableDescription& RecordMapping<Models::Entrenamiento>::Description() {
    static const TableDescription table{
        .name = "Entrenamiento",
        .columns =
            {
                {.name = "ID", .type = "integer", .notNull = true, .primaryKey = true, .autoIncrement = true},
                {.name = "UsuarioID", .type = "integer", .notNull = true, .keyReference = true},
                {.name = "Fecha", .type = "bigint", .notNull = true},
                {.name = "TipoSalto", .type = "varchar(140)", .notNull = true},
                {.name = "TiempoTotal", .type = "float"},
                {.name = "TiempoContacto", .type = "float"},
                {.name = "TiempoVuelo", .type = "float", .notNull = true},
                {.name = "Altura", .type = "float", .notNull = true},
                {.name = "Velocidad", .type = "float", .notNull = true},
                {.name = "Q", .type = "float"},
                {.name = "Secuencia", .type = "integer", .defaultValue = "1", .addedLater = true},
                {.name = "IsTest", .type = "integer", .defaultValue = "False", .addedLater = true},
                {.name = "Despegue", .type = "varchar(140)"},
                {.name = "Comentario", .type = "varchar(140)"},
            },
        // The screens ask for one athlete's jumps of one kind
        // of training over a range of time.
        .indexes = {{.name = "IX_Entrenamiento_UsuarioID_IsTest_Fecha", .columns = {"UsuarioID", "IsTest", "Fecha"}}}
    };
    return table;
}

// Follows the column order but starts at UsuarioID: the ID column is declared autoIncrement and is
// not among the values written here.
void RecordMapping<Models::Entrenamiento>::Write(const Models::Entrenamiento& record, RowWriter& writer) {
    writer.Write(record.UsuarioID);
    writer.Write(record.Fecha);
    writer.Write(record.TipoSalto);
    writer.Write(record.TiempoTotal);
    writer.Write(record.TiempoContacto);
    writer.Write(record.TiempoVuelo);
    writer.Write(record.Altura);
    writer.Write(record.Velocidad);
    writer.Write(record.Q);
    writer.Write(record.Secuencia);
    writer.Write(record.IsTest);
    writer.Write(record.Despegue);
    writer.Write(record.Comentario);
}

// Takes every column in table order, ID included, so it reads one value more than Write puts out.
// The two keys go through ReadKey, the other fields through Read.
void RecordMapping<Models::Entrenamiento>::Read(Models::Entrenamiento& record, RowReader& reader) {
    reader.ReadKey(record.ID);
    reader.ReadKey(record.UsuarioID);
    reader.Read(record.Fecha);
    reader.Read(record.TipoSalto);
    reader.Read(record.TiempoTotal);
    reader.Read(record.TiempoContacto);
    reader.Read(record.TiempoVuelo);
    reader.Read(record.Altura);
    reader.Read(record.Velocidad);
    reader.Read(record.Q);
    reader.Read(record.Secuencia);
    reader.Read(record.IsTest);
    reader.Read(record.Despegue);
    reader.Read(record.Comentario);
}

}  // namespace Quenda::Platform
