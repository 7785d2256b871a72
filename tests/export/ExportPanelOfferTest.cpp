// SPDX-License-Identifier: GPL-3.0-or-later
// "Abrir" and "Abrir carpeta" are offered only when the desktop has a program to open files.
#include <gtest/gtest.h>

#include <memory>

#include "export/ExportPanel.h"
#include "platform/controls/Button.h"
#include "platform/controls/Label.h"
#include "platform/runtime/Runtime.h"
#include "platform/share/DesktopShareSheet.h"
#include "platform/share/ShareSheet.h"

using namespace Quenda;
using namespace Quenda::Platform;

namespace {

// Shows the panel once with a program name that should not exist and once with "true", a standard
// command, and compares both open buttons with the expected state. Each pass resets the runtime,
// builds the panel with its labels and buttons anew, and installs the share sheet before calling
// Show, after which the buttons are read. The message is checked only when opening is not offered.
// The share sheet and the runtime are shared by the process, so both are cleared at the end.
TEST(ExportPanelOfferTest, TheOpenButtonsNeedAProgramToOpenFiles)
{
    struct Case {
        const char* program;
        bool offered;
    };
    for (const Case& c : {Case{"quenda-no-such-opener", false}, Case{"true", true}}) {
        SCOPED_TRACE(c.program);
        Runtime::ResetForTests();
        ScreenObject& root = Runtime::Instance().CreateObject("panelExportar");
        auto& panel = root.AddComponent<ExportPanel>();
        panel.archivo = root.AddChild("archivo").AddComponent<Label>();
        panel.carpeta = root.AddChild("carpeta").AddComponent<Label>();
        panel.mensaje = root.AddChild("mensaje").AddComponent<Label>();
        panel.abrir = root.AddChild("btnAbrir").AddComponent<Button>();
        panel.abrirCarpeta = root.AddChild("btnAbrirCarpeta").AddComponent<Button>();
        ShareSheet::SetCurrent(std::make_unique<DesktopShareSheet>(c.program));
        panel.Show("/tmp/Saltos.csv", false);
        EXPECT_EQ(panel.abrir->interactable, c.offered);
        EXPECT_EQ(panel.abrirCarpeta->interactable, c.offered);
        if (!c.offered) {
            EXPECT_EQ(panel.mensaje->text, ExportPanel::SinEscritorio);
        }
    }
    ShareSheet::SetCurrent(nullptr);
    Runtime::ResetForTests();
}

} // namespace
