#pragma once

#include <cstdint>
#include <optional>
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
// converting every row would.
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

    // A group's athletes in ascending key order.
    static std::vector<Usuario> UsuariosDeLista(Platform::Database& db, std::int64_t listaId);
    static std::optional<Usuario> UsuarioPorID(Platform::Database& db, std::int64_t id);
    static std::optional<Lista> ListaPorID(Platform::Database& db, std::int64_t id);

    // Seconds kept on each side of a local range when it is asked for in UTC: more than the
    // widest offset any zone has had.
    static constexpr std::int64_t MargenSegundos = 2 * 86400;
};

}  // namespace Quenda::Models
