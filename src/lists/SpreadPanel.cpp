// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/SpreadPanel.h"

#include <string>

#include "figures/PowerEstimate.h"

namespace Quenda {

namespace {

// Writes the statistics of a set of jumps into the labels of the spread table. Show computes the
// figures once, fills the five cells of each row and then settles the power line. Labels and
// objects that are not set are passed over, so a layout may leave some out.
void SetText(const Platform::ObjectHandle<Platform::Label>& label, std::string text) {
    if (Platform::Label* target = label.get()) target->text = std::move(text);
}

}  // namespace

void SpreadPanel::Show(const std::vector<Models::Entrenamiento>& jumps, double pesoKg) {
    const Figures::JumpStatistics statistics = Figures::JumpStatistics::Of(jumps, pesoKg);
    // filas and Figures have the same length and order, so one index picks both the row and its
    // figure.
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const Figures::JumpStatistics::Figure figure = Figures::JumpStatistics::Figures[i];
        const Figures::Spread& spread = statistics.Get(figure);
        SetText(filas[i].media, Figures::JumpStatistics::ValueText(figure, spread.mean));
        SetText(filas[i].de, Figures::JumpStatistics::ValueText(figure, spread.sd));
        SetText(filas[i].cv, Figures::JumpStatistics::PercentText(spread.cv));
        SetText(filas[i].mejor, Figures::JumpStatistics::DatedText(figure, spread.best, spread.bestFecha));
        SetText(filas[i].peor, Figures::JumpStatistics::DatedText(figure, spread.worst, spread.worstFecha));
    }
    // The first jump's kind decides for the whole set, so the jumps are expected to be of one
    // kind. An empty set hides the power line.
    const bool takesPower = !jumps.empty() && Figures::PowerEstimate::AppliesTo(jumps.front().TipoSalto);
    for (const auto& object : potencia) {
        if (Platform::ScreenObject* target = object.get()) target->SetActive(takesPower);
    }
    // Has to follow the loop, which would otherwise overwrite the text. The figure's enum value
    // serves as the row index.
    if (takesPower && !Figures::PowerEstimate::HasPeso(pesoKg)) {
        SetText(filas[static_cast<std::size_t>(Figures::JumpStatistics::Figure::Potencia)].media, "sin peso");
    }
}

}  // namespace Quenda
