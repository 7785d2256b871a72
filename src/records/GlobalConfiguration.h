#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Quenda::Configuration {

// The fixed catalogue of the five jump kinds: their names (stored verbatim in jump records),
// the value that arms the device for each, and their initials. Built on first use, read-only.
class GlobalConfiguration {
public:
    struct SaltoOpcion {
        std::string name;
        std::int32_t value;

        SaltoOpcion(std::string name, std::int32_t value) : name(std::move(name)), value(value) {}
    };

    GlobalConfiguration() = delete;

    // In catalogue order; drop-downs address kinds by this index.
    static const std::array<SaltoOpcion, 5>& Saltos();
    // Kind name → initials.
    static const std::map<std::string, std::string, std::less<>>& Iniciales();

    // The first kind whose name equals the given one exactly (case-sensitive); null if none.
    static const SaltoOpcion* FindSalto(std::string_view name);
    // The arm value of the named kind.
    static std::optional<std::int32_t> GetValue(std::string_view name);
    // The initials of the named kind; empty when the name is not in the catalogue.
    static std::string GetIniciales(std::string_view name);
};

}  // namespace Quenda::Configuration
