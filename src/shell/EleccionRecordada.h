// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace Quenda {

// The coach's last group, athlete and jump kind, kept in the settings so that every recording
// and figures screen opens on them, also after a restart. Keys hold record IDs and the kind's
// catalogue name, never a position in a drop-down.
class EleccionRecordada {
public:
    static constexpr const char* ListaKey = "UltimaLista";
    static constexpr const char* UsuarioKey = "UltimoDeportista";
    static constexpr const char* SaltoKey = "UltimoSalto";

    EleccionRecordada() = delete;

    // 0 when nothing is remembered (the group "TODOS", no athlete).
    static std::int64_t Lista();
    static std::int64_t Usuario();
    // Empty when nothing is remembered.
    static std::string Salto();

    static void RecordarLista(std::int64_t listaID);
    // An athlete of 0 (none chosen) keeps the one remembered.
    static void RecordarUsuario(std::int64_t usuarioID);
    static void RecordarSalto(const std::string& tipoSalto);
};

}  // namespace Quenda
