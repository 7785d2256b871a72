// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/screens/AnalysisScreenKit.h"

#include <utility>
#include <vector>

#include "app/screens/ScreenKit.h"
#include "platform/controls/RectBox.h"
#include "records/GlobalConfiguration.h"
#include "shell/EleccionRecordada.h"

namespace Quenda::App {

using namespace Platform;

namespace {

// Builds controls under a given parent and hands back references, leaving the calling screen to
// attach its own handlers and read the dates. The one behaviour wired here is the jump kind, whose
// selection is passed on to EleccionRecordada. The date format is only a placeholder hint; nothing
// here parses or checks the text.
InputField& AddDayField(ScreenObject& parent, const std::string& caption, const std::string& name) {
    ScreenKit::AddLabel(parent, "Texto" + name, caption);
    ScreenObject& object = parent.AddChild(name);
    object.AddComponent<RectBox>().width = 140.0f;
    auto& field = object.AddComponent<InputField>();
    field.placeholder = "dd/mm/aaaa";
    return field;
}

}  // namespace

Dropdown& AnalysisScreenKit::AddKindDropdown(ScreenObject& parent) {
    auto& salto = parent.AddChild("saltoDropdown").AddComponent<Dropdown>();
    std::vector<std::string> saltos;
    for (const auto& opcion : Configuration::GlobalConfiguration::Saltos()) saltos.push_back(opcion.name);
    salto.AddOptions(saltos);
    // Options were added in catalogue order, so the dropdown index is also the catalogue index.
    // The name is recorded, not the index. The bounds check drops -1 and anything past the end:
    // with three kinds, only 0 to 2 are recorded.
    salto.onValueChanged.Add([](int index) {
        const auto& catalogo = Configuration::GlobalConfiguration::Saltos();
        if (index >= 0 && index < static_cast<int>(catalogo.size())) {
            EleccionRecordada::RecordarSalto(catalogo[static_cast<std::size_t>(index)].name);
        }
    });
    return salto;
}

// The message label is added to root rather than to the row, which places it below, and it starts
// empty. The returned references point into the screen tree, so they must not be used after root
// is gone.
AnalysisScreenKit::Range AnalysisScreenKit::AddRange(ScreenObject& root, std::string buttonName, std::string caption) {
    ScreenObject& rango = ScreenKit::AddRow(root, "Rango", 12.0f);
    InputField& desde = AddDayField(rango, "Desde", "desde");
    InputField& hasta = AddDayField(rango, "Hasta", "hasta");
    Button& button = ScreenKit::AddButton(rango, std::move(buttonName), std::move(caption));
    Label& mensaje = ScreenKit::AddLabel(root, "mensaje", "", Color{0.75f, 0.10f, 0.10f, 1.0f});
    return {desde, hasta, button, mensaje};
}

}  // namespace Quenda::App
