// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "figures/DayRange.h"
#include "platform/db/Database.h"
#include "records/Entrenamiento.h"
#include "records/Lista.h"
#include "records/Usuario.h"

namespace Quenda::Figures {

// The bound queries of the analyses. Each asks for one athlete's rows (or one group's
// athletes) so it is answered from the index on ("UsuarioID", "IsTest", "Fecha"); the SQL is
// plain, with double-quoted identifiers, so any of the application's databases runs it.
// Jumps come ordered by "Fecha", then "Secuencia". The readings the screens share (a record by
// its key, a run's jumps) are the records' Consultas.
class AnalysisQueries {
public:
    AnalysisQueries() = delete;

    // One athlete's jumps of one kind whose instant falls inside the range.
    static std::vector<Models::Entrenamiento> JumpsOfKind(Platform::Database& db, std::int64_t usuarioId,
                                                          const std::string& tipo, const DayRange& range);
    // One athlete's battery jumps inside the range.
    static std::vector<Models::Entrenamiento> TestJumps(Platform::Database& db, std::int64_t usuarioId,
                                                        const DayRange& range);
    // Every jump of one athlete.
    static std::vector<Models::Entrenamiento> AthleteJumps(Platform::Database& db, std::int64_t usuarioId);

    // A group's athletes, in the locale's order of surname, then name.
    static std::vector<Models::Usuario> GroupAthletes(Platform::Database& db, std::int64_t listaId);
    // Every group, in the locale's order.
    static std::vector<Models::Lista> Groups(Platform::Database& db);

    // The clauses of the jump queries (what follows "from "Entrenamiento""), with their
    // placeholders in the order the functions above bind them. "IsTest" in (0, 1) lets the
    // index reach "Fecha" after "UsuarioID" for both kinds of run.
    static constexpr const char* JumpsOfKindClause =
        "where \"UsuarioID\" = ? and \"IsTest\" in (0, 1) and \"Fecha\" between ? and ? and \"TipoSalto\" = ? "
        "order by \"Fecha\", \"Secuencia\"";
    // JumpsOfKindClause for the series jumps whose "IsTest" is NULL (Models::Consultas).
    static constexpr const char* JumpsOfKindNullClause =
        "where \"UsuarioID\" = ? and \"IsTest\" is null and \"Fecha\" between ? and ? and \"TipoSalto\" = ? "
        "order by \"Fecha\", \"Secuencia\"";
    static constexpr const char* TestJumpsClause =
        "where \"UsuarioID\" = ? and \"IsTest\" = 1 and \"Fecha\" between ? and ? order by \"Fecha\", \"Secuencia\"";
    static constexpr const char* AthleteJumpsClause = "where \"UsuarioID\" = ? order by \"Fecha\", \"Secuencia\"";
};

}  // namespace Quenda::Figures
