// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BrowserFixture.h"
#include "lists/EntrenamientoItemToggle.h"
#include "browser/LIDBEntrenamientos.h"
#include "browser/LIDBListas.h"
#include "browser/LIDBUsuarios.h"
#include "lists/LIEntrenamientos.h"
#include "platform/locale/DateTime.h"
#include "records/AlturaCaida.h"
#include "records/TestResultText.h"

namespace Quenda::Testing {
namespace {

using Platform::DateTime;

// Checks the database-backed screens for lists, athletes and saved runs: which rows appear, in
// what order and wording, and what opening one does. A test inserts rows, picks a layout with
// UseList, calls Show(), then reads RowNames() or selects a row and calls Open(). Choices pass
// between screens through the settings Lista, Usuario, Dias and tipo_entrenamiento, which must be
// set before the Show() meant to use them. Row numbers start at 1, because child 0 of a content
// box is the pattern row. At() supplies timestamps that read its arguments as UTC, whatever zone
// is current.
std::int64_t At(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, m, d, h, mi, s).SecondsSinceEpochAsIfUtc();
}

// UseList stores a recipe for the screen and Show() carries it out, so a test can change tables or
// settings and call Show() again without describing the screen twice.
class DbListsTest : public BrowserTest {
protected:
    // The two numbers are the smallest and largest selection that keep btnOpen enabled. With the
    // default 1 and 1 the button needs exactly one chosen row.
    template <class L>
    void UseList(int footerMin = 1, int footerMax = 1) {
        // The recipe runs after UseList has returned, so the limits are captured by value;
        // references to them would dangle by then.
        layout = [this, footerMin, footerMax](Platform::ScreenObject& root) {
            auto& list = root.AddComponent<L>();
            WireList(list);
            list.dbManager = *dbComponent;
            Platform::ScreenObject& footer = root.AddChild("footer");
            list.footerContent = footer;
            AddFooterAction(footer, "btnOpen", footerMin, footerMax);
            // Decided at compile time: the branch uses members such as uiPotencia and
            // lientrenamientos, and for another list type it is dropped before they are looked up.
            // The detail part therefore exists only with LIDBEntrenamientos.
            if constexpr (std::is_same_v<L, LIDBEntrenamientos>) {
                Platform::ScreenObject& detail = root.AddChild("detalle");
                auto& jumps = detail.AddComponent<LIEntrenamientos>();
                auto& detailGroup = detail.AddChild("grupo").AddComponent<Platform::ToggleGroupCustom>();
                auto& detailContent = detail.AddChild("contenido").AddComponent<Platform::RectBox>();
                // The pattern row is a child of the very box its clones go into. It stays there as
                // child 0, so three jumps give a childCount() of 4 and the first jump is child 1.
                auto& jumpRow = detailContent.gameObject().AddChild("fila", [](Platform::ScreenObject& r) {
                    r.AddComponent<EntrenamientoItemToggle>();
                    r.AddComponent<Platform::ToggleCustom>();
                    r.AddComponent<Platform::RectBox>();
                });
                jumps.scrollContent = detailContent;
                jumps.toggleGroup = detailGroup;
                jumps.itemToClone = jumpRow.template GetComponent<EntrenamientoItemToggle>();
                list.lientrenamientos = jumps;
                list.uiFecha = detail.AddChild("uiFecha").AddComponent<Platform::Label>();
                auto& extra = detail.AddChild("uiInformacionExtra").AddComponent<Platform::Label>();
                // A marker text: tests can tell a label that Open() left alone from one it wrote,
                // even if it wrote an empty string.
                extra.text = "sin cambios";
                list.uiInformacionExtra = extra;
                list.uiPotencia = detail.AddChild("uiPotencia").AddComponent<Platform::Label>();
                list.uiAlturaCaida = detail.AddChild("uiAlturaCaida").AddComponent<Platform::Label>();
            }
        };
    }

    // Finds the button by the names given in UseList, so both places must change together. The
    // results are dereferenced at once: call this after Show() with a UseList layout.
    Platform::Button& OpenButton() { return *runtime().root().Find("footer/btnOpen")->GetComponent<Platform::Button>(); }
};

// The table must come from Show() itself, so its existence is checked before the first
// InsertLista. The second half is about order: accent and case do not split the alphabet, whereas
// plain byte order would give B, a, a, Ávila.
TEST_F(DbListsTest, ListsAreOrderedByCollationStablyAndCreateTheirTable) {
    Platform::Database fresh(dbFile);
    UseList<LIDBListas>();
    Show();
    EXPECT_TRUE(db->TableExists("Lista"));
    EXPECT_TRUE(RowNames().empty());

    InsertLista("B");
    InsertLista("a");
    InsertLista("Ávila");
    InsertLista("a");
    Show();
    // The inserts B, a, Ávila, a get the IDs 1 to 4, so the equal names are IDs 2 and 4. A sort
    // that swapped them would still pass this comparison of names, hence the ID checks that
    // follow.
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"a", "a", "Ávila", "B"}));
    // Equal names keep table order: the first "a" is the older row.
    EXPECT_EQ(contentObject->GetChild(1).GetComponent<BasicItemToggle>()->basicItem().ID, 2);
    EXPECT_EQ(contentObject->GetChild(2).GetComponent<BasicItemToggle>()->basicItem().ID, 4);
}

TEST_F(DbListsTest, OpenStoresTheChosenIdAndFooterFollowsTheSelection) {
    InsertLista("Juveniles");
    const int mayores = InsertLista("Mayores");
    // Open() needs a registered screen to go to; an empty one is enough, as only its name is
    // checked.
    runtime().RegisterScreen("Usuarios", [](Platform::ScreenObject&) {});
    UseList<LIDBListas>();
    Show();
    EXPECT_FALSE(OpenButton().interactable);
    Select(2);
    EXPECT_TRUE(OpenButton().interactable);
    Find<LIDBListas>().Open("Usuarios");
    // The ID is in the settings before Frames() runs, while the change of screen is checked after
    // it. Row 2 is Mayores because the names sort Juveniles, Mayores.
    EXPECT_EQ(settings().GetInt("Lista"), mayores);
    Frames();
    EXPECT_EQ(runtime().currentScreenName(), "Usuarios");
}

TEST_F(DbListsTest, FooterLimitsCountSelectedRowsInAMultipleSelectionGroup) {
    // Twelve rows leave one to spare above the largest case, 11.
    for (int i = 0; i < 12; ++i) InsertLista("L" + std::to_string(100 + i));
    UseList<LIDBListas>(1, 10);
    // The init capture copies the recipe before the assignment replaces it. Calling layout by name
    // inside the new lambda would make it call itself without end.
    layout = [inner = layout, this](Platform::ScreenObject& root) {
        inner(root);
        group->allowMultipleSelection = true;
    };
    Show();
    // The counts must rise, because selected is never reset: the loop adds 1 row, then 9, then 1
    // more. Both limits, 1 and 10, count as inside; 11 is the first value outside.
    const std::vector<std::pair<int, bool>> cases = {{1, true}, {10, true}, {11, false}};
    int selected = 0;
    for (const auto& [count, enabled] : cases) {
        while (selected < count) Select(++selected);
        EXPECT_EQ(OpenButton().interactable, enabled) << count << " selected";
    }
    group->SetAllTogglesOff();
    EXPECT_FALSE(OpenButton().interactable);
}

TEST_F(DbListsTest, AthletesOfTheChosenListReadSurnameCommaName) {
    const int uno = InsertLista("Uno");
    const int dos = InsertLista("Dos");
    InsertUsuario(uno, "Ana", "Pérez");
    InsertUsuario(dos, "Luis", "Abad");
    InsertUsuario(uno, "Berta", "alonso");
    UseList<LIDBUsuarios>();

    Show();
    EXPECT_TRUE(RowNames().empty()) << "no list chosen yet";

    settings().SetInt("Lista", uno);
    Show();
    // Abad belongs to the other list and is left out. The lower-case "alonso" still comes before
    // "Pérez".
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"alonso, Berta", "Pérez, Ana"}));

    // No list has the ID 99, so a choice that no longer matches gives an empty screen, not the
    // rows shown before.
    settings().SetInt("Lista", 99);
    Show();
    EXPECT_TRUE(RowNames().empty());
}

TEST_F(DbListsTest, SavedRunsOfTheChosenKindAndDaysInAscendingTime) {
    const int ana = InsertUsuario(1, "Ana", "Pérez");
    const int otro = InsertUsuario(1, "Otro", "Más");
    // 18:00 goes in before 09:30, so insertion order cannot pass for time order. The third
    // argument is the number of jumps, which returns in parentheses in the row text.
    InsertRun(ana, At(2024, 3, 5, 18, 0, 0), 2);
    InsertRun(ana, At(2024, 3, 5, 15, 42, 9), 6, true);
    InsertRun(ana, At(2024, 3, 5, 9, 30, 0), 3);
    InsertRun(ana, At(2024, 3, 6, 9, 0, 0), 1);   // a day of the month not chosen
    InsertRun(otro, At(2024, 3, 5, 10, 0, 0), 4);  // another athlete
    settings().SetInt("Usuario", ana);
    // Dias holds day starts joined by "|". The 5th and the 7th are named but not the 6th: a filter
    // that took the pair as a range would wrongly let in the run of the 6th.
    settings().SetString("Dias", std::to_string(At(2024, 3, 5)) + "|" + std::to_string(At(2024, 3, 7)));
    UseList<LIDBEntrenamientos>();

    Show();
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"05/03/2024 09:30 (3)", "05/03/2024 18:00 (2)"}));

    // Before this setting the test run was left out; now it is the only one shown.
    settings().SetString("tipo_entrenamiento", "test");
    Show();
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"05/03/2024 15:42 (6)(TEST)"}));

    // Day before month and the 24-hour clock stay as they are under an English locale.
    Platform::Locale::SetCurrent("en_US");
    Show();
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"05/03/2024 15:42 (6)(TEST)"}));
}

TEST_F(DbListsTest, SavedRunsFollowTheLocalDay) {
    const int ana = InsertUsuario(1, "Ana", "Pérez");
    // 01:30 UTC on 6 March is 22:30 on 5 March in Buenos Aires.
    InsertRun(ana, At(2024, 3, 6, 1, 30, 0), 1);
    Platform::TimeZone::SetCurrent("America/Argentina/Buenos_Aires");
    settings().SetInt("Usuario", ana);
    // 03:00 UTC is midnight in Buenos Aires, so this value is the start of the local 5 March.
    // Grouped by UTC day, the run would fall on the 6th and its row would be missing.
    settings().SetString("Dias", std::to_string(At(2024, 3, 5, 3, 0, 0)));
    UseList<LIDBEntrenamientos>();
    Show();
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"05/03/2024 22:30 (1)"}));
}

TEST_F(DbListsTest, MissingUserOrDaysLeaveTheRunsEmpty) {
    const int ana = InsertUsuario(1, "Ana", "Pérez");
    // With a stored run from the start, an empty list must come from the settings and not from an
    // empty table.
    InsertRun(ana, At(2024, 3, 5, 9, 30, 0), 3);
    UseList<LIDBEntrenamientos>();
    Show();
    EXPECT_TRUE(RowNames().empty()) << "no athlete chosen";
    settings().SetInt("Usuario", ana);
    Show();
    EXPECT_TRUE(RowNames().empty()) << "no days chosen";
    settings().SetString("Dias", "");
    Show();
    EXPECT_TRUE(RowNames().empty()) << "empty days";
}

TEST(ParseDiasTest, PiecesThatAreNotIntegersAreSkipped) {
    // This test has no fixture and sets the zone itself. In UTC the value from At() and
    // DateTime(2024, 3, 5) name the same midnight.
    Platform::TimeZone::SetCurrent("UTC");
    const std::int64_t day = At(2024, 3, 5);
    const std::string d = std::to_string(day);
    struct Case {
        std::string dias;
        std::size_t count;
    };
    // A piece must be an integer from its first character to its last: "12a" and a leading space
    // drop it without touching its neighbours. Repeated days are kept, so the same day twice
    // counts 2. Negative values are valid. The row of nines exceeds the 64-bit maximum,
    // 9223372036854775807, and is dropped rather than clamped.
    const std::vector<Case> cases = {
        {"", 0}, {d, 1}, {d + "|" + d, 2}, {"x|" + d, 1}, {d + "||" + d, 2}, {d + "|12a", 1}, {" " + d, 0},
        {"-86400", 1}, {"99999999999999999999", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LIDBEntrenamientos::ParseDias(c.dias).size(), c.count) << '"' << c.dias << '"';
    }
    EXPECT_EQ(LIDBEntrenamientos::ParseDias(d).front(), DateTime(2024, 3, 5));
    // 86400 seconds are one day, so the negative value is the day before 1 January 1970.
    EXPECT_EQ(LIDBEntrenamientos::ParseDias("-86400").front(), DateTime(1969, 12, 31));
}

TEST_F(DbListsTest, OpeningARunShowsItsJumpsInSequenceWithItsLabel) {
    const int ana = InsertUsuario(1, "Ana", "Pérez");
    const std::int64_t fecha = At(2024, 3, 5, 9, 30, 0);
    // Stored out of order: the detail list follows Secuencia, not ID.
    std::vector<Models::Entrenamiento> run(3);
    // The rows get the IDs 1, 2, 3 in this order, so sorting by Secuencia 1, 2, 3 must give the
    // IDs 3, 1, 2.
    const int secuencias[] = {2, 3, 1};
    for (int i = 0; i < 3; ++i) {
        run[i].UsuarioID = ana;
        run[i].Fecha = fecha;
        run[i].TipoSalto = "SQUAT JUMP";
        run[i].SetMedicion(1, 0.0f, 0.40f + 0.01f * static_cast<float>(secuencias[i]));
        run[i].Secuencia = secuencias[i];
    }
    // Just one row has a take-off, and it is second in sequence, yet the detail line must show it.
    run[0].Despegue = "Pie derecho";
    db->ensureTable<Models::Entrenamiento>();
    ASSERT_TRUE(db->insertAll(run));
    // Rows of one athlete with the same Fecha form one run; sixty seconds more start another,
    // which makes two list rows.
    InsertRun(ana, fecha + 60, 2);
    settings().SetInt("Usuario", ana);
    settings().SetString("Dias", std::to_string(At(2024, 3, 5)));
    UseList<LIDBEntrenamientos>();
    Show();
    ASSERT_EQ(RowNames().size(), 2u);

    Select(1);
    auto& list = Find<LIDBEntrenamientos>();
    // With an empty screen name Open() fills the detail part of the same screen, so the labels can
    // be read at once.
    list.Open("");
    EXPECT_EQ(list.uiFecha->text, "05/03/2024 09:30 (3)");
    EXPECT_EQ(list.uiInformacionExtra->text, "Despegue: Pie derecho");
    Platform::ScreenObject& detail = list.lientrenamientos->scrollContent->gameObject();
    ASSERT_EQ(detail.childCount(), 4);
    std::vector<std::int32_t> order;
    for (int i = 1; i < detail.childCount(); ++i) {
        order.push_back(detail.GetChild(i).GetComponent<BasicItemToggle>()->basicItem().ID);
    }
    EXPECT_EQ(order, (std::vector<std::int32_t>{3, 1, 2}));

    // A run without take-off leaves the extra line as it was.
    list.uiInformacionExtra->text = "sin cambios";
    group->SetAllTogglesOff();
    Select(2);
    list.Open("");
    EXPECT_EQ(list.uiFecha->text, "05/03/2024 09:31 (2)");
    EXPECT_EQ(list.uiInformacionExtra->text, "sin cambios");
}

// The detail's power line from the athlete's weight as stored now: SJ 30 cm and 32 cm at 70 kg,
// best 60,7 · 32 + 45,3 · 70 − 2055 = 3058,4 W; a run of drop jumps has none.
TEST_F(DbListsTest, OpeningARunShowsItsBestPowerEstimate) {
    const int ana = InsertUsuario(1, "Ana", "Pérez");
    const std::int64_t fecha = At(2024, 3, 5, 9, 30, 0);
    db->ensureTable<Models::Entrenamiento>();
    std::vector<Models::Entrenamiento> run(3);
    // The two squat jumps share a run, so the higher one has to supply the estimate. The drop jump
    // gets a later Fecha and thereby row 2.
    const std::pair<const char*, float> saltos[] = {{"SQUAT JUMP", 30.0f}, {"SQUAT JUMP", 32.0f}, {"DROP JUMP", 40.0f}};
    for (int i = 0; i < 3; ++i) {
        run[i].UsuarioID = ana;
        run[i].Fecha = i < 2 ? fecha : fecha + 60;
        run[i].TipoSalto = saltos[i].first;
        run[i].Altura = saltos[i].second;
        run[i].TiempoContacto = i < 2 ? 0.0f : 0.2f;
        run[i].Secuencia = i + 1;
    }
    ASSERT_TRUE(db->insertAll(run));
    settings().SetInt("Usuario", ana);
    settings().SetString("Dias", std::to_string(At(2024, 3, 5)));
    UseList<LIDBEntrenamientos>();
    struct Case {
        const char* name;
        float peso;
        int row;
        const char* text;
        const char* caida;
    };
    // The order matters: the third case finds no drop height and saves 40 cm at its end, which the
    // fourth then reads. For the first, 3058,4 / 70 = 43,69 is shown as 43,7 W/kg.
    const Case cases[] = {
        {"squat jumps at 70 kg", 70.0f, 1, "Potencia pico (estimación Sayers, peso actual 70 kg): SJ 3058 W · 43,7 W/kg",
         ""},
        {"no weight", 0.0f, 1, "Potencia pico (estimación Sayers): sin peso", ""},
        {"drop jumps without a stored drop height", 70.0f, 2, "", "Altura de caída: -"},
        {"drop jumps from 40 cm", 70.0f, 2, "", "Altura de caída: 40 cm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The weight changes after the jumps were stored, so a figure fixed at insertion would
        // fail here. A weight of 0 counts as none.
        db->execute("update \"Usuario\" set \"Peso\" = ? where \"ID\" = ?",
                    {static_cast<double>(c.peso), std::int64_t{ana}});
        Show();
        auto& list = Find<LIDBEntrenamientos>();
        group->SetAllTogglesOff();
        Select(c.row);
        list.Open("");
        EXPECT_EQ(list.uiPotencia->text, c.text);
        EXPECT_EQ(list.uiAlturaCaida->text, c.caida);
        if (c.row == 2) {
            ASSERT_TRUE(Models::AlturaCaida::Guardar(*db, ana, fecha + 60, 40.0f));
        }
    }
}

TEST_F(DbListsTest, OpeningATestRunShowsItsResult) {
    const int ana = InsertUsuario(1, "Ana", "Pérez");
    const std::int64_t fecha = At(2024, 3, 5, 15, 42, 9);
    InsertRun(ana, fecha, 9, true);
    settings().SetInt("Usuario", ana);
    settings().SetString("Dias", std::to_string(At(2024, 3, 5)));
    settings().SetString("tipo_entrenamiento", "test");
    UseList<LIDBEntrenamientos>();
    Show();
    Select(1);
    auto& list = Find<LIDBEntrenamientos>();
    list.Open("");
    std::vector<Models::Entrenamiento> jumps = db->readAll<Models::Entrenamiento>();
    Models::TestResult result;
    // The expected text is built from the rows read back, so a change of wording in OnScreen needs
    // no edit here. The last check rules out the marker text.
    Models::Entrenamiento::GetTestResult(jumps, result);
    EXPECT_EQ(list.uiInformacionExtra->text, Models::TestResultText::OnScreen(result));
    EXPECT_NE(list.uiInformacionExtra->text, "sin cambios");
}

TEST_F(DbListsTest, OpeningARepeatedJumpTestShowsItsResults) {
    const int ana = InsertUsuario(1, "Ana", "Pérez");
    const std::int64_t fecha = At(2024, 3, 5, 15, 42, 9);
    std::vector<Models::Entrenamiento> run(15);
    for (int i = 0; i < 15; ++i) {
        run[i].UsuarioID = ana;
        run[i].Fecha = fecha;
        run[i].TipoSalto = "SALTOS REPETIDOS TIEMPO";
        // The first contact lasts 2 s, the others 0.5 s. Counting it would make the mean (2 + 14 ·
        // 0.5) / 15 = 600 ms, not the 500 ms expected below.
        run[i].SetMedicion(2, i == 0 ? 2.0f : 0.5f, 0.5f);
        run[i].Secuencia = i + 1;
        // The 15,0 s in the result agrees with this text, not with the measured times: without the
        // first contact they add up to 14 · 0.5 + 15 · 0.5 = 14.5 s.
        run[i].Comentario = "15 s";
    }
    db->ensureTable<Models::Entrenamiento>();
    ASSERT_TRUE(db->insertAll(run));
    settings().SetInt("Usuario", ana);
    settings().SetString("Dias", std::to_string(At(2024, 3, 5)));
    UseList<LIDBEntrenamientos>();
    Show();
    Select(1);
    auto& list = Find<LIDBEntrenamientos>();
    list.Open("");
    // The standing contact before the test gives the first row no contact, Q or RSI.
    Platform::ScreenObject& detail = list.lientrenamientos->scrollContent->gameObject();
    ASSERT_EQ(detail.childCount(), 16);
    // basicItem() returns the base type. The casts are unchecked and rely on this box holding
    // EntrenamientoItemToggle rows.
    const auto& primero = static_cast<const EntrenamientoItem&>(detail.GetChild(1).GetComponent<BasicItemToggle>()->basicItem());
    const auto& segundo = static_cast<const EntrenamientoItem&>(detail.GetChild(2).GetComponent<BasicItemToggle>()->basicItem());
    EXPECT_EQ(primero.Piso, 0.0f);
    EXPECT_EQ(primero.Q, 0.0f);
    EXPECT_EQ(segundo.Piso, 0.5f);
    EXPECT_EQ(segundo.Q, 1.0f);
    const std::string& text = list.uiInformacionExtra->text;
    // A 0.5 s flight rises 9.81 · 0.5² / 8 = 0.307 m, and 0.307 / 0.5 gives the RSI of 0,61. Equal
    // flights mean no fatigue. Each figure is searched for by itself, so the text around it may
    // change.
    for (const char* figura : {"Saltos: 15 en 15,0 s", "Contacto medio: 500 ms", "RSI medio: 0,61",
                               "24,1 W/kg · sin peso", "Índice de fatiga: 0,0 %"})
        EXPECT_NE(text.find(figura), std::string::npos) << figura << " in\n" << text;
}

TEST_F(DbListsTest, OpenWithoutASelectionDoesNothing) {
    InsertLista("Uno");
    UseList<LIDBListas>();
    Show();
    // Both effects of Open() must be absent: no stored ID and no change of screen. HasKey is asked
    // because reading a number could hide the difference between a missing key and a default.
    Find<LIDBListas>().Open("Usuarios");
    EXPECT_FALSE(settings().HasKey("Lista"));
    EXPECT_EQ(runtime().currentScreenName(), "Prueba");
}

}  // namespace
}  // namespace Quenda::Testing
