// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "figures/DayRange.h"
#include "platform/controls/Dropdown.h"
#include "platform/controls/InputField.h"
#include "platform/controls/Label.h"
#include "shell/DatabaseComponent.h"
#include "platform/runtime/ObjectHandle.h"

namespace Quenda::Analysis {

// What the analysis screens' forms share: their database, the "Desde"/"Hasta" fields (the
// last year at the start, read as a DayRange) and the choice of group.
class AnalysisFormKit {
public:
    // The screen's DatabaseComponent, found once when the handle is unset; none (logged,
    // naming the screen) when the screen has no database.
    static Platform::Database* Database(Platform::ObjectHandle<DatabaseComponent>& handle, const char* screen);
    // From a year before today to today, in the current time zone.
    static void FillLastYear(const Platform::ObjectHandle<Platform::InputField>& desde,
                             const Platform::ObjectHandle<Platform::InputField>& hasta);
    // The range the fields hold; none, with what is wrong said (Spanish) on `mensaje`, when
    // the dates cannot be read or "Desde" comes after "Hasta".
    static std::optional<Figures::DayRange> ReadRange(const Platform::ObjectHandle<Platform::InputField>& desde,
                                             const Platform::ObjectHandle<Platform::InputField>& hasta,
                                             const Platform::ObjectHandle<Platform::Label>& mensaje);
    // Offers every group on the drop-down; their keys in the order offered.
    static std::vector<std::int64_t> FillGroups(Platform::Database& db, const Platform::ObjectHandle<Platform::Dropdown>& listas);
    // Written only through a live handle.
    // Chooses the remembered kind on the kind drop-down, when it is in the catalogue.
    static void ChooseRememberedKind(const Platform::ObjectHandle<Platform::Dropdown>& saltos);
    // The position of the remembered group among `ids`, -1 when it is not there.
    static int RememberedGroup(const std::vector<std::int64_t>& ids);
    static void SetText(const Platform::ObjectHandle<Platform::Label>& label, std::string text);
};

}  // namespace Quenda::Analysis
