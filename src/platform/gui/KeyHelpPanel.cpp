// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/KeyHelpPanel.h"

#include "platform/controls/Button.h"
#include "platform/controls/Color.h"
#include "platform/controls/Label.h"
#include "platform/controls/RectBox.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ScreenObject.h"

namespace Quenda::Platform {

// Lists the usable keys and shows them in a panel built straight into the screen's tree. Collect
// puts the fixed global keys first and then appends the hints of the KeyHints components found
// under root; Toggle turns that list into one row per hint. No state is kept here: whether the
// panel is showing is read from the child of root that bears ObjectName.
std::vector<KeyHints::Hint> KeyHelpPanel::Collect(const ScreenObject& root) {
    std::vector<KeyHints::Hint> hints = {
        {"F1", "Mostrar u ocultar esta ayuda"},
        {"Tab / Mayús+Tab", "Pasar al control siguiente / anterior"},
        {"Intro / Espacio", "Pulsar el botón o abrir la lista enfocada"},
        {"↑ / ↓ / letra", "Elegir en una lista abierta; Intro la cierra con lo elegido"},
        {"Esc", "Cerrar la lista o el panel, o volver"},
    };
    for (const KeyHints* screen : root.GetComponentsInChildren<KeyHints>()) {
        // Toggle adds the panel to root before it calls Collect, so an object with the panel's own
        // name is passed over.
        if (screen->gameObject().name() == ObjectName) continue;
        hints.insert(hints.end(), screen->hints().begin(), screen->hints().end());
    }
    return hints;
}

void KeyHelpPanel::Toggle(ScreenObject& root) {
    ScreenObject* shown = nullptr;
    for (int i = 0; i < root.childCount(); ++i) {
        // A panel already queued for destruction can still be among the children, so it does not
        // count as shown.
        if (root.GetChild(i).name() == ObjectName && !root.GetChild(i).isDestroyQueued()) shown = &root.GetChild(i);
    }
    // Read before SetActive(false) below changes the answer. A panel hidden with its button is
    // still present but inactive, so it is destroyed and a new one built.
    const bool wasShown = shown != nullptr && shown->activeSelf();
    // Built again each time, so it lists what the screen shows now.
    if (shown != nullptr) {
        shown->SetActive(false);
        Runtime::Instance().Destroy(*shown);
    }
    if (wasShown) return;

    ScreenObject& panel = root.AddChild(ObjectName);
    auto& box = panel.AddComponent<RectBox>();
    box.modal = true;
    box.padding = 24.0f;
    box.spacing = 8.0f;
    box.background = Color::White();
    auto& title = panel.AddChild("Titulo").AddComponent<Label>();
    title.text = "Teclas";
    title.fontSize = 28.0f;
    for (const KeyHints::Hint& hint : Collect(root)) {
        ScreenObject& row = panel.AddChild("Tecla");
        auto& line = row.AddComponent<RectBox>();
        line.direction = RectBox::Direction::Horizontal;
        line.spacing = 16.0f;
        ScreenObject& keys = row.AddChild("Teclas");
        keys.AddComponent<RectBox>().width = 220.0f;
        keys.AddComponent<Label>().text = hint.keys;
        row.AddChild("Accion").AddComponent<Label>().text = hint.action;
    }
    ScreenObject& buttons = panel.AddChild("Botones");
    auto& footer = buttons.AddComponent<RectBox>();
    footer.direction = RectBox::Direction::Horizontal;
    footer.footer = true;
    ScreenObject& close = buttons.AddChild("btnCerrar");
    close.AddComponent<Label>().text = "Cerrar";
    // The button only hides the panel; the object stays under root until the next Toggle destroys
    // it.
    close.AddComponent<Button>().onClick.Add([&panel] { panel.SetActive(false); });
}

}  // namespace Quenda::Platform
