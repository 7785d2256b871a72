// SPDX-License-Identifier: GPL-3.0-or-later
// The measurement-line reader on arbitrary device bytes: no crash, and what it accepts is a
// time (finite, not negative).

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "device/Ascii.h"
#include "device/LineaMedicion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string texto = Quenda::Ascii::Decode(std::vector<std::uint8_t>(data, data + size));

    // The fields are the text cut at every space: put back together they are the text.
    std::string joined;
    const auto campos = Quenda::LineaMedicion::Campos(texto);
    for (std::size_t i = 0; i < campos.size(); ++i) {
        if (i > 0) joined += ' ';
        joined += campos[i];
    }
    if (!campos.empty() && joined != texto) std::abort();

    for (const int valor : {1, 2, 3}) {
        if (const auto medicion = Quenda::LineaMedicion::Leer(texto, valor)) {
            if (!std::isfinite(medicion->tiempoVuelo) || medicion->tiempoVuelo < 0) std::abort();
            if (!std::isfinite(medicion->tiempoContacto) || medicion->tiempoContacto < 0) std::abort();
            if (valor != 2 && medicion->tiempoContacto != 0) std::abort();
        }
    }
    if (const auto tiempo = Quenda::LineaMedicion::LeerTiempo(texto)) {
        if (!std::isfinite(*tiempo) || *tiempo < 0) std::abort();
    }
    return 0;
}
