// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

#include "platform/db/Database.h"

namespace Quenda::Models {

// The drop height of one saved drop-jump run; table "AlturaCaida", beside the jumps so that the
// jump table keeps its columns and older files open unchanged. A run is its athlete and the Fecha
// its jumps share; a run without a row has no stored drop height.
struct AlturaCaida {
    static constexpr float Maxima = 150.0f;  // cm

    std::int64_t ID = 0;
    std::int64_t UsuarioID = 0;
    std::int64_t Fecha = 0;
    float Centimetros = 0;

    // The stored height of the run, if any.
    static std::optional<float> De(Platform::Database& db, std::int64_t usuarioId, std::int64_t fecha);
    // Stores the run's height in place of any earlier one; false when the height is outside
    // 0–150 cm or the database refuses it.
    static bool Guardar(Platform::Database& db, std::int64_t usuarioId, std::int64_t fecha, float centimetros);
};

}  // namespace Quenda::Models

namespace Quenda::Platform {

template <>
struct RecordMapping<Models::AlturaCaida> {
    static const TableDescription& Description();
    static std::int64_t Key(const Models::AlturaCaida& record) { return record.ID; }
    static void Write(const Models::AlturaCaida& record, RowWriter& writer);
    static void Read(Models::AlturaCaida& record, RowReader& reader);
};

}  // namespace Quenda::Platform
