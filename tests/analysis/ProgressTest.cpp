// SPDX-License-Identifier: GPL-3.0-or-later
// Progress per testing day, batteries over time, the ranking and the range queries, against
// hand-worked fixtures, in a zone west of UTC and one far east.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "figures/FiguresFixture.h"
#include "figures/AnalysisQueries.h"
#include "figures/BatteryHistory.h"
#include "figures/DayRange.h"
#include "analysis/FormProgreso.h"
#include "figures/ProgressSeries.h"
#include "figures/RankingTable.h"
#include "platform/controls/Dropdown.h"
#include "platform/controls/InputField.h"
#include "platform/controls/Label.h"
#include "shell/DatabaseComponent.h"
#include "platform/db/RowReader.h"
#include "platform/runtime/Runtime.h"
#include "platform/settings/SettingsStore.h"
#include "platform/locale/TimeZone.h"
#include "records/Consultas.h"

namespace {

using namespace Quenda;
using namespace Quenda::Analysis;
using namespace Quenda::Figures;
using Platform::DateTime;
using Platform::TimeZone;
using Quenda::Testing::FiguresFixture;

// Runs the figures code on fixed jumps from March 2025 and compares the results with exact values,
// once for each time zone passed as the parameter. SetUp makes that zone current before a test
// body starts, and At turns a local wall-clock moment into the stored UTC value, so the expected
// days and texts are the same in all the zones. Some tests pass jumps straight to ProgressSeries
// or RankingTable, while others save them through the fixture's database and read them back with
// AnalysisQueries. Two further suites need no zone: one parses typed days, the other reads
// SQLite's query plans.
class Progress : public FiguresFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        FiguresFixture::SetUp();
        // At converts with whatever zone is current, so the zone has to be in place before a test
        // builds its first date.
        TimeZone::SetCurrent(GetParam());
    }
    // Takes local time and fixes the year and month, so a test names only the day and the hour.
    // At(3, 23, 30) is 23:30 on 3 March in the zone under test, whatever day that is in UTC.
    static std::int64_t At(int day, int hour, int minute = 0, int second = 0) {
        return TimeZone::ToUtc(DateTime(2025, 3, day, hour, minute, second));
    }
};

TEST_P(Progress, RepeatedJumpTestsListTheirMeanRsiPowerAndFatigueOverTime) {
    // Two 15 s tests of 0.5 s flights and contacts, the later one on 3 March at 23:30 local
    // (another day in UTC in a zone east of it); a 10/5 test; a series row left out.
    std::vector<Models::Entrenamiento> jumps;
    // Adds one whole test of n jumps. The rows share Fecha and TipoSalto and are numbered from 1
    // in Secuencia, and Comentario carries the text of the test's limit.
    auto test = [&](std::int64_t fecha, const char* tipo, int n, const char* fin, float contacto) {
        for (int i = 0; i < n; ++i) {
            Models::Entrenamiento e;
            e.UsuarioID = 1;
            e.Fecha = fecha;
            e.TipoSalto = tipo;
            // The first jump gets a 2 s contact that must stay out of the mean. A 0.5 s flight
            // rises 9.81 · 0.5² / 8 = 0.307 m, which over 0.5 s of contact is an RSI of 0.61;
            // counting the first jump's 0.15 as well would pull the mean of 15 down to 0.58.
            e.SetMedicion(2, i == 0 ? 2.0f : contacto, 0.5f);
            e.Secuencia = i + 1;
            e.Comentario = fin;
            jumps.push_back(e);
        }
    };
    // The latest test goes in first, so the expected text also proves that the lines are ordered
    // by date and not by position in the vector.
    test(At(3, 23, 30), "SALTOS REPETIDOS TIEMPO", 15, "15 s", 0.5f);
    test(At(1, 10), "SALTOS REPETIDOS TIEMPO", 15, "15 s", 0.5f);
    test(At(2, 10), "SALTOS REPETIDOS CANTIDAD", 10, "10 saltos", 0.2f);
    jumps.push_back(Jump(1, At(2, 11), "SQUAT JUMP", 30.0f));
    // Equal flights give 0,0 % fatigue. With contacts of 0.2 s the RSI is 0.307 / 0.2 = 1.53, and
    // since all the counted jumps are alike the 10/5 figure equals the mean. The 45,4 W/kg agrees
    // with 9.81² · 5 · 6.8 / (4 · 10 · 1.8): ten flights, nine contacts and their total time. Only
    // the test by number of jumps carries the 10/5 figure.
    EXPECT_EQ(FormProgreso::TextoRepetidos(jumps),
              "01/03/25 10:00: RSI medio 0,61 · potencia 24,1 W/kg · fatiga 0,0 %\n"
              "02/03/25 10:00: RSI medio 1,53 · potencia 45,4 W/kg · fatiga 0,0 % · RSI 10/5 1,53\n"
              "03/03/25 23:30: RSI medio 0,61 · potencia 24,1 W/kg · fatiga 0,0 %");
}

TEST_P(Progress, TheRankingOfARepeatedJumpKindIsTheLatestTestsMeanRsi) {
    // Returns one 15 s test for the given athlete. The contact time alone decides its RSI, because
    // the flight is fixed at 0.5 s; the first contact is again 2 s.
    auto test = [](std::int64_t usuario, std::int64_t fecha, float contacto) {
        std::vector<Models::Entrenamiento> jumps;
        for (int i = 0; i < 15; ++i) {
            Models::Entrenamiento e;
            e.UsuarioID = usuario;
            e.Fecha = fecha;
            e.TipoSalto = "SALTOS REPETIDOS TIEMPO";
            e.SetMedicion(2, i == 0 ? 2.0f : contacto, 0.5f);
            e.Secuencia = i + 1;
            e.Comentario = "15 s";
            jumps.push_back(e);
        }
        return jumps;
    };
    Models::Usuario ana;
    ana.ID = 1;
    ana.Apellido = "Pérez";
    ana.Nombre = "Ana";
    // Copying ana keeps the surname, so the three rows differ only in ID and first name.
    Models::Usuario bea = ana;
    bea.ID = 2;
    bea.Nombre = "Bea";
    Models::Usuario luis = ana;
    luis.ID = 3;
    luis.Nombre = "Luis";
    // Ana's better test is the older one; the latest counts.
    std::vector<Models::Entrenamiento> deAna = test(1, At(2, 23, 30), 0.2f);
    const std::vector<Models::Entrenamiento> ultimo = test(1, At(3, 10), 0.5f);
    // Ana's two tests go into one vector, and RowFor has to pick the later by Fecha. Her older
    // test is worth 1.53 and would put her above Bea's 1.23, so taking the best instead of the
    // latest changes the first row.
    deAna.insert(deAna.end(), ultimo.begin(), ultimo.end());
    std::vector<RankingTable::Row> rows = {RankingTable::RowFor(ana, {}, deAna),
                                           RankingTable::RowFor(bea, {}, test(2, At(3, 11), 0.25f)),
                                           RankingTable::RowFor(luis, {}, {})};
    // True sorts from high to low: Bea with 0.307 / 0.25 = 1.23, Ana with 0.61, then Luis, who has
    // no jumps and shows a dash.
    RankingTable::Sort(rows, RankingTable::Column::Mejor, true);
    EXPECT_EQ(rows[0].nombre, "Pérez, Bea");
    EXPECT_EQ(RankingTable::CellText(rows[0], RankingTable::Column::Mejor), "1,23");
    EXPECT_EQ(RankingTable::CellText(rows[1], RankingTable::Column::Mejor), "0,61");
    EXPECT_EQ(RankingTable::CellText(rows[2], RankingTable::Column::Mejor), "-");
    // The heading follows the kind of jump: a repeated one is ranked by its last RSI, a single one
    // by its best height.
    EXPECT_EQ(RankingTable::Title(RankingTable::Column::Mejor, "SRT"), "RSI último SRT");
    EXPECT_EQ(RankingTable::Title(RankingTable::Column::Mejor, "CMJ"), "Mejor CMJ");
}

TEST_P(Progress, BestAndMeanPerTestingDayWithGaps) {
    // 1 March: 30 and 32 (late in the evening, local); 3 March: 33; 10 March: 31 and 35.
    const std::vector<Models::Entrenamiento> jumps = {
        Jump(1, At(1, 23, 30), "SQUAT JUMP", 30.0f), Jump(1, At(1, 23, 59, 59), "SQUAT JUMP", 32.0f),
        Jump(1, At(3, 0, 0), "SQUAT JUMP", 33.0f),   Jump(1, At(10, 8), "SQUAT JUMP", 31.0f),
        Jump(1, At(10, 9), "SQUAT JUMP", 35.0f),
    };
    // The jumps at 23:30 and 23:59:59 on the 1st and at midnight on the 3rd sit at the edges of
    // local days. Grouping them by UTC day would move some of them to a neighbouring day in zones
    // away from UTC.
    const ProgressSeries series = ProgressSeries::Of(jumps);
    ASSERT_EQ(series.days().size(), 3u);
    EXPECT_EQ(series.days()[0].day, DateTime(2025, 3, 1));
    EXPECT_EQ(series.days()[0].best, 32.0);
    // The mean is taken within the day: (30 + 32) / 2 = 31 on the 1st, and (31 + 35) / 2 = 33 on
    // the 10th.
    EXPECT_EQ(series.days()[0].mean, 31.0);
    EXPECT_EQ(series.days()[2].mean, 33.0);

    // Best 32 -> 35: +3 cm, +9.375 %; mean 31 -> 33: +2 cm, +6.45 %.
    ASSERT_TRUE(series.BestChange());
    EXPECT_DOUBLE_EQ(series.BestChange()->cm, 3.0);
    EXPECT_DOUBLE_EQ(series.BestChange()->percent, 9.375);
    // The change runs from the first testing day to the last and is relative to the first, hence 2
    // / 31 · 100. The 3 March value plays no part in it.
    EXPECT_NEAR(series.MeanChange()->percent, 200.0 / 31.0, 1e-9);

    const DayRange range{DateTime(2025, 3, 1), DateTime(2025, 3, 10)};
    // The result has one entry for each calendar day of the range, both ends included, so the
    // index is the day minus 1 here: 1 to 10 March gives ten entries.
    const std::vector<std::optional<double>> best = series.BestByDay(range);
    ASSERT_EQ(best.size(), 10u);
    EXPECT_EQ(best[0], 32.0);
    EXPECT_FALSE(best[1].has_value()) << "a day without jumps is a gap, not a zero";
    EXPECT_EQ(best[2], 33.0);
    EXPECT_EQ(best[9], 35.0);
}

// A change needs two testing days. With fewer, the optional is empty, which callers must check
// before they dereference it; an empty input is valid and gives no days.
TEST_P(Progress, OneOrNoTestingDayHasNoChange) {
    EXPECT_FALSE(ProgressSeries::Of({}).BestChange());
    EXPECT_TRUE(ProgressSeries::Of({}).days().empty());
    EXPECT_FALSE(ProgressSeries::Of({Jump(1, At(2, 10), "SQUAT JUMP", 30.0f)}).MeanChange());
}

TEST_P(Progress, RangeQueriesTakeBothEndDaysWhole) {
    const std::int32_t lista = AddLista("Juveniles");
    const std::int32_t ana = AddUsuario(lista, "Pérez", "Ana");
    const std::int32_t luis = AddUsuario(lista, "Gómez", "Luis");
    // Each row that must be left out breaks just one condition of the query: the start, the end,
    // the kind or the athlete. Its height tells which condition failed if it turns up.
    ASSERT_TRUE(db->insertAll(std::vector<Models::Entrenamiento>{
        Jump(ana, At(1, 0, 0, 0) - 1, "SQUAT JUMP", 20.0f),  // the evening before: outside
        Jump(ana, At(1, 0, 0, 0), "SQUAT JUMP", 30.0f),
        Jump(ana, At(5, 23, 59, 59), "SQUAT JUMP", 31.0f),
        Jump(ana, At(6, 0, 0, 0), "SQUAT JUMP", 40.0f),  // the day after: outside
        Jump(ana, At(3, 12), "ABALAKOK", 45.0f),          // another kind
        Jump(luis, At(3, 12), "SQUAT JUMP", 50.0f),       // another athlete
    }));
    // The range holds days, not instants. Its end, 5 March, must reach up to the local midnight
    // that starts the 6th, so the jump at 23:59:59 belongs to it and the one at 0:00 does not.
    const DayRange range{DateTime(2025, 3, 1), DateTime(2025, 3, 5)};
    const std::vector<Models::Entrenamiento> found = AnalysisQueries::JumpsOfKind(*db, ana, "SQUAT JUMP", range);
    ASSERT_EQ(found.size(), 2u);
    // Reading by position relies on the query returning jumps in order of time.
    EXPECT_EQ(found[0].Altura, 30.0f);
    EXPECT_EQ(found[1].Altura, 31.0f);
}

// A jump whose IsTest another tool left NULL is a series jump: progress takes it, in its
// place by time and sequence; the batteries do not.
TEST_P(Progress, AJumpWithoutATestFlagIsASeriesJump) {
    const std::int32_t ana = AddUsuario(AddLista("Juveniles"), "Pérez", "Ana");
    ASSERT_TRUE(db->insertAll(std::vector<Models::Entrenamiento>{
        Jump(ana, At(2, 10), "SQUAT JUMP", 30.0f),
        Jump(ana, At(3, 10), "SQUAT JUMP", 31.0f),
        Jump(ana, At(4, 10), "SQUAT JUMP", 32.0f),
    }));
    // The flag is cleared in SQL, past the record type. The limit of 31.5 leaves the 32 cm jump
    // with its stored flag, so the query meets both NULL and set flags in one answer.
    db->execute("update \"Entrenamiento\" set \"IsTest\" = null where \"Altura\" < 31.5");
    const DayRange range{DateTime(2025, 3, 1), DateTime(2025, 3, 31)};
    std::vector<float> alturas;
    for (const Models::Entrenamiento& e : AnalysisQueries::JumpsOfKind(*db, ana, "SQUAT JUMP", range)) {
        // A NULL flag must read back as false, the same as a series jump saved by the program.
        EXPECT_FALSE(e.IsTest);
        alturas.push_back(e.Altura);
    }
    // The NULL rows are the two earliest and the flagged one the latest; all three must come back
    // as one list in order of time.
    EXPECT_EQ(alturas, (std::vector<float>{30.0f, 31.0f, 32.0f}));
    EXPECT_TRUE(AnalysisQueries::TestJumps(*db, ana, range).empty());
}

// "Progreso" lists each complete battery with both indices in per cent of its CMJ best, and a
// dash where that best is 0.
TEST_P(Progress, TheBatteryLinesGiveADashForAnIndexWithoutABase) {
    const std::int32_t lista = AddLista("Juveniles");
    const std::int32_t ana = AddUsuario(lista, "Pérez", "Ana");
    AddBattery(ana, At(4, 10), {30, 32, 31, 35, 34, 36, 40, 41, 39});
    AddBattery(ana, At(5, 10), {30, 32, 31, 0, 0, 0, 40, 41, 39});
    // A new store keeps settings left by another test from choosing the athlete. The ID saved
    // under "Usuario" is what the form is expected to take up once the screen has loaded.
    Platform::SettingsStore::SetCurrent(std::make_unique<Platform::SettingsStore>());
    Platform::SettingsStore::Current().SetInt("Usuario", ana);
    Platform::Runtime::ResetForTests();
    FormProgreso* form = nullptr;
    // The builder wires by hand the controls that the form uses, and hands the form out through
    // the captured pointer. That pointer stays null until the screen is built, which is why it is
    // checked after loading.
    Platform::Runtime::Instance().RegisterScreen("Progreso", [&](Platform::ScreenObject& root) {
        // The database component is opened on the fixture's file before the form is added, so the
        // form finds the batteries saved above.
        root.AddComponent<DatabaseComponent>().Open(folder / "quenda.db");
        form = &root.AddComponent<FormProgreso>();
        form->listaDropdown = root.AddChild("listaDropdown").AddComponent<Platform::Dropdown>();
        form->usuarioDropdown = root.AddChild("usuarioDropdown").AddComponent<Platform::Dropdown>();
        form->saltoDropdown = root.AddChild("saltoDropdown").AddComponent<Platform::Dropdown>();
        form->desde = root.AddChild("desde").AddComponent<Platform::InputField>();
        form->hasta = root.AddChild("hasta").AddComponent<Platform::InputField>();
        form->bateriaTexto = root.AddChild("bateriaTexto").AddComponent<Platform::Label>();
        form->mensaje = root.AddChild("mensaje").AddComponent<Platform::Label>();
    });
    Platform::Runtime::Instance().LoadScreen("Progreso");
    // One frame lets the components start before the test looks at the athlete they chose.
    Platform::Runtime::Instance().Frame(0.25f);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->usuarioId(), ana);
    // The dates are set without notifying, so the explicit call to Mostrar is what the test relies
    // on to show the range.
    form->desde->SetTextWithoutNotify("01/03/2025");
    form->hasta->SetTextWithoutNotify("31/03/2025");
    form->Mostrar();
    EXPECT_EQ(form->mensaje->text, "");
    const std::string texto = form->bateriaTexto->text;
    // The first battery's bests are 32, 36 and 41: (36 − 32) / 36 = 11,1 % and (41 − 36) / 36 =
    // 13,9 %. The second has a CMJ best of 0, so there is nothing to divide by, and the dash must
    // stand without a per cent sign.
    EXPECT_NE(texto.find("IE 11,1 % · IUB 13,9 %\n"), std::string::npos) << texto;
    EXPECT_NE(texto.find("IE - · IUB -"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("- %"), std::string::npos) << texto;
    // The registered builder refers to the local variable form, so it must not stay behind after
    // this test returns.
    Platform::Runtime::ResetForTests();
}

TEST_P(Progress, BatteriesAndTheRankingOfAGroup) {
    const std::int32_t lista = AddLista("Juveniles");
    const std::int32_t ana = AddUsuario(lista, "Pérez", "Ana");
    const std::int32_t bea = AddUsuario(lista, "Álvarez", "Bea");
    const std::int32_t carla = AddUsuario(lista, "Zamora", "Carla");
    // This athlete is in another list and gets 50 cm throughout, so she would lead the ranking if
    // the group filter let her in.
    const std::int32_t otra = AddUsuario(AddLista("Otros"), "Otra", "Lista");
    // Ana: an older battery, then 30 32 31 | 35 34 36 | 40 41 39 (SJ 32, CMJ 36, ABK 41; both
    // indices relative to CMJ: elasticity 4/36 = 11.11 %, arm use 5/36 = 13.89 %).
    AddBattery(ana, At(2, 10), {20, 20, 20, 30, 30, 30, 40, 40, 40});
    AddBattery(ana, At(4, 10), {30, 32, 31, 35, 34, 36, 40, 41, 39});
    // Bea: only an incomplete battery, but a counter-movement series of 38.
    AddBattery(bea, At(4, 11), {25, 26, 27});
    // This jump is saved as part of a series and not of a battery, which gives Bea a best height
    // although her battery yields no indices.
    ASSERT_TRUE(db->insert(Jump(bea, At(4, 12), "COUNTER MOVEMENT JUMP", 38.0f)));
    AddBattery(otra, At(4, 10), {50, 50, 50, 50, 50, 50, 50, 50, 50});

    const DayRange range{DateTime(2025, 3, 1), DateTime(2025, 3, 31)};
    // Batteries come back oldest first, so index 1 is the one of 4 March.
    const std::vector<BatteryHistory::Battery> batteries =
        BatteryHistory::Of(AnalysisQueries::TestJumps(*db, ana, range));
    ASSERT_EQ(batteries.size(), 2u);
    EXPECT_TRUE(batteries[1].complete());
    EXPECT_EQ(batteries[1].result.sj, 32.0f);
    EXPECT_FLOAT_EQ(batteries[1].result.ie_p, 11.111111f);

    std::vector<RankingTable::Row> rows;
    // Athletes arrive in the order of the locale, where Á sorts with A. A comparison by bytes
    // would put Álvarez after Zamora.
    for (const Models::Usuario& u : AnalysisQueries::GroupAthletes(*db, lista)) {
        // A row is built from two separate sets: the test jumps feed the SJ, IE and IUB columns,
        // the jumps of the chosen kind feed Mejor.
        rows.push_back(RankingTable::RowFor(u, AnalysisQueries::TestJumps(*db, u.ID, range),
                                            AnalysisQueries::JumpsOfKind(*db, u.ID, "COUNTER MOVEMENT JUMP", range)));
    }
    ASSERT_EQ(rows.size(), 3u) << "only the group's athletes";
    EXPECT_EQ(rows[0].nombre, "Álvarez, Bea") << "the locale's order";

    using Column = RankingTable::Column;
    RankingTable::Sort(rows, Column::SJ, true);
    EXPECT_EQ(rows[0].usuarioId, ana);
    EXPECT_EQ(RankingTable::CellText(rows[0], Column::SJ), "32,00");
    EXPECT_EQ(RankingTable::CellText(rows[0], Column::IE), "11,1 %");
    EXPECT_EQ(RankingTable::CellText(rows[0], Column::IUB), "13,9 %");
    EXPECT_EQ(RankingTable::CellText(rows[1], Column::SJ), "-") << "an incomplete battery gives no figures";
    // Without data, last in both directions.
    RankingTable::Sort(rows, Column::SJ, false);
    EXPECT_EQ(rows[0].usuarioId, ana);
    RankingTable::Sort(rows, Column::Mejor, true);
    EXPECT_EQ(rows[0].usuarioId, bea);
    EXPECT_EQ(RankingTable::CellText(rows[0], Column::Mejor), "38,00");
    EXPECT_EQ(rows[2].usuarioId, carla);
    EXPECT_FALSE(rows[2].HasData());
    // Names sort from Z to A here. Carla comes first even without jumps, because the rule for
    // missing figures does not touch a column that has a value in each row.
    RankingTable::Sort(rows, Column::Deportista, true);
    EXPECT_EQ(rows[0].nombre, "Zamora, Carla");
}

// The ranking's W/kg column: the best Sayers CMJ estimate over the weight now. At 70 kg, 40 cm
// gives 51,9 · 40 + 48,9 · 70 − 2007 = 3492 W, 49,89 W/kg; without a weight "-".
TEST_P(Progress, RankingPowerPerKilogramFromTheWeightNow) {
    Models::Usuario conPeso;
    conPeso.Peso = 70.0f;
    // A default athlete has no weight set, so the division has no base and the cell shows a dash.
    const Models::Usuario sinPeso;
    const std::vector<Models::Entrenamiento> saltos = {Jump(1, At(4, 10), "COUNTER MOVEMENT JUMP", 38.0f),
                                                       Jump(1, At(4, 11), "COUNTER MOVEMENT JUMP", 40.0f)};
    using Column = RankingTable::Column;
    // The 40 cm jump counts, not the first one: 38 cm would give 3388 W, or 48,4 W/kg.
    EXPECT_EQ(RankingTable::CellText(RankingTable::RowFor(conPeso, {}, saltos), Column::PotenciaKg), "49,9");
    EXPECT_EQ(RankingTable::CellText(RankingTable::RowFor(sinPeso, {}, saltos), Column::PotenciaKg), "-");
    EXPECT_EQ(RankingTable::Title(Column::PotenciaKg, "CMJ"), "Potencia W/kg");
}

// March puts Buenos Aires at UTC−3 and Auckland at UTC+13, so late evenings and early mornings
// fall on another UTC day. Madrid changes its clocks on 30 March 2025, inside the ranges that end
// on the 31st.
INSTANTIATE_TEST_SUITE_P(Zones, Progress,
                         ::testing::Values("America/Argentina/Buenos_Aires", "Pacific/Auckland", "Europe/Madrid"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 // GoogleTest accepts only letters, digits and underscores in
                                 // these names, so the slashes of a zone name have to go.
                                 if (c == '/') c = '_';
                             }
                             return name;
                         });

TEST(DayText, ParsesDaysAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool ok;
    };
    // Slash, hyphen and dot all separate, and day and month may have one digit. The date must
    // exist, so 29 February passes in 2024 and fails in 2025; a year of two digits, a missing part
    // or an extra one is refused.
    const Case cases[] = {{"5/3/2025", true},   {"05/03/2025", true}, {"29-02-2024", true}, {"1.12.2030", true},
                          {"29/02/2025", false}, {"32/1/2025", false}, {"5/3", false},       {"5/3/25", false},
                          {"", false},           {"a/b/c", false},     {"5//2025", false},   {"5/3/2025/1", false}};
    for (const Case& c : cases) EXPECT_EQ(DayRange::ParseDay(c.text).has_value(), c.ok) << c.text;
    // The day comes before the month: 05/03 is 5 March, not 3 May.
    EXPECT_EQ(*DayRange::ParseDay("05/03/2025"), Platform::DateTime(2025, 3, 5));
}

}  // namespace

namespace {

// Each jump query is answered from the index on ("UsuarioID", "IsTest", "Fecha"): SQLite's
// plan searches the index, never scans the table.
class IndexPlan : public Quenda::Testing::FiguresFixture {};

TEST_F(IndexPlan, EveryJumpQuerySearchesTheIndex) {
    // The clauses come from the code that runs them, so a change to one of them is checked here
    // without copying its text. A new jump query has to be added to this list.
    for (const char* clause : {AnalysisQueries::JumpsOfKindClause, AnalysisQueries::JumpsOfKindNullClause,
                               AnalysisQueries::TestJumpsClause,
                               AnalysisQueries::AthleteJumpsClause, Models::Consultas::WhereSaltosDeCorrida}) {
        const std::string sql =
            "explain query plan " +
            Platform::RecordMapping<Models::Entrenamiento>::Description().SelectStatement(clause);
        std::vector<Platform::DbValue> arguments;
        // Binds one value for each question mark, so clauses with different numbers of parameters
        // share the loop. The value itself is unimportant, because the statement is only explained
        // and not run.
        for (const char* c = clause; *c != '\0'; ++c) {
            if (*c == '?') arguments.emplace_back(std::int64_t{1});
        }
        std::string plan;
        // SQLite answers with four columns: id, parent, an unused number and the text. They are
        // read in that order, so the first three must be consumed to reach the detail.
        ASSERT_TRUE(db->select(sql, arguments, [&plan](Platform::RowReader& row) {
            std::int32_t id = 0;
            std::int32_t parent = 0;
            std::int32_t unused = 0;
            std::string detail;
            row.Read(id);
            row.Read(parent);
            row.Read(unused);
            row.Read(detail);
            plan += detail + "\n";
        }));
        // The index is matched by its full name, so renaming it in the schema means changing this
        // text too.
        EXPECT_NE(plan.find("USING INDEX IX_Entrenamiento_UsuarioID_IsTest_Fecha"), std::string::npos) << clause << "\n"
                                                                                                       << plan;
        EXPECT_EQ(plan.find("SCAN Entrenamiento"), std::string::npos) << clause << "\n" << plan;
    }
}

}  // namespace
