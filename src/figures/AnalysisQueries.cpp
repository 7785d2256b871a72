// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/AnalysisQueries.h"

#include <algorithm>
#include <iterator>
#include <tuple>

#include "platform/locale/Locale.h"
#include "records/Consultas.h"

namespace Quenda::Figures {

using Models::Entrenamiento;
using Models::Lista;
using Models::Usuario;
using Platform::Database;

// Reads jumps, athletes and groups from the database for the analyses. The jump readers bind an
// athlete's id, and where needed a day range and kind, to the clauses in the header, so each
// argument list must follow its clause's placeholders. This one queries rows with "IsTest" 0 or 1
// apart from rows where it is NULL, then merges the two. Athletes and groups are sorted here by
// the locale's comparison instead of by SQL.
std::vector<Entrenamiento> AnalysisQueries::JumpsOfKind(Database& db, std::int64_t usuarioId, const std::string& tipo,
                                                        const DayRange& range) {
    const std::vector<Platform::DbValue> arguments{std::int64_t{usuarioId}, range.FromUtc(), range.ToUtc(), tipo};
    std::vector<Entrenamiento> jumps = db.readWhere<Entrenamiento>(JumpsOfKindClause, arguments);
    std::vector<Entrenamiento> nulls = db.readWhere<Entrenamiento>(JumpsOfKindNullClause, arguments);
    // The first query is already ordered by its clause, so the merge and sort are needed only when
    // NULL rows turned up.
    if (nulls.empty()) return jumps;
    jumps.insert(jumps.end(), std::make_move_iterator(nulls.begin()), std::make_move_iterator(nulls.end()));
    // Appending leaves two ordered runs one after the other, so the whole must be sorted again. ID
    // settles ties in Fecha and Secuencia, since std::sort gives no fixed order to equal elements.
    std::sort(jumps.begin(), jumps.end(), [](const Entrenamiento& a, const Entrenamiento& b) {
        return std::tie(a.Fecha, a.Secuencia, a.ID) < std::tie(b.Fecha, b.Secuencia, b.ID);
    });
    return jumps;
}

std::vector<Entrenamiento> AnalysisQueries::TestJumps(Database& db, std::int64_t usuarioId, const DayRange& range) {
    return db.readWhere<Entrenamiento>(TestJumpsClause, {std::int64_t{usuarioId}, range.FromUtc(), range.ToUtc()});
}

std::vector<Entrenamiento> AnalysisQueries::AthleteJumps(Database& db, std::int64_t usuarioId) {
    return db.readWhere<Entrenamiento>(AthleteJumpsClause, {std::int64_t{usuarioId}});
}

std::vector<Usuario> AnalysisQueries::GroupAthletes(Database& db, std::int64_t listaId) {
    std::vector<Usuario> athletes = Models::Consultas::UsuariosDeLista(db, listaId);
    // The given name is compared only when the surnames tie; athletes equal in both keep the order
    // the reading gave them.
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

}  // namespace Quenda::Figures
