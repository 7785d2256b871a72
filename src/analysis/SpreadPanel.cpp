/*
 * Fills a panel with the spread of a set of jumps: mean, deviation, variation, and the dated best
 * and worst of each figure. Show computes the statistics once, writes one row per figure, then may
 * replace one cell with a notice.
 */
#include "analysis/SpreadPanel.h"

#include <string>

#include "figures/PowerEstimate.h"

namespace Quenda::Analysis {

namespace {

void SetText(const Platform::ObjectHandle<Platform::Label>& label, std::string text) {
    if (Platform::Label* target = label.get()) target->text = std::move(text);
}

}  // namespace

void SpreadPanel::Show(const std::vector<Models::Entrenamiento>& jumps, double pesoKg) {
    const JumpStatistics statistics = JumpStatistics::Of(jumps, pesoKg);
    for (std::size_t i = 0; i < filas.size(); ++i) {
        // Rows follow the order of Figures; the Potencia row is later found by its enum value, so
        // both orders must agree.
        const JumpStatistics::Figure figure = JumpStatistics::Figures[i];
        const Spread& spread = statistics.Get(figure);
        SetText(filas[i].media, JumpStatistics::ValueText(figure, spread.mean));
        SetText(filas[i].de, JumpStatistics::ValueText(figure, spread.sd));
        SetText(filas[i].cv, JumpStatistics::PercentText(spread.cv));
        SetText(filas[i].mejor, JumpStatistics::DatedText(figure, spread.best, spread.bestFecha));
        SetText(filas[i].peor, JumpStatistics::DatedText(figure, spread.worst, spread.worstFecha));
    }
    // Only the first jump's type decides.
    const bool takesPower = !jumps.empty() && Quenda::Figures::PowerEstimate::AppliesTo(jumps.front().TipoSalto);
    if (takesPower && !Quenda::Figures::PowerEstimate::HasPeso(pesoKg)) {
        // Must follow the loop, which would otherwise overwrite the notice.
        SetText(filas[static_cast<std::size_t>(JumpStatistics::Figure::Potencia)].media, "sin peso");
    }
}

}  // namespace Quenda::Analysis
