// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/FinPrueba.h"

#include <charconv>

namespace Quenda::Figures {

namespace {

// Writes a test's end as a comment and reads it back. Texto and Leer share these suffixes and
// MarcaIncompleto, so changing one would make comments already stored unreadable.
constexpr std::string_view SufijoTiempo = " s";
constexpr std::string_view SufijoCantidad = " saltos";

}  // namespace

bool FinPrueba::valido() const {
    if (modo == Modo::Tiempo) return valor >= TiempoMinimo && valor <= TiempoMaximo;
    return valor >= CantidadMinima && valor <= CantidadMaxima;
}

std::string FinPrueba::Texto() const {
    std::string texto = std::to_string(valor);
    texto += modo == Modo::Tiempo ? SufijoTiempo : SufijoCantidad;
    if (incompleto) texto += MarcaIncompleto;
    return texto;
}

std::optional<FinPrueba> FinPrueba::Leer(std::string_view texto) {
    FinPrueba fin;
    // The marker is written last, so it comes off first: "10 saltos (incompleto)" becomes "10
    // saltos", then "10".
    if (texto.ends_with(MarcaIncompleto)) {
        fin.incompleto = true;
        texto.remove_suffix(std::string_view(MarcaIncompleto).size());
    }
    if (texto.ends_with(SufijoCantidad)) {
        fin.modo = Modo::Cantidad;
        texto.remove_suffix(SufijoCantidad.size());
    } else if (texto.ends_with(SufijoTiempo)) {
        fin.modo = Modo::Tiempo;
        texto.remove_suffix(SufijoTiempo.size());
    } else {
        return std::nullopt;
    }
    const char* end = texto.data() + texto.size();
    const auto [ptr, ec] = std::from_chars(texto.data(), end, fin.valor);
    // The number must fill all the remaining text, so "15x s" is refused. "-5 s" parses but fails
    // the range check, as does "3 s".
    if (texto.empty() || ec != std::errc() || ptr != end || !fin.valido()) return std::nullopt;
    return fin;
}

}  // namespace Quenda::Figures
