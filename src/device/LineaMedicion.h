// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "device/Medicion.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quenda {

// Reading of the device's measurement line. The device's own decimal separator is not known,
// so a field is read as a plain decimal number that takes either "." or "," as its separator;
// reading it with the phone's locale would turn "0.532" into 532 seconds under es_ES.
class LineaMedicion {
public:
    // A time the mat can have measured, in seconds: anything outside is a broken line.
    static constexpr float TiempoMinimo = 0.001f;
    static constexpr float TiempoMaximo = 10.0f;

    // The fields of a line: the text split at every space; two spaces make an empty field.
    static std::vector<std::string_view> Campos(std::string_view texto);

    // One time in seconds: surrounding white space (space, tab, LF, VT, FF, CR), an optional
    // sign, digits with at most one "." or ",", an optional exponent. No group separators.
    // Negative or non-finite values are not times and give nothing.
    static std::optional<float> LeerTiempo(std::string_view campo);

    // The times of one line for a jump kind of arm value `valor`: with 2, field 1 is the
    // contact time and field 2 the flight time; otherwise field 1 is the flight time. Nothing
    // when a needed field is missing, is not a time or lies outside TiempoMinimo to
    // TiempoMaximo; the engine then drops the line.
    static std::optional<Medicion> Leer(std::string_view texto, int valor);
};

} // namespace Quenda
