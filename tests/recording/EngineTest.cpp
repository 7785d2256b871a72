// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordingFixture.h"
#include "records/Entrenamiento.h"
#include "recording/ModoEngine.h"

using namespace Quenda;
using namespace Quenda::Platform;

namespace {

// Tests a ModoEngine built directly on the fixture, without loading a screen by name. Some tests
// add jumps by calling the engine, others start a run, feed lines through Line and compare the
// commands collected by Sent. The engine's list, the rows on display and the stored records are
// checked as separate views of the same run. Two tests repeat the whole setup for each case by
// calling SetUp and TearDown themselves, and end with one more SetUp to match the TearDown that
// the framework runs.
class EngineTest : public Quenda::Testing::RecordingFixture {
protected:
    void SetUp() override {
        RecordingFixture::SetUp();
        Models::Usuario u;
        u.Apellido = "Ruiz";
        u.Nombre = "Ana";
        Seed({}, {u});
    }
    // A series screen with the athlete chosen and the kind at `salto` (catalogue index).
    ModoEngine& Series(int salto = 3) {
        ModoEngine& engine = Build<ModoEngine>();
        Frame();
        form->usuarioDropdown->Choose(1);
        form->saltoDropdown->Choose(salto);
        return engine;
    }
    std::vector<std::int32_t> Secuencias(const EngineBase& engine) const {
        std::vector<std::int32_t> values;
        for (const auto& e : engine.currentEntrenamientos()) values.push_back(e.Secuencia);
        return values;
    }
    std::vector<float> Vuelos(const EngineBase& engine) const {
        std::vector<float> values;
        for (const auto& e : engine.currentEntrenamientos()) values.push_back(e.TiempoVuelo);
        return values;
    }
};

}  // namespace

TEST_F(EngineTest, AppendDeleteAndInsertKeepListAndRowsInStep) {
    Connect();
    ModoEngine& engine = Series();
    for (const char* line : {"0.40", "0.50", "0.60"}) engine.AddNewEntrenamiento(line);
    EXPECT_EQ(Secuencias(engine), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"01", "02", "03"}));

    // The row's own delete button removes its jump.
    content().GetChild(2).GetComponent<BasicItemToggle>()->btnDelete->Click();
    EXPECT_EQ(Secuencias(engine), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(Vuelos(engine), (std::vector<float>{0.40f, 0.60f}));
    // The list is already right before this frame; the rows are compared after it.
    Frame();
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"01", "02"}));
    EXPECT_EQ(content().GetChild(2).GetComponent<BasicItemToggle>()->basicItem().ID, 0);
    EXPECT_EQ(static_cast<const EntrenamientoItem&>(content().GetChild(2).GetComponent<BasicItemToggle>()->basicItem()).Vuelo, 0.60f);

    // Deleting the last row renames nothing and renumbers nothing.
    engine.RemoveEntrenamiento(2);
    Frame();
    EXPECT_EQ(Secuencias(engine), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"01"}));

    engine.AddNewEntrenamiento("0.70");
    // The inserted jump keeps the 0 it was given as its Secuencia and goes to the front, and the
    // others keep 1 and 2. Row names count positions instead, so they still start at "01".
    engine.InsertNewEtrenamiento("0.30", 0);
    EXPECT_EQ(Secuencias(engine), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(Vuelos(engine), (std::vector<float>{0.30f, 0.40f, 0.70f}));
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"01", "02", "03"}));
}

TEST_F(EngineTest, JumpTakesAthleteKindTakeOffAndTheKindsReading) {
    Connect();
    ModoEngine& engine = Series(4);  // DROP JUMP
    form->despegueDropdown->Choose(1);
    // For this kind the line carries two numbers, contact time first and flight time second.
    ASSERT_TRUE(engine.AddNewEntrenamiento("0.180 0.450"));
    const Models::Entrenamiento& e = engine.currentEntrenamientos().front();
    EXPECT_EQ(e.UsuarioID, 1);
    EXPECT_EQ(e.TipoSalto, "DROP JUMP");
    EXPECT_EQ(e.Despegue, std::optional<std::string>("Pie derecho"));
    EXPECT_FLOAT_EQ(e.TiempoContacto, 0.18f);
    EXPECT_FLOAT_EQ(e.TiempoVuelo, 0.45f);
    EXPECT_FALSE(e.IsTest);
    // Unreadable lines add nothing.
    EXPECT_FALSE(engine.AddNewEntrenamiento("0.450"));
    EXPECT_FALSE(engine.AddNewEntrenamiento("hola mundo"));
    EXPECT_EQ(engine.currentEntrenamientos().size(), 1u);
    EXPECT_EQ(RowNames().size(), 1u);
}

TEST_F(EngineTest, SaveGivesOneFechaAndTheCommentOnlyToDropJumps) {
    Clock::SetFixed(1709653329750);
    struct Case {
        int salto;
        std::string line;
        std::string comentario;
    };
    for (const Case& c : {Case{4, "0.2 0.4", "tras caída"}, Case{3, "0.4", ""}}) {
        SetUp();
        // Set again after SetUp, so the fixed time holds for this case whatever the setup did to
        // the clock.
        Clock::SetFixed(1709653329750);
        ModoEngine& engine = Series(c.salto);
        form->uiComentario->SetText("tras caída");
        engine.AddNewEntrenamiento(c.line);
        engine.AddNewEntrenamiento(c.line);
        ASSERT_TRUE(engine.Guardar());
        const auto saved = ReadAll<Models::Entrenamiento>();
        ASSERT_EQ(saved.size(), 2u);
        for (const auto& e : saved) {
            // The clock gives milliseconds and the record keeps whole seconds: 1709653329750
            // becomes 1709653329, with the 750 dropped rather than rounded up. Both jumps of the
            // run share the value.
            EXPECT_EQ(e.Fecha, 1709653329);
            EXPECT_EQ(e.Comentario, std::optional<std::string>(c.comentario));
            EXPECT_EQ(e.UsuarioID, 1);
        }
        EXPECT_EQ(saved[0].Secuencia, 1);
        EXPECT_EQ(saved[1].Secuencia, 2);
        TearDown();
    }
    SetUp();
}

TEST_F(EngineTest, EmptyRunSavesNothingAndNoDeviceSendsNothing) {
    ModoEngine& engine = Series();
    // Connect was not called, so the run is started with no device; it gathers no jumps, and
    // saving reports false.
    engine.StartJumps();
    EXPECT_FALSE(engine.Guardar());
    EXPECT_TRUE(ReadAll<Models::Entrenamiento>().empty());
}

TEST_F(EngineTest, SeriesTakesExactlyItsRepetitionsWhateverTheRowContainerHolds) {
    struct Case {
        int salto;
        float repeticiones;
        const char* line;
        const char* arm;
        int extraChildren;
    };
    // The command that arms the next jump depends on the kind: "1\n" for kind 3 and "2\n" for kind
    // 4. In the third case two extra children already outnumber the single repetition, so a run
    // length taken from the child count would come out wrong.
    for (const Case& c : {Case{3, 3.0f, "0.41", "1\n", 0}, Case{4, 3.0f, "0.2 0.4", "2\n", 0},
                          Case{3, 1.0f, "0.41", "1\n", 2}, Case{4, 5.0f, "0.2 0.4", "2\n", 1}}) {
        SetUp();
        Connect();
        ModoEngine& engine = Series(c.salto);
        // Children of the row container that are not rows do not change the run's length.
        for (int i = 0; i < c.extraChildren; ++i) content().AddChild("Otro");
        int finished = 0;
        engine.onFinish.Add([&] { ++finished; });
        form->SetSliderText(c.repeticiones);
        engine.StartJumps();
        EXPECT_EQ(Sent(), c.arm);
        const int jumps = static_cast<int>(c.repeticiones);
        EXPECT_EQ(engine.expectedJumps(), jumps);
        for (int i = 1; i <= jumps; ++i) {
            Line(c.line);
            // With three repetitions, the start and the first two jumps each send the command, and
            // the third sends nothing, because no further jump is awaited.
            EXPECT_EQ(Sent(), i < jumps ? c.arm : "") << "salto " << i;
        }
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(engine.isSubscribed());
        // A line arriving after the end must not add a jump.
        Line(c.line);
        EXPECT_EQ(engine.currentEntrenamientos().size(), static_cast<std::size_t>(jumps));
        TearDown();
    }
    SetUp();
}

TEST_F(EngineTest, RestartEmptiesTheRunAndStaysSubscribedOnce) {
    Connect();
    ModoEngine& engine = Series();
    engine.StartJumps();
    Line("0.41");
    engine.StartJumps();
    // Called twice in a row to show that starting again does not add a second listener, which
    // would record each later line twice.
    engine.StartJumps();
    EXPECT_EQ(BluetoothReader::OnDataReceive.listenerCount(), 1);
    EXPECT_TRUE(engine.currentEntrenamientos().empty());
    Frame();
    EXPECT_TRUE(RowNames().empty());
    Sent();
    Line("0.45");
    EXPECT_EQ(engine.currentEntrenamientos().size(), 1u);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"01"}));
}

TEST_F(EngineTest, UnreadableLineAtTheLastJumpKeepsTheRunOpen) {
    Connect();
    ModoEngine& engine = Series();
    form->SetSliderText(1.0f);
    int finished = 0;
    engine.onFinish.Add([&] { ++finished; });
    engine.StartJumps();
    // Clears the command sent by the start, so the next check sees only the answer to the
    // unreadable line.
    Sent();
    // The line adds no jump but the device is armed again, so the athlete can repeat the jump that
    // was lost.
    Line("error");
    EXPECT_EQ(Sent(), "1\n");
    EXPECT_EQ(finished, 0);
    Line("0.5");
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(engine.currentEntrenamientos().size(), 1u);
}

TEST_F(EngineTest, HidingThePanelEmptiesTheRunAndShowingNamesTheAthlete) {
    Connect();
    ModoEngine& engine = Series();
    engine.StartJumps();
    Line("0.41");
    // Hiding drops the jumps but keeps the subscription; only the list is emptied.
    root->SetActive(false);
    EXPECT_TRUE(engine.currentEntrenamientos().empty());
    EXPECT_TRUE(engine.isSubscribed());
    Frame();
    root->SetActive(true);
    EXPECT_EQ(nombre->text, "Ruiz, Ana");
    EXPECT_TRUE(RowNames().empty());
}

TEST_F(EngineTest, LeavingTheScreenEndsTheSubscription) {
    Connect();
    ModoEngine& engine = Series();
    engine.StartJumps();
    // The engine goes with the panel, so from here on the check uses the shared event and not the
    // engine reference. A listener left behind would be called on a destroyed object.
    runtime().Destroy(*root);
    Frame();
    EXPECT_EQ(BluetoothReader::OnDataReceive.listenerCount(), 0);
}
