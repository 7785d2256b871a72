// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/FormPreferencias.h"

#include <cmath>
#include <optional>
#include <string>

#include "browser/NumeroEscrito.h"
#include "figures/Asymmetry.h"
#include "platform/settings/SettingsStore.h"
#include "platform/locale/Locale.h"
#include "platform/log/Log.h"

namespace Quenda {

namespace {

// Divides as float because integer division would drop the fraction: 250 ms gives 0.25, not 0.
std::string Segundos(std::int32_t ms) { return Platform::Locale::FormatNumber(static_cast<float>(ms) / 1000.0f, "0.00"); }

// Whole milliseconds of a time typed in seconds.
std::optional<std::int32_t> Milisegundos(const Platform::InputField* field) {
    if (field == nullptr) return std::nullopt;
    const std::optional<float> seconds = NumeroEscrito::Leer(field->text());
    // An absent value, a negative time and one above 60 s are all refused alike; with the upper
    // bound the product below is at most 60000.
    if (!seconds || *seconds < 0.0f || *seconds > 60.0f) return std::nullopt;
    // Rounds instead of truncating, since the float product of a decimal fraction can fall just
    // short of the whole number; 0.25 s gives 250.
    return static_cast<std::int32_t>(std::lround(*seconds * 1000.0f));
}

}  // namespace

void FormPreferencias::Start() { Cargar(); }

void FormPreferencias::Cargar() {
    Mostrar(RangosSalto::Current());
    if (mensaje) mensaje->text.clear();
}

void FormPreferencias::Restablecer() {
    const RangosSalto defaults;
    defaults.Store();
    // The key is deleted, not overwritten, so that reading it falls back to UmbralPorDefecto. This
    // must come before Mostrar, which reads the threshold from the settings and not from its
    // argument.
    Platform::SettingsStore::Current().DeleteKey(Figures::Asymmetry::UmbralKey);
    Mostrar(defaults);
    if (mensaje) mensaje->text = "Se restablecieron los valores de siempre.";
}

void FormPreferencias::Mostrar(const RangosSalto& rangos) {
    if (vueloMin) vueloMin->SetText(Segundos(rangos.vueloMinMs));
    if (vueloMax) vueloMax->SetText(Segundos(rangos.vueloMaxMs));
    if (contactoMin) contactoMin->SetText(Segundos(rangos.contactoMinMs));
    if (contactoMax) contactoMax->SetText(Segundos(rangos.contactoMaxMs));
    if (desvioMediana) desvioMediana->SetText(std::to_string(rangos.desvioMedianaPct));
    if (umbralAsimetria) {
        umbralAsimetria->SetText(std::to_string(Platform::SettingsStore::Current().GetInt(
            Figures::Asymmetry::UmbralKey, static_cast<int>(Figures::Asymmetry::UmbralPorDefecto))));
    }
}

bool FormPreferencias::Guardar() {
    const auto say = [this](const std::string& text) {
        if (mensaje) mensaje->text = text;
    };
    // Every check comes before the first write, so a refused form leaves the stored ranges and
    // threshold as they were.
    RangosSalto rangos;
    const auto vMin = Milisegundos(vueloMin.get()), vMax = Milisegundos(vueloMax.get());
    const auto cMin = Milisegundos(contactoMin.get()), cMax = Milisegundos(contactoMax.get());
    // All four times are required, and a field absent from the layout counts as unreadable.
    if (!vMin || !vMax || !cMin || !cMax) {
        say("Escriba los tiempos en segundos, p. ej. " + Platform::Locale::FormatNumber(0.1f, "0.00"));
        return false;
    }
    // This field is required too: without it there is no value and the save is refused.
    const std::optional<float> desvio = desvioMediana ? NumeroEscrito::Leer(desvioMediana->text()) : std::nullopt;
    // A whole number equals its own floor, so 25 passes and 25.5 is refused.
    if (!desvio || std::floor(*desvio) != *desvio) {
        say("Escriba la diferencia con la mediana en % sin decimales, p. ej. 25");
        return false;
    }
    int umbralPct = 0;
    // Unlike the other fields, this one may be absent; the ranges can then still be saved.
    if (umbralAsimetria) {
        const std::optional<float> umbral = NumeroEscrito::Leer(umbralAsimetria->text());
        if (!umbral || std::floor(*umbral) != *umbral || *umbral < 1.0f || *umbral > 100.0f) {
            say("Escriba el umbral de asimetría en % sin decimales, entre 1 y 100");
            return false;
        }
        umbralPct = static_cast<int>(*umbral);
    }
    rangos.vueloMinMs = *vMin;
    rangos.vueloMaxMs = *vMax;
    rangos.contactoMinMs = *cMin;
    rangos.contactoMaxMs = *cMax;
    rangos.desvioMedianaPct = static_cast<std::int32_t>(*desvio);
    // The ranges are judged only once all five values are filled in; a returned text is the reason
    // shown to the user.
    if (const auto problem = rangos.Problem()) {
        say("No se guardó: " + *problem + ".");
        return false;
    }
    rangos.Store();
    // Without the field umbralPct is still 0, and writing it would replace the stored threshold
    // with a value outside 1 to 100.
    if (umbralAsimetria) Platform::SettingsStore::Current().SetInt(Figures::Asymmetry::UmbralKey, umbralPct);
    Platform::Log::Info("Rangos de salto guardados");
    say("Guardado.");
    return true;
}

}  // namespace Quenda
