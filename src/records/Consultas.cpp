#include "records/Consultas.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "records/DateTimeExtend.h"

namespace Quenda::Models {

using Platform::Database;
using Platform::DateTime;
using Platform::DbValue;
using Platform::RowReader;

namespace {

std::int64_t Desde(const DateTime& local) { return local.SecondsSinceEpochAsIfUtc() - Consultas::MargenSegundos; }

std::int64_t Hasta(const DateTime& local) { return local.SecondsSinceEpochAsIfUtc() + Consultas::MargenSegundos; }

DateTime Local(std::int64_t fecha) { return DateTimeExtend::UnixTimestampToDateTime(fecha); }

template <typename T>
std::optional<T> First(std::vector<T> rows) {
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

}  // namespace

std::vector<DateTime> Consultas::FechasConSaltos(Database& db, std::int64_t usuarioId, std::optional<bool> isTest,
                                                 const DateTime& desde, const DateTime& hasta) {
    static const std::string porTipo = SqlFechasPorTipo;
    static const std::string todos = SqlFechas;
    std::vector<DbValue> arguments{usuarioId};
    if (isTest) arguments.emplace_back(std::int64_t{*isTest ? 1 : 0});
    arguments.emplace_back(Desde(desde));
    arguments.emplace_back(Hasta(hasta));
    std::vector<DateTime> fechas;
    db.select(isTest ? porTipo : todos, arguments, [&](RowReader& reader) {
        std::int64_t fecha = 0;
        reader.Read(fecha);
        const DateTime local = Local(fecha);
        if (local >= desde && local < hasta) fechas.push_back(local);
    });
    return fechas;
}

std::vector<Entrenamiento> Consultas::SaltosDeTipo(Database& db, std::int64_t usuarioId, const std::string& tipoSalto,
                                                   const DateTime& desde, const DateTime& hasta) {
    std::vector<Entrenamiento> saltos = db.readWhere<Entrenamiento>(
        WhereSaltosDeTipo, {usuarioId, Desde(desde), Hasta(hasta), tipoSalto});
    std::erase_if(saltos, [&](const Entrenamiento& e) {
        const DateTime local = Local(e.Fecha);
        return local < desde || local > hasta;
    });
    return saltos;
}

std::vector<Corrida> Consultas::CorridasEnDias(Database& db, std::int64_t usuarioId, bool isTest,
                                               const std::vector<DateTime>& dias) {
    static const std::string sql = SqlCorridas;
    std::set<DateTime> elegidos;
    for (const DateTime& dia : dias) elegidos.insert(dia.Date());

    // Each chosen day widened by the margin; days whose margins overlap are asked for in one
    // range, so that no run is listed twice and the ranges come in ascending order.
    std::vector<std::pair<std::int64_t, std::int64_t>> rangos;
    for (const DateTime& dia : elegidos) {
        const std::int64_t desde = Desde(dia);
        const std::int64_t hasta = Hasta(dia.AddDays(1));
        if (!rangos.empty() && desde <= rangos.back().second) {
            rangos.back().second = hasta;
        } else {
            rangos.emplace_back(desde, hasta);
        }
    }

    std::vector<Corrida> corridas;
    for (const auto& [desde, hasta] : rangos) {
        db.select(sql, {usuarioId, std::int64_t{isTest ? 1 : 0}, desde, hasta}, [&](RowReader& reader) {
            Corrida corrida;
            reader.ReadKey(corrida.ID);
            reader.Read(corrida.Fecha);
            reader.Read(corrida.Saltos);
            if (elegidos.contains(Local(corrida.Fecha).Date())) corridas.push_back(corrida);
        });
    }
    return corridas;
}

std::optional<Entrenamiento> Consultas::SaltoPorID(Database& db, std::int64_t id) {
    return First(db.readWhere<Entrenamiento>(WherePorID, {id}));
}

std::vector<Entrenamiento> Consultas::SaltosDeCorrida(Database& db, std::int64_t usuarioId, std::int64_t fecha) {
    return db.readWhere<Entrenamiento>(WhereSaltosDeCorrida, {usuarioId, fecha});
}

std::vector<Entrenamiento> Consultas::SaltosDeCorridas(Database& db, std::int64_t usuarioId,
                                                       const std::set<std::int64_t>& fechas) {
    if (fechas.empty()) return {};
    std::vector<Entrenamiento> saltos =
        db.readWhere<Entrenamiento>(WhereSaltosEnRango, {usuarioId, *fechas.begin(), *fechas.rbegin()});
    std::erase_if(saltos, [&](const Entrenamiento& e) { return !fechas.contains(e.Fecha); });
    std::sort(saltos.begin(), saltos.end(), [](const Entrenamiento& a, const Entrenamiento& b) {
        return std::tie(a.Fecha, a.Secuencia, a.ID) < std::tie(b.Fecha, b.Secuencia, b.ID);
    });
    return saltos;
}

std::map<std::int64_t, std::int64_t> Consultas::FechasDeSaltos(Database& db, std::int64_t usuarioId,
                                                              const std::set<std::int64_t>& ids) {
    static const std::string sql = SqlClavesYFechas;
    std::map<std::int64_t, std::int64_t> fechas;
    if (ids.empty()) return fechas;
    db.select(sql, {usuarioId}, [&](RowReader& reader) {
        std::int64_t id = 0;
        std::int64_t fecha = 0;
        reader.Read(id);
        reader.Read(fecha);
        if (ids.contains(id)) fechas.emplace(id, fecha);
    });
    return fechas;
}

std::vector<Usuario> Consultas::UsuariosDeLista(Database& db, std::int64_t listaId) {
    return db.readWhere<Usuario>(WhereUsuariosDeLista, {listaId});
}

std::optional<Usuario> Consultas::UsuarioPorID(Database& db, std::int64_t id) {
    return First(db.readWhere<Usuario>(WherePorID, {id}));
}

std::optional<Lista> Consultas::ListaPorID(Database& db, std::int64_t id) {
    return First(db.readWhere<Lista>(WherePorID, {id}));
}

}  // namespace Quenda::Models
