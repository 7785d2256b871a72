// SPDX-License-Identifier: GPL-3.0-or-later
// The battery on its real screen: Space moves on between blocks and never starts it again, the
// prompt names the step being recorded, and best and mean are given per block.
#include "RecordingFixture.h"
#include "platform/controls/KeyShortcut.h"
#include "platform/controls/ScrollView.h"
#include "recording/RecordingFeedback.h"
#include "recording/TestEngine.h"

using namespace Quenda;
using namespace Quenda::Platform;

namespace {

class BatteryScreenTest : public Quenda::Testing::RecordingFixture {
protected:
    void SetUp() override {
        RecordingFixture::SetUp();
        StartWithAna();
        runtime().LoadScreen("Test");
        Frames(2);
        Find<Dropdown>("Formulario/Usuario/usuarioDropdown").Choose(1);
        Frame();
        engine = runtime().root().GetComponent<TestEngine>();
    }
    void Space() {
        auto& espacio = Find<KeyShortcut>("atajoIniciar");
        // The presenter raises only shortcuts that may be pressed.
        if (espacio.interactable) espacio.onPressed.Emit();
        Frame();
    }
    std::string Prompt() { return Find<Label>("Figuras/Ahora/uiPrompt").text; }
    bool DiscardAsked() { return runtime().root().Find("panelDescartar")->activeSelf(); }

    TestEngine* engine = nullptr;
};

}  // namespace

TEST_F(BatteryScreenTest, SpaceGoesToTheNextBlockAndNeverRestartsTheBattery) {
    Space();
    ASSERT_TRUE(engine->runOpen());
    EXPECT_EQ(Sent(), "1\n");
    // The folded form names the battery's kinds, not the kind a series would have used.
    EXPECT_EQ(Find<Label>("Formulario/Inicio/uiResumenSerie").text, "SJ, CMJ, ABK · Ambos pies");
    Line("0.45");
    // While a block waits for jumps Space does nothing at all.
    Space();
    EXPECT_FALSE(DiscardAsked());
    EXPECT_EQ(engine->currentEntrenamientos().size(), 1u);
    for (const char* line : {"0.46", "0.44"}) Line(line);
    ASSERT_TRUE(engine->betweenBlocks());
    Sent();
    Space();
    EXPECT_FALSE(DiscardAsked());
    EXPECT_TRUE(engine->isSubscribed());
    EXPECT_EQ(engine->currentIndex(), 1);
    EXPECT_EQ(engine->currentEntrenamientos().size(), 3u);
    EXPECT_EQ(Sent(), "1\n");
    EXPECT_EQ(Prompt(), "Salte ahora — COUNTER MOVEMENT JUMP, bloque 2 de 3 (salto 4 de 9)");
}

TEST_F(BatteryScreenTest, APromptCountsTheStepBeingRecordedAndFiguresStayPerBlock) {
    Space();
    const char* lines[3][3] = {{"0.40", "0.42", "0.44"}, {"0.50", "0.52", "0.48"}, {"0.60", "0.58", "0.56"}};
    for (int block = 0; block < 3; ++block) {
        for (const char* line : lines[block]) Line(line);
        if (block < 2) Space();
    }
    ASSERT_TRUE(engine->runComplete());
    const std::string resumen = Find<Label>("Figuras/Ahora/uiResumen").text;
    struct Block {
        const char* initials;
        float best;
        float mean;
    };
    const auto& jumps = engine->currentEntrenamientos();
    const Block blocks[] = {
        {"SJ", jumps[2].Altura, (jumps[0].Altura + jumps[1].Altura + jumps[2].Altura) / 3.0f},
        {"CMJ", jumps[4].Altura, (jumps[3].Altura + jumps[4].Altura + jumps[5].Altura) / 3.0f},
        {"ABK", jumps[6].Altura, (jumps[6].Altura + jumps[7].Altura + jumps[8].Altura) / 3.0f},
    };
    std::string expected;
    for (const Block& b : blocks) {
        if (!expected.empty()) expected += "\n";
        expected += std::string(b.initials) + " mejor " + Locale::FormatNumber(b.best, "0.00") + " cm · media " +
                    Locale::FormatNumber(b.mean, "0.00") + " cm";
    }
    EXPECT_EQ(resumen, expected);

    // Recording the first counter-movement jump again: the prompt names position 4.
    auto& content = *Find<ScrollView>("scrollView").content;
    content.GetChild(4).GetComponent<BasicItemToggle>()->toggle->SetIsOn(true);
    Frame();
    Find<KeyShortcut>("atajoSuprimir").onPressed.Emit();
    Frame();
    EXPECT_EQ(Prompt(), "Salte ahora — COUNTER MOVEMENT JUMP, bloque 2 de 3 (salto 4 de 9)");
    Line("0.51");
    EXPECT_TRUE(engine->runComplete());
}
