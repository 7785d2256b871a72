// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/locale/DateTime.h"
#include "records/StringDictionary.h"
#include "records/TestResult.h"

namespace Quenda::Models {

// One measured jump; table "Entrenamiento". The jumps of one run share one Fecha.
// Times are seconds, Altura centimetres, Velocidad metres per second.
struct Entrenamiento {
    // Keys of the text rendering of a jump (GetValuesToString).
    struct Keys {
        static constexpr const char* Fecha = "fecha";
        static constexpr const char* TiempoTotal = "total";
        static constexpr const char* TiempoContacto = "piso";
        static constexpr const char* TiempoVuelo = "vuelo";
        static constexpr const char* Altura = "altura";
        static constexpr const char* Velocidad = "velocidad";
        static constexpr const char* Q = "q";
    };

    std::int64_t ID = 0;
    std::int64_t UsuarioID = 0;
    std::int64_t Fecha = 0;  // UTC Unix seconds of the save
    std::string TipoSalto;   // the kind's catalogue name
    float TiempoTotal = 0;
    float TiempoContacto = 0;
    float TiempoVuelo = 0;
    float Altura = 0;
    float Velocidad = 0;
    float Q = 0;
    std::int32_t Secuencia = 1;  // position within the run
    bool IsTest = false;
    std::optional<std::string> Despegue;                  // NULL when no take-off was offered
    std::optional<std::string> Comentario = std::string();

    // Fills the metric fields from one measurement: the kind's arm value, and the contact and
    // flight times in seconds (the contact time is used only when the value is 2).
    void SetMedicion(std::int32_t value, float tiempoContacto, float tiempoVuelo);

    Platform::DateTime FechaToDateTime() const;

    // The seven texts of the jump, keyed by the Keys values, in the order of Keys.
    StringDictionary GetValuesToString() const;

    // The battery result text of jumps in battery order (positions 1-3, 4-6, 7-9).
    static std::string GetTestResult(const std::vector<Entrenamiento>& entrenamientos);
    static std::string GetTestResult(const std::vector<Entrenamiento>& entrenamientos, TestResult& result);

    // The contact time is part of the jump's figures: there is one, and it is not the athlete
    // standing on the mat before the first take-off of a repeated-jump test.
    bool ContactoEnFiguras() const;
};

}  // namespace Quenda::Models

namespace Quenda::Platform {

template <>
struct RecordMapping<Models::Entrenamiento> {
    static const TableDescription& Description();
    static std::int64_t Key(const Models::Entrenamiento& record) { return record.ID; }
    static void Write(const Models::Entrenamiento& record, RowWriter& writer);
    static void Read(Models::Entrenamiento& record, RowReader& reader);
};

}  // namespace Quenda::Platform
