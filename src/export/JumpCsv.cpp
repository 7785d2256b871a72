#include "export/JumpCsv.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <utility>

#include "analysis/AnalysisQueries.h"
#include "analysis/ReactiveStrength.h"
#include "export/CsvWriter.h"
#include "platform/locale/Locale.h"
#include "platform/locale/TimeZone.h"
#include "records/Consultas.h"

namespace Quenda {

using Analysis::AnalysisQueries;
using Models::Consultas;
using Models::Entrenamiento;
using Models::Usuario;
using Platform::Locale;

namespace {

constexpr const char* kHeader[] = {"Grupo",     "Deportista",  "Fecha y hora",  "Tipo de salto",   "Despegue",
                                   "Secuencia", "Test",        "Vuelo (s)",     "Contacto (s)",    "Total (s)",
                                   "Altura (cm)", "Velocidad (m/s)", "Q",       "RSI",             "Comentario"};

// Writes the lines of one athlete's jumps.
class Lines {
public:
    Lines() : _csv(CsvWriter::SeparatorForLocale()) {
        for (const char* title : kHeader) _csv.Value(title);
        _csv.EndLine();
    }

    void Add(const std::string& grupo, const Usuario& usuario, const std::vector<Entrenamiento>& jumps) {
        const std::string deportista = usuario.Apellido + ", " + usuario.Nombre;
        for (const Entrenamiento& e : jumps) {
            _csv.Text(grupo);
            _csv.Text(deportista);
            _csv.Value(JumpCsv::LocalIso8601(e.Fecha));
            _csv.Text(e.TipoSalto);
            _csv.Text(e.Despegue.value_or(""));
            _csv.Value(std::to_string(e.Secuencia));
            _csv.Value(e.IsTest ? "1" : "0");
            _csv.Value(Locale::FormatNumber(e.TiempoVuelo, "G"));
            _csv.Value(Locale::FormatNumber(e.TiempoContacto, "G"));
            _csv.Value(Locale::FormatNumber(e.TiempoTotal, "G"));
            _csv.Value(Locale::FormatNumber(e.Altura, "G"));
            _csv.Value(Locale::FormatNumber(e.Velocidad, "G"));
            _csv.Value(Locale::FormatNumber(e.Q, "G"));
            const std::optional<double> rsi = Analysis::ReactiveStrength::Rsi(e);
            _csv.Value(rsi ? Locale::FormatNumber(*rsi, "0.00") : "");
            _csv.Text(e.Comentario.value_or(""));
            _csv.EndLine();
        }
    }

    std::string Take() { return _csv.text(); }

private:
    CsvWriter _csv;
};

std::string GroupName(Platform::Database& db, std::int64_t listaId) {
    const std::optional<Models::Lista> lista = Consultas::ListaPorID(db, listaId);
    return lista ? lista->Nombre : "";
}

}  // namespace

std::string JumpCsv::LocalIso8601(std::int64_t utcSeconds) {
    const Platform::DateTime local = Platform::TimeZone::ToLocal(utcSeconds);
    const std::int64_t offset = local.SecondsSinceEpochAsIfUtc() - utcSeconds;
    const std::int64_t minutes = std::llabs(offset) / 60;
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02lld:%02lld", local.year, local.month, local.day,
                  local.hour, local.minute, local.second, offset < 0 ? '-' : '+', static_cast<long long>(minutes / 60),
                  static_cast<long long>(minutes % 60));
    return text;
}

std::string JumpCsv::Runs(Platform::Database& db, const std::vector<std::int64_t>& jumpIds) {
    std::set<std::pair<std::int64_t, std::int64_t>> runs;  // (Fecha, UsuarioID): time order
    for (const std::int64_t id : jumpIds) {
        if (const std::optional<Entrenamiento> jump = Consultas::SaltoPorID(db, id)) {
            runs.emplace(jump->Fecha, jump->UsuarioID);
        }
    }
    Lines lines;
    for (const auto& [fecha, usuarioId] : runs) {
        const std::optional<Usuario> usuario = Consultas::UsuarioPorID(db, usuarioId);
        if (!usuario) continue;
        lines.Add(GroupName(db, usuario->ListaID), *usuario, Consultas::SaltosDeCorrida(db, usuarioId, fecha));
    }
    return lines.Take();
}

std::string JumpCsv::Groups(Platform::Database& db, const std::vector<std::int64_t>& listaIds) {
    Lines lines;
    for (const std::int64_t listaId : listaIds) {
        const std::string grupo = GroupName(db, listaId);
        for (const Usuario& usuario : AnalysisQueries::GroupAthletes(db, listaId)) {
            lines.Add(grupo, usuario, AnalysisQueries::AthleteJumps(db, usuario.ID));
        }
    }
    return lines.Take();
}

}  // namespace Quenda
