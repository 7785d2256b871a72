// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordingFixture.h"
#include "figures/SaltosRepetidos.h"
#include "records/Entrenamiento.h"
#include "recording/RepetidosEngine.h"

using namespace Quenda;
using namespace Quenda::Platform;
using Quenda::Figures::FinPrueba;
using Modo = FinPrueba::Modo;

namespace {

// Runs repeated-jump tests that end by time or by count, and checks which rebounds are taken, when
// the mat is armed, the figures that result and the records stored. SetUp() stores an athlete and
// connects the fake mat; Test() then builds the screen and starts a run with the given end. Each
// line sent afterwards holds a contact and a flight in seconds, or a flight alone. After
// Guardar(), ReadAll() opens the database file anew, so the stored records are checked apart from
// the engine's own state.
class RepetidosEngineTest : public Quenda::Testing::RecordingFixture {
protected:
    void SetUp() override {
        RecordingFixture::SetUp();
        Models::Usuario u;
        u.Apellido = "Ruiz";
        u.Nombre = "Ana";
        Seed({}, {u});
        Connect();
    }
    RepetidosEngine& Test(FinPrueba fin) {
        RepetidosEngine& engine = Build<RepetidosEngine>();
        // The form fills its dropdown during this frame; option 1, the only athlete, can be chosen
        // only after it. The end is set before StartJumps() so that the run begins with it.
        Frame();
        form->usuarioDropdown->Choose(1);
        engine.fin = fin;
        engine.StartJumps();
        return engine;
    }
    // Gives n lines in all: the first one, whose contact is the time spent standing before the
    // first jump, and n − 1 copies of linea. With n = 1 linea is not used.
    static std::vector<std::string> Lineas(int n, const char* linea, const char* primera = "2.000 0.500") {
        std::vector<std::string> lineas{primera};
        for (int i = 1; i < n; ++i) lineas.emplace_back(linea);
        return lineas;
    }
};

TEST_F(RepetidosEngineTest, AFifteenSecondTestTakesTheReboundsThatLandInsideItAndIsStoredWithItsEnd) {
    RepetidosEngine& engine = Test({Modo::Tiempo, 15, false});
    EXPECT_EQ(Sent(), "2\n");
    int finished = 0;
    engine.onFinish.Add([&finished] { ++finished; });
    // Twenty lines are more than the test can hold: the 16th ends it, and the last four must
    // neither add rebounds nor call onFinish again.
    for (const std::string& linea : Lineas(20, "0.500 0.500")) Line(linea);
    // Armed again after each of the 15 rebounds but the last; the 16th landed at 15.5 s.
    std::string armes;
    // The start command was read above, so these are the later ones. After rebound 15 the clock is
    // still inside the 15 s, so the mat is armed once more, for the jump that turns out to land
    // too late.
    for (int i = 0; i < 15; ++i) armes += "2\n";
    EXPECT_EQ(Sent(), armes);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(engine.runComplete());
    ASSERT_EQ(engine.currentEntrenamientos().size(), 15u);
    // The standing contact does not count: 0.5 s for the first flight plus 14 rebounds of 0.5 +
    // 0.5 s make 14.5 s.
    EXPECT_DOUBLE_EQ(engine.reloj(), 14.5);
    // The figure agrees with g² · Tv · T / (4 · n · (T − Tv)) for n = 15 rebounds, Tv = 7.5 s of
    // flight and T = 15 s, the set duration and not the 14.5 s on the clock: 96.236 · 7.5 · 15 /
    // (4 · 15 · 7.5) = 24.06.
    EXPECT_NEAR(*engine.resultado().potencia, 24.06, 0.005);

    ASSERT_TRUE(engine.Guardar());
    const auto stored = ReadAll<Models::Entrenamiento>();
    ASSERT_EQ(stored.size(), 15u);
    std::vector<Figures::Rebote> rebotes;
    for (const auto& e : stored) {
        EXPECT_EQ(e.TipoSalto, "SALTOS REPETIDOS TIEMPO");
        EXPECT_EQ(e.Comentario, std::optional<std::string>("15 s"));
        rebotes.push_back({e.TiempoContacto, e.TiempoVuelo});
    }
    // The standing contact is stored as it came; the figures leave it out.
    EXPECT_FLOAT_EQ(stored.front().TiempoContacto, 2.0f);
    EXPECT_EQ(stored.back().Secuencia, 15);
    // The end of the test is kept only as text in the comment, so that text and the stored times
    // must be enough to work out the same power again.
    const auto fin = FinPrueba::Leer(*stored.front().Comentario);
    ASSERT_TRUE(fin);
    EXPECT_NEAR(*Figures::SaltosRepetidos::Calcular(rebotes, *fin).potencia, 24.06, 0.005);
}

TEST_F(RepetidosEngineTest, ACountTestEndsAtItsCountAndArmsNoMore) {
    RepetidosEngine& engine = Test({Modo::Cantidad, 10, false});
    Sent();
    for (const std::string& linea : Lineas(12, "0.200 0.450")) Line(linea);
    EXPECT_EQ(engine.currentEntrenamientos().size(), 10u);
    EXPECT_TRUE(engine.terminada());
    // Each command is two bytes. Nine follow the first nine rebounds and none the tenth, because a
    // count test knows its last rebound when it arrives.
    EXPECT_EQ(Sent().size(), 9u * 2);
    ASSERT_TRUE(engine.resultado().rsi105);
    ASSERT_TRUE(engine.Guardar());
    for (const auto& e : ReadAll<Models::Entrenamiento>()) {
        EXPECT_EQ(e.TipoSalto, "SALTOS REPETIDOS CANTIDAD");
        EXPECT_EQ(e.Comentario, std::optional<std::string>("10 saltos"));
    }
}

TEST_F(RepetidosEngineTest, TheSameLinesGiveTheSameTestHoweverTheyArrive) {
    std::vector<std::string> lineas = Lineas(1, "");
    const float vuelos[] = {0.52f, 0.50f, 0.47f, 0.49f, 0.45f, 0.44f, 0.43f, 0.41f, 0.40f, 0.38f};
    // The contact's third decimal is taken from the flight, for example "0.210 0.500000" for 0.50,
    // so the lines differ in both numbers and a lost or swapped one shows. Ten rebounds of at
    // least 0.59 s run past the 5 s end in every delivery.
    for (float v : vuelos) lineas.push_back("0.21" + std::to_string(static_cast<int>(v * 100) % 10) + " " + std::to_string(v));
    std::string todo;
    for (const std::string& l : lineas) todo += l + "\n";

    struct Entrega {
        const char* nombre;
        std::size_t trozo;  // bytes per piece, 0 for line by line
        int frames;         // frames between pieces
    };
    const Entrega entregas[] = {{"línea a línea", 0, 3}, {"todo de una vez", todo.size(), 1}, {"de a 3 bytes", 3, 1},
                                {"de a 7 bytes, con esperas", 7, 20}};
    std::optional<std::vector<Models::Entrenamiento>> primero;
    for (const Entrega& entrega : entregas) {
        SCOPED_TRACE(entrega.nombre);
        // Each delivery needs an empty database and a fresh runtime, or ReadAll() would also
        // return the previous records. The framework's own SetUp() and TearDown() enclose the
        // loop, which is why the pair is called in this order.
        TearDown();
        SetUp();
        RepetidosEngine& engine = Test({Modo::Tiempo, 5, false});
        if (entrega.trozo == 0) {
            for (const std::string& l : lineas) Line(l);
        } else {
            for (std::size_t at = 0; at < todo.size(); at += entrega.trozo) {
                // Small pieces cut lines in the middle of a number, so the text has to be held
                // until its line break arrives. substr() shortens the last piece by itself.
                mat->InjectRaw(todo.substr(at, entrega.trozo));
                Frames(entrega.frames);
            }
            // The reader hands on one line a frame.
            Frames(static_cast<int>(lineas.size()) + 3);
        }
        ASSERT_TRUE(engine.terminada());
        ASSERT_TRUE(engine.Guardar());
        std::vector<Models::Entrenamiento> stored = ReadAll<Models::Entrenamiento>();
        for (auto& e : stored) e.Fecha = 0;
        // The first delivery becomes the reference. The later ones must match it exactly, with no
        // tolerance, since the same text has to give the same numbers.
        if (!primero) {
            primero = stored;
            continue;
        }
        ASSERT_EQ(stored.size(), primero->size());
        for (std::size_t i = 0; i < stored.size(); ++i) {
            EXPECT_EQ(stored[i].TiempoContacto, (*primero)[i].TiempoContacto);
            EXPECT_EQ(stored[i].TiempoVuelo, (*primero)[i].TiempoVuelo);
            EXPECT_EQ(stored[i].Secuencia, (*primero)[i].Secuencia);
            EXPECT_EQ(stored[i].Comentario, (*primero)[i].Comentario);
        }
    }
}

TEST_F(RepetidosEngineTest, ATestWithADeletedReboundIsNotCompleteAndIsStoredSo) {
    RepetidosEngine& engine = Test({Modo::Tiempo, 5, false});
    // The landings fall at 0.6, 1.6, 2.6, 3.6 and 4.6 s, and the sixth at 5.6 s is too late: five
    // rebounds are kept, and four remain after the deletion.
    for (const std::string& linea : Lineas(8, "0.400 0.600", "3.000 0.600")) Line(linea);
    ASSERT_TRUE(engine.terminada());
    ASSERT_TRUE(engine.runComplete());
    engine.RemoveEntrenamiento(3);
    EXPECT_TRUE(engine.borrado());
    EXPECT_TRUE(engine.finPrueba().incompleto);
    EXPECT_TRUE(engine.resultado().incompleto);
    EXPECT_EQ(engine.resultado().saltos, 4);
    ASSERT_TRUE(engine.Guardar());
    const auto stored = ReadAll<Models::Entrenamiento>();
    ASSERT_EQ(stored.size(), 4u);
    // The mark travels inside the comment text, so a reader of the records can still tell that a
    // rebound was removed.
    EXPECT_EQ(stored.front().Comentario, std::optional<std::string>("5 s (incompleto)"));
    EXPECT_TRUE(FinPrueba::Leer(*stored.front().Comentario)->incompleto);
}

TEST_F(RepetidosEngineTest, ReboundsThatCannotBeOneAreKeptAndMarked) {
    RepetidosEngine& engine = Test({Modo::Cantidad, 6, false});
    const struct {
        const char* linea;
        bool marcado;
    } cases[] = {
        {"5.000 0.500", false},  // the standing contact may be any length
        {"0.200 0.500", false},
        {"0.450", true},         // no contact
        {"0.020 0.500", true},   // contact too short
        {"0.200 1.900", true},   // flight too long (Preferencias: 100–1000 ms)
        {"0.200 0.050", true},   // flight too short
    };
    // Marked rebounds count towards the six as well; if they were dropped, the test would not
    // reach its end.
    for (const auto& c : cases) Line(c.linea);
    ASSERT_EQ(engine.currentEntrenamientos().size(), std::size(cases));
    std::vector<std::size_t> marcados;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        if (cases[i].marcado) marcados.push_back(i);
    // Marks are positions counted from 0, in ascending order: here 2, 3, 4 and 5.
    EXPECT_EQ(engine.implausibles(), marcados);
    EXPECT_EQ(engine.currentEntrenamientos()[2].TiempoContacto, 0.0f);
    EXPECT_EQ(engine.currentEntrenamientos()[2].Q, 0.0f);
    // The rebound without a contact is left out of the contact figures.
    EXPECT_EQ(engine.resultado().saltos, 6);
}

}  // namespace
