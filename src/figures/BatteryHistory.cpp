// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/BatteryHistory.h"

namespace Quenda::Figures {

// Cuts an athlete's ordered battery jumps into batteries wherever Fecha changes and has
// GetTestResult fill in each one's result. The input must keep equal Fecha values adjacent, or one
// battery would be split into several.
std::vector<BatteryHistory::Battery> BatteryHistory::Of(const std::vector<Models::Entrenamiento>& testJumps) {
    std::vector<Battery> batteries;
    std::vector<Models::Entrenamiento> run;
    const auto close = [&] {
        if (run.empty()) return;
        Battery battery;
        battery.fecha = run.front().Fecha;
        battery.jumps = static_cast<int>(run.size());
        Models::Entrenamiento::GetTestResult(run, battery.result);
        batteries.push_back(battery);
        run.clear();
    };
    for (const Models::Entrenamiento& e : testJumps) {
        if (!run.empty() && run.front().Fecha != e.Fecha) close();
        run.push_back(e);
    }
    // The loop closes a battery only on meeting the next one, so the last is closed here; empty
    // input adds nothing.
    close();
    return batteries;
}

const BatteryHistory::Battery* BatteryHistory::LatestComplete(const std::vector<Battery>& batteries) {
    for (auto it = batteries.rbegin(); it != batteries.rend(); ++it) {
        if (it->complete()) return &*it;
    }
    // The pointer returned above refers into the caller's vector and lasts only as long as its
    // elements stay in place.
    return nullptr;
}

}  // namespace Quenda::Figures
