// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/db/Database.h"

namespace Quenda {

// Moves every group, athlete and jump from one store to another (an SQLite file, a server,
// either way), keeping their keys and so the links between them. The rows pass through in
// bounded batches, so a store of any size is copied in constant memory. The destination
// changes in one transaction: wholly copied, or left as it was.
class CopiaBase {
public:
    // Rows written to the destination per batch.
    static constexpr std::size_t FilasPorLote = 5000;

    struct Cuentas {
        std::size_t listas = 0;
        std::size_t usuarios = 0;
        std::size_t entrenamientos = 0;
        bool operator==(const Cuentas&) const = default;
    };
    struct Resultado {
        bool ok = false;
        Cuentas copiados;
        // Records with a text longer than its column, copied cut to the column's length
        // with "…" as the last character.
        Cuentas recortados;
        // What the user reads: the counts copied, or what went wrong.
        std::string mensaje;
    };
    // Jumps copied so far, of how many.
    using Avance = std::function<void(std::size_t saltos, std::size_t total)>;

    // A destination that already holds records is refused unless reemplazar is set; then its
    // records are replaced. avance hears after each batch of jumps.
    static Resultado Copiar(Platform::Database& origen, Platform::Database& destino, bool reemplazar,
                            const Avance& avance = {});

    // Rows in each table; nothing when a table could not be counted.
    static bool Contar(Platform::Database& database, Cuentas& cuentas);
    static std::string Describir(const Cuentas& cuentas);
};

}  // namespace Quenda
