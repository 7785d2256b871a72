/*
 * Reads the rows the analysis screens work from, with a Database handed in by the caller and
 * nothing kept between calls. The jump queries pair a where clause with its values and return the
 * rows as read, while the athlete and group lists are sorted here by the locale's comparison,
 * since they are offered to a person to choose from.
 */
#include "analysis/AnalysisQueries.h"

#include <algorithm>

#include "platform/locale/Locale.h"
#include "records/Consultas.h"

namespace Quenda::Analysis {

using Models::Entrenamiento;
using Models::Lista;
using Models::Usuario;
using Platform::Database;

std::vector<Entrenamiento> AnalysisQueries::JumpsOfKind(Database& db, std::int64_t usuarioId, const std::string& tipo,
                                                        const DayRange& range) {
    // The values are listed in the order the clause takes them: athlete, start, end, kind.
    return db.readWhere<Entrenamiento>(JumpsOfKindClause, {std::int64_t{usuarioId}, range.FromUtc(), range.ToUtc(), tipo});
}

std::vector<Entrenamiento> AnalysisQueries::TestJumps(Database& db, std::int64_t usuarioId, const DayRange& range) {
    return db.readWhere<Entrenamiento>(TestJumpsClause, {std::int64_t{usuarioId}, range.FromUtc(), range.ToUtc()});
}

std::vector<Entrenamiento> AnalysisQueries::AthleteJumps(Database& db, std::int64_t usuarioId) {
    return db.readWhere<Entrenamiento>(AthleteJumpsClause, {std::int64_t{usuarioId}});
}

std::vector<Usuario> AnalysisQueries::GroupAthletes(Database& db, std::int64_t listaId) {
    std::vector<Usuario> athletes = Models::Consultas::UsuariosDeLista(db, listaId);
    // Nombre decides only between equal Apellidos; athletes equal in both keep the order they were
    // read in.
    std::stable_sort(athletes.begin(), athletes.end(), [](const Usuario& a, const Usuario& b) {
        const int byApellido = Platform::Locale::Compare(a.Apellido, b.Apellido);
        return byApellido != 0 ? byApellido < 0 : Platform::Locale::Compare(a.Nombre, b.Nombre) < 0;
    });
    return athletes;
}

std::vector<Lista> AnalysisQueries::Groups(Database& db) {
    std::vector<Lista> groups = db.readAll<Lista>();
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Lista& a, const Lista& b) { return Platform::Locale::Compare(a.Nombre, b.Nombre) < 0; });
    return groups;
}

}  // namespace Quenda::Analysis
