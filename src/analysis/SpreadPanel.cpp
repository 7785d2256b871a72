#include "analysis/SpreadPanel.h"

#include <string>

namespace Quenda::Analysis {

namespace {

void SetText(const Platform::ObjectHandle<Platform::Label>& label, std::string text) {
    if (Platform::Label* target = label.get()) target->text = std::move(text);
}

}  // namespace

void SpreadPanel::Show(const std::vector<Models::Entrenamiento>& jumps) {
    const JumpStatistics statistics = JumpStatistics::Of(jumps);
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const JumpStatistics::Figure figure = JumpStatistics::Figures[i];
        const Spread& spread = statistics.Get(figure);
        SetText(filas[i].media, JumpStatistics::ValueText(figure, spread.mean));
        SetText(filas[i].de, JumpStatistics::ValueText(figure, spread.sd));
        SetText(filas[i].cv, JumpStatistics::PercentText(spread.cv));
        SetText(filas[i].mejor, JumpStatistics::DatedText(figure, spread.best, spread.bestFecha));
        SetText(filas[i].peor, JumpStatistics::DatedText(figure, spread.worst, spread.worstFecha));
    }
}

}  // namespace Quenda::Analysis
