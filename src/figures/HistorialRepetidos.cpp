// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/HistorialRepetidos.h"

#include <algorithm>
#include <tuple>

#include "figures/PruebaGuardada.h"

namespace Quenda::Figures {

// Groups jump rows into saved tests and keeps those for which PruebaGuardada::Resultado gives a
// result. Rows are taken by value because they are sorted here; the sort puts the rows of one
// Fecha and athlete side by side, oldest first, which the grouping loop depends on.
std::vector<HistorialRepetidos::Prueba> HistorialRepetidos::Of(std::vector<Models::Entrenamiento> jumps,
                                                             std::optional<double> pesoKg) {
    std::stable_sort(jumps.begin(), jumps.end(), [](const Models::Entrenamiento& a, const Models::Entrenamiento& b) {
        return std::tie(a.Fecha, a.UsuarioID, a.Secuencia) < std::tie(b.Fecha, b.UsuarioID, b.Secuencia);
    });
    std::vector<Prueba> pruebas;
    for (auto first = jumps.begin(); first != jumps.end();) {
        const auto last = std::find_if(first, jumps.end(), [&](const Models::Entrenamiento& e) {
            return e.Fecha != first->Fecha || e.UsuarioID != first->UsuarioID;
        });
        // Dereferencing Leer relies on Resultado giving a value only when the first row's comment
        // names a valid end.
        if (auto resultado = PruebaGuardada::Resultado(std::vector<Models::Entrenamiento>(first, last), pesoKg))
            pruebas.push_back({first->Fecha, *FinPrueba::Leer(first->Comentario.value_or("")), std::move(*resultado)});
        first = last;
    }
    return pruebas;
}

}  // namespace Quenda::Figures
