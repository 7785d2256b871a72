// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/SensibilidadScreen.h"

#include <iterator>

#include "app/screens/RecordingKit.h"
#include "app/screens/ScreenKit.h"
#include "device/Sensibility.h"
#include "device/SensibilityOption.h"
#include "platform/controls/ToggleCustom.h"

namespace Quenda::App {

using namespace Platform;

namespace {

// Builds the screen where the user picks one of three sensitivity levels and applies it. Each
// table entry becomes a toggle in one group, with its level string stored in a SensibilityOption
// on the same object. Sensibility is given the group, and the apply button calls its Setear.
struct Opcion {
    const char* objeto;
    const char* texto;
    const char* valor;
};

// The mat reads "S" and a level; the middle level is on when the screen opens.
constexpr Opcion Opciones[] = {
    {"Baja", "Baja", "S1"},
    {"Media", "Media", "S2"},
    {"Alta", "Alta", "S3"},
};
// An index into Opciones: 1 selects "Media" with "S2". Outside 0 to 2 no toggle would start on.
constexpr int OpcionInicial = 1;

}  // namespace

void BuildSensibilidadScreen(ScreenObject& root) {
    root.AddComponent<RectBox>().padding = ScreenKit::ScreenPadding;
    auto& utility = root.AddComponent<UIUtility>();
    auto& sensibility = root.AddComponent<Sensibility>();

    ScreenKit::AddTitle(root, "Sensibilidad de la plataforma");

    RecordingKit::AddConnectionState(root);

    ScreenObject& grupo = ScreenKit::AddRow(root, "toggleGroup");
    auto& group = grupo.AddComponent<ToggleGroupCustom>();
    // Pressing the option that is on cannot clear it, so once one is on the group keeps a choice.
    group.allowSwitchOff = false;
    sensibility.toggleGroup = group;
    for (int i = 0; i < static_cast<int>(std::size(Opciones)); ++i) {
        ScreenObject& opcion = grupo.AddChild(Opciones[i].objeto);
        opcion.AddComponent<Label>().text = Opciones[i].texto;
        auto& toggle = opcion.AddComponent<ToggleCustom>();
        toggle.SetGroup(&group);
        opcion.AddComponent<SensibilityOption>().Value = Opciones[i].valor;
        // Set after the toggle has joined its group, and without notifying listeners, since this
        // is the opening state and not a user's choice.
        if (i == OpcionInicial) toggle.SetIsOnWithoutNotify(true);
    }

    ScreenKit::AddButton(root, "btnSetear", "Aplicar").onClick.Add([&sensibility] { sensibility.Setear(); });
    ScreenKit::AddBackButton(root, utility, "Inicio");
}

}  // namespace Quenda::App
