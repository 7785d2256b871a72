// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/locale/DateTime.h"
#include "records/Corrida.h"
#include "records/Entrenamiento.h"
#include "records/Lista.h"
#include "records/Usuario.h"

namespace Quenda::Models {

// What each screen asks of the database: one bound query per need, over the index on
// "Entrenamiento"("UsuarioID", "IsTest", "Fecha"), so that no screen reads the whole jump table.
// Local days and ranges are in the current time zone. A stored Fecha is a UTC instant, so a
// local range is asked for with a margin wider than any zone offset and the rows are then
// kept by their local time: summer-time changes and midnight transitions select exactly what
// converting every row would. A jump whose IsTest is NULL (a file written by another tool) is
// a series jump, as the record reads it; the index keeps such rows apart from both stored
// values, so each query that takes series jumps seeks them with a second statement of its
// own ("IsTest" is null), which keeps both seeks on the index's time column.
class Consultas {
public:
    Consultas() = delete;

    // The local date-times of the athlete's jumps with local time in [desde, hasta), distinct
    // Fecha, ascending. isTest: only jumps of that kind of training; none: every jump.
    static std::vector<Platform::DateTime> FechasConSaltos(Platform::Database& db, std::int64_t usuarioId,
                                                           std::optional<bool> isTest, const Platform::DateTime& desde,
                                                           const Platform::DateTime& hasta);

    // The athlete's jumps of one kind (TipoSalto) with local time in [desde, hasta] (both
    // ends included), in ascending key order.
    static std::vector<Entrenamiento> SaltosDeTipo(Platform::Database& db, std::int64_t usuarioId,
                                                   const std::string& tipoSalto, const Platform::DateTime& desde,
                                                   const Platform::DateTime& hasta);

    // The athlete's runs of the kind of training whose local day is one of `dias`, in
    // ascending Fecha.
    static std::vector<Corrida> CorridasEnDias(Platform::Database& db, std::int64_t usuarioId, bool isTest,
                                               const std::vector<Platform::DateTime>& dias);

    static std::optional<Entrenamiento> SaltoPorID(Platform::Database& db, std::int64_t id);
    // The jumps of one athlete's run, in Secuencia order (ties in key order).
    static std::vector<Entrenamiento> SaltosDeCorrida(Platform::Database& db, std::int64_t usuarioId,
                                                      std::int64_t fecha);

    // The jumps of several of one athlete's runs (given by their Fecha), ordered by Fecha, then
    // Secuencia, then key: the runs' jumps in one reading.
    static std::vector<Entrenamiento> SaltosDeCorridas(Platform::Database& db, std::int64_t usuarioId,
                                                       const std::set<std::int64_t>& fechas);

    // The same jumps, each handed to `take` as it is read (in the index's order, not sorted),
    // through one record reused for every row: for a caller that keeps only some fields.
    // False when a reading failed.
    static bool RecorrerSaltosDeCorridas(Platform::Database& db, std::int64_t usuarioId,
                                         const std::set<std::int64_t>& fechas,
                                         const std::function<void(const Entrenamiento&)>& take);

    // The Fecha of each of the athlete's jumps whose key is in `ids` (keys of other athletes'
    // jumps are left out), in one reading of the index.
    static std::map<std::int64_t, std::int64_t> FechasDeSaltos(Platform::Database& db, std::int64_t usuarioId,
                                                               const std::set<std::int64_t>& ids);

    // A group's athletes in ascending key order.
    static std::vector<Usuario> UsuariosDeLista(Platform::Database& db, std::int64_t listaId);
    static std::optional<Usuario> UsuarioPorID(Platform::Database& db, std::int64_t id);
    static std::optional<Lista> ListaPorID(Platform::Database& db, std::int64_t id);

    // Seconds kept on each side of a local range when it is asked for in UTC: more than the
    // widest offset any zone has had.
    static constexpr std::int64_t MargenSegundos = 2 * 86400;

    // The statements, in plain SQL with "?" placeholders (the benchmarks run them bare).
    static constexpr const char* SqlFechasPorTipo =
        "select distinct \"Fecha\" from \"Entrenamiento\" where \"UsuarioID\" = ? and \"IsTest\" = ? "
        "and \"Fecha\" >= ? and \"Fecha\" <= ? order by \"Fecha\"";
    static constexpr const char* SqlFechas =
        "select distinct \"Fecha\" from \"Entrenamiento\" where \"UsuarioID\" = ? and \"IsTest\" in (0, 1) "
        "and \"Fecha\" >= ? and \"Fecha\" <= ? order by \"Fecha\"";
    static constexpr const char* SqlFechasNulas =
        "select distinct \"Fecha\" from \"Entrenamiento\" where \"UsuarioID\" = ? and \"IsTest\" is null "
        "and \"Fecha\" >= ? and \"Fecha\" <= ? order by \"Fecha\"";
    static constexpr const char* SqlCorridas =
        "select min(\"ID\"), \"Fecha\", count(*) from \"Entrenamiento\" where \"UsuarioID\" = ? and \"IsTest\" = ? "
        "and \"Fecha\" >= ? and \"Fecha\" <= ? group by \"Fecha\" order by \"Fecha\"";
    static constexpr const char* SqlCorridasNulas =
        "select min(\"ID\"), \"Fecha\", count(*) from \"Entrenamiento\" where \"UsuarioID\" = ? and \"IsTest\" is null "
        "and \"Fecha\" >= ? and \"Fecha\" <= ? group by \"Fecha\" order by \"Fecha\"";
    // What follows "from" in the readings of whole records. IsTest is stored as 0 or 1; naming
    // both lets a query that takes either kind seek the index on its time column too.
    static constexpr const char* WhereSaltosDeTipo =
        "where \"UsuarioID\" = ? and \"IsTest\" in (0, 1) and \"Fecha\" >= ? and \"Fecha\" <= ? "
        "and \"TipoSalto\" = ? order by \"ID\"";
    static constexpr const char* WhereSaltosDeTipoNulos =
        "where \"UsuarioID\" = ? and \"IsTest\" is null and \"Fecha\" >= ? and \"Fecha\" <= ? "
        "and \"TipoSalto\" = ? order by \"ID\"";
    static constexpr const char* WherePorID = "where \"ID\" = ?";
    static constexpr const char* WhereSaltosDeCorrida =
        "where \"UsuarioID\" = ? and \"IsTest\" in (0, 1) and \"Fecha\" = ? order by \"Secuencia\", \"ID\"";
    static constexpr const char* WhereSaltosDeCorridaNulos =
        "where \"UsuarioID\" = ? and \"IsTest\" is null and \"Fecha\" = ? order by \"Secuencia\", \"ID\"";
    // In the index's order; the rows are put in order in memory, which costs far less than the
    // database's sorting of whole rows.
    static constexpr const char* WhereSaltosEnRango =
        "where \"UsuarioID\" = ? and \"IsTest\" in (0, 1) and \"Fecha\" >= ? and \"Fecha\" <= ?";
    static constexpr const char* WhereSaltosEnRangoNulos =
        "where \"UsuarioID\" = ? and \"IsTest\" is null and \"Fecha\" >= ? and \"Fecha\" <= ?";
    static constexpr const char* SqlClavesYFechas =
        "select \"ID\", \"Fecha\" from \"Entrenamiento\" where \"UsuarioID\" = ? and \"IsTest\" in (0, 1)";
    static constexpr const char* SqlClavesYFechasNulas =
        "select \"ID\", \"Fecha\" from \"Entrenamiento\" where \"UsuarioID\" = ? and \"IsTest\" is null";
    static constexpr const char* WhereUsuariosDeLista = "where \"ListaID\" = ? order by \"ID\"";
};

}  // namespace Quenda::Models
