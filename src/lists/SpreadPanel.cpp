#include "lists/SpreadPanel.h"

#include <string>

namespace Quenda {

namespace {

void SetText(const Platform::ObjectHandle<Platform::Label>& label, std::string text) {
    if (Platform::Label* target = label.get()) target->text = std::move(text);
}

}  // namespace

void SpreadPanel::Show(const std::vector<Models::Entrenamiento>& jumps) {
    const Figures::JumpStatistics statistics = Figures::JumpStatistics::Of(jumps);
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const Figures::JumpStatistics::Figure figure = Figures::JumpStatistics::Figures[i];
        const Figures::Spread& spread = statistics.Get(figure);
        SetText(filas[i].media, Figures::JumpStatistics::ValueText(figure, spread.mean));
        SetText(filas[i].de, Figures::JumpStatistics::ValueText(figure, spread.sd));
        SetText(filas[i].cv, Figures::JumpStatistics::PercentText(spread.cv));
        SetText(filas[i].mejor, Figures::JumpStatistics::DatedText(figure, spread.best, spread.bestFecha));
        SetText(filas[i].peor, Figures::JumpStatistics::DatedText(figure, spread.worst, spread.worstFecha));
    }
}

}  // namespace Quenda
