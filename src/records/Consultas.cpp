// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/Consultas.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <tuple>

#include "records/DateTimeExtend.h"

namespace Quenda::Models {

using Platform::Database;
using Platform::DateTime;
using Platform::DbValue;
using Platform::RowReader;

namespace {

// Answers the screens' questions about jumps, runs, athletes and groups with bound statements,
// finishing in memory what the SQL leaves open. Local ranges are widened by Desde and Hasta, and
// the rows read are then tested again by their local time. Where series jumps count, a second
// statement fetches the rows with a NULL IsTest, and both results are joined and put back in
// order. Queries for several runs read one span of Fecha and drop the runs not asked for.
std::int64_t Desde(const DateTime& local) { return local.SecondsSinceEpochAsIfUtc() - Consultas::MargenSegundos; }

std::int64_t Hasta(const DateTime& local) { return local.SecondsSinceEpochAsIfUtc() + Consultas::MargenSegundos; }

DateTime Local(std::int64_t fecha) { return DateTimeExtend::UnixTimestampToDateTime(fecha); }

// Takes the rows by value so that the first can be moved out instead of copied.
template <typename T>
std::optional<T> First(std::vector<T> rows) {
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

// The jumps of `where`, then those of `whereNulos` (the same conditions on the jumps whose
// IsTest is NULL, with the same arguments), put in `order` when there are any of the latter.
template <typename Order>
std::vector<Entrenamiento> ConNulos(Database& db, const char* where, const char* whereNulos,
                                    const std::vector<DbValue>& arguments, Order order) {
    // Each statement must already sort as `order` does: without NULL rows the first result is
    // returned as the database gave it. With them, two sorted lists end to end are not one sorted
    // list, hence the sort.
    std::vector<Entrenamiento> saltos = db.readWhere<Entrenamiento>(where, arguments);
    std::vector<Entrenamiento> nulos = db.readWhere<Entrenamiento>(whereNulos, arguments);
    if (nulos.empty()) return saltos;
    saltos.insert(saltos.end(), std::make_move_iterator(nulos.begin()), std::make_move_iterator(nulos.end()));
    std::sort(saltos.begin(), saltos.end(), order);
    return saltos;
}

}  // namespace

std::vector<DateTime> Consultas::FechasConSaltos(Database& db, std::int64_t usuarioId, std::optional<bool> isTest,
                                                 const DateTime& desde, const DateTime& hasta) {
    static const std::string porTipo = SqlFechasPorTipo;
    static const std::string todos = SqlFechas;
    static const std::string nulas = SqlFechasNulas;
    std::vector<DbValue> arguments{usuarioId};
    if (isTest) arguments.emplace_back(std::int64_t{*isTest ? 1 : 0});
    arguments.emplace_back(Desde(desde));
    arguments.emplace_back(Hasta(hasta));
    std::vector<std::int64_t> stored;
    const auto read = [&](RowReader& reader) {
        std::int64_t fecha = 0;
        reader.Read(fecha);
        stored.push_back(fecha);
    };
    // This asks whether a kind was given, not which one: an isTest holding false still takes
    // porTipo.
    db.select(isTest ? porTipo : todos, arguments, read);
    const std::size_t storedCount = stored.size();
    // Skipped only when tests alone are wanted, since a NULL IsTest counts as a series jump.
    if (!isTest.value_or(false)) {
        db.select(nulas, {usuarioId, Desde(desde), Hasta(hasta)}, read);
        // Each statement gives distinct values, but one Fecha can come from both. Sorting first
        // puts equal values side by side, which std::unique needs to drop them.
        if (stored.size() > storedCount) {
            std::sort(stored.begin(), stored.end());
            stored.erase(std::unique(stored.begin(), stored.end()), stored.end());
        }
    }
    std::vector<DateTime> fechas;
    for (const std::int64_t fecha : stored) {
        const DateTime local = Local(fecha);
        // Removes what the margin let in. For the single day 3 January 1970 the query spans 0 to
        // 432000, five days, and only that day's times stay; midnight of the 4th is left out.
        if (local >= desde && local < hasta) fechas.push_back(local);
    }
    return fechas;
}

std::vector<Entrenamiento> Consultas::SaltosDeTipo(Database& db, std::int64_t usuarioId, const std::string& tipoSalto,
                                                   const DateTime& desde, const DateTime& hasta) {
    std::vector<Entrenamiento> saltos =
        ConNulos(db, WhereSaltosDeTipo, WhereSaltosDeTipoNulos, {usuarioId, Desde(desde), Hasta(hasta), tipoSalto},
                 [](const Entrenamiento& a, const Entrenamiento& b) { return a.ID < b.ID; });
    // Here hasta itself is included, unlike in FechasConSaltos.
    std::erase_if(saltos, [&](const Entrenamiento& e) {
        const DateTime local = Local(e.Fecha);
        return local < desde || local > hasta;
    });
    return saltos;
}

std::vector<Corrida> Consultas::CorridasEnDias(Database& db, std::int64_t usuarioId, bool isTest,
                                               const std::vector<DateTime>& dias) {
    static const std::string sql = SqlCorridas;
    static const std::string nulas = SqlCorridasNulas;
    // The set removes repeated days and sorts them, and the joining of ranges below relies on that
    // order.
    std::set<DateTime> elegidos;
    for (const DateTime& dia : dias) elegidos.insert(dia.Date());

    // Each chosen day widened by the margin; days whose margins overlap are asked for in one
    // range, so that no run is listed twice and the ranges come in ascending order.
    std::vector<std::pair<std::int64_t, std::int64_t>> rangos;
    for (const DateTime& dia : elegidos) {
        const std::int64_t desde = Desde(dia);
        const std::int64_t hasta = Hasta(dia.AddDays(1));
        // Days up to five apart share a range. The 3rd and 5th of January 1970 give 0 to 432000
        // and 172800 to 604800, joined as 0 to 604800. As the days ascend, the later end is the
        // larger one.
        if (!rangos.empty() && desde <= rangos.back().second) {
            rangos.back().second = hasta;
        } else {
            rangos.emplace_back(desde, hasta);
        }
    }

    std::vector<Corrida> corridas;
    const auto read = [&](RowReader& reader) {
        Corrida corrida;
        reader.ReadKey(corrida.ID);
        reader.Read(corrida.Fecha);
        reader.Read(corrida.Saltos);
        // Drops runs from the margins and from unchosen days that lie inside a joined range.
        if (elegidos.contains(Local(corrida.Fecha).Date())) corridas.push_back(corrida);
    };
    for (const auto& [desde, hasta] : rangos) {
        db.select(sql, {usuarioId, std::int64_t{isTest ? 1 : 0}, desde, hasta}, read);
    }
    if (isTest) return corridas;
    const std::size_t stored = corridas.size();
    for (const auto& [desde, hasta] : rangos) db.select(nulas, {usuarioId, desde, hasta}, read);
    if (corridas.size() == stored) return corridas;
    // A run whose jumps were stored partly with 0 and partly with NULL is one run.
    std::sort(corridas.begin(), corridas.end(),
              [](const Corrida& a, const Corrida& b) { return std::tie(a.Fecha, a.ID) < std::tie(b.Fecha, b.ID); });
    std::vector<Corrida> merged;
    for (const Corrida& corrida : corridas) {
        // Sorting by Fecha and then ID puts the halves of a run together with the smaller ID
        // first, so the merged run keeps its lowest key. Halves with ID 12 and 3 jumps, and ID 10
        // and 2 jumps, become ID 10 with 5 jumps.
        if (!merged.empty() && merged.back().Fecha == corrida.Fecha) {
            merged.back().Saltos += corrida.Saltos;
        } else {
            merged.push_back(corrida);
        }
    }
    return merged;
}

std::optional<Entrenamiento> Consultas::SaltoPorID(Database& db, std::int64_t id) {
    return First(db.readWhere<Entrenamiento>(WherePorID, {id}));
}

// The comparison repeats the statements' own order, Secuencia and then ID, so the result is
// ordered alike with or without NULL rows.
std::vector<Entrenamiento> Consultas::SaltosDeCorrida(Database& db, std::int64_t usuarioId, std::int64_t fecha) {
    return ConNulos(db, WhereSaltosDeCorrida, WhereSaltosDeCorridaNulos, {usuarioId, fecha},
                    [](const Entrenamiento& a, const Entrenamiento& b) {
                        return std::tie(a.Secuencia, a.ID) < std::tie(b.Secuencia, b.ID);
                    });
}

std::vector<Entrenamiento> Consultas::SaltosDeCorridas(Database& db, std::int64_t usuarioId,
                                                       const std::set<std::int64_t>& fechas) {
    // An empty set has no first or last element to dereference for the range below.
    if (fechas.empty()) return {};
    std::vector<Entrenamiento> saltos = db.readWhere<Entrenamiento>(WhereSaltosEnRango, {usuarioId, *fechas.begin(), *fechas.rbegin()});
    std::vector<Entrenamiento> nulos =
        db.readWhere<Entrenamiento>(WhereSaltosEnRangoNulos, {usuarioId, *fechas.begin(), *fechas.rbegin()});
    saltos.insert(saltos.end(), std::make_move_iterator(nulos.begin()), std::make_move_iterator(nulos.end()));
    // The range runs from the smallest to the largest Fecha, so it also brings the runs in between
    // that were not asked for.
    std::erase_if(saltos, [&](const Entrenamiento& e) { return !fechas.contains(e.Fecha); });
    // Needed even without NULL rows, because neither range statement has an order by.
    std::sort(saltos.begin(), saltos.end(), [](const Entrenamiento& a, const Entrenamiento& b) {
        return std::tie(a.Fecha, a.Secuencia, a.ID) < std::tie(b.Fecha, b.Secuencia, b.ID);
    });
    return saltos;
}

bool Consultas::RecorrerSaltosDeCorridas(Database& db, std::int64_t usuarioId, const std::set<std::int64_t>& fechas,
                                         const std::function<void(const Entrenamiento&)>& take) {
    if (fechas.empty()) return true;
    // Each row overwrites this record, so `take` must copy whatever it wants to keep after it
    // returns.
    Entrenamiento salto;
    const auto read = [&](RowReader& reader) {
        Platform::RecordMapping<Entrenamiento>::Read(salto, reader);
        if (fechas.contains(salto.Fecha)) take(salto);
    };
    const std::vector<Platform::DbValue> range{usuarioId, *fechas.begin(), *fechas.rbegin()};
    // The rows with a NULL IsTest come after all the others, and are not read if the first scan
    // fails. By then `take` may already have received some jumps, so a false result means a
    // partial reading.
    return db.scanWhere<Entrenamiento>(WhereSaltosEnRango, range, read) &&
           db.scanWhere<Entrenamiento>(WhereSaltosEnRangoNulos, range, read);
}

std::map<std::int64_t, std::int64_t> Consultas::FechasDeSaltos(Database& db, std::int64_t usuarioId,
                                                              const std::set<std::int64_t>& ids) {
    static const std::string sql = SqlClavesYFechas;
    static const std::string nulas = SqlClavesYFechasNulas;
    std::map<std::int64_t, std::int64_t> fechas;
    if (ids.empty()) return fechas;
    // Every jump of the athlete is looked up: a flat sorted array keeps that within the cache.
    const std::vector<std::int64_t> sorted(ids.begin(), ids.end());
    const auto read = [&](RowReader& reader) {
        std::int64_t id = 0;
        std::int64_t fecha = 0;
        reader.Read(id);
        reader.Read(fecha);
        // Asked-for keys that are not among this athlete's jumps simply have no entry in the map.
        if (std::binary_search(sorted.begin(), sorted.end(), id)) fechas.emplace(id, fecha);
    };
    db.select(sql, {usuarioId}, read);
    db.select(nulas, {usuarioId}, read);
    return fechas;
}

std::vector<Usuario> Consultas::UsuariosDeLista(Database& db, std::int64_t listaId) {
    return db.readWhere<Usuario>(WhereUsuariosDeLista, {listaId});
}

// Empty when no row has this key.
std::optional<Usuario> Consultas::UsuarioPorID(Database& db, std::int64_t id) {
    return First(db.readWhere<Usuario>(WherePorID, {id}));
}

std::optional<Lista> Consultas::ListaPorID(Database& db, std::int64_t id) {
    return First(db.readWhere<Lista>(WherePorID, {id}));
}

}  // namespace Quenda::Models
