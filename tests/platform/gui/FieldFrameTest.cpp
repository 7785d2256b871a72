// SPDX-License-Identifier: GPL-3.0-or-later
// A text field on a white panel, as in the athlete's form, is seen: its frame stands out from
// the panel, empty or filled.
#include <gtest/gtest.h>

#include <string>

#include "platform/controls/Button.h"
#include "platform/controls/Color.h"
#include "platform/controls/InputField.h"
#include "platform/controls/Label.h"
#include "platform/controls/RectBox.h"
#include "platform/gui/HeadlessScreenTest.h"
#include "platform/runtime/Runtime.h"

namespace Quenda::Platform {
namespace {

class FieldFrame : public HeadlessScreenTest {
protected:
    FieldFrame() : HeadlessScreenTest(1024, 720) {}

    void Build(ScreenObject& root) override {
        root.AddComponent<RectBox>().padding = 8.0f;
        ScreenObject& panel = root.AddChild("formUsuario");
        auto& box = panel.AddComponent<RectBox>();
        box.modal = true;
        box.padding = 24.0f;
        box.background = Color::White();
        field = &panel.AddChild("Nombre").AddComponent<InputField>();
        ScreenObject& save = panel.AddChild("btnGuardar");
        save.AddComponent<Label>().text = "Guardar";
        save.AddComponent<Button>();
    }

    InputField* field = nullptr;
};

TEST_F(FieldFrame, AFieldOnAWhitePanelHasAVisibleFrame) {
    // The focus leaves the field, so no focus frame marks it.
    ASSERT_TRUE(Run("frames 2\nkey tab\nframes 3\n").ok);
    ASSERT_NE(presenter->focused(), &field->gameObject());
    const auto drawn = presenter->Drawn(field->gameObject());
    ASSERT_TRUE(drawn.has_value());
    PixelImage image;
    ASSERT_TRUE(presenter->ReadLastFrame(image));
    // Across the field's middle row: the panel's white, then the frame's edge, inside, the edge.
    const int y = static_cast<int>(drawn->target().y);
    int marked = 0;
    for (int x = static_cast<int>(drawn->min.x) - 4; x < static_cast<int>(drawn->max.x) + 4; ++x) {
        if (x < 0 || x >= image.width || y < 0 || y >= image.height) continue;
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
        const int r = image.rgba[at];
        const int g = image.rgba[at + 1];
        const int b = image.rgba[at + 2];
        if (r < 200 && g < 200 && b < 200) ++marked;
    }
    EXPECT_GE(marked, 2) << "the field cannot be told from the panel";
}

}  // namespace
}  // namespace Quenda::Platform
