// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/GlobalConfiguration.h"

namespace Quenda::Configuration {

// Holds the jump kinds in one fixed array and answers lookups by index or by name from it, with a
// second table that maps the same names to initials. The name lookups Of and GetValue both go
// through FindSalto and differ in how they treat an unknown name: Of falls back to the first kind,
// GetValue returns no value. Both tables are built on first call and never change, so the
// references and pointers handed out stay valid while the program runs.
const std::array<GlobalConfiguration::SaltoOpcion, 11>& GlobalConfiguration::Saltos() {
    static const std::array<SaltoOpcion, 11> saltos{
        SaltoOpcion("ABALAKOK", 1),
        SaltoOpcion("SQUAT JUMP", 1),
        SaltoOpcion("ROCKET JUMP", 1),
        SaltoOpcion("COUNTER MOVEMENT JUMP", 1),
        SaltoOpcion("DROP JUMP", 2, true, true, true),
        // Single-leg kinds, for the left-right asymmetry; after the five so that their indices stay.
        SaltoOpcion("COUNTER MOVEMENT JUMP PIERNA IZQUIERDA", 1),
        SaltoOpcion("COUNTER MOVEMENT JUMP PIERNA DERECHA", 1),
        SaltoOpcion("DROP JUMP PIERNA IZQUIERDA", 2, true, true, true),
        SaltoOpcion("DROP JUMP PIERNA DERECHA", 2, true, true, true),
        // Armed as a drop jump: the mat answers each rebound with its contact and flight. Last, so
        // that the kinds a series offers keep their places before them.
        SaltoOpcion(RepetidosTiempo, 2, true, false, false, true),
        SaltoOpcion(RepetidosCantidad, 2, true, false, false, true),
    };
    return saltos;
}

// Keys must match the catalogue names letter for letter; a kind added to Saltos without an entry
// here gets empty initials. The std::less<> comparator lets GetIniciales search with a string_view
// without building a string.
const std::map<std::string, std::string, std::less<>>& GlobalConfiguration::Iniciales() {
    static const std::map<std::string, std::string, std::less<>> iniciales{
        {"ABALAKOK", "ABK"},
        {"SQUAT JUMP", "SJ"},
        {"ROCKET JUMP", "RJ"},
        {"COUNTER MOVEMENT JUMP", "CMJ"},
        {"DROP JUMP", "DJ"},
        {"COUNTER MOVEMENT JUMP PIERNA IZQUIERDA", "CMJ-I"},
        {"COUNTER MOVEMENT JUMP PIERNA DERECHA", "CMJ-D"},
        {"DROP JUMP PIERNA IZQUIERDA", "DJ-I"},
        {"DROP JUMP PIERNA DERECHA", "DJ-D"},
        {RepetidosTiempo, "SRT"},
        {RepetidosCantidad, "SRC"},
    };
    return iniciales;
}

const GlobalConfiguration::SaltoOpcion& GlobalConfiguration::At(int index) {
    const auto& saltos = Saltos();
    // The negative test comes before the cast, which would turn -1 into a huge unsigned number.
    // Both -1 and 11 give the first kind.
    if (index < 0 || static_cast<std::size_t>(index) >= saltos.size()) return saltos.front();
    return saltos[static_cast<std::size_t>(index)];
}

const GlobalConfiguration::SaltoOpcion& GlobalConfiguration::Of(std::string_view name) {
    const SaltoOpcion* salto = FindSalto(name);
    // The fallback hides that a name is unknown; callers that must tell use FindSalto or GetValue.
    return salto != nullptr ? *salto : Saltos().front();
}

const GlobalConfiguration::SaltoOpcion* GlobalConfiguration::FindSalto(std::string_view name) {
    for (const SaltoOpcion& salto : Saltos()) {
        if (salto.name == name) return &salto;
    }
    return nullptr;
}

std::optional<std::int32_t> GlobalConfiguration::GetValue(std::string_view name) {
    // The value is copied out, so an unknown name stays distinct from a kind whose value is 1.
    if (const SaltoOpcion* salto = FindSalto(name)) return salto->value;
    return std::nullopt;
}

std::string GlobalConfiguration::GetIniciales(std::string_view name) {
    const auto& iniciales = Iniciales();
    const auto found = iniciales.find(name);
    return found != iniciales.end() ? found->second : std::string();
}

}  // namespace Quenda::Configuration
