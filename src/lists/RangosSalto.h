// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quenda {

// The ranges a jump is expected to fall in. A jump outside them is marked on its row for the
// coach to look at; nothing is dropped. Kept in the settings file as whole milliseconds and a
// whole percentage, so the stored numbers do not depend on the locale.
struct RangosSalto {
    static constexpr const char* VueloMinKey = "salto_vuelo_min_ms";
    static constexpr const char* VueloMaxKey = "salto_vuelo_max_ms";
    static constexpr const char* ContactoMinKey = "salto_contacto_min_ms";
    static constexpr const char* ContactoMaxKey = "salto_contacto_max_ms";
    static constexpr const char* DesvioKey = "salto_desvio_mediana_pct";

    std::int32_t vueloMinMs = 100;
    std::int32_t vueloMaxMs = 1000;
    std::int32_t contactoMinMs = 50;
    std::int32_t contactoMaxMs = 2000;
    // The largest difference from the median height of the run's jumps of the same kind.
    std::int32_t desvioMedianaPct = 25;

    // The stored ranges, the defaults where nothing (or nothing sensible) is stored.
    static RangosSalto Current();
    void Store() const;
    // Why the ranges cannot be used, or nothing: each minimum below its maximum, all positive.
    std::optional<std::string> Problem() const;
};

}  // namespace Quenda
