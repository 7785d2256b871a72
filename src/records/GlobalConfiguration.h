// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Quenda::Configuration {

// The fixed catalogue of the jump kinds: their names (stored verbatim in jump records), the
// value that arms the device for each, what each kind measures and takes, and their initials.
// The five two-leg single-jump kinds come first and keep their indices; the single-leg kinds
// follow, then the repeated-jump kinds. Built on first use, read-only. Code asks the kind,
// never its name.
class GlobalConfiguration {
public:
    struct SaltoOpcion {
        std::string name;
        std::int32_t value;
        // The mat reads a contact time before the flight: the jump starts on the mat after a drop.
        bool tieneContacto = false;
        // The run takes a comment (the box height, remarks) stored with every jump.
        bool llevaComentario = false;
        // The run takes the drop height as a figure of its own.
        bool llevaAltura = false;
        // Recorded as a repeated-jump test (one row per rebound), never as a single jump.
        bool repetido = false;

        SaltoOpcion(std::string name, std::int32_t value, bool tieneContacto = false, bool llevaComentario = false,
                    bool llevaAltura = false, bool repetido = false)
            : name(std::move(name)),
              value(value),
              tieneContacto(tieneContacto),
              llevaComentario(llevaComentario),
              llevaAltura(llevaAltura),
              repetido(repetido) {}
    };

    GlobalConfiguration() = delete;

    // In catalogue order; drop-downs address kinds by this index.
    static const std::array<SaltoOpcion, 11>& Saltos();
    static constexpr const char* RepetidosTiempo = "SALTOS REPETIDOS TIEMPO";
    static constexpr const char* RepetidosCantidad = "SALTOS REPETIDOS CANTIDAD";
    // Kind name → initials.
    static const std::map<std::string, std::string, std::less<>>& Iniciales();

    // The kind at the given catalogue index; the first kind for an index outside it.
    static const SaltoOpcion& At(int index);
    // The kind of a stored name; the first kind for a name outside the catalogue.
    static const SaltoOpcion& Of(std::string_view name);
    // The first kind whose name equals the given one exactly (case-sensitive); null if none.
    static const SaltoOpcion* FindSalto(std::string_view name);
    // The arm value of the named kind.
    static std::optional<std::int32_t> GetValue(std::string_view name);
    // The initials of the named kind; empty when the name is not in the catalogue.
    static std::string GetIniciales(std::string_view name);
};

}  // namespace Quenda::Configuration
