// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/EntrenamientoItemToggle.h"
#include "lists/RangosSalto.h"
#include "lists/RevisionSalto.h"
#include "platform/settings/SettingsStore.h"
#include "lists/LIEntrenamientos.h"
#include "lists/ListFixture.h"
#include "records/Entrenamiento.h"

#include <cmath>
#include <optional>

using namespace Quenda;
using namespace Quenda::Platform;

namespace {

// Exercises the rows of a jump list: their texts, colours, animated bars, selection, doubt marks
// and estimated power. Jumps enter through the list, which makes a row for each and gives it the
// data; the tests then read the row's labels and images. The doubt marks come from RevisionSalto,
// which checks times against the ranges in the settings store and heights against the median of
// their kind. Power depends on a weight that the list hands to its rows. Build must come before
// the first row is added, and Frame moves the animations on.
class EntrenamientoItemToggleTest : public Quenda::Testing::ListFixture<LIEntrenamientos> {
protected:
    // SetMedicion also derives the height from the flight time; the power test below relies on it,
    // with 0.45 s giving 24.8265 cm. The first argument depends on whether there was a contact.
    static std::shared_ptr<EntrenamientoItem> Jump(const std::string& tipo, float piso, float vuelo) {
        Models::Entrenamiento e;
        e.TipoSalto = tipo;
        e.SetMedicion(piso > 0 ? 2 : 1, piso, vuelo);
        return std::make_shared<EntrenamientoItem>(e);
    }
    // Overwrites the derived values one by one, so a row can be shown with figures that need not
    // agree with each other.
    static std::shared_ptr<EntrenamientoItem> Raw(float piso, float vuelo, float alturaCm, float velocidad, float q) {
        auto item = Jump("SQUAT JUMP", 0.0f, 0.0f);
        item->Piso = piso;
        item->Vuelo = vuelo;
        item->Altura = alturaCm;
        item->Velocidad = velocidad;
        item->Q = q;
        return item;
    }
    // The new row is the last child of the content. The first child is not a jump's row, which is
    // why the loops over the rows start at 1.
    EntrenamientoItemToggle& AddRow(std::shared_ptr<EntrenamientoItem> item) {
        list->Add(std::move(item), {});
        return *content().GetChild(content().childCount() - 1).GetComponent<EntrenamientoItemToggle>();
    }
};

}  // namespace

TEST_F(EntrenamientoItemToggleTest, EveryRowShowsFlightHeightAndVelocityAndContactKindsAddContactQAndRsi) {
    struct Case {
        float piso, vuelo, altura, velocidad, q;
        bool vueloShown, pisoShown;
        std::string vueloText, pisoText, alturaText, velocidadText, qText, rsiText;
    };
    // RSI = height in metres / contact time in seconds: 0.2483 / 0.18 = 1.379…, 0.3066 / 0.25 = 1.2264.
    const std::vector<Case> cases = {
        {0.18f, 0.45f, 24.83f, 2.2f, 2.5f, true, true, "450 ms", "180 ms", "24.83 cm", "2.2 m/s", "Q 2.50", "RSI 1.38"},
        {0.25f, 0.5f, 30.66f, 2.45f, 2.0f, true, true, "500 ms", "250 ms", "30.66 cm", "2.5 m/s", "Q 2.00", "RSI 1.23"},
        {0.0f, 0.5f, 30.66f, 2.45f, 0.0f, true, false, "500 ms", "", "30.66 cm", "2.5 m/s", "-", "-"},
        {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, false, false, "", "", "-", "-", "-", "-"},
        {0.2f, 0.0f, 0.0f, 0.0f, 0.0f, false, true, "", "200 ms", "-", "-", "-", "-"},
    };
    Build(0, true);
    for (const Case& c : cases) {
        EntrenamientoItemToggle& row = AddRow(Raw(c.piso, c.vuelo, c.altura, c.velocidad, c.q));
        const std::string label = "piso " + std::to_string(c.piso) + " vuelo " + std::to_string(c.vuelo);
        // activeSelf reads the section's own switch, whatever the state of the panels above it.
        EXPECT_EQ(row.sectionVuelo->gameObject().activeSelf(), c.vueloShown) << label;
        EXPECT_EQ(row.sectionPiso->gameObject().activeSelf(), c.pisoShown) << label;
        // The velocity stands on the flight line, shown for every kind.
        EXPECT_EQ(row.velocidad->gameObject().parent(), &row.sectionVuelo->gameObject()) << label;
        // As tall as what it shows: rows never cover one another.
        EXPECT_EQ(row.rowRect()->height, 0.0f) << label;
        EXPECT_EQ(row.vuelo->text, c.vueloText) << label;
        EXPECT_EQ(row.piso->text, c.pisoText) << label;
        EXPECT_EQ(row.altura->text, c.alturaText) << label;
        EXPECT_EQ(row.velocidad->text, c.velocidadText) << label;
        EXPECT_EQ(row.q->text, c.qText) << label;
        EXPECT_EQ(row.rsi->text, c.rsiText) << label;
        EXPECT_EQ(row.tipo->text, "SJ");
    }
}

TEST_F(EntrenamientoItemToggleTest, NumbersFollowTheLocaleDecimalSeparator) {
    // Set before the row is added, since the texts are formatted as it is filled.
    Locale::SetCurrent("es_ES");
    Build(0, true);
    EntrenamientoItemToggle& row = AddRow(Raw(0.18f, 0.45f, 24.834f, 2.2f, 1.85f));
    EXPECT_EQ(row.altura->text, "24,83 cm");
    EXPECT_EQ(row.q->text, "Q 1,85");
    EXPECT_EQ(row.velocidad->text, "2,2 m/s");
    EXPECT_EQ(row.rsi->text, "RSI 1,38");
}

TEST_F(EntrenamientoItemToggleTest, ColoursComeFromTheInitialsOrStayAsInTheTemplate) {
    Build(0, true);
    EntrenamientoItemToggle& drop = AddRow(Jump("DROP JUMP", 0.18f, 0.45f));
    // Colours are looked up by the initials of the kind, not by its full name.
    const auto* dj = drop.coloresEntrenamientos.Find("DJ");
    ASSERT_NE(dj, nullptr);
    EXPECT_EQ(drop.vueloBar->color, dj->principal);
    EXPECT_EQ(drop.pisoBar->color, dj->secundario);
    // The tracks keep the template's colour, so each bar stands out from its track.
    EXPECT_NE(drop.vueloContent->color, drop.vueloBar->color);
    EXPECT_NE(drop.pisoContent->color, drop.pisoBar->color);

    EntrenamientoItemToggle& plain = AddRow(Jump("SQUAT JUMP", 0.0f, 0.4f));
    const Color templateBar = plain.pisoBar->color;
    // With the palette emptied the lookup for SJ finds nothing, and ChangeColor must then leave
    // the bar with the colour it had.
    plain.coloresEntrenamientos.colores.clear();
    plain.vueloBar->color = templateBar;
    plain.ChangeColor("SJ");
    EXPECT_EQ(plain.vueloBar->color, templateBar);
}

TEST_F(EntrenamientoItemToggleTest, BarGrowsFromZeroByTheFrameTimeFraction) {
    Build(0, true);
    // Gives the list a last frame time of 1/60 s, on which the first step of the new row depends.
    Frame();
    EntrenamientoItemToggle& row = AddRow(Jump("SQUAT JUMP", 0.0f, 0.5f));
    // The first step runs as the row is shown, with the last frame's time.
    const float t = (1.0f / 60.0f) * 3.0f;
    // Each step covers the fraction t = 0.05 of what remains: 0.025 after the first, then 0.025 +
    // 0.475 · 0.05 = 0.04875. The target is the flight time in seconds, used directly as the fill.
    float expected = 0.0f + (0.5f - 0.0f) * t;
    EXPECT_FLOAT_EQ(row.vueloBar->fillAmount(), expected);
    Frame();
    expected = expected + (0.5f - expected) * t;
    EXPECT_FLOAT_EQ(row.vueloBar->fillAmount(), expected);
    // A frame longer than 1/speedBar reaches the target and ends the animation.
    Frame(0.5f);
    EXPECT_FLOAT_EQ(row.vueloBar->fillAmount(), 0.5f);
    // The target was reached in the frame before; one more lets the routine end and leave the
    // count.
    Frame();
    EXPECT_EQ(row.runningRoutineCount(), 0);
    EXPECT_TRUE(row.vueloBarRoutine->finished);
}

TEST_F(EntrenamientoItemToggleTest, SpeedZeroAndOverlongTargetKeepTheRoutineStepping) {
    Build(0, true);
    Frame();
    list->itemToClone->gameObject().SetActive(false);
    EntrenamientoItemToggle& slow = AddRow(Jump("SQUAT JUMP", 0.0f, 0.0f));
    // Set after the row was added with no flight and before the next load, so the animation of the
    // 0.4 s jump runs at speed 0 from its start. Every step then covers a fraction of 0 and the
    // bar stays where it is.
    slow.speedBar = 0.0f;
    auto item = Jump("SQUAT JUMP", 0.0f, 0.4f);
    slow.LoadFromEntrenamientoItem(*item);
    // A flight of 1.2 s asks for more than a full bar. The fill stops at 1, short of the target,
    // so the routine does not finish.
    EntrenamientoItemToggle& full = AddRow(Jump("SQUAT JUMP", 0.0f, 1.2f));
    // Frames of a full second would complete an ordinary bar at once, so a routine still running
    // after five of them is not merely slow.
    for (int i = 0; i < 5; ++i) Frame(1.0f);
    EXPECT_EQ(slow.vueloBar->fillAmount(), 0.0f);
    EXPECT_EQ(slow.runningRoutineCount(), 1);
    EXPECT_EQ(full.vueloBar->fillAmount(), 1.0f);
    EXPECT_EQ(full.runningRoutineCount(), 1);
}

TEST_F(EntrenamientoItemToggleTest, RowInHiddenPanelAnimatesOnlyOnceShownAndResumes) {
    Build(0, true);
    Frame();
    // Hidden before the row is added, so the row is loaded while it cannot run routines.
    root->SetActive(false);
    EntrenamientoItemToggle& row = AddRow(Jump("DROP JUMP", 0.25f, 0.5f));
    Frame();
    Frame();
    EXPECT_EQ(row.vueloBar->fillAmount(), 0.0f) << "the template's empty bar, untouched";
    EXPECT_EQ(row.runningRoutineCount(), 0);

    root->SetActive(true);
    // One routine for the flight bar and one for the contact bar.
    EXPECT_EQ(row.runningRoutineCount(), 2);
    const float afterShow = row.vueloBar->fillAmount();
    // Showing the row takes the first step from 0, about 0.025 towards 0.5. The bounds rule out
    // both a bar that has not started and one that jumps to its target.
    EXPECT_GT(afterShow, 0.0f);
    EXPECT_LT(afterShow, 0.1f);
    Frame();
    // Kept to show below that hiding does not send the bar back to 0.
    const float progressed = row.vueloBar->fillAmount();
    EXPECT_GT(progressed, afterShow);

    // Hiding stops the bars; showing again resumes where they stood.
    root->SetActive(false);
    EXPECT_EQ(row.runningRoutineCount(), 0);
    Frame();
    root->SetActive(true);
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

namespace {

// The settings store the ranges are read from, fresh for each case (the fixture base's).
class JumpCheckTest : public EntrenamientoItemToggleTest {
protected:
    // Sets the height apart from the flight time, so that the range check and the median check can
    // be tried separately.
    std::shared_ptr<EntrenamientoItem> Salto(const std::string& tipo, float piso, float vuelo, float altura) {
        auto item = Jump(tipo, piso, vuelo);
        item->Altura = altura;
        return item;
    }
    std::vector<bool> Marks() {
        std::vector<bool> marks;
        for (int i = 1; i < content().childCount(); ++i) {
            // A removed row stays among the children until its queued destruction takes place, so
            // it has to be skipped here.
            if (content().GetChild(i).isDestroyQueued()) continue;
            const auto& row = *content().GetChild(i).GetComponent<EntrenamientoItemToggle>();
            marks.push_back(row.dudoso());
            // Checks along the way that the warning text and the mark agree on every row.
            EXPECT_EQ(row.aviso->text, row.dudoso() ? "¿Salto válido?" : "");
        }
        return marks;
    }
};

}  // namespace

TEST_F(JumpCheckTest, AJumpOutsideTheRangesOrFarFromTheMedianIsMarkedAsItArrives) {
    Build(0, true);
    // Heights 30, 31, 40, 22 cm: median (30 + 31) / 2 = 30.5; 40 is 31.1 % above it, 22 is
    // 27.9 % below, both beyond 25 %.
    list->Add(Salto("SQUAT JUMP", 0.0f, 0.49f, 30.0f), {});
    EXPECT_EQ(Marks(), (std::vector<bool>{false}));
    // Two jumps have no median to be compared with, so neither can be marked for its height.
    list->Add(Salto("SQUAT JUMP", 0.0f, 0.50f, 31.0f), {});
    list->Add(Salto("SQUAT JUMP", 0.0f, 0.57f, 40.0f), {});
    // Median of 30, 31, 40 is 31: 40 is 29 % above.
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false, true}));
    // Adding a jump checks the whole run again: the median moves from 31 to 30.5 and the mark on
    // the 40 cm jump must hold.
    list->Add(Salto("SQUAT JUMP", 0.0f, 0.42f, 22.0f), {});
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false, true, true}));
    // Removing the outliers leaves a plausible run, at once.
    list->RemoveAt(3);
    // The 22 cm jump is still number 4 after number 3 was removed: the positions do not shift
    // while the removed row waits to be destroyed.
    list->RemoveAt(4);
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false}));
}

TEST_F(JumpCheckTest, FlightAndContactTimesAreCheckedAgainstTheStoredRanges) {
    struct Case {
        const char* what;
        std::string tipo;
        float piso, vuelo;
        bool dudoso;
    };
    // The edges tried are inside the range: flights of 100 and 1000 ms and a contact of 50 ms
    // pass, and one millisecond beyond is marked. A contact of 2001 ms is too long.
    const std::vector<Case> cases = {
        {"flight at the lower edge", "SQUAT JUMP", 0.0f, 0.100f, false},
        {"flight just below", "SQUAT JUMP", 0.0f, 0.099f, true},
        {"flight at the upper edge", "SQUAT JUMP", 0.0f, 1.000f, false},
        {"flight just above", "SQUAT JUMP", 0.0f, 1.001f, true},
        {"contact is not checked for a kind without contact", "SQUAT JUMP", 0.0f, 0.5f, false},
        {"contact at the lower edge", "DROP JUMP", 0.050f, 0.5f, false},
        {"contact too short", "DROP JUMP", 0.049f, 0.5f, true},
        {"contact too long", "DROP JUMP", 2.001f, 0.5f, true},
    };
    for (const Case& c : cases) {
        // One jump at a time, so the median rule, which needs three, cannot affect the mark.
        const std::vector<bool> marks =
            RevisionSalto::Revisar({Salto(c.tipo, c.piso, c.vuelo, 30.0f).get()}, RangosSalto::Current());
        EXPECT_EQ(marks, std::vector<bool>{c.dudoso}) << c.what;
    }
    // Ranges set on the preferences apply to the next check.
    RangosSalto rangos = RangosSalto::Current();
    rangos.vueloMinMs = 300;
    // Writes the ranges to the settings store; Current reads them from there again, so the 250 ms
    // flight below is now too short.
    rangos.Store();
    EXPECT_EQ(Platform::SettingsStore::Current().GetInt("salto_vuelo_min_ms"), 300);
    EXPECT_EQ(RevisionSalto::Revisar({Salto("SQUAT JUMP", 0.0f, 0.25f, 30.0f).get()}, RangosSalto::Current()),
              std::vector<bool>{true});
    // Stored ranges that make no sense give way to the defaults.
    Platform::SettingsStore::Current().SetInt("salto_vuelo_max_ms", 200);
    // The stored minimum is 300 ms from above, so a maximum of 200 ms would admit no flight at
    // all, and the default of 1000 ms is used.
    EXPECT_EQ(RangosSalto::Current().vueloMaxMs, 1000);
}

TEST_F(JumpCheckTest, RsiIsHeightInMetresOverContactInSeconds) {
    struct Case {
        float altura, piso;
        std::optional<float> rsi;
    };
    // 45.5 cm is 0.455 m, and over 0.25 s that is 1.82. A height or a contact of 0 means it was
    // not measured, so there is no RSI, not an RSI of 0.
    const std::vector<Case> cases = {{45.5f, 0.25f, 1.82f}, {30.0f, 0.2f, 1.5f}, {30.0f, 0.0f, std::nullopt},
                                     {0.0f, 0.2f, std::nullopt}};
    for (const Case& c : cases) {
        const std::optional<float> rsi = RevisionSalto::Rsi(c.altura, c.piso);
        ASSERT_EQ(rsi.has_value(), c.rsi.has_value()) << c.altura << " " << c.piso;
        if (rsi) {
            EXPECT_FLOAT_EQ(*rsi, *c.rsi);
        }
    }
}

// The median is that of three positive heights or more: the median of two is their mean, from
// which both are equally far.
TEST_F(JumpCheckTest, TheMedianRuleNeedsThreeJumpsOfTheKind) {
    struct Case {
        std::vector<float> alturas;
        std::optional<float> mediana;
        std::vector<bool> dudosos;
    };
    // Zero heights are dropped before counting, so 0, 20 and 40 leave two and no median. The
    // heights 3, 1, 2 show that they are sorted first: the median is 2, and 3 and 1 are both 50 %
    // away. With four heights the middle two are averaged, and 42 is 5 % above 40, within the
    // limit.
    const std::vector<Case> cases = {
        {{}, std::nullopt, {}},
        {{20.0f}, std::nullopt, {false}},
        {{20.0f, 40.0f}, std::nullopt, {false, false}},
        {{0.0f, 20.0f, 40.0f}, std::nullopt, {false, false, false}},
        {{20.0f, 40.0f, 40.0f}, 40.0f, {true, false, false}},
        {{3.0f, 1.0f, 2.0f}, 2.0f, {true, true, false}},
        {{20.0f, 40.0f, 40.0f, 42.0f}, 40.0f, {true, false, false, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RevisionSalto::Mediana(c.alturas), c.mediana) << c.alturas.size() << " heights";
        std::vector<std::shared_ptr<EntrenamientoItem>> saltos;
        // Holds plain pointers to the items, which saltos must keep alive until Revisar has run.
        std::vector<const EntrenamientoItem*> run;
        for (const float altura : c.alturas) {
            saltos.push_back(Salto("SQUAT JUMP", 0.0f, 0.5f, altura));
            run.push_back(saltos.back().get());
        }
        EXPECT_EQ(RevisionSalto::Revisar(run, RangosSalto::Current()), c.dudosos) << c.alturas.size() << " heights";
    }
}

TEST_F(JumpCheckTest, ABatteryComparesEachJumpWithItsOwnKindOnly) {
    // Abalakov jumps are higher than squat jumps by nature; neither is an outlier of its kind.
    const auto sj1 = Salto("SQUAT JUMP", 0.0f, 0.45f, 25.0f), sj2 = Salto("SQUAT JUMP", 0.0f, 0.45f, 26.0f);
    const auto abk1 = Salto("ABALAKOK", 0.0f, 0.55f, 36.0f), abk2 = Salto("ABALAKOK", 0.0f, 0.55f, 37.0f);
    // The marks come back one for each jump, in the order the jumps were passed, even with the
    // kinds mixed.
    EXPECT_EQ(RevisionSalto::Revisar({sj1.get(), sj2.get(), abk1.get(), abk2.get()}, RangosSalto::Current()),
              (std::vector<bool>{false, false, false, false}));
}

TEST_F(JumpCheckTest, ARowSelectedForRepeatingIsHighlighted) {
    Build(0, true);
    group->allowMultipleSelection = true;
    EntrenamientoItemToggle& row = AddRow(Jump("SQUAT JUMP", 0.0f, 0.5f));
    // A copy taken before the selection, to check that the exact colour comes back when it ends.
    const Color plain = row.sectionVuelo->color;
    row.toggle->SetIsOn(true);
    EXPECT_EQ(row.sectionVuelo->color, row.selectedSectionColor);
    EXPECT_NE(row.sectionVuelo->color, plain);
    group->SetAllTogglesOff();
    EXPECT_EQ(row.sectionVuelo->color, plain);
}

namespace {

// Relative luminance from the channel values; a difference of 0.4 reads at a glance.
float Luminance(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
constexpr float ReadableGap = 0.4f;

}  // namespace

TEST_F(JumpCheckTest, TheWarningReadsOnAPlainAndOnASelectedRow) {
    Build(0, true);
    group->allowMultipleSelection = true;
    EntrenamientoItemToggle& row = AddRow(Jump("SQUAT JUMP", 0.0f, 0.5f));
    // Marked by hand: a flight of 0.5 s is plausible and would show no warning to measure.
    row.MarcarDudoso(true);
    // The second plain pass checks that the colours still contrast after a selection has been
    // undone.
    for (const bool selected : {false, true, false}) {
        SCOPED_TRACE(selected ? "selected" : "plain");
        row.toggle->SetIsOn(selected);
        // The absolute difference lets the warning be either the lighter or the darker of the two.
        EXPECT_GE(std::abs(Luminance(row.aviso->color) - Luminance(row.sectionVuelo->color)), ReadableGap);
    }
}

TEST_F(JumpCheckTest, NoKindsBarTakesTheSelectionColour) {
    Build(0, true);
    EntrenamientoItemToggle& row = AddRow(Jump("SQUAT JUMP", 0.0f, 0.5f));
    // Straight-line distance between the red, green and blue values, which run from 0 to 1, so
    // black and white are about 1.73 apart.
    const auto distance = [](const Color& a, const Color& b) {
        return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
    };
    for (const auto& [iniciales, colours] : row.coloresEntrenamientos.colores) {
        SCOPED_TRACE(iniciales);
        // A bar must stand out from both colours that a selected row takes, or it would seem to
        // vanish when the row is selected.
        EXPECT_GE(distance(colours.principal, row.selectedSectionColor), 0.3f);
        EXPECT_GE(distance(colours.principal, row.selectedBackground), 0.3f);
        for (const auto& [other, otherColours] : row.coloresEntrenamientos.colores) {
            // A colour is at distance 0 from itself, so its own entry is left out.
            if (other != iniciales) {
                EXPECT_GE(distance(colours.principal, otherColours.principal), 0.3f) << other;
            }
        }
    }
}

TEST_F(EntrenamientoItemToggleTest, JumpsWithoutContactShowTheSayersPowerOnceTheWeightIsKnown) {
    // A flight of 0.45 s is 1.226 · 0.45² · 100 = 24.8265 cm. With 72.5 kg, by hand:
    // squat-jump equation 60.7 · 24.8265 + 45.3 · 72.5 − 2055 = 2736.22 W;
    // counter-movement equation 51.9 · 24.8265 + 48.9 · 72.5 − 2007 = 2826.75 W.
    struct Case {
        const char* tipo;
        float piso;
        const char* potencia;
    };
    const Case cases[] = {
        {"SQUAT JUMP", 0.0f, "2736 W"},
        {"COUNTER MOVEMENT JUMP", 0.0f, "2827 W"},
        {"ABALAKOK", 0.0f, "2827 W"},
        {"ROCKET JUMP", 0.0f, "2736 W"},
        {"DROP JUMP", 0.2f, ""},
    };
    Build(0, true);
    // The rows are added before any weight is known, so the texts below must come from SetPeso
    // updating rows that already exist.
    for (const Case& c : cases) AddRow(Jump(c.tipo, c.piso, 0.45f));
    auto potencias = [this] {
        std::vector<std::string> texts;
        for (int i = 1; i < content().childCount(); ++i) {
            const auto& row = *content().GetChild(i).GetComponent<EntrenamientoItemToggle>();
            // Tells a hidden label from a visible one with empty text, the case of a drop jump in
            // a list that shows power.
            texts.push_back(row.potencia->gameObject().activeSelf() ? row.potencia->text.get() : "(oculta)");
        }
        return texts;
    };
    // Without a weight there is no power column at all.
    EXPECT_EQ(potencias(), std::vector<std::string>(5, "(oculta)"));
    EXPECT_FALSE(list->layout().potencia);
    list->SetPeso(72.5f);
    std::vector<std::string> expected;
    for (const Case& c : cases) expected.emplace_back(c.potencia);
    // The drop jump keeps its label, empty, while the others show watts.
    EXPECT_EQ(potencias(), expected);
    EXPECT_TRUE(list->layout().potencia);
    // A row added later takes the weight too.
    EXPECT_EQ(AddRow(Jump("COUNTER MOVEMENT JUMP", 0.0f, 0.45f)).potencia->text, "2827 W");
    // A weight of 0 withdraws the column from all six rows, including the one added after the
    // weight was set.
    list->SetPeso(0.0f);
    EXPECT_EQ(potencias(), std::vector<std::string>(6, "(oculta)"));
}

TEST_F(EntrenamientoItemToggleTest, TheHeadingsSayWhatThePowerRestsOn) {
    Build(0, true);
    ScreenObject& saved = EntrenamientoItemTemplate::AddHeadings(*root);
    // The list is given the contact heading, the second child; the flight heading beside it, child
    // 0, carries the note and the power title.
    list->encabezadoPiso = saved.GetChild(1);
    AddRow(Jump("SQUAT JUMP", 0.0f, 0.45f));
    // A list never given a weight (a saved run's) says nothing of power.
    EXPECT_EQ(saved.GetChild(0).Find("nota")->GetComponent<Label>()->text.get(), "");
    EXPECT_FALSE(saved.GetChild(0).Find("potencia")->activeSelf());
    list->Clear();
    // A second set of headings for the cases with a weight, so nothing left on the first one can
    // affect them.
    ScreenObject& headings = EntrenamientoItemTemplate::AddHeadings(*root);
    list->encabezadoPiso = headings.GetChild(1);
    ScreenObject& vuelo = headings.GetChild(0);
    // Reads the label again on each call, since the note changes as rows and weights do.
    const auto nota = [&vuelo] { return vuelo.Find("nota")->GetComponent<Label>()->text.get(); };
    AddRow(Jump("DROP JUMP", 0.2f, 0.45f));
    list->SetPeso(72.5f);
    // No row would show power: nothing is said.
    EXPECT_EQ(nota(), "");
    EXPECT_FALSE(vuelo.Find("potencia")->activeSelf());
    list->SetPeso(0.0f);
    EXPECT_EQ(nota(), "");
    list->SetPeso(72.5f);
    EXPECT_FALSE(vuelo.Find("potencia")->activeSelf());
    // The first jump with a Sayers equation makes the note and the column title appear; the weight
    // was already set.
    AddRow(Jump("SQUAT JUMP", 0.0f, 0.45f));
    EXPECT_EQ(nota(), "Sayers, peso actual");
    EXPECT_TRUE(vuelo.Find("potencia")->activeSelf());
    list->SetPeso(0.0f);
    // A weight explicitly set to 0 is reported as missing once a row could use it, unlike the
    // first list, which was never given one and stays silent.
    EXPECT_EQ(nota(), "potencia: sin peso");
    EXPECT_FALSE(vuelo.Find("potencia")->activeSelf());
}
