// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/JumpCsv.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include "figures/AnalysisQueries.h"
#include "figures/ReactiveStrength.h"
#include "export/CsvWriter.h"
#include "figures/PowerEstimate.h"
#include "platform/locale/Locale.h"
#include "platform/locale/TimeZone.h"
#include "records/AlturaCaida.h"
#include "records/Consultas.h"
#include "records/GlobalConfiguration.h"

namespace Quenda {

using Figures::AnalysisQueries;
using Models::Consultas;
using Models::Entrenamiento;
using Models::Usuario;
using Platform::Locale;

namespace {

// Turns stored jumps into CSV text: a header line, then one line of 29 fields per jump. Runs,
// Groups and Athlete each choose athletes and their jumps, pass them to one Lines object and take
// the finished text from it at the end. Lines::Add recognises a new run by a change of Fecha, so
// the jumps it receives must be grouped by run. Fields are matched to titles only by position: a
// column added to this table needs its write at the same place in Add or Estimates.
constexpr const char* kHeader[] = {"Grupo",       "Deportista",      "Fecha y hora", "Fecha local",  "Hora",
                                   "Tipo de salto", "Despegue",      "Secuencia",    "Test",         "Vuelo (s)",
                                   "Contacto (s)", "Total (s)",      "Altura (cm)",  "Velocidad (m/s)", "Q",
                                   "RSI",         "Comentario",
                                   // Estimates from the athlete's weight as stored now.
                                   "Peso actual (kg)",
                                   "Potencia pico Sayers, estimación (W)", "Potencia pico Sayers, estimación (W/kg)",
                                   "Potencia pico Harman, estimación (W)", "Potencia pico Harman, estimación (W/kg)",
                                   "Potencia media Harman, estimación (W)", "Potencia media Harman, estimación (W/kg)",
                                   "Potencia media Lewis, estimación (W)", "Potencia media Lewis, estimación (W/kg)",
                                   // Drop jumps: the run's stored drop height and the power over the contact.
                                   "Altura de caída (cm)",
                                   "Potencia en el contacto, estimación (W)", "Potencia en el contacto, estimación (W/kg)"};

// A figure in the locale's format, to the 32-bit precision the figures are measured in; empty
// where it is not defined, so that a spreadsheet or a data-frame reader takes the column as
// numbers.
std::string Number(float value) { return std::isfinite(value) ? Locale::FormatNumber(value, "G") : ""; }

// Writes the lines of one athlete's jumps.
class Lines {
public:
    // The header is written on construction, so an export that finds no jumps still returns the
    // title line.
    explicit Lines(Platform::Database& db) : _db(db), _csv(CsvWriter::SeparatorForLocale()) {
        for (const char* title : kHeader) _csv.Value(title);
        _csv.EndLine();
    }

    // The jumps come run after run, each run's in its order.
    void Add(const std::string& grupo, const Usuario& usuario, const std::vector<Entrenamiento>& jumps) {
        const std::string deportista = usuario.Apellido + ", " + usuario.Nombre;
        std::optional<std::int64_t> run;
        int position = 0;
        double caidaCm = std::nan("");  // the run's stored drop height; NaN without one
        for (const Entrenamiento& e : jumps) {
            // The drop height is looked up once per run, not per jump. An empty run optional
            // differs from any Fecha, so the first jump also triggers the lookup. The NaN branch
            // matters: without it a run with no stored height would inherit the height of the run
            // before.
            if (run != e.Fecha) {
                const std::optional<float> stored = Models::AlturaCaida::De(_db, usuario.ID, e.Fecha);
                caidaCm = stored ? static_cast<double>(*stored) : std::nan("");
            }
            // The height is stored for the run, but each jump's own kind decides whether it
            // applies, so both conditions are needed before the drop columns are filled.
            const bool conCaida = Configuration::GlobalConfiguration::Of(e.TipoSalto).llevaAltura && std::isfinite(caidaCm);
            // The position in the run from 1, for batteries as for series: a battery's stored
            // Secuencia counts from 0.
            position = run == e.Fecha ? position + 1 : 1;
            // Updated only after both comparisons above have used the previous jump's value. Jumps
            // with Fecha 100, 100, 250 get positions 1, 2, 1.
            run = e.Fecha;
            const JumpCsv::LocalTime local = JumpCsv::LocalTime::Of(e.Fecha);
            _csv.Text(grupo);
            _csv.Text(deportista);
            _csv.Value(local.iso8601);
            _csv.Value(local.date);
            _csv.Value(local.time);
            _csv.Text(e.TipoSalto);
            _csv.Text(e.Despegue.value_or(""));
            _csv.Value(std::to_string(position));
            _csv.Value(e.IsTest ? "1" : "0");
            _csv.Value(Number(e.TiempoVuelo));
            // A jump without a contact phase has no contact time and no Q. The standing contact
            // before a repeated-jump test is written as measured, with no figure drawn from it.
            const bool conContacto = e.TiempoContacto > 0.0f;
            _csv.Value(conContacto ? Number(e.TiempoContacto) : "");
            _csv.Value(Number(e.TiempoTotal));
            _csv.Value(Number(e.Altura));
            _csv.Value(Number(e.Velocidad));
            _csv.Value(e.ContactoEnFiguras() ? Number(e.Q) : "");
            const std::optional<double> rsi = Figures::ReactiveStrength::Rsi(e);
            _csv.Value(rsi ? Number(static_cast<float>(*rsi)) : "");
            _csv.Text(e.Comentario.value_or(""));
            Estimates(e, usuario.Peso);
            _csv.Value(conCaida ? Number(static_cast<float>(caidaCm)) : "");
            // Without a drop height there is no estimate, and the two power fields below are
            // written empty, which keeps the line at its full number of fields.
            const std::optional<double> contacto =
                conCaida ? Figures::PowerEstimate::DropJumpWatts(usuario.Peso, caidaCm, e.Altura, e.TiempoContacto)
                         : std::nullopt;
            _csv.Value(contacto ? Number(static_cast<float>(*contacto)) : "");
            _csv.Value(contacto ? Number(static_cast<float>(*contacto / usuario.Peso)) : "");
            _csv.EndLine();
        }
    }

    std::string Take() { return _csv.text(); }

private:
    // Held by reference for the drop height lookups in Add, so the database must outlive this
    // object.
    Platform::Database& _db;

    // The weight and each power estimate that holds for the jump's kind, in W and W/kg; empty
    // without a weight or where an estimate is not defined.
    void Estimates(const Entrenamiento& e, float peso) {
        using Figures::PowerEstimate;
        _csv.Value(PowerEstimate::HasPeso(peso) ? Number(peso) : "");
        // The result serves twice: it selects the equation for the first pair of columns, and its
        // presence decides whether the other three estimates are written for this kind of jump.
        const std::optional<PowerEstimate::Equation> sayers = PowerEstimate::SayersFor(e.TipoSalto);
        // Writes exactly two fields, W and W/kg, on each call, empty ones when there is no
        // equation or no result. Skipping a call would shift all later columns of the line to the
        // left.
        const auto both = [&](std::optional<PowerEstimate::Equation> equation) {
            const std::optional<double> watts =
                equation ? PowerEstimate::Watts(*equation, e.Altura, peso) : std::optional<double>();
            _csv.Value(watts ? Number(static_cast<float>(*watts)) : "");
            _csv.Value(watts ? Number(static_cast<float>(*watts / peso)) : "");
        };
        both(sayers);
        const bool applies = sayers.has_value();
        // The order of this list must match the title order: Harman peak, Harman mean, Lewis.
        for (const PowerEstimate::Equation equation :
             {PowerEstimate::Equation::HarmanPeak, PowerEstimate::Equation::HarmanMean, PowerEstimate::Equation::Lewis}) {
            both(applies ? std::optional(equation) : std::nullopt);
        }
    }

    CsvWriter _csv;
};

// A list that is not found gives an empty name, so its athletes' jumps are still exported, with an
// empty group field.
std::string GroupName(Platform::Database& db, std::int64_t listaId) {
    const std::optional<Models::Lista> lista = Consultas::ListaPorID(db, listaId);
    return lista ? lista->Nombre : "";
}

}  // namespace

// The zone offset is found by reading the local clock fields as if they were UTC and subtracting
// the true instant. For 10:00:09 UTC shown locally as 11:00:09 the difference is 3600 s, hence
// "+01:00". Because it is taken from the instant itself, the offset follows daylight saving time.
JumpCsv::LocalTime JumpCsv::LocalTime::Of(std::int64_t utcSeconds) {
    const Platform::DateTime local = Platform::TimeZone::ToLocal(utcSeconds);
    const std::int64_t offset = local.SecondsSinceEpochAsIfUtc() - utcSeconds;
    // The sign is removed before dividing, so it appears once, in front of the hours: an offset of
    // -12600 s gives 210 minutes and prints as "-03:30".
    const std::int64_t minutes = std::llabs(offset) / 60;
    char date[32];
    char time[32];
    char zone[32];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", local.year, local.month, local.day);
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", local.hour, local.minute, local.second);
    std::snprintf(zone, sizeof zone, "%c%02lld:%02lld", offset < 0 ? '-' : '+', static_cast<long long>(minutes / 60),
                  static_cast<long long>(minutes % 60));
    return {std::string(date) + "T" + time + zone, date, time};
}

std::string JumpCsv::Runs(Platform::Database& db, const std::vector<std::int64_t>& jumpIds) {
    // Several IDs from one run collapse into one pair: two jumps of athlete 3 with Fecha 100 both
    // give (100, 3). Runs of different athletes with the same Fecha stay apart, ordered by
    // UsuarioID. IDs that match no jump are skipped.
    std::set<std::pair<std::int64_t, std::int64_t>> runs;  // (Fecha, UsuarioID): time order
    for (const std::int64_t id : jumpIds) {
        if (const std::optional<Entrenamiento> jump = Consultas::SaltoPorID(db, id)) {
            runs.emplace(jump->Fecha, jump->UsuarioID);
        }
    }
    Lines lines(db);
    for (const auto& [fecha, usuarioId] : runs) {
        const std::optional<Usuario> usuario = Consultas::UsuarioPorID(db, usuarioId);
        // A run whose athlete has no record is left out, and the remaining runs are still written.
        if (!usuario) continue;
        lines.Add(GroupName(db, usuario->ListaID), *usuario, Consultas::SaltosDeCorrida(db, usuarioId, fecha));
    }
    return lines.Take();
}

std::string JumpCsv::Groups(Platform::Database& db, const std::vector<std::int64_t>& listaIds) {
    Lines lines(db);
    // Groups follow the order of listaIds, and a repeated ID is not merged: its jumps are written
    // again.
    for (const std::int64_t listaId : listaIds) {
        const std::string grupo = GroupName(db, listaId);
        for (const Usuario& usuario : AnalysisQueries::GroupAthletes(db, listaId)) {
            lines.Add(grupo, usuario, AnalysisQueries::AthleteJumps(db, usuario.ID));
        }
    }
    return lines.Take();
}

std::string JumpCsv::Athlete(Platform::Database& db, std::int64_t usuarioId, std::int64_t fromUtc,
                             std::int64_t toUtc) {
    Lines lines(db);
    // An unknown athlete gives the header line alone, not an error.
    if (const std::optional<Usuario> usuario = Consultas::UsuarioPorID(db, usuarioId)) {
        lines.Add(GroupName(db, usuario->ListaID), *usuario, AthleteJumps(db, usuarioId, fromUtc, toUtc));
    }
    return lines.Take();
}

std::vector<Entrenamiento> JumpCsv::AthleteJumps(Platform::Database& db, std::int64_t usuarioId, std::int64_t fromUtc,
                                                 std::int64_t toUtc) {
    std::vector<Entrenamiento> jumps = AnalysisQueries::AthleteJumps(db, usuarioId);
    // Both bounds are kept: with 100 to 200, Fechas 100 and 200 stay while 99 and 201 go. A start
    // later than the end leaves nothing.
    std::erase_if(jumps, [&](const Entrenamiento& e) { return e.Fecha < fromUtc || e.Fecha > toUtc; });
    // Sorting by Fecha first keeps each run's jumps together, which Lines::Add relies on for its
    // positions and drop heights. Secuencia then gives the order inside the run, and ID settles
    // equal Secuencia values.
    std::stable_sort(jumps.begin(), jumps.end(), [](const Entrenamiento& a, const Entrenamiento& b) {
        return std::tie(a.Fecha, a.Secuencia, a.ID) < std::tie(b.Fecha, b.Secuencia, b.ID);
    });
    return jumps;
}

}  // namespace Quenda
