/*
 * Checks how a list row shows one jump: its texts, its flight and contact sections, its height,
 * its colours and its two animated bars. A test calls Build first, makes an item with Jump or Raw,
 * and passes it to AddRow, which puts it in the list and hands back the row's component to
 * inspect. Frame then moves time on, so the bar tests depend on the order in which rows are added,
 * shown and given frames.
 */
#include "browser/EntrenamientoItemToggle.h"
#include "browser/LIEntrenamientos.h"
#include "ListFixture.h"
#include "records/Entrenamiento.h"

using namespace Quenda;
using namespace Quenda::Platform;

namespace {

class EntrenamientoItemToggleTest : public Quenda::Testing::ListFixture<LIEntrenamientos> {
protected:
    static std::shared_ptr<EntrenamientoItem> Jump(const std::string& tipo, float piso, float vuelo) {
        Models::Entrenamiento e;
        e.TipoSalto = tipo;
        // The first argument follows the contact time: piso 0.18 passes 2, piso 0 passes 1.
        e.SetMedicion(piso > 0 ? 2 : 1, piso, vuelo);
        return std::make_shared<EntrenamientoItem>(e);
    }
    // Overwrites the fields of a jump built with zero times, so the row is tested against exactly
    // these numbers. The type stays a squat jump, hence the SJ expected for all the cases.
    static std::shared_ptr<EntrenamientoItem> Raw(float piso, float vuelo, float alturaCm, float velocidad, float q) {
        auto item = Jump("SQUAT JUMP", 0.0f, 0.0f);
        item->Piso = piso;
        item->Vuelo = vuelo;
        item->Altura = alturaCm;
        item->Velocidad = velocidad;
        item->Q = q;
        return item;
    }
    EntrenamientoItemToggle& AddRow(std::shared_ptr<EntrenamientoItem> item) {
        list->Add(std::move(item), {});
        // Takes the last child of the content as the new row, so this has to follow Add directly.
        return *content().GetChild(content().childCount() - 1).GetComponent<EntrenamientoItemToggle>();
    }
};

}  // namespace

TEST_F(EntrenamientoItemToggleTest, SectionsTextsAndHeightFollowTheTimes) {
    struct Case {
        float piso, vuelo, altura, velocidad, q;
        bool vueloShown, pisoShown;
        float height;
        std::string vueloText, pisoText, alturaText, velocidadText, qText;
    };
    // A shown section counts 105 towards the height: two give 210, one gives 105, none gives 0.
    // Times are in seconds and shown in milliseconds, so 0.18 reads 180ms. Speed keeps one
    // decimal, so 2.45 reads 2.5m/s, and a zero reads as a dash.
    const std::vector<Case> cases = {
        {0.18f, 0.45f, 24.83f, 2.2f, 2.5f, true, true, 210.0f, "450ms", "180ms", "24.83cm", "2.2m/s", "Q 2.50"},
        {0.0f, 0.5f, 30.66f, 2.45f, 0.0f, true, false, 105.0f, "500ms", "", "30.66cm", "2.5m/s", "-"},
        {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, false, false, 0.0f, "", "", "-", "-", "-"},
        {0.2f, 0.0f, 0.0f, 0.0f, 0.0f, false, true, 105.0f, "", "200ms", "-", "-", "-"},
    };
    Build(0, true);
    for (const Case& c : cases) {
        EntrenamientoItemToggle& row = AddRow(Raw(c.piso, c.vuelo, c.altura, c.velocidad, c.q));
        const std::string label = "piso " + std::to_string(c.piso) + " vuelo " + std::to_string(c.vuelo);
        EXPECT_EQ(row.sectionVuelo->gameObject().activeSelf(), c.vueloShown) << label;
        EXPECT_EQ(row.sectionPiso->gameObject().activeSelf(), c.pisoShown) << label;
        EXPECT_EQ(row.rowRect()->height, c.height) << label;
        // The text of a hidden section is not compared; its empty string in the table is a filler.
        if (c.vueloShown) {
            EXPECT_EQ(row.vuelo->text, c.vueloText) << label;
        }
        if (c.pisoShown) {
            EXPECT_EQ(row.piso->text, c.pisoText) << label;
        }
        EXPECT_EQ(row.altura->text, c.alturaText) << label;
        EXPECT_EQ(row.velocidad->text, c.velocidadText) << label;
        EXPECT_EQ(row.q->text, c.qText) << label;
        EXPECT_EQ(row.tipo->text, "SJ");
    }
}

TEST_F(EntrenamientoItemToggleTest, MissingVueloLabelKeepsBothHeightCandidates) {
    Build(0, true);
    EntrenamientoItemToggle& row = AddRow(Raw(0.0f, 0.0f, 0.0f, 0.0f, 0.0f));
    // With the label in place the same all-zero item gives height 0, as in the table above, so the
    // 105 below comes from the second load alone.
    row.vuelo.reset();
    row.LoadFromEntrenamientoItem(row.basicItem());
    // Without a flight label the flight step is skipped; the missing contact time then takes
    // the row to the one-section height.
    EXPECT_EQ(row.rowRect()->height, 105.0f);
}

TEST_F(EntrenamientoItemToggleTest, NumbersFollowTheLocaleDecimalSeparator) {
    Locale::SetCurrent("es_ES");
    Build(0, true);
    EntrenamientoItemToggle& row = AddRow(Raw(0.18f, 0.45f, 24.834f, 2.2f, 1.85f));
    EXPECT_EQ(row.altura->text, "24,83cm");
    EXPECT_EQ(row.q->text, "Q 1,85");
    EXPECT_EQ(row.velocidad->text, "2,2m/s");
}

TEST_F(EntrenamientoItemToggleTest, ColoursComeFromTheInitialsOrStayAsInTheTemplate) {
    Build(0, true);
    EntrenamientoItemToggle& drop = AddRow(Jump("DROP JUMP", 0.18f, 0.45f));
    const auto* dj = drop.coloresEntrenamientos.Find("DJ");
    ASSERT_NE(dj, nullptr);
    EXPECT_EQ(drop.vueloBar->color, dj->principal);
    EXPECT_EQ(drop.vueloContent->color, dj->principal);
    EXPECT_EQ(drop.pisoBar->color, dj->secundario);
    EXPECT_EQ(drop.pisoContent->color, dj->secundario);

    EntrenamientoItemToggle& plain = AddRow(Jump("SQUAT JUMP", 0.0f, 0.4f));
    const Color templateBar = plain.pisoBar->color;
    // With the table emptied there is no entry for SJ, so ChangeColor has to leave the bar with
    // the colour it was just given.
    plain.coloresEntrenamientos.colores.clear();
    plain.vueloBar->color = templateBar;
    plain.ChangeColor("SJ");
    EXPECT_EQ(plain.vueloBar->color, templateBar);
}

TEST_F(EntrenamientoItemToggleTest, BarGrowsFromZeroByTheFrameTimeFraction) {
    Build(0, true);
    Frame();
    EntrenamientoItemToggle& row = AddRow(Jump("SQUAT JUMP", 0.0f, 0.5f));
    // The first step runs as the row is shown, with the last frame's time.
    const float t = (1.0f / 60.0f) * 3.0f;
    // Each step covers the fraction t of the distance left, here 3/60 = 0.05: the fill goes from 0
    // to 0.025, then to 0.025 + 0.475 * 0.05 = 0.04875.
    float expected = 0.0f + (0.5f - 0.0f) * t;
    EXPECT_FLOAT_EQ(row.vueloBar->fillAmount(), expected);
    Frame();
    expected = expected + (0.5f - expected) * t;
    EXPECT_FLOAT_EQ(row.vueloBar->fillAmount(), expected);
    // A frame longer than 1/speedBar reaches the target and ends the animation.
    Frame(0.5f);
    // Here the fraction would be 0.5 * 3 = 1.5; it has to be capped at 1, or the fill would
    // overshoot to about 0.75.
    EXPECT_FLOAT_EQ(row.vueloBar->fillAmount(), 0.5f);
    Frame();
    EXPECT_EQ(row.runningRoutineCount(), 0);
    EXPECT_TRUE(row.vueloBarRoutine->finished);
}

TEST_F(EntrenamientoItemToggleTest, SpeedZeroAndOverlongTargetKeepTheRoutineStepping) {
    Build(0, true);
    Frame();
    list->itemToClone->gameObject().SetActive(false);
    EntrenamientoItemToggle& slow = AddRow(Jump("SQUAT JUMP", 0.0f, 0.0f));
    // The speed is changed while the flight time is still zero, so the load below starts the bar
    // with speed 0. Its fraction is then 0 in any frame and the target 0.4 is never reached.
    slow.speedBar = 0.0f;
    auto item = Jump("SQUAT JUMP", 0.0f, 0.4f);
    slow.LoadFromEntrenamientoItem(*item);
    EntrenamientoItemToggle& full = AddRow(Jump("SQUAT JUMP", 0.0f, 1.2f));
    for (int i = 0; i < 5; ++i) Frame(1.0f);
    EXPECT_EQ(slow.vueloBar->fillAmount(), 0.0f);
    EXPECT_EQ(slow.runningRoutineCount(), 1);
    // The fill stops at 1.0, short of the 1.2 target, so the routine never sees its target reached
    // and goes on running.
    EXPECT_EQ(full.vueloBar->fillAmount(), 1.0f);
    EXPECT_EQ(full.runningRoutineCount(), 1);
}

TEST_F(EntrenamientoItemToggleTest, RowInHiddenPanelAnimatesOnlyOnceShownAndResumes) {
    Build(0, true);
    Frame();
    root->SetActive(false);
    EntrenamientoItemToggle& row = AddRow(Jump("DROP JUMP", 0.25f, 0.5f));
    Frame();
    Frame();
    EXPECT_EQ(row.vueloBar->fillAmount(), 1.0f) << "the template's fill, untouched";
    EXPECT_EQ(row.runningRoutineCount(), 0);

    root->SetActive(true);
    EXPECT_EQ(row.runningRoutineCount(), 2);
    const float afterShow = row.vueloBar->fillAmount();
    EXPECT_GT(afterShow, 0.0f);
    // The first step gives 0.025. Had the bar started from the template's full fill, it would
    // stand near 0.975.
    EXPECT_LT(afterShow, 0.1f);
    Frame();
    const float progressed = row.vueloBar->fillAmount();
    EXPECT_GT(progressed, afterShow);

    // Hiding stops the bars; showing again resumes where they stood.
    root->SetActive(false);
    EXPECT_EQ(row.runningRoutineCount(), 0);
    Frame();
    root->SetActive(true);
    // A restart from zero would give 0.025 again, below the fill already reached.
    EXPECT_GT(row.vueloBar->fillAmount(), progressed);

    // Once finished, showing the row again replays nothing.
    Frame(1.0f);
    Frame();
    EXPECT_EQ(row.runningRoutineCount(), 0);
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(row.runningRoutineCount(), 0);
    EXPECT_FLOAT_EQ(row.vueloBar->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(row.pisoBar->fillAmount(), 0.25f);
}
