// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Data shared by the fault tests and their helper process, so that both sides agree on what
// a complete write looks like.

#include <cstdint>
#include <string>
#include <vector>

#include "records/Entrenamiento.h"

namespace Quenda::Testing {

inline constexpr int JumpsPerRun = 9;
inline constexpr const char* SettingsKey = "Dias";

// One battery run of nine jumps for athlete 1, all under one Fecha.
inline std::vector<Models::Entrenamiento> RunOfNine(std::int64_t fecha) {
    std::vector<Models::Entrenamiento> run;
    for (int i = 0; i < JumpsPerRun; ++i) {
        Models::Entrenamiento jump;
        jump.UsuarioID = 1;
        jump.Fecha = fecha;
        jump.TipoSalto = i < 3 ? "Squat Jump" : i < 6 ? "Counter Movement Jump" : "Abalakov Jump";
        jump.SetMedicion(1, 0.0f, 0.45f + 0.01f * static_cast<float>(i));
        jump.Secuencia = i + 1;
        jump.IsTest = true;
        jump.Comentario = "salto " + std::to_string(i + 1);
        run.push_back(jump);
    }
    return run;
}

// Generation n of the settings value: "n|" and a filler whose length varies from one
// generation to the next, up to about 200 kB, so that a write takes long enough to be cut.
inline std::string SettingsValue(int generation) {
    const std::size_t length = 1000 + static_cast<std::size_t>(generation) * 7919 % 200000;
    return std::to_string(generation) + "|" + std::string(length, static_cast<char>('a' + generation % 26));
}

// The generation of a value written by SettingsValue; 0 for anything else (an absent key).
inline int SettingsGeneration(const std::string& value) {
    const auto bar = value.find('|');
    if (bar == std::string::npos || bar == 0) return 0;
    int generation = 0;
    for (std::size_t i = 0; i < bar; ++i) {
        if (value[i] < '0' || value[i] > '9') return 0;
        generation = generation * 10 + (value[i] - '0');
    }
    return value == SettingsValue(generation) ? generation : 0;
}

}  // namespace Quenda::Testing
