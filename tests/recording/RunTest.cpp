// SPDX-License-Identifier: GPL-3.0-or-later
// A run from "Iniciar" to its save: the values it starts with, deletions that reopen it, the
// lines the link drops, a long wait for a jump, and the close after a save.
#include <optional>

#include "RecordingFixture.h"
#include "platform/db/Transaction.h"
#include "platform/log/LogCapture.h"
#include "records/Entrenamiento.h"
#include "records/AlturaCaida.h"
#include "recording/ModoEngine.h"
#include "recording/TestEngine.h"

using namespace Quenda;
using namespace Quenda::Platform;

namespace {

// Drives the recording engines from the form and the fixture's mat, then checks the engine's
// state, the commands sent to the mat and the stored rows. A test makes its choices on the form
// before StartJumps, because the run takes its values there; Line then delivers measurements and
// Guardar closes the run. Sent returns what has gone to the mat since it was last read, so a test
// empties it before the step it wants to watch. While otherProgram holds a value, a save can't go
// through and waits for a retry on the frame clock.
class RunTest : public Quenda::Testing::RecordingFixture {
protected:
    // Entry 0 of the athlete drop-down is SELECCIONAR, so Pérez is entry 1 and Ruiz entry 2. Ana
    // is inserted first and gets id 1, which the tests compare with UsuarioID.
    void SetUp() override {
        RecordingFixture::SetUp();
        Models::Lista juveniles;
        juveniles.Nombre = "Juveniles";
        Models::Usuario ana;
        ana.Apellido = "Pérez";
        ana.Nombre = "Ana";
        ana.ListaID = 1;
        Models::Usuario luis;
        luis.Apellido = "Ruiz";
        luis.Nombre = "Luis";
        luis.ListaID = 2;
        Seed({juveniles}, {ana, luis});
        Connect();
    }
    // A series of `jumps` counter-movement jumps for Pérez, Ana, started and armed.
    ModoEngine& Series(int jumps) {
        ModoEngine& engine = Build<ModoEngine>();
        Frame();
        form->usuarioDropdown->Choose(1);
        form->saltoDropdown->Choose(3);
        form->SetSliderText(static_cast<float>(jumps));
        engine.StartJumps();
        // Throws away the arming command of StartJumps, so that the next Sent() shows just what
        // the step under test sends.
        Sent();
        return engine;
    }
    // A complete series of two jumps whose save met another program's write lock, still held
    // in otherProgram.
    ModoEngine& SeriesSavedAgainstALock() {
        ModoEngine& engine = Series(2);
        Line("0.50");
        Line("0.51");
        // Taken once both jumps are in and before Guardar, so that the save itself meets the lock.
        // Guardar then returns false while savePending() is true: nothing is stored yet, but the
        // run is not given up.
        otherProgram.emplace(dbPath());
        EXPECT_TRUE(otherProgram->held());
        EXPECT_FALSE(engine.Guardar());
        EXPECT_TRUE(engine.savePending());
        return engine;
    }

    // Another handle's write lock on the file, held while it lives.
    class HeldLock {
    public:
        explicit HeldLock(const std::filesystem::path& file)
            : _database(file), _table(_database.ensureTable<Models::Entrenamiento>()), _lock(_database) {}
        // Checked by the tests before they save: had the lock not been obtained, the save would
        // simply succeed and the waiting would go untested.
        bool held() const { return _table && _lock.IsActive(); }

    private:
        // The order of these members matters. The table is ensured before the transaction begins,
        // and destruction runs backwards, so the lock is released before its database closes.
        Database _database;
        bool _table;
        Transaction _lock;
    };
    std::optional<HeldLock> otherProgram;
};

}  // namespace

// StartJumps fixes athlete, kind and take-off for the whole run. Three jumps are recorded with the
// form changed in between, and the three rows must still agree.
TEST_F(RunTest, EveryJumpCarriesTheValuesTheRunStartedWith) {
    ModoEngine& engine = Series(3);
    Line("0.50");
    // Mid-run the form changes: another athlete, another kind, another take-off, then another
    // list, which resets the athlete to SELECCIONAR.
    form->usuarioDropdown->Choose(2);
    // Kind 4 is a drop jump, whose lines carry a contact and a flight time. The next line, 0.48
    // alone, still counts because the run remains a counter-movement series.
    form->saltoDropdown->Choose(4);
    form->despegueDropdown->Choose(1);
    Line("0.48");
    form->listaDropdown->Choose(1);
    Line("0.52");
    ASSERT_TRUE(engine.runComplete());
    ASSERT_TRUE(engine.Guardar());
    const auto saved = ReadAll<Models::Entrenamiento>();
    ASSERT_EQ(saved.size(), 3u);
    for (const auto& e : saved) {
        EXPECT_EQ(e.UsuarioID, 1);
        EXPECT_EQ(e.TipoSalto, "COUNTER MOVEMENT JUMP");
        EXPECT_EQ(e.Despegue, std::optional<std::string>("Ambos pies"));
        EXPECT_EQ(e.TiempoContacto, 0.0f);
    }
    // The form is back at SELECCIONAR by now, so the name in the message has to come from the run.
    EXPECT_EQ(engine.run()->usuarioName, "Pérez, Ana");
    EXPECT_EQ(engine.savedMessage(), "3 saltos guardados para Pérez, Ana");
}

// The drop height typed for a drop-jump run is stored with it and offered again for the same
// athlete; a height outside 0–150 cm, an empty field or a kind without drop height store none.
TEST_F(RunTest, ADropJumpRunKeepsItsDropHeight) {
    struct Case {
        const char* what;
        int kind;
        const char* typed;
        // nullopt means that no height is stored. It differs from 0.0f, a real height for a drop
        // jump from the floor.
        std::optional<float> stored;
    };
    const Case cases[] = {
        {"a 40 cm box", 4, "40", 40.0f},
        {"from the floor", 4, "0", 0.0f},
        {"a single-leg drop jump", 7, "32,5", 32.5f},
        {"above 150 cm", 4, "151", std::nullopt},
        {"nothing typed", 4, "", std::nullopt},
        {"a counter-movement jump", 3, "40", std::nullopt},
    };
    ModoEngine& engine = Build<ModoEngine>();
    Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // A connection of its own, closed before the run starts. Emptying both tables leaves
            // one jump to find per case, and no height from an earlier case to be offered.
            Platform::Database db(dbPath());
            db.ensureTable<Models::AlturaCaida>();
            db.execute("delete from \"Entrenamiento\"");
            db.execute("delete from \"AlturaCaida\"");
        }
        // As the screen wires its drop-downs.
        form->usuarioDropdown->Choose(1);
        form->OnValueChangeUsuario(1);
        form->saltoDropdown->Choose(c.kind);
        form->OnValueChangeSalto(c.kind);
        EXPECT_EQ(form->uiAlturaCaida->gameObject().parent()->activeSelf(), c.kind != 3);
        form->uiAlturaCaida->SetText(c.typed);
        form->SetSliderText(1.0f);
        engine.StartJumps();
        // A drop jump's line is contact, then flight: 180 ms on the mat and 450 ms in the air. The
        // counter-movement jump sends its flight time alone.
        ASSERT_TRUE(engine.AddNewEntrenamiento(c.kind == 3 ? "0.50" : "0.180 0.450"));
        ASSERT_TRUE(engine.Guardar());
        const auto saltos = ReadAll<Models::Entrenamiento>();
        ASSERT_EQ(saltos.size(), 1u);
        Platform::Database db(dbPath());
        // The height is kept apart from the jump and looked up by athlete and Fecha, the pair that
        // identifies the run.
        EXPECT_EQ(Models::AlturaCaida::De(db, saltos[0].UsuarioID, saltos[0].Fecha), c.stored);
        if (!c.stored) continue;
        // No athlete, then the athlete again: the field offers what was typed for her.
        form->usuarioDropdown->Choose(0);
        form->OnValueChangeUsuario(0);
        // The empty field shows that the text found after the next choice was loaded again and is
        // not left over from typing. For 32,5 it must also come back with its decimal comma.
        EXPECT_EQ(form->uiAlturaCaida->text(), "");
        form->usuarioDropdown->Choose(1);
        form->OnValueChangeUsuario(1);
        EXPECT_EQ(form->uiAlturaCaida->text(), c.typed);
    }
}

TEST_F(RunTest, ASaveNeverStoresAJumpWithoutAnAthlete) {
    ModoEngine& engine = Build<ModoEngine>();
    Frame();
    // SELECCIONAR is chosen: the jumps belong to nobody.
    engine.AddNewEntrenamiento("0.50");
    // The jump was accepted without an athlete; it is the save that refuses it.
    EXPECT_FALSE(engine.Guardar());
    EXPECT_TRUE(ReadAll<Models::Entrenamiento>().empty());
}

TEST_F(RunTest, ASavedRunIsClosed) {
    ModoEngine& engine = Series(2);
    Line("0.50");
    Line("0.51");
    ASSERT_TRUE(engine.Guardar());
    EXPECT_FALSE(engine.runOpen());
    EXPECT_FALSE(engine.Guardar());
    // Deleting from a saved run is ignored, so the jumps in memory keep matching the two stored
    // rows.
    engine.RemoveEntrenamiento(1);
    EXPECT_EQ(engine.currentEntrenamientos().size(), 2u);
    EXPECT_EQ(ReadAll<Models::Entrenamiento>().size(), 2u);
    // A new run opens again and clears the message.
    engine.StartJumps();
    EXPECT_TRUE(engine.runOpen());
    EXPECT_TRUE(engine.savedMessage().empty());
}

TEST_F(RunTest, ASaveThatMeetsAnotherProgramsLockIsRetriedInTheBackgroundAndStoredOnce) {
    ModoEngine& engine = SeriesSavedAgainstALock();
    EXPECT_TRUE(engine.runOpen());
    // Three seconds of retries against the lock: the run waits, whole and closed to changes.
    Frames(180);
    EXPECT_TRUE(engine.savePending());
    EXPECT_FALSE(engine.Guardar());
    // A deletion and a new line are both tried during the wait. Either would make the run differ
    // from the one Guardar was asked to store.
    engine.RemoveEntrenamiento(1);
    EXPECT_EQ(engine.currentEntrenamientos().size(), 2u);
    EXPECT_EQ(RowNames().size(), 2u);
    Line("0.52");
    EXPECT_EQ(engine.currentEntrenamientos().size(), 2u);
    EXPECT_EQ(engine.savedMessage(), "");

    otherProgram.reset();
    // At 60 frames a second this is 1.5 s, time for one retry after the lock has gone.
    Frames(90);
    EXPECT_FALSE(engine.savePending());
    EXPECT_TRUE(engine.runSaved());
    EXPECT_EQ(engine.savedMessage(), "2 saltos guardados para Pérez, Ana");
    // Three more seconds give a leftover retry the chance to insert the rows again; the count must
    // stay at two.
    Frames(180);
    const auto saved = ReadAll<Models::Entrenamiento>();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].Secuencia, 1);
    EXPECT_EQ(saved[1].Secuencia, 2);
    EXPECT_EQ(saved[0].Fecha, saved[1].Fecha);
}

TEST_F(RunTest, DiscardingARunWhoseSaveWaitsStoresNothing) {
    ModoEngine& engine = SeriesSavedAgainstALock();
    // Discarded while the lock is still held, so no retry can have succeeded before. The lock then
    // goes, and two seconds pass in which a surviving retry would store the run.
    engine.Descartar();
    otherProgram.reset();
    Frames(120);
    EXPECT_FALSE(engine.savePending());
    EXPECT_FALSE(engine.runSaved());
    EXPECT_TRUE(ReadAll<Models::Entrenamiento>().empty());
}

TEST_F(RunTest, DeletingAnyRowOfACompleteSeriesArmsTheMatForTheMissingJump) {
    // The first, a middle and the last row. Each round needs a fresh fixture, hence the calls to
    // SetUp and TearDown inside the loop.
    for (const int row : {1, 3, 5}) {
        SCOPED_TRACE(row);
        SetUp();
        ModoEngine& engine = Series(5);
        for (const char* line : {"0.41", "0.42", "0.43", "0.44", "0.45"}) Line(line);
        ASSERT_TRUE(engine.runComplete());
        EXPECT_FALSE(engine.isSubscribed());
        Sent();

        content().GetChild(row).GetComponent<BasicItemToggle>()->btnDelete->Click();
        EXPECT_FALSE(engine.runComplete());
        // One deletion arms the mat once. The remaining rows are renumbered without a gap: with
        // row 3 gone, 04 and 05 become 03 and 04.
        EXPECT_EQ(Sent(), "1\n");
        EXPECT_EQ(RowNames(), (std::vector<std::string>{"01", "02", "03", "04"}));
        Line("0.46");
        EXPECT_TRUE(engine.runComplete());
        EXPECT_EQ(Sent(), "");
        EXPECT_EQ(RowNames(), (std::vector<std::string>{"01", "02", "03", "04", "05"}));
        std::vector<std::int32_t> secuencias;
        for (const auto& e : engine.currentEntrenamientos()) secuencias.push_back(e.Secuencia);
        EXPECT_EQ(secuencias, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
        // The replacement goes to the end and not into the gap. With row 1 deleted, the flights
        // run 0.42, 0.43, 0.44, 0.45, 0.46.
        EXPECT_EQ(engine.currentEntrenamientos().back().TiempoVuelo, 0.46f);
        TearDown();
    }
    // The last round has torn the fixture down, and the framework will call TearDown once more.
    SetUp();
}

TEST_F(RunTest, DroppedLinesArmTheMatAgainAndAreLogged) {
    struct Case {
        const char* name;
        std::string bytes;  // what the mat sends, as it comes
        // Without a terminator the line stays unfinished until time runs out, so this case needs
        // more frames than the others.
        bool waitForTheLineToBeGivenUp;
        LogLevel level;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"not a measurement", "hola\n", false, LogLevel::Warning, "Línea de medición no válida: hola"},
        {"a time beyond 10 s", "3e38\n", false, LogLevel::Warning, "Línea de medición no válida: 3e38"},
        {"an empty line", "\n", false, LogLevel::Error, "El contenido no es valido."},
        {"a line without its terminator", "0.5", true, LogLevel::Warning, "Línea sin terminador descartada"},
        {"a 1 MB line", std::string(1 << 20, '7') + "\n", false, LogLevel::Error, "Paquete descartado"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        LogCapture log;
        ModoEngine& engine = Series(3);
        mat->InjectRaw(c.bytes);
        Frames(3);
        if (c.waitForTheLineToBeGivenUp) Frames(70);
        // Exactly one arming command per dropped line. With none the athlete would jump on an idle
        // mat.
        EXPECT_EQ(Sent(), "1\n");
        EXPECT_TRUE(engine.currentEntrenamientos().empty());
        EXPECT_TRUE(log.Contains(c.level, c.logged));
        // The run goes on with the next jump.
        Line("0.50");
        EXPECT_EQ(engine.currentEntrenamientos().size(), 1u);
        TearDown();
    }
    SetUp();
}

TEST_F(RunTest, ALongWaitForAJumpIsToldAndTheMatCanBeArmedAgain) {
    ModoEngine& engine = Series(3);
    // The limit lies at 30 s: 29 s are still fine, and 61 more frames make 1801, just beyond 1800.
    Frames(60 * 29);
    EXPECT_FALSE(engine.waitTooLong());
    Frames(61);
    EXPECT_TRUE(engine.waitTooLong());
    engine.Rearmar();
    EXPECT_EQ(Sent(), "1\n");
    EXPECT_FALSE(engine.waitTooLong());
    Line("0.50");
    // The jump has started the wait afresh, so it takes another 31 s to pass the limit.
    Frames(60 * 31);
    EXPECT_TRUE(engine.waitTooLong());
    // A complete run waits for nothing.
    Line("0.50");
    Line("0.50");
    EXPECT_FALSE(engine.waitTooLong());
}

TEST_F(RunTest, DeviceTextGoesIntoTheLogWithItsControlBytesEscaped) {
    LogCapture log;
    Series(3);
    // The null byte is appended as a string of its own, because a literal converted to std::string
    // would end there and lose the x.
    mat->InjectRaw(std::string("\x1b[2J\x07") + std::string(1, '\0') + "x\n");
    Frames(3);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "El contenido recibido es: \\x1B[2J\\x07\\x00x"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Línea de medición no válida: \\x1B[2J\\x07\\x00x"));
    EXPECT_FALSE(log.Contains(LogLevel::Info, "\x1b"));
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "\x1b"));
}

TEST_F(RunTest, TheBatterysRepeatActsOnlyOnSelectedRowsOfAnOpenBattery) {
    auto& engine = Build<TestEngine, LIEntrenamientosBateria>(false);
    engine.toggleGroup = *group;
    Frame();
    form->usuarioDropdown->Choose(1);
    // Three blocks of three jumps, with NextStep between blocks but not after the last. The
    // flights count up from 0.40: block 2, step 1 gives 40 + 6 + 1, so 0.47.
    auto battery = [&] {
        engine.StartJumps();
        for (int block = 0; block < 3; ++block) {
            for (int step = 0; step < 3; ++step) Line("0." + std::to_string(40 + block * 3 + step));
            if (block < 2) engine.NextStep();
        }
    };
    battery();
    ASSERT_TRUE(engine.runComplete());
    Frame();
    content().GetChild(2).GetComponent<BasicItemToggle>()->toggle->SetIsOn(true);
    EXPECT_TRUE(engine.CanRepeat());

    // Starting again clears the rows and their selection: a repeat now changes nothing.
    engine.StartJumps();
    Frame();
    Sent();
    EXPECT_FALSE(engine.CanRepeat());
    engine.RepetirSaltos();
    // No arming command, the first step still current and the subscription kept: the refused
    // repeat leaves the new battery as it was.
    EXPECT_EQ(Sent(), "");
    EXPECT_EQ(engine.currentIndex(), 0);
    EXPECT_TRUE(engine.isSubscribed());

    // Written out instead of calling battery(), which would start the run yet again.
    for (int block = 0; block < 3; ++block) {
        for (int step = 0; step < 3; ++step) Line("0." + std::to_string(40 + block * 3 + step));
        if (block < 2) engine.NextStep();
    }
    ASSERT_TRUE(engine.Guardar());
    Frame();
    // A saved battery is closed: no repeat, no second save.
    content().GetChild(2).GetComponent<BasicItemToggle>()->toggle->SetIsOn(true);
    // A row is selected, so it is the save that rules the repeat out.
    EXPECT_FALSE(engine.CanRepeat());
    engine.RepetirSaltos();
    EXPECT_EQ(engine.currentEntrenamientos().size(), 9u);
    EXPECT_FALSE(engine.Guardar());
    EXPECT_EQ(ReadAll<Models::Entrenamiento>().size(), 9u);
}

TEST_F(RunTest, ABatteryWhoseSaveWaitsForTheDatabaseCannotBeRepeated) {
    auto& engine = Build<TestEngine, LIEntrenamientosBateria>(false);
    engine.toggleGroup = *group;
    Frame();
    form->usuarioDropdown->Choose(1);
    engine.StartJumps();
    for (int block = 0; block < 3; ++block) {
        for (int step = 0; step < 3; ++step) Line("0." + std::to_string(40 + block * 3 + step));
        if (block < 2) engine.NextStep();
    }
    ASSERT_TRUE(engine.runComplete());
    otherProgram.emplace(dbPath());
    ASSERT_TRUE(otherProgram->held());
    EXPECT_FALSE(engine.Guardar());
    ASSERT_TRUE(engine.savePending());
    // With a row selected on a complete battery, the waiting save is the one thing that forbids
    // the repeat. Replacing jumps now would change what the retry stores.
    content().GetChild(2).GetComponent<BasicItemToggle>()->toggle->SetIsOn(true);
    EXPECT_FALSE(engine.CanRepeat());
    engine.RepetirSaltos();
    EXPECT_EQ(engine.currentEntrenamientos().size(), 9u);

    otherProgram.reset();
    Frames(90);
    EXPECT_TRUE(engine.runSaved());
    EXPECT_EQ(ReadAll<Models::Entrenamiento>().size(), 9u);
}
