// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics results panel as the headless presenter lays it out on small windows: its
// closing footer whole inside the window, its chart tall enough to read and its captions whole,
// for the jumps of a single kind and for repeated-jump tests.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RecordingFixture.h"
#include "app/ScreenRegistry.h"
#include "platform/controls/Label.h"
#include "platform/gui/Presenter.h"
#include "platform/locale/Clock.h"
#include "platform/locale/TimeZone.h"
#include "platform/log/Log.h"
#include "platform/runtime/Application.h"
#include "platform/settings/SettingsStore.h"
#include "records/GlobalConfiguration.h"
#include "stats/CalendarEstadisticas.h"

using namespace Quenda;
using namespace Quenda::Platform;

namespace {

// Seeds one athlete's jumps, opens the statistics panel on a headless presenter and measures where
// its parts are drawn. The test body runs SetUp and TearDown itself around each pairing of case
// and window size, because each pairing needs its own presenter. Within a pass the order matters:
// zone, then clock, then seeding, then presenter, then screen. ExpectWhole and Shown read the
// presenter's layout, so frames must have run after the last change to the panel.
class StatisticsPanelLayoutTest : public Quenda::Testing::RecordingFixture {
protected:
    void SetUp() override {
        RecordingFixture::SetUp();
        Log::SetStderr(false);
        Application::SetPersistentDataPath(folder.string());
        App::RegisterScreens(runtime());
    }
    void TearDown() override {
        // The presenter is built on runtime(), so it goes before the base fixture tears down.
        presenter.reset();
        RecordingFixture::TearDown();
    }

    // Ana, 70 kg, with three counter-movement jumps and a repeated-jump test by count of ten
    // rebounds, all ten minutes before now.
    void SeedJumps() {
        Models::Usuario ana;
        ana.ListaID = 1;
        ana.Nombre = "Ana";
        ana.Apellido = "García";
        ana.Peso = 70.0f;
        Seed({}, {ana});
        Database db(dbPath());
        db.ensureTable<Models::Entrenamiento>();
        // Counted from the clock, which the test has already fixed at 12:00 local time, so the
        // single jumps fall at 11:50 and the repeated-jump test, 60 seconds later, at 11:51 on the
        // same local day.
        const std::int64_t fecha = Clock::NowUtcSeconds() - 600;
        for (int i = 0; i < 3; ++i) {
            Models::Entrenamiento e;
            e.UsuarioID = 1;
            e.Fecha = fecha;
            e.Secuencia = i + 1;
            e.TipoSalto = "COUNTER MOVEMENT JUMP";
            e.TiempoVuelo = 0.5f;
            // Agrees with the formula used for the rebounds below: 122.6 · 0.5² = 30.65.
            e.Altura = 30.65f;
            ASSERT_TRUE(db.insert(e));
        }
        for (int i = 0; i < 10; ++i) {
            Models::Entrenamiento e;
            e.UsuarioID = 1;
            e.Fecha = fecha + 60;
            e.Secuencia = i + 1;
            e.TipoSalto = Configuration::GlobalConfiguration::RepetidosCantidad;
            // Flights fall from 0.50 to 0.41 s, so the heights on the next lines fall too, from
            // 30.65 to about 20.61 cm, and the chart has differing values to draw.
            e.TiempoVuelo = 0.5f - 0.01f * static_cast<float>(i);
            e.TiempoContacto = i == 0 ? 1.0f : 0.26f;
            e.Altura = 122.6f * e.TiempoVuelo * e.TiempoVuelo;
            e.Comentario = "10 saltos";
            ASSERT_TRUE(db.insert(e));
        }
        // The same id as ListaID and UsuarioID above, so the stored choice points at the athlete
        // who owns the jumps.
        SettingsStore::Current().SetInt("Usuario", 1);
    }

    // Passes when the object is drawn between y = 0 and the window's height and its visible part
    // has the same top and bottom as its full rectangle. Only the vertical extent is checked. With
    // a height of 600, a button drawn from 580 to 620 fails on the lower edge. A failed ASSERT
    // leaves this helper only, not the test that called it.
    void ExpectWhole(const ScreenObject& panel, const char* name) {
        const ScreenObject* object = panel.Find(name);
        ASSERT_NE(object, nullptr) << name;
        const std::optional<DrawnRect> drawn = presenter->Drawn(*object);
        EXPECT_TRUE(drawn) << name << ": not in view";
        if (!drawn) return;
        EXPECT_GE(drawn->min.y, 0.0f) << name;
        EXPECT_LE(drawn->max.y, static_cast<float>(height)) << name;
        EXPECT_FLOAT_EQ(drawn->visibleMin.y, drawn->min.y) << name << ": cut at the top";
        EXPECT_FLOAT_EQ(drawn->visibleMax.y, drawn->max.y) << name << ": cut at the bottom";
    }

    // The caption as drawn, its lines joined.
    std::string Shown(const ScreenObject& object) const {
        // A negative index means the layout holds no node for the object; the empty string then
        // fails the caller's comparison instead of indexing the node list out of range.
        const int node = presenter->layout().Find(object);
        if (node < 0) return "";
        std::string text;
        for (const std::string& line : presenter->layout().nodes()[static_cast<std::size_t>(node)].lines) text += line;
        return text;
    }

    std::unique_ptr<Presenter> presenter;
    // Window height of the current pass; it must be set before ExpectWhole, which compares against
    // it.
    int height = 0;
};

struct Size {
    int width, height;
    // The chart's height in view before scrolling; where the figures above it scroll (800x600)
    // only the footer must be whole.
    float chartAtLeast;
};

// A chartAtLeast of 0 also allows the chart to be out of view altogether.
const Size Sizes[] = {{800, 600, 0.0f}, {1024, 720, 120.0f}, {1920, 1080, 200.0f}};

}  // namespace

TEST_F(StatisticsPanelLayoutTest, TheFooterIsWholeAndTheChartReadableOnSmallWindows) {
    struct Case {
        const char* what;
        int kind;  // catalogue index computed, or -1 for the panel shown before any computation
        const char* zone;
    };
    const Case cases[] = {
        {"before a computation", -1, "America/Argentina/Buenos_Aires"},
        {"counter-movement jumps with their power", 3, "Pacific/Auckland"},
        {"a repeated-jump test", 10, "America/Argentina/Buenos_Aires"},
        {"a repeated-jump test", 10, "Pacific/Auckland"},
    };
    for (const Case& c : cases) {
        for (const Size& size : Sizes) {
            SCOPED_TRACE(std::string(c.what) + " in " + c.zone + " at " + std::to_string(size.width) + "x" +
                         std::to_string(size.height));
            SetUp();
            TimeZone::SetCurrent(c.zone);
            // ToUtc is called after SetCurrent so that noon is taken in the case's zone, and the
            // factor 1000 turns seconds into the milliseconds SetFixed takes. Noon in Buenos Aires
            // is 15:00 UTC on the same day; in Auckland, on daylight time, it is 23:00 UTC the day
            // before, so the two zones put local and UTC dates on different footings.
            Clock::SetFixed(TimeZone::ToUtc({2025, 3, 10, 12, 0, 0}) * 1000);
            SeedJumps();
            height = size.height;
            presenter = Presenter::Create(runtime(), Presenter::Mode::Headless, size.width, size.height);
            ASSERT_NE(presenter, nullptr);
            runtime().LoadScreen("Estadisticas");
            Frames(2);
            ScreenObject* panel = runtime().root().Find("modalSuccess");
            ASSERT_NE(panel, nullptr);
            auto* controller = runtime().root().GetComponentInChildren<CalendarEstadisticas>(true);
            ASSERT_NE(controller, nullptr);
            // Without a computation the panel is switched on by hand; otherwise the kind is picked
            // first and GetEstadisticas itself has to open the panel, which the check on
            // activeSelf after the frames confirms.
            if (c.kind < 0) {
                panel->SetActive(true);
            } else {
                controller->PickSalto(c.kind);
                controller->GetEstadisticas();
            }
            Frames(3);
            ASSERT_TRUE(panel->activeSelf());
            // Index 10 is the catalogue's repeated kind by count, the one the ten rebounds are
            // stored under.
            const bool repetido = c.kind == 10;
            // The power line and its note only where the estimate holds.
            for (const char* name : {"dispersion/Potencia", "dispersion/notaPotencia"}) {
                EXPECT_EQ(panel->Find(name)->activeSelf(), !repetido) << name;
            }
            if (repetido) {
                // The ten rebounds share one Fecha and must come back as a single test, not as
                // ten.
                ASSERT_EQ(controller->pruebas().size(), 1u);
                ExpectWhole(*panel, "ValorGrafico/chartTitulo");
                EXPECT_FALSE(panel->Find("ValorGrafico/btnCambiarValor")->activeSelf());
            } else {
                ExpectWhole(*panel, "ValorGrafico/btnCambiarValor");
            }
            ExpectWhole(*panel, "btnCerrarResultados");
            const std::optional<DrawnRect> chart = presenter->Drawn(*panel->Find("chart"));
            // A missing rectangle is accepted only where the size asks for no minimum, which is
            // 800x600.
            EXPECT_TRUE(chart || size.chartAtLeast == 0.0f);
            if (chart) {
                // Measures the visible part, not the full rectangle, so a chart half scrolled away
                // does not count as tall enough.
                EXPECT_GE(chart->visibleMax.y - chart->visibleMin.y, size.chartAtLeast);
            }
            if (!repetido) {
                const std::pair<const char*, const char*> captions[] = {
                    {"Encabezado/Fila cantidad/Texto", "Saltos:"},
                    {"Cifras/Fila altura/Texto", "Altura:"},
                    {"Cifras/Fila velocidad/Texto", "Velocidad:"},
                    {"Cifras/Fila tiempoVuelo/Texto", "Tiempo de vuelo:"},
                    {"Cifras/Fila tiempoContacto/Texto", "Tiempo de contacto:"},
                    {"Cifras/Fila tiempoTotal/Texto", "Tiempo total:"},
                    {"Cifras/Fila indiceQ/Texto", "Índice Q:"},
                };
                for (const auto& [path, caption] : captions) {
                    const ScreenObject* texto = panel->Find(path);
                    ASSERT_NE(texto, nullptr) << path;
                    EXPECT_EQ(Shown(*texto), caption) << "the caption is cut";
                }
            }
            presenter.reset();
            TearDown();
        }
    }
}
