#pragma once

#include <cstddef>
#include <string>

#include "platform/db/Database.h"

namespace Quenda {

// Moves every group, athlete and jump from one store to another (an SQLite file, a server,
// either way), keeping their keys and so the links between them. The destination changes in
// one transaction: wholly copied, or left as it was.
class CopiaBase {
public:
    struct Cuentas {
        std::size_t listas = 0;
        std::size_t usuarios = 0;
        std::size_t entrenamientos = 0;
        bool operator==(const Cuentas&) const = default;
    };
    struct Resultado {
        bool ok = false;
        Cuentas copiados;
        // What the user reads: the counts copied, or what went wrong.
        std::string mensaje;
    };

    // A destination that already holds records is refused unless reemplazar is set; then its
    // records are replaced.
    static Resultado Copiar(Platform::Database& origen, Platform::Database& destino, bool reemplazar);

    // Rows in each table; nothing when a table could not be counted.
    static bool Contar(Platform::Database& database, Cuentas& cuentas);
    static std::string Describir(const Cuentas& cuentas);
};

}  // namespace Quenda
