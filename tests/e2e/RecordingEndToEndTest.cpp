// SPDX-License-Identifier: GPL-3.0-or-later
// Recording through the real executable: the mat's lines become jump rows, and saving puts
// the run in the database file.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "e2e/EnrolledEndToEnd.h"
#include "support/EmulatorProcess.h"

namespace {

using Quenda::Testing::Outcome;

// Plays scripts through the executable, then mostly compares the rows left in Entrenamiento with
// exact strings. The exit status is checked first, because a script that stopped early would make
// the row comparison misleading. Rounds of a loop inside one test share a database, so the loops
// delete the saved rows at the end of each round. The later fixture adds a common query for jumps
// and covers deletion, lost and restored connections, leaving and repeats. Two tests use an
// emulator on a serial device, which has to outlive the run that reads it.
constexpr std::int64_t kTenUtc = 1741168800;  // 2025-03-05T10:00:00Z

class RecordingEndToEnd : public Quenda::Testing::EnrolledEndToEnd {
protected:
    // The saved run's single Fecha lies within the first minute after the script started:
    // the clock only moves with the script's frames.
    static void ExpectOneFechaNear(const std::vector<std::string>& fechas, std::int64_t start) {
        // The queries passed in select DISTINCT Fecha, so size 1 means that all the rows share one
        // value. The assertion also protects front() from an empty result; being fatal inside a
        // helper, it leaves only the helper and the calling test goes on.
        ASSERT_EQ(fechas.size(), 1u) << "a run is saved with one Fecha";
        const std::int64_t fecha = std::stoll(fechas.front());
        EXPECT_GE(fecha, start);
        EXPECT_LT(fecha, start + 60);
    }
};

TEST_F(RecordingEndToEnd, SeriesOfThreeCounterMovementJumpsIsSavedAsOneRun) {
    const Outcome serie = quenda.Run("serie", "2025-03-05T10:00:00Z");
    ASSERT_EQ(serie.status, 0) << serie.errors;

    // There is no WHERE clause, so this also requires that exactly one athlete is enrolled, and
    // the join that ListaID points to an existing list. The subquery on Usuario further down
    // relies on that single row.
    EXPECT_EQ(quenda.Query("SELECT u.Apellido, u.Nombre, l.Nombre FROM Usuario u JOIN Lista l ON l.ID = u.ListaID"),
              std::vector<std::string>{"Pérez|Ana|Juveniles"});
    ExpectOneFechaNear(quenda.Query("SELECT DISTINCT Fecha FROM Entrenamiento"), kTenUtc);
    // Heights are g·t²/8 in centimetres of the flight times 0.500, 0.480 and 0.520 s.
    EXPECT_EQ(quenda.Query("SELECT TipoSalto, Secuencia, IsTest, Despegue, printf('%.3f', TiempoVuelo), "
                           "printf('%.2f', Altura), TiempoContacto FROM Entrenamiento ORDER BY ID"),
              (std::vector<std::string>{"COUNTER MOVEMENT JUMP|1|0|Ambos pies|0.500|30.65|0.0",
                                        "COUNTER MOVEMENT JUMP|2|0|Ambos pies|0.480|28.25|0.0",
                                        "COUNTER MOVEMENT JUMP|3|0|Ambos pies|0.520|33.15|0.0"}));
    EXPECT_EQ(quenda.Query("SELECT COUNT(*) FROM Entrenamiento WHERE UsuarioID = (SELECT ID FROM Usuario)"),
              std::vector<std::string>{"3"});
}

// A battery numbers its jumps from 0 to 8 straight through the three kinds and sets IsTest to 1,
// whereas a plain series counts from 1 with IsTest 0.
TEST_F(RecordingEndToEnd, WholeBatteryIsSavedInBatteryOrder) {
    const Outcome bateria = quenda.Run("bateria", "2025-03-05T10:00:00Z");
    ASSERT_EQ(bateria.status, 0) << bateria.errors;

    ExpectOneFechaNear(quenda.Query("SELECT DISTINCT Fecha FROM Entrenamiento"), kTenUtc);
    // The line sent between blocks is not among them.
    EXPECT_EQ(quenda.Query("SELECT Secuencia, TipoSalto, IsTest, printf('%.3f', TiempoVuelo) FROM Entrenamiento "
                           "ORDER BY Secuencia"),
              (std::vector<std::string>{"0|SQUAT JUMP|1|0.450", "1|SQUAT JUMP|1|0.460", "2|SQUAT JUMP|1|0.440",
                                        "3|COUNTER MOVEMENT JUMP|1|0.500", "4|COUNTER MOVEMENT JUMP|1|0.510",
                                        "5|COUNTER MOVEMENT JUMP|1|0.490", "6|ABALAKOK|1|0.550",
                                        "7|ABALAKOK|1|0.540", "8|ABALAKOK|1|0.560"}));
}

TEST_F(RecordingEndToEnd, ScriptStopsAtTheFirstFailingLine) {
    // The agreement was accepted on the first launch, so its panel cannot be clicked again;
    // nothing after that line runs, and no second list is created.
    const Outcome again = quenda.Run("alta", "2025-03-05T09:30:00Z");
    // 1 is the executable's own exit status for a failed script; -1 would mean that no status was
    // obtained.
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.errors.find("línea 3: «btnAcceptAgreement» no se muestra"), std::string::npos) << again.errors;
    EXPECT_EQ(quenda.Query("SELECT COUNT(*) FROM Lista"), std::vector<std::string>{"1"});
}

}  // namespace

namespace {

class RecordingScreens : public RecordingEndToEnd {
protected:
    // Every jump saved, as "UsuarioID|TipoSalto|Despegue|Secuencia|flight".
    std::vector<std::string> SavedJumps() const {
        // Ordering by ID rather than Secuencia lets the comparison catch rows inserted out of
        // order. Three decimals hide the rounding noise of the stored flight.
        return quenda.Query("SELECT UsuarioID, TipoSalto, Despegue, Secuencia, printf('%.3f', TiempoVuelo) "
                            "FROM Entrenamiento ORDER BY ID");
    }
};

TEST_F(RecordingScreens, ARunKeepsItsAthleteAndKindAndTellsWhatHappens) {
    const Outcome run = quenda.Run("serie-fija", "2025-03-05T10:00:00Z");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(SavedJumps(), (std::vector<std::string>{"1|COUNTER MOVEMENT JUMP|Ambos pies|1|0.500",
                                                      "1|COUNTER MOVEMENT JUMP|Ambos pies|2|0.480",
                                                      "1|COUNTER MOVEMENT JUMP|Ambos pies|3|0.520"}));
}

// The saved jumps are numbered 1 to 3 without a gap, so a deleted jump leaves neither a row nor a
// hole in Secuencia.
TEST_F(RecordingScreens, ADeletedJumpIsRecordedAgainBeforeTheRunCanBeSaved) {
    const Outcome run = quenda.Run("serie-borrar", "2025-03-05T10:00:00Z");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(SavedJumps(), (std::vector<std::string>{"1|COUNTER MOVEMENT JUMP|Ambos pies|1|0.480",
                                                      "1|COUNTER MOVEMENT JUMP|Ambos pies|2|0.520",
                                                      "1|COUNTER MOVEMENT JUMP|Ambos pies|3|0.540"}));
}

TEST_F(RecordingScreens, AMatLostMidRunLeavesItsJumpsToBeSavedAsAShorterRun) {
    const Outcome run = quenda.Run("serie-perdida", "2025-03-05T10:00:00Z");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(SavedJumps(), (std::vector<std::string>{"1|COUNTER MOVEMENT JUMP|Ambos pies|1|0.500",
                                                      "1|COUNTER MOVEMENT JUMP|Ambos pies|2|0.480"}));
}

TEST_F(RecordingScreens, AMatOnASerialLineThatHangsUpLeavesItsJumpsToBeSaved) {
    // One lost connection: the flights the emulator answers with, the script to play, and the rows
    // expected afterwards. There is one row for each answer.
    struct Case {
        std::vector<std::string> answers;
        std::string script;
        std::vector<std::string> saved;
    };
    const std::vector<Case> cases = {
        {{"0.41", "0.42"},
         "serie-perdida-tty",
         {"1|COUNTER MOVEMENT JUMP|Ambos pies|1|0.410", "1|COUNTER MOVEMENT JUMP|Ambos pies|2|0.420"}},
        {{"0.41"}, "serie-perdida-uno-tty", {"1|COUNTER MOVEMENT JUMP|Ambos pies|1|0.410"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::vector<std::string> options{"--delay", "0"};
        for (const std::string& answer : c.answers) options.insert(options.end(), {"--answer", answer});
        // The line hangs up once every answer has been sent. The first case gives --delay 0
        // --answer 0.41 --answer 0.42 --hangup-after 2.
        options.insert(options.end(), {"--hangup-after", std::to_string(c.answers.size())});
        // Created before the run because its slavePath() is the device the executable opens, and
        // new in each round because the previous one has hung up.
        Quenda::Testing::EmulatorProcess mat(options);
        const Outcome run = quenda.RunFile(std::filesystem::path(QUENDA_SOURCE_DIR) / "tests" / "e2e" / "scripts" /
                                               (c.script + ".script"),
                                           "2025-03-05T10:00:00Z", mat.slavePath());
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(SavedJumps(), c.saved);
        // Without this the next case would also find this one's jumps, since SavedJumps does not
        // filter by run.
        quenda.Change("DELETE FROM Entrenamiento");
    }
}

TEST_F(RecordingScreens, TheSameReboundsGiveTheSameTestHoweverTheMatDeliversThem) {
    // Each entry is a contact and a flight in seconds. The first contact, 1.500, is much longer
    // than the rebounds' 0.180 to 0.260.
    const std::vector<std::string> rebotes = {"1.500 0.520", "0.210 0.500", "0.190 0.510", "0.260 0.490",
                                              "0.200 0.505", "0.180 0.480", "0.230 0.470", "0.200 0.470",
                                              "0.240 0.450", "0.220 0.440"};
    struct Entrega {
        const char* nombre;
        std::vector<std::string> opciones;
    };
    // Only the timing, grouping and line endings differ; the ten answers appended below are the
    // same for each delivery.
    const Entrega entregas[] = {
        {"una por armado", {"--delay", "0"}},
        {"con demora", {"--delay", "0.08"}},
        {"todas de una vez", {"--delay", "0", "--burst", "10"}},
        {"en CR LF", {"--delay", "0.02", "--crlf"}},
    };
    // Holds the rows of the first delivery, against which the later ones are compared.
    std::optional<std::vector<std::string>> primera;
    for (const Entrega& entrega : entregas) {
        SCOPED_TRACE(entrega.nombre);
        std::vector<std::string> options = entrega.opciones;
        for (const std::string& r : rebotes) options.insert(options.end(), {"--answer", r});
        Quenda::Testing::EmulatorProcess mat(options);
        const Outcome run = quenda.RunFile(std::filesystem::path(QUENDA_SOURCE_DIR) / "tests" / "e2e" / "scripts" /
                                               "repetidos-tty.script",
                                           "2025-03-05T10:00:00Z", mat.slavePath());
        ASSERT_EQ(run.status, 0) << run.errors;
        const std::vector<std::string> saved =
            quenda.Query("SELECT TipoSalto, Secuencia, printf('%.3f', TiempoContacto), printf('%.3f', TiempoVuelo), "
                         "printf('%.4f', Altura), Comentario FROM Entrenamiento ORDER BY Secuencia");
        ASSERT_EQ(saved.size(), 10u);
        // The height is 122.6 · t² cm: 122.6 × 0.520² = 33.1510. Four decimals make a slightly
        // different constant show, as 122.625 would give 33.1578.
        EXPECT_EQ(saved.front(), "SALTOS REPETIDOS CANTIDAD|1|1.500|0.520|33.1510|10 saltos");
        if (!primera) primera = saved;
        EXPECT_EQ(saved, *primera);
        quenda.Change("DELETE FROM Entrenamiento");
    }
}

TEST_F(RecordingScreens, AMatReconnectedFromTheScreenGoesOnWithTheRun) {
    // From the lost-connection panel, and from the connection line once the panel is closed.
    for (const std::string script : {"serie-reconexion", "serie-reconexion-estado"}) {
        SCOPED_TRACE(script);
        const Outcome run = quenda.Run(script, "2025-03-05T10:00:00Z");
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(SavedJumps().size(), 3u);
        // The jumps from before and after the reconnection must carry one date, which shows that
        // they were saved as a single run.
        EXPECT_EQ(quenda.Query("SELECT COUNT(DISTINCT Fecha) FROM Entrenamiento"), std::vector<std::string>{"1"});
        quenda.Change("DELETE FROM Entrenamiento");
    }
}

TEST_F(RecordingScreens, LeavingWithJumpsNotSavedAsksFirst) {
    const Outcome run = quenda.Run("serie-salir", "2025-03-05T10:00:00Z");
    ASSERT_EQ(run.status, 0) << run.errors;
    // Nothing may reach the database when the run is left unsaved.
    EXPECT_TRUE(SavedJumps().empty());
}

// The exit status is the whole check here: a script stops with status 1 at its first failing line,
// so 0 means that each step passed.
TEST_F(RecordingScreens, ALongWaitForAJumpIsToldAndTheMatCanBeArmedAgain) {
    const Outcome run = quenda.Run("serie-espera", "2025-03-05T10:00:00Z");
    ASSERT_EQ(run.status, 0) << run.errors;
}

TEST_F(RecordingScreens, TheBatterysRepeatWorksOnSelectedRowsAndASavedBatteryIsClosed) {
    const Outcome run = quenda.Run("bateria-repetir", "2025-03-05T10:00:00Z");
    ASSERT_EQ(run.status, 0) << run.errors;
    // Nine rows with one date: a repeated jump takes the place of the old one instead of adding a
    // tenth row.
    EXPECT_EQ(quenda.Query("SELECT COUNT(*), COUNT(DISTINCT Fecha) FROM Entrenamiento"),
              std::vector<std::string>{"9|1"});
    // Secuencia counts from 0, so 1 is the second squat jump. Its flight is 0.470 here, against
    // 0.460 in the battery without repeats.
    EXPECT_EQ(quenda.Query("SELECT printf('%.3f', TiempoVuelo) FROM Entrenamiento WHERE Secuencia = 1"),
              std::vector<std::string>{"0.470"});
}

TEST_F(RecordingScreens, TheConnectionStateIsTheReadersOnEveryScreen) {
    const Outcome run = quenda.Run("conexion-estado", "2025-03-05T10:00:00Z");
    ASSERT_EQ(run.status, 0) << run.errors;
}

}  // namespace
