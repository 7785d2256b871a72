// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/db/Database.h"

namespace Quenda::Models {

// One athlete, member of one Lista; table "Usuario". Optional texts are NULL when not entered.
struct Usuario {
    std::int64_t ID = 0;
    std::int64_t ListaID = 0;
    std::string Nombre;
    std::string Apellido;
    std::optional<std::string> FechaNac;  // day/month/year as typed
    std::optional<std::string> Sexo;      // "M" or "F"
    std::int32_t Altura = 0;              // centimetres, 0 when not entered
    float Peso = 0;                       // kilograms, 0 when not entered
    std::optional<std::string> Equipo;
    std::optional<std::string> Observacion;
};

}  // namespace Quenda::Models

namespace Quenda::Platform {

template <>
struct RecordMapping<Models::Usuario> {
    static const TableDescription& Description();
    static std::int64_t Key(const Models::Usuario& record) { return record.ID; }
    static void Write(const Models::Usuario& record, RowWriter& writer);
    static void Read(Models::Usuario& record, RowReader& reader);
};

}  // namespace Quenda::Platform
