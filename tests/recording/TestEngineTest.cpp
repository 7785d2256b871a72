// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordingFixture.h"
#include "records/Entrenamiento.h"
#include "records/TestResultText.h"
#include "recording/TestEngine.h"

using namespace Quenda;
using namespace Quenda::Platform;

namespace {

// Feeds flight times to a TestEngine as device lines and checks the battery it builds: three
// blocks of three jumps, kept in currentEntrenamientos. SetUp stores an athlete, connects, builds
// the engine, counts its two events and chooses the athlete, all before a test starts a run.
// StartJumps opens the first block, and NextStep must follow each pause, since the engine does not
// listen between blocks. Sent hands over the commands written since it was last called, so tests
// call it once to drop the output of an earlier run. The later tests remove chosen rows and fill
// the gaps again.
class TestEngineTest : public Quenda::Testing::RecordingFixture {
protected:
    void SetUp() override {
        RecordingFixture::SetUp();
        Models::Usuario u;
        u.Apellido = "Ruiz";
        u.Nombre = "Ana";
        Seed({}, {u});
        Connect();
        engine = &Build<TestEngine, LIEntrenamientosBateria>(false);
        engine->toggleGroup = *group;
        engine->uiSaltoText = root->AddChild("uiSaltoText").AddComponent<Label>();
        engine->uiResultsText = root->AddChild("uiResultsText").AddComponent<Label>();
        engine->onStepFinish.Add([this] { ++stepFinished; });
        engine->onFinish.Add([this] { ++finished; });
        Frame();
        form->usuarioDropdown->Choose(1);
    }

    // Runs a whole battery with flight times 0.30, 0.31, ... and moves on between blocks.
    void FullBattery() {
        engine->StartJumps();
        for (int block = 0; block < 3; ++block) {
            // Block 2, step 1 gives 30 + 2 · 3 + 1 = 37, so the line is "0.37". Every jump gets
            // its own flight time, which lets a test tell which one was replaced.
            for (int step = 0; step < 3; ++step) Line("0." + std::to_string(30 + block * 3 + step));
            // The last block ends the battery by itself, so only the first two need a NextStep.
            if (block < 2) engine->NextStep();
        }
    }
    std::vector<std::string> Tipos() const {
        std::vector<std::string> values;
        for (const auto& e : engine->currentEntrenamientos()) values.push_back(e.TipoSalto);
        return values;
    }
    std::vector<std::int32_t> Secuencias() const {
        std::vector<std::int32_t> values;
        for (const auto& e : engine->currentEntrenamientos()) values.push_back(e.Secuencia);
        return values;
    }
    std::vector<float> Vuelos() const {
        std::vector<float> values;
        for (const auto& e : engine->currentEntrenamientos()) values.push_back(e.TiempoVuelo);
        return values;
    }
    // Jumps start at child 1 of the list, so row r is the jump at index r − 1.
    void Select(int row) { content().GetChild(row).GetComponent<BasicItemToggle>()->toggle->SetIsOn(true); }

    static std::vector<std::string> BatteryKinds() {
        std::vector<std::string> kinds;
        for (const char* k : {"SQUAT JUMP", "COUNTER MOVEMENT JUMP", "ABALAKOK"})
            for (int i = 0; i < 3; ++i) kinds.push_back(k);
        return kinds;
    }

    TestEngine* engine = nullptr;
    int stepFinished = 0;
    int finished = 0;
};

// Secuencia counts from 0 across the whole battery and does not restart in each block: block 1
// holds 3, 4 and 5.
const std::vector<std::int32_t> BatteryOrder = {0, 1, 2, 3, 4, 5, 6, 7, 8};

}  // namespace

TEST_F(TestEngineTest, FullBatteryArmsNineTimesAndPausesBetweenBlocks) {
    engine->StartJumps();
    EXPECT_EQ(engine->uiSaltoText->text, "SQUAT JUMP");
    std::string sent = Sent();
    for (int block = 0; block < 3; ++block) {
        for (int step = 0; step < 3; ++step) Line("0." + std::to_string(30 + block * 3 + step));
        sent += Sent();
        if (block < 2) {
            // By now the third jump of the block has raised onStepFinish and ended the
            // subscription.
            EXPECT_EQ(stepFinished, block + 1);
            EXPECT_FALSE(engine->isSubscribed());
            // Between blocks a line reaches no handler.
            Line("0.99");
            EXPECT_EQ(engine->currentEntrenamientos().size(), static_cast<std::size_t>(3 * (block + 1)));
            engine->NextStep();
            sent += Sent();
        }
    }
    EXPECT_EQ(engine->uiSaltoText->text, "ABALAKOK");
    // One "1" for each of the nine jumps, the first sent by StartJumps; neither the pauses nor the
    // end of the battery add another.
    EXPECT_EQ(sent, "1\n1\n1\n1\n1\n1\n1\n1\n1\n");
    // The third block raises onFinish instead of onStepFinish, hence two and one.
    EXPECT_EQ(stepFinished, 2);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(engine->isSubscribed());
    EXPECT_EQ(Tipos(), BatteryKinds());
    EXPECT_EQ(Secuencias(), BatteryOrder);
    for (const auto& e : engine->currentEntrenamientos()) EXPECT_TRUE(e.IsTest);
    EXPECT_FALSE(engine->uiResultsText->text.empty());
    Models::TestResult result;
    Models::Entrenamiento::GetTestResult(engine->currentEntrenamientos(), result);
    EXPECT_EQ(engine->uiResultsText->text, Models::TestResultText::OnScreen(result));
    EXPECT_EQ(engine->uiResultsText->text.find("INDICE"), std::string::npos) << "the screen names the indices in full";
}

// The power of each block's best jump from the athlete's weight as stored when the battery ends,
// worked by hand from the best flights 0,32 s, 0,35 s and 0,38 s (h = 122,6 · t² cm):
// SJ 12,554 cm: 60,7 · 12,554 + 45,3 · 70 − 2055 = 1878,0 W, 26,83 W/kg;
// CMJ 15,018 cm: 51,9 · 15,018 + 48,9 · 70 − 2007 = 2195,5 W, 31,36 W/kg;
// ABK 17,703 cm: 51,9 · 17,703 + 48,9 · 70 − 2007 = 2334,8 W, 33,35 W/kg.
TEST_F(TestEngineTest, TheResultGivesEachBlocksPowerFromTheWeightNow) {
    // SetUp does not wire these three, so this test adds them before its first run.
    engine->uiPotenciaText = root->AddChild("uiPotenciaText").AddComponent<Label>();
    engine->resultado = root->AddChild("Resultado").AddComponent<RectBox>();
    engine->ultimo = root->AddChild("Ultimo").AddComponent<RectBox>();
    struct Case {
        float peso;
        const char* text;
    };
    // The figures are rounded from the full value, not from the one above: the CMJ height is
    // 15.0185 cm, which gives 2195.46 W and so 2195, not 2196. The second case runs on the same
    // engine and takes the weight from 70 to 0 in mid-battery.
    const Case cases[] = {
        {70.0f,
         "Potencia estimada (Sayers): SJ 1878 W · 26,8 W/kg | CMJ 2195 W · 31,4 W/kg | ABK 2335 W · 33,4 W/kg\n"
         "Peso actual del deportista: 70 kg"},
        {0.0f,
         "Potencia estimada (Sayers): SJ sin peso | CMJ sin peso | ABK sin peso\n"
         "Peso actual del deportista: sin peso"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.peso);
        engine->StartJumps();
        // On the second pass this also shows that StartJumps clears the text left by the first
        // result.
        EXPECT_TRUE(engine->uiPotenciaText->text.empty());
        // While the battery runs the last jump's figure is shown, not the result.
        EXPECT_FALSE(engine->resultado->gameObject().activeSelf());
        EXPECT_TRUE(engine->ultimo->gameObject().activeSelf());
        for (int block = 0; block < 3; ++block) {
            for (int step = 0; step < 3; ++step) Line("0." + std::to_string(30 + block * 3 + step));
            if (block < 2) engine->NextStep();
            // The weight typed meanwhile on another screen is the one the result takes.
            if (block == 0) {
                Platform::Database db(dbPath());
                Models::Usuario ana = db.readAll<Models::Usuario>().at(0);
                ana.Peso = c.peso;
                ASSERT_EQ(db.update(ana), 1);
            }
        }
        ASSERT_TRUE(engine->runComplete());
        EXPECT_EQ(engine->uiPotenciaText->text, c.text);
        EXPECT_TRUE(engine->resultado->gameObject().activeSelf());
        EXPECT_FALSE(engine->ultimo->gameObject().activeSelf());
        // A discarded battery leaves no result of it on the screen.
        if (c.peso == 0.0f) {
            engine->Descartar();
            EXPECT_TRUE(engine->uiPotenciaText->text.empty());
            EXPECT_TRUE(engine->uiResultsText->text.empty());
            EXPECT_FALSE(engine->resultado->gameObject().activeSelf());
            EXPECT_TRUE(engine->ultimo->gameObject().activeSelf());
        }
    }
}

TEST_F(TestEngineTest, RepeatingRowsTwoAndEightRefillsThemInBatteryOrder) {
    FullBattery();
    ASSERT_EQ(finished, 1);
    Sent();
    // Rows 2 and 8 are the jumps at index 1 and 7, flights 0.31 and 0.37: the second squat jump
    // and the second ABALAKOK. Each leaves a gap in its own block, with block 1 between them still
    // full.
    Select(2);
    Select(8);
    engine->RepetirSaltos();
    EXPECT_EQ(engine->currentEntrenamientos().size(), 7u);
    EXPECT_EQ(engine->uiSaltoText->text, "SQUAT JUMP");
    EXPECT_EQ(Sent(), "1\n");
    EXPECT_TRUE(engine->isSubscribed());
    EXPECT_TRUE(group->ActiveToggles().empty());
    Frame();
    // Seven jumps remain, with one child ahead of them in the list and one after.
    EXPECT_EQ(content().childCount(), 1 + 7 + 1);

    Line("0.50");
    // Two from the first run and one now. The event is raised because block 2 still has a gap, so
    // the engine pauses again and needs NextStep before it takes the last jump.
    EXPECT_EQ(stepFinished, 3) << "block 0 complete again";
    EXPECT_EQ(engine->currentIndex(), 2) << "block 1 holds all its jumps and is passed over";
    engine->NextStep();
    EXPECT_EQ(engine->uiSaltoText->text, "ABALAKOK");
    EXPECT_EQ(Sent(), "1\n");
    Line("0.60");
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(Sent(), "");
    EXPECT_EQ(Tipos(), BatteryKinds());
    // The new flights 0.50 and 0.60 stand at index 1 and 7, where the removed ones were, rather
    // than at the end.
    EXPECT_EQ(Vuelos(), (std::vector<float>{0.30f, 0.50f, 0.32f, 0.33f, 0.34f, 0.35f, 0.36f, 0.60f, 0.38f}));
    EXPECT_EQ(Secuencias(), BatteryOrder);
    // The rows show the run in the same order.
    for (int row = 1; row <= 9; ++row) {
        const auto& item = static_cast<const EntrenamientoItem&>(content().GetChild(row).GetComponent<BasicItemToggle>()->basicItem());
        EXPECT_EQ(item.Vuelo, Vuelos()[static_cast<std::size_t>(row - 1)]) << "row " << row;
    }
}

TEST_F(TestEngineTest, RepeatingTheLastBlockFinishesWithoutAnExtraLine) {
    FullBattery();
    Sent();
    // Rows 1 to 3 are the whole first block. Blocks 1 and 2 stay full, so filling block 0
    // completes the battery.
    for (int row = 1; row <= 3; ++row) Select(row);
    engine->RepetirSaltos();
    // The jumps that stay keep their numbers; they are not counted again from 0.
    EXPECT_EQ(Secuencias(), (std::vector<std::int32_t>{3, 4, 5, 6, 7, 8}));
    for (int i = 0; i < 3; ++i) Line("0.4" + std::to_string(i));
    EXPECT_EQ(Sent(), "1\n1\n1\n");
    EXPECT_EQ(finished, 2);
    // Still the two from the first run: with no gap left in a later block, the third jump raises
    // onFinish and not onStepFinish.
    EXPECT_EQ(stepFinished, 2);
    EXPECT_EQ(Secuencias(), BatteryOrder);
    EXPECT_EQ(Tipos(), BatteryKinds());
}

TEST_F(TestEngineTest, RepeatWithoutSelectionDoesNothing) {
    FullBattery();
    Sent();
    engine->RepetirSaltos();
    EXPECT_EQ(Sent(), "");
    EXPECT_EQ(engine->currentEntrenamientos().size(), 9u);
    EXPECT_FALSE(engine->isSubscribed());
    EXPECT_EQ(finished, 1);
}

TEST_F(TestEngineTest, SavedBatteryKeepsBatteryOrderAfterARepeat) {
    // Given in milliseconds; the saved Fecha is the same moment in seconds, 1709653329.
    Clock::SetFixed(1709653329000);
    FullBattery();
    // Row 5 is the jump at index 4, the middle one of block 1, which is where 0.55 is looked for
    // after saving.
    Select(5);
    engine->RepetirSaltos();
    Line("0.55");
    // The repeated jump has already filled the only gap; the nine rows read back show that this
    // call adds no jump.
    engine->NextStep();
    ASSERT_TRUE(engine->Guardar());
    const auto saved = ReadAll<Models::Entrenamiento>();
    ASSERT_EQ(saved.size(), 9u);
    for (std::size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(saved[i].Secuencia, static_cast<std::int32_t>(i));
        EXPECT_TRUE(saved[i].IsTest);
        EXPECT_EQ(saved[i].TipoSalto, BatteryKinds()[i]);
        EXPECT_EQ(saved[i].Fecha, 1709653329);
    }
    EXPECT_FLOAT_EQ(saved[4].TiempoVuelo, 0.55f);
}

TEST_F(TestEngineTest, GlobalIndexMapsToBlockAndStep) {
    struct Case {
        int global, index, subindex;
    };
    // With three steps to a block, 4 gives block 4 / 3 = 1 and step 4 % 3 = 1. Both 9, one past
    // the last jump, and -1 give block 3, step 0, the position after the end.
    for (const Case& c : {Case{0, 0, 0}, Case{4, 1, 1}, Case{8, 2, 2}, Case{9, 3, 0}, Case{-1, 3, 0}}) {
        // No case expects -7, so an output the method failed to write would show.
        int index = -7;
        int subindex = -7;
        engine->GetIndexAndSubindex(c.global, index, subindex);
        EXPECT_EQ(index, c.index) << c.global;
        EXPECT_EQ(subindex, c.subindex) << c.global;
    }
}

TEST_F(TestEngineTest, ShowingThePanelAgainResetsThePositionButKeepsTheSteps) {
    FullBattery();
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(engine->currentIndex(), 0);
    EXPECT_EQ(engine->currentSubIndex(), 0);
    EXPECT_TRUE(engine->uiResultsText->text.empty());
    // The last step still holds its jump from the battery, although the list of current jumps is
    // emptied and the result text is cleared.
    EXPECT_TRUE(engine->testSteps[2][2].entrenamiento.has_value());
    EXPECT_TRUE(engine->currentEntrenamientos().empty());
}
