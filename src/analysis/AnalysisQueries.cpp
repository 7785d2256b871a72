#include "analysis/AnalysisQueries.h"

#include <algorithm>

#include "platform/locale/Locale.h"

namespace Quenda::Analysis {

using Models::Entrenamiento;
using Models::Lista;
using Models::Usuario;
using Platform::Database;

namespace {

constexpr const char* kById = "where \"ID\" = ?";
constexpr const char* kGroupAthletes = "where \"ListaID\" = ?";

template <class T>
std::optional<T> First(std::vector<T> rows) {
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

}  // namespace

std::vector<Entrenamiento> AnalysisQueries::JumpsOfKind(Database& db, std::int64_t usuarioId, const std::string& tipo,
                                                        const DayRange& range) {
    return db.readWhere<Entrenamiento>(JumpsOfKindClause, {std::int64_t{usuarioId}, range.FromUtc(), range.ToUtc(), tipo});
}

std::vector<Entrenamiento> AnalysisQueries::TestJumps(Database& db, std::int64_t usuarioId, const DayRange& range) {
    return db.readWhere<Entrenamiento>(TestJumpsClause, {std::int64_t{usuarioId}, range.FromUtc(), range.ToUtc()});
}

std::vector<Entrenamiento> AnalysisQueries::AthleteJumps(Database& db, std::int64_t usuarioId) {
    return db.readWhere<Entrenamiento>(AthleteJumpsClause, {std::int64_t{usuarioId}});
}

std::vector<Entrenamiento> AnalysisQueries::RunJumps(Database& db, std::int64_t usuarioId, std::int64_t fecha) {
    return db.readWhere<Entrenamiento>(RunJumpsClause, {std::int64_t{usuarioId}, fecha});
}

std::optional<Entrenamiento> AnalysisQueries::JumpById(Database& db, std::int64_t id) {
    return First(db.readWhere<Entrenamiento>(kById, {std::int64_t{id}}));
}

std::vector<Usuario> AnalysisQueries::GroupAthletes(Database& db, std::int64_t listaId) {
    std::vector<Usuario> athletes = db.readWhere<Usuario>(kGroupAthletes, {std::int64_t{listaId}});
    std::stable_sort(athletes.begin(), athletes.end(), [](const Usuario& a, const Usuario& b) {
        const int byApellido = Platform::Locale::Compare(a.Apellido, b.Apellido);
        return byApellido != 0 ? byApellido < 0 : Platform::Locale::Compare(a.Nombre, b.Nombre) < 0;
    });
    return athletes;
}

std::optional<Usuario> AnalysisQueries::AthleteById(Database& db, std::int64_t id) {
    return First(db.readWhere<Usuario>(kById, {std::int64_t{id}}));
}

std::optional<Lista> AnalysisQueries::GroupById(Database& db, std::int64_t id) {
    return First(db.readWhere<Lista>(kById, {std::int64_t{id}}));
}

std::vector<Lista> AnalysisQueries::Groups(Database& db) {
    std::vector<Lista> groups = db.readAll<Lista>();
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Lista& a, const Lista& b) { return Platform::Locale::Compare(a.Nombre, b.Nombre) < 0; });
    return groups;
}

}  // namespace Quenda::Analysis
