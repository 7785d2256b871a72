// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/JumpStatistics.h"

#include <cmath>

#include "figures/ReactiveStrength.h"
#include "figures/PowerEstimate.h"
#include "platform/locale/Locale.h"
#include "records/DateTimeExtend.h"

namespace Quenda::Figures {

using Platform::Locale;

// Collects the values of each figure over a set of jumps, each with its jump's Fecha, and reduces
// them to one Spread per figure. Contact figures come only from jumps that ContactoEnFiguras
// accepts, and power only from those with a Sayers estimate, so the counts can differ between
// figures. The text methods turn the results into captions and locale-formatted values, with "-"
// for anything not finite.
JumpStatistics JumpStatistics::Of(const std::vector<Models::Entrenamiento>& jumps, double pesoKg) {
    // The fixed indices below must follow the order of Figures and of the enum, because Get uses
    // the enum's value as the index.
    std::array<std::vector<Spread::Sample>, Figures.size()> samples;
    for (const Models::Entrenamiento& e : jumps) {
        samples[0].push_back({static_cast<double>(e.Altura), e.Fecha});
        // Times are turned from seconds into the milliseconds the caption promises: 0.512 becomes
        // 512.
        samples[1].push_back({static_cast<double>(e.TiempoVuelo) * 1000.0, e.Fecha});
        if (e.ContactoEnFiguras()) {
            samples[2].push_back({static_cast<double>(e.TiempoContacto) * 1000.0, e.Fecha});
            samples[3].push_back({static_cast<double>(e.Q), e.Fecha});
            samples[4].push_back({*ReactiveStrength::Rsi(e), e.Fecha});
        }
        if (const std::optional<double> watts = Quenda::Figures::PowerEstimate::SayersWatts(e, pesoKg)) {
            samples[5].push_back({*watts, e.Fecha});
        }
    }
    JumpStatistics statistics;
    // Figures without samples still go through Spread::Of, so every slot is assigned.
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // A shorter contact is the better one; every other figure is better higher.
        statistics._spreads[i] = Spread::Of(samples[i], Figures[i] != Figure::Contacto);
    }
    return statistics;
}

std::string JumpStatistics::Caption(Figure figure) {
    switch (figure) {
        case Figure::Altura: return "Altura (cm)";
        case Figure::Vuelo: return "Vuelo (ms)";
        case Figure::Contacto: return "Contacto (ms)";
        case Figure::Q: return "Q";
        case Figure::Rsi: return "RSI";
        case Figure::Potencia: return "Potencia (W)";
    }
    return "";
}

std::string JumpStatistics::ValueText(Figure figure, double value) {
    // Checked before formatting so that NaN or infinity never reaches the locale's number format.
    if (!std::isfinite(value)) return "-";
    switch (figure) {
        case Figure::Altura: return Locale::FormatNumber(value, "0.00");
        case Figure::Vuelo:
        case Figure::Contacto:
        case Figure::Potencia: return Locale::FormatNumber(value, "0");
        case Figure::Q:
        case Figure::Rsi: return Locale::FormatNumber(value, "0.00");
    }
    return "-";
}

std::string JumpStatistics::PercentText(double value) {
    if (!std::isfinite(value)) return "-";
    return Locale::FormatNumber(value, "0.0") + " %";
}

// The date is left out along with the value when that is undefined, since it would then belong to
// no jump.
std::string JumpStatistics::DatedText(Figure figure, double value, std::int64_t fecha) {
    if (!std::isfinite(value)) return "-";
    return ValueText(figure, value) + " · " +
           Locale::FormatDateTime(DateTimeExtend::UnixTimestampToDateTime(fecha), "dd/MM/yy");
}

}  // namespace Quenda::Figures
