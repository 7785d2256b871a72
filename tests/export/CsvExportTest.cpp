// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV export read back with Python's csv module, the export panel, file names in every
// locale, and the ranking workbook read back with xlrd and gnumeric.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "figures/RankingTable.h"
#include "lists/BasicItemToggle.h"
#include "records/AlturaCaida.h"
#include "export/CsvReader.h"
#include "export/CsvWriter.h"
#include "export/ExportFixture.h"
#include "export/ExportPanel.h"
#include "export/FAExportCsv.h"
#include "export/FAExportExcel.h"
#include "export/JumpCsv.h"
#include "export/RankingSheet.h"
#include "platform/controls/Button.h"
#include "platform/controls/ToggleCustom.h"
#include "shell/DatabaseComponent.h"
#include "platform/locale/Clock.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Runtime.h"
#include "platform/share/DesktopShareSheet.h"
#include "platform/share/RecordingShareSheet.h"

namespace Quenda {
namespace {

using nlohmann::json;
using Platform::Runtime;
using Platform::ScreenObject;

constexpr std::int64_t kMarzo5 = 1741186809;  // 2025-03-05 15:00:09 UTC

TEST(CsvWriterTest, QuotesWhatMustBeQuotedAndDisarmsFormulas) {
    struct Case {
        const char* field;
        const char* written;
    };
    // The apostrophe goes in before the quoting, so "=a;b" gets both, with the apostrophe inside
    // the quotes. A formula sign counts at the start or behind a leading tab or carriage return,
    // but not later in the text, as in "a\t=1". A comma needs no quotes here because the separator
    // is the semicolon.
    const Case cases[] = {
        {"Pérez", "Pérez"},
        {"a;b", "\"a;b\""},
        {"di \"hola\"", "\"di \"\"hola\"\"\""},
        {"dos\nlíneas", "\"dos\nlíneas\""},
        {"fin\r", "\"fin\r\""},
        {"=1+1", "'=1+1"},
        {"+34 600", "'+34 600"},
        {"-2", "'-2"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"=a;b", "\"'=a;b\""},
        {"\t=1+2", "'\t=1+2"},
        {"\r=1+2", "\"'\r=1+2\""},
        {"a\t=1", "a\t=1"},
        {"a,b", "a,b"},
        {"", ""},
    };
    for (const Case& c : cases) {
        // Each case needs its own writer, since text() gives back everything written so far.
        CsvWriter csv(';');
        csv.Text(c.field);
        // The three bytes are the UTF-8 byte order mark, expected even when the only field is
        // empty.
        EXPECT_EQ(csv.text(), std::string("\xEF\xBB\xBF") + c.written) << c.field;
    }
    // With a comma as separator a decimal comma forces quotes, while the minus of -0.5 stays a
    // plain number because Value is used and not Text.
    CsvWriter numbers(',');
    numbers.Value("-0.5");
    numbers.Value("1,5");
    numbers.EndLine();
    EXPECT_EQ(numbers.text(), "\xEF\xBB\xBF-0.5,\"1,5\"\r\n") << "values are never prefixed, only quoted";
}

// An export button on a screen with its database, rows to select and the export panel.
class CsvExportTest : public Testing::ExportFixture {
protected:
    void SetUp() override {
        ExportFixture::SetUp();
        // The clock takes milliseconds. Fixing it makes the time in the exported file's name
        // predictable.
        Platform::Clock::SetFixed(kMarzo5 * 1000);
        cache = reader->folder() / "cache" / "quenda";
        Platform::Application::SetTemporaryCachePath(cache.string());
        auto sheet = std::make_unique<Platform::RecordingShareSheet>();
        // The pointer is taken before the move, which hands the sheet over and leaves the local
        // one null.
        shared = sheet.get();
        Platform::ShareSheet::SetCurrent(std::move(sheet));
    }
    void TearDown() override {
        ExportFixture::TearDown();
        // The current sheet and the cache path are set for the whole process, so they are put back
        // here for the tests that follow.
        Platform::ShareSheet::SetCurrent(nullptr);
        Platform::Application::ResetForTests();
    }

    // Builds the least screen the export needs: a database, one row with a toggle for each id, the
    // panel with its labels, and the button with its action. The ids are runs or lists according
    // to seleccion. The build scope closes on return, so the caller's ShareToCsv starts on a
    // finished screen.
    FAExportCsv& BuildScreen(const std::vector<std::int64_t>& rowIds, FAExportCsv::Seleccion seleccion) {
        Runtime::BuildScope scope(Runtime::Instance());
        ScreenObject& root = Runtime::Instance().CreateObject("Pantalla");
        // The screen opens the test's database by its path, so runs must be added through the
        // fixture before the export reads them.
        root.AddComponent<DatabaseComponent>().Open(db->Path());
        ScreenObject& content = root.AddChild("Content");
        std::vector<Platform::ToggleCustom*> toggles;
        // The ids arrive as 64-bit numbers and are narrowed here, so they must fit in 32 bits.
        for (const std::int32_t id : rowIds) {
            ScreenObject& row = content.AddChild(std::to_string(id));
            toggles.push_back(&row.AddChild("toggle").AddComponent<Platform::ToggleCustom>());
            row.AddComponent<BasicItemToggle>().Init(std::make_shared<BasicItem>(id, "fila"));
        }
        ScreenObject& panelObject = root.AddChild("panelExportar");
        panel = &panelObject.AddComponent<ExportPanel>();
        panel->archivo = panelObject.AddChild("archivo").AddComponent<Platform::Label>();
        panel->carpeta = panelObject.AddChild("carpeta").AddComponent<Platform::Label>();
        panel->mensaje = panelObject.AddChild("mensaje").AddComponent<Platform::Label>();
        // The panel starts hidden, so finding it active later proves that the export opened it.
        panelObject.SetActive(false);
        ScreenObject& button = root.AddChild("footer").AddChild("btnExportarCsv");
        button.AddComponent<Platform::Button>();
        auto& action = button.AddComponent<FAExportCsv>();
        action.seleccion = seleccion;
        action.numberMaxToBeAvailable = 100;
        action.Check(toggles);
        return action;
    }

    // Expects exactly one shared file, so a test that exports twice must clear the recording in
    // between. With none it returns an empty object, because back() on an empty vector is
    // undefined; the caller's row count then fails.
    json Exported(char separator) {
        EXPECT_EQ(shared->sharedFiles().size(), 1u);
        if (shared->sharedFiles().empty()) return json::object();
        return Testing::ReadCsv(shared->sharedFiles().back(), separator);
    }

    std::filesystem::path cache;
    Platform::RecordingShareSheet* shared = nullptr;
    ExportPanel* panel = nullptr;
};

TEST_F(CsvExportTest, SelectedRunsOneLinePerJumpInTheSpanishFormat) {
    // Madrid is an hour ahead of UTC in March: the runs fall at 14:00:09 and 15:00:09 local time,
    // and the fixed clock stands at 16:00:09.
    Platform::TimeZone::SetCurrent("Europe/Madrid");
    const std::int32_t lista = AddLista("Juveniles; A");
    const std::int32_t ana = AddUsuario(lista, "Pérez \"la Flaca\"", "=HYPERLINK(\"x\")");
    const std::int32_t luis = AddUsuario(lista, "Gómez", "Luis");
    // The later run is stored first and also selected first, so the date order expected below can
    // come from neither.
    const std::int32_t drop = AddRun(ana, kMarzo5 - 3600, {{"DROP JUMP", 30.0f, 0.2f}, {"DROP JUMP", 24.0f, 0.15f}},
                                     false, "Ambos pies", "40 cm\nsalto -malo-");
    const std::int32_t squat = AddRun(ana, kMarzo5 - 7200, {{"SQUAT JUMP", 31.5f}});
    AddRun(luis, kMarzo5 - 3600, {{"DROP JUMP", 50.0f, 0.2f}});  // same second, another athlete

    BuildScreen({drop, squat}, FAExportCsv::Seleccion::Entrenamientos).ShareToCsv("Saltos");
    // The name carries the local time of the export, not of a run: day, month, year, then 16:00:09
    // without separators.
    const auto file = cache / "Saltos-05032025160009.csv";
    ASSERT_EQ(shared->sharedFiles(), std::vector<std::filesystem::path>{file}) << "next to the workbooks";
    const json csv = Exported(';');
    EXPECT_TRUE(csv["bom"]);
    EXPECT_TRUE(csv["crlf"]);
    const json& rows = csv["rows"];
    ASSERT_EQ(rows.size(), 4u) << "a header and one line per jump of the two runs, no other athlete's";
    EXPECT_EQ(rows[0], json({"Grupo", "Deportista", "Fecha y hora", "Fecha local", "Hora", "Tipo de salto", "Despegue",
                             "Secuencia", "Test", "Vuelo (s)", "Contacto (s)", "Total (s)", "Altura (cm)",
                             "Velocidad (m/s)", "Q", "RSI", "Comentario", "Peso actual (kg)",
                             "Potencia pico Sayers, estimación (W)", "Potencia pico Sayers, estimación (W/kg)",
                             "Potencia pico Harman, estimación (W)", "Potencia pico Harman, estimación (W/kg)",
                             "Potencia media Harman, estimación (W)", "Potencia media Harman, estimación (W/kg)",
                             "Potencia media Lewis, estimación (W)", "Potencia media Lewis, estimación (W/kg)",
                             "Altura de caída (cm)", "Potencia en el contacto, estimación (W)",
                             "Potencia en el contacto, estimación (W/kg)"}));
    // The earlier run first; a squat jump has no contact time, no Q and no RSI.
    EXPECT_EQ(rows[1], json({"Juveniles; A", "Pérez \"la Flaca\", =HYPERLINK(\"x\")", "2025-03-05T14:00:09+01:00",
                             "2025-03-05", "14:00:09", "SQUAT JUMP", "", "1", "0", "0,5", "", "0,5", "31,5", "2,45", "",
                             "", "", "", "", "", "", "", "", "", "", "", "", "", ""}))
        << "no weight, no estimates";
    EXPECT_EQ(rows[2][26], "") << "a drop-jump run without a stored drop height";
    EXPECT_EQ(rows[2][2], "2025-03-05T15:00:09+01:00");
    EXPECT_EQ(rows[2][6], "Ambos pies");
    EXPECT_EQ(rows[2][10], "0,2");
    // Flight over contact: 0,5 / 0,2.
    EXPECT_EQ(rows[2][14], "2,5");
    EXPECT_EQ(rows[2][15], "1,5") << "0.30 m over 0.2 s";
    EXPECT_EQ(rows[3][15], "1,6") << "0.24 m over 0.15 s";
    EXPECT_EQ(rows[2][16], "40 cm\nsalto -malo-") << "a line break inside a quoted field";

    // The panel says where the file went.
    ASSERT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(panel->archivo->text, "Saltos-05032025160009.csv");
    // The folder label shows the cache path the set-up chose, where the file was written.
    EXPECT_EQ(panel->carpeta->text, cache.string());
    EXPECT_EQ(panel->mensaje->text, ExportPanel::Abierto);
}

TEST_F(CsvExportTest, ARepeatedJumpTestIsOneLinePerReboundWithItsPositionAndEnd) {
    const struct {
        const char* zona;
        const char* fecha;
        const char* hora;
    } zonas[] = {
        {"UTC", "2025-03-05", "15:00:09"},
        {"America/Argentina/Buenos_Aires", "2025-03-05", "12:00:09"},
        {"Pacific/Auckland", "2025-03-06", "04:00:09"},
    };
    const std::int32_t lista = AddLista("Juveniles");
    const std::int32_t ana = AddUsuario(lista, "Pérez", "Ana");
    // The three contacts, 2, 0.5 and 0.2 s, differ so that each line can be told apart and each
    // quotient has its own value. The first is the long stand before the test.
    const std::int32_t run = AddRun(ana, kMarzo5,
                                    {{"SALTOS REPETIDOS TIEMPO", 30.65f, 2.0f},
                                     {"SALTOS REPETIDOS TIEMPO", 30.65f, 0.5f},
                                     {"SALTOS REPETIDOS TIEMPO", 24.0f, 0.2f}},
                                    false, "Ambos pies", "15 s");
    for (const auto& z : zonas) {
        SCOPED_TRACE(z.zona);
        Platform::TimeZone::SetCurrent(z.zona);
        // Exported accepts a single file, so the one from the zone before has to go.
        shared->Clear();
        BuildScreen({run}, FAExportCsv::Seleccion::Entrenamientos).ShareToCsv("Saltos");
        const json rows = Exported(';')["rows"];
        ASSERT_EQ(rows.size(), 4u);
        // The three rebounds share the run's instant, so their date and time are equal and only
        // the position tells them apart.
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(rows[i][3], z.fecha);
            EXPECT_EQ(rows[i][4], z.hora);
            EXPECT_EQ(rows[i][5], "SALTOS REPETIDOS TIEMPO");
            EXPECT_EQ(rows[i][7], std::to_string(i)) << "its position in the test";
            EXPECT_EQ(rows[i][16], "15 s") << "the test's end";
        }
        // The athlete stood on the mat before the test: that contact is written as measured and
        // gives no Q and no RSI.
        EXPECT_EQ(rows[1][10], "2");
        EXPECT_EQ(rows[1][14], "");
        EXPECT_EQ(rows[1][15], "");
        // The second contact lasts as long as the flight, 0,5 / 0,5 = 1, and its index is 0,3065 /
        // 0,5 = 0,613. The third gives 0,24 / 0,2 = 1,2.
        EXPECT_EQ(rows[2][14], "1");
        EXPECT_EQ(rows[2][15], "0,613");
        EXPECT_EQ(rows[3][15], "1,2");
        // Each pass builds a whole screen again, so the runtime is emptied before the next one.
        Runtime::ResetForTests();
    }
}

// The estimates from the athlete's stored weight, by hand: SJ 30 cm at 70 kg and CMJ 40 cm; a
// drop jump has contact and takes none of them.
TEST_F(CsvExportTest, PowerEstimatesFromTheStoredWeight) {
    const std::int32_t lista = AddLista("Cadetes");
    Models::Usuario ana;
    ana.ListaID = lista;
    ana.Apellido = "Pérez";
    ana.Nombre = "Ana";
    ana.Peso = 70.0f;
    const std::int32_t id = AddUsuario(ana);
    const std::int32_t run =
        AddRun(id, kMarzo5, {{"SQUAT JUMP", 30.0f}, {"COUNTER MOVEMENT JUMP", 40.0f}, {"DROP JUMP", 30.0f, 0.2f}});
    BuildScreen({run}, FAExportCsv::Seleccion::Entrenamientos).ShareToCsv("Saltos");
    const json rows = Exported(';')["rows"];
    ASSERT_EQ(rows.size(), 4u);
    // Turns the decimal comma into a point for stod. An empty field makes stod throw, so a missing
    // estimate stops the test instead of passing as 0.
    const auto number = [](const json& field) {
        std::string text = field;
        std::replace(text.begin(), text.end(), ',', '.');
        return std::stod(text);
    };
    struct Column {
        std::size_t index;
        double sj;
        double cmj;
    };
    // The root of 4,9 times weight, gravity and the root of the height in metres: about 832,6 W at
    // 30 cm and 961,4 W at 40 cm.
    const double lewisSj = std::sqrt(4.9) * 70 * 9.81 * std::sqrt(0.30);
    const double lewisCmj = std::sqrt(4.9) * 70 * 9.81 * std::sqrt(0.40);
    // The formulas stay written out so that each coefficient can be checked. Column 18 comes to
    // 2937 W for the squat jump and 3492 W for the countermovement jump, and column 19 is the same
    // divided by 70. Columns 20 and 22 use one formula for both jumps.
    const Column columns[] = {
        {17, 70, 70},
        {18, 60.7 * 30 + 45.3 * 70 - 2055, 51.9 * 40 + 48.9 * 70 - 2007},
        {19, (60.7 * 30 + 45.3 * 70 - 2055) / 70, (51.9 * 40 + 48.9 * 70 - 2007) / 70},
        {20, 61.9 * 30 + 36.0 * 70 - 1822, 61.9 * 40 + 36.0 * 70 - 1822},
        {22, 21.2 * 30 + 23.0 * 70 - 1393, 21.2 * 40 + 23.0 * 70 - 1393},
        {24, lewisSj, lewisCmj},
        {25, lewisSj / 70, lewisCmj / 70},
    };
    for (const Column& column : columns) {
        SCOPED_TRACE(column.index);
        // The tolerance is a thousandth of the expected value, 2,9 W in 2937, which leaves room
        // for the rounding of the written figures.
        EXPECT_NEAR(number(rows[1][column.index]), column.sj, 1e-3 * column.sj);
        EXPECT_NEAR(number(rows[2][column.index]), column.cmj, 1e-3 * column.cmj);
    }
    // The weight is written for the drop jump too; only the estimates made from it are left out.
    EXPECT_EQ(rows[3][17], "70");
    for (std::size_t column = 18; column <= 25; ++column) EXPECT_EQ(rows[3][column], "") << column;
    // The drop jump's run has no stored drop height yet: no power over the contact.
    for (std::size_t column = 26; column <= 28; ++column) EXPECT_EQ(rows[3][column], "") << column;
    EXPECT_EQ(rows[1][26], "") << "a squat jump takes no drop height";

    // With 30 cm stored for the run: 70 · 9,81 · (0,30 + 0,30) / 0,2 = 2060,1 W, 29,43 W/kg.
    ASSERT_TRUE(Models::AlturaCaida::Guardar(*db, id, kMarzo5, 30.0f));
    // Without this the second export would make two shared files and Exported would fail.
    shared->Clear();
    BuildScreen({run}, FAExportCsv::Seleccion::Entrenamientos).ShareToCsv("Saltos");
    const json again = Exported(';')["rows"];
    ASSERT_EQ(again.size(), 4u);
    EXPECT_EQ(again[3][26], "30");
    EXPECT_NEAR(number(again[3][27]), 70 * 9.81 * 0.6 / 0.2, 0.01);
    // Per kilogram the weight cancels out, leaving 9,81 · 0,6 / 0,2 = 29,43.
    EXPECT_NEAR(number(again[3][28]), 9.81 * 0.6 / 0.2, 0.001);
    // The squat jump belongs to the same run, yet the stored height must not show up on its line.
    EXPECT_EQ(again[1][26], "");
}

// One athlete over several days: every run in the range, series and battery, in date order;
// runs outside it and another athlete's are left out.
TEST_F(CsvExportTest, OneAthleteManySessionsInDateOrder) {
    const std::int32_t lista = AddLista("Cadetes");
    const std::int32_t ana = AddUsuario(lista, "Pérez", "Ana");
    const std::int32_t luis = AddUsuario(lista, "Gómez", "Luis");
    AddRun(ana, kMarzo5 + 86400, {{"SQUAT JUMP", 33.0f}});
    AddRun(ana, kMarzo5, {{"SQUAT JUMP", 31.0f}, {"SQUAT JUMP", 32.0f}}, true);
    AddRun(ana, kMarzo5 - 86400, {{"SQUAT JUMP", 20.0f}});
    AddRun(ana, kMarzo5 + 3 * 86400, {{"SQUAT JUMP", 40.0f}});
    AddRun(luis, kMarzo5, {{"SQUAT JUMP", 50.0f}});
    // Called directly, without a screen. Two of Ana's runs lie exactly on the two limits, so both
    // ends must count as inside; the others are a day before and two days after.
    const std::string text = JumpCsv::Athlete(*db, ana, kMarzo5, kMarzo5 + 86400);
    const auto file = reader->folder() / "informe.csv";
    // Binary mode keeps the line ends as they were written. The unnamed stream closes at the end
    // of this statement, so the file is complete when the reader opens it.
    std::ofstream(file, std::ios::binary) << text;
    const json rows = Testing::ReadCsv(file, ';')["rows"];
    ASSERT_EQ(rows.size(), 4u) << "a header and the three jumps of the two runs in the range";
    // The heights identify the jumps: 31 and 32 from the battery, 33 from the next day, though
    // that run was stored first.
    const char* alturas[] = {"31", "32", "33"};
    for (std::size_t r = 1; r < rows.size(); ++r) {
        EXPECT_EQ(rows[r][1], "Pérez, Ana");
        EXPECT_EQ(rows[r][12], alturas[r - 1]) << r;
    }
    EXPECT_EQ(rows[1][8], "1") << "the battery";
}

TEST_F(CsvExportTest, FormulaLookingNamesAreDisarmed) {
    const std::int32_t lista = AddLista("@grupo");
    const std::int32_t ana = AddUsuario(lista, "-Pérez", "Ana");
    // The comment reads like a harmless number, but it starts with a plus sign and is user text,
    // so it gets the apostrophe as well.
    const std::int32_t run = AddRun(ana, kMarzo5, {{"SQUAT JUMP"}}, false, std::nullopt, "+1");
    BuildScreen({run}, FAExportCsv::Seleccion::Entrenamientos).ShareToCsv("Saltos");
    const json rows = Exported(';')["rows"];
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][0], "'@grupo");
    // Surname and name are joined before the check, so one apostrophe stands in front of the whole
    // field.
    EXPECT_EQ(rows[1][1], "'-Pérez, Ana");
    EXPECT_EQ(rows[1][16], "'+1");
}

TEST_F(CsvExportTest, AllJumpsOfAGroupWithCommasWherePointsAreDecimals) {
    // This locale writes a decimal point, which frees the comma to be the separator, so Exported
    // is called with ',' below.
    Platform::Locale::SetCurrent("en_US");
    Platform::TimeZone::SetCurrent("America/Argentina/Buenos_Aires");
    const std::int32_t lista = AddLista("Cadetes");
    const std::int32_t zoe = AddUsuario(lista, "Zamora", "Zoe");
    // Abel is stored after Zoe and must still come first.
    const std::int32_t abel = AddUsuario(lista, "Abad", "Abel");
    AddUsuario(AddLista("Otra"), "Fuera", "Nadie");
    AddRun(zoe, kMarzo5, {{"ABALAKOK", 40.25f}});
    AddRun(abel, kMarzo5 - 86400, {{"SQUAT JUMP", 30.0f}, {"SQUAT JUMP", 31.0f}});
    // The selected id is a list's here, so the export has to find the athletes and their runs
    // itself.
    BuildScreen({lista}, FAExportCsv::Seleccion::Listas).ShareToCsv("Saltos");
    const json rows = Exported(',')["rows"];
    // The header, Abel's two jumps and Zoe's one.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1][1], "Abad, Abel") << "athletes in the locale's order";
    EXPECT_EQ(rows[1][2], "2025-03-04T12:00:09-03:00");
    EXPECT_EQ(rows[3][1], "Zamora, Zoe");
    EXPECT_EQ(rows[3][12], "40.25");
    EXPECT_EQ(rows[3][9], "0.5");
}

// The instant with the zone's offset, and the local date and time of day apart, in zones on
// both sides of UTC, across a local midnight and the hour Auckland's summer time ends.
TEST_F(CsvExportTest, LocalDateAndTimeInTheChosenZone) {
    struct Case {
        const char* zone;
        std::int64_t utc;
        const char* iso8601;
        const char* date;
        const char* time;
    };
    // 1741143599 is 02:59:59 UTC on 5 March, the last second of 4 March in Buenos Aires. The two
    // April instants in Auckland are an hour apart and both read 02:30:00, so the offset alone
    // tells them apart. Instant 0 must give a real date and not be taken for a missing one.
    const Case cases[] = {
        {"Pacific/Auckland", kMarzo5, "2025-03-06T04:00:09+13:00", "2025-03-06", "04:00:09"},
        {"America/Argentina/Buenos_Aires", kMarzo5, "2025-03-05T12:00:09-03:00", "2025-03-05", "12:00:09"},
        {"America/Argentina/Buenos_Aires", 1741143599, "2025-03-04T23:59:59-03:00", "2025-03-04", "23:59:59"},
        {"Pacific/Auckland", 1743859800, "2025-04-06T02:30:00+13:00", "2025-04-06", "02:30:00"},
        {"Pacific/Auckland", 1743863400, "2025-04-06T02:30:00+12:00", "2025-04-06", "02:30:00"},
        {"UTC", 0, "1970-01-01T00:00:00+00:00", "1970-01-01", "00:00:00"},
    };
    for (const Case& c : cases) {
        Platform::TimeZone::SetCurrent(c.zone);
        const JumpCsv::LocalTime local = JumpCsv::LocalTime::Of(c.utc);
        EXPECT_EQ(local.iso8601, c.iso8601) << c.zone << " " << c.utc;
        EXPECT_EQ(local.date, c.date) << c.zone << " " << c.utc;
        EXPECT_EQ(local.time, c.time) << c.zone << " " << c.utc;
    }
}

// Figures are numbers or empty, never a text such as "-"; the position counts from 1 in a
// battery (stored from 0) as in a series; a jump without contact has no contact time and no Q.
TEST_F(CsvExportTest, FiguresAreNumbersOrEmptyAndPositionsCountFromOne) {
    for (const char* zone : {"America/Argentina/Buenos_Aires", "Pacific/Auckland"}) {
        SCOPED_TRACE(zone);
        Runtime::ResetForTests();
        shared->Clear();
        // The database lasts through both passes, so the first zone's jumps are deleted before the
        // second adds its own.
        db->execute("delete from \"Entrenamiento\"");
        Platform::TimeZone::SetCurrent(zone);
        const std::int32_t lista = AddLista("Cadetes");
        const std::int32_t ana = AddUsuario(lista, "Pérez", "Ana");
        // Three kinds of jump, three times each: nine jumps whose positions run on through the
        // whole battery and don't start again with each kind.
        std::vector<Salto> bateria;
        for (const char* tipo : {"SQUAT JUMP", "COUNTER MOVEMENT JUMP", "ABALAKOK"}) {
            for (int i = 0; i < 3; ++i) bateria.push_back({tipo, 30.0f + static_cast<float>(i)});
        }
        const std::int32_t test = AddRun(ana, kMarzo5 - 86400, bateria, true);
        // Lowers the battery's stored positions by one to get the form that counts from 0. The
        // series is added later and keeps its own.
        db->execute("update \"Entrenamiento\" set \"Secuencia\" = \"Secuencia\" - 1 where \"IsTest\" = 1");
        const std::int32_t serie = AddRun(ana, kMarzo5, {{"DROP JUMP", 30.0f, 0.2f}, {"DROP JUMP", 28.0f}});
        // A drop jump the mat saw no contact for, with the infinite Q another tool stored.
        db->execute("update \"Entrenamiento\" set \"Q\" = 1e999 where \"ID\" = ?", {std::int64_t{serie + 1}});

        BuildScreen({test, serie}, FAExportCsv::Seleccion::Entrenamientos).ShareToCsv("Saltos");
        const json rows = Exported(';')["rows"];
        // The header, nine battery jumps and two of the series a day later.
        ASSERT_EQ(rows.size(), 12u);
        for (std::size_t r = 1; r < rows.size(); ++r) {
            EXPECT_EQ(rows[r][7], std::to_string(r <= 9 ? r : r - 9)) << "line " << r;
            // These columns run from the flight time to the RSI.
            for (std::size_t column = 9; column <= 15; ++column) {
                const std::string field = rows[r][column];
                if (field.empty()) continue;
                std::string number = field;
                std::replace(number.begin(), number.end(), ',', '.');
                std::size_t used = 0;
                // Both tests are needed: stod reads "inf" as a number, which isfinite refuses, and
                // it stops quietly at the first strange character, which the length shows. A lone
                // "-" makes it throw.
                EXPECT_TRUE(std::isfinite(std::stod(number, &used)) && used == number.size())
                    << "line " << r << " column " << rows[0][column] << ": " << field;
            }
        }
        EXPECT_EQ(rows[1][8], "1");
        EXPECT_EQ(rows[10][10], "0,2");
        EXPECT_EQ(rows[10][14], "2,5");
        EXPECT_EQ(rows[11][10], "") << "no contact time";
        // The infinite value stored above must not reach the file.
        EXPECT_EQ(rows[11][14], "") << "no Q without a contact time";
        EXPECT_EQ(rows[11][15], "") << "no RSI without a contact time";
    }
}

TEST_F(CsvExportTest, ThePanelSaysSoWhenTheDesktopCannotOpenFiles) {
    const std::int32_t lista = AddLista("Juveniles");
    const std::int32_t run = AddRun(AddUsuario(lista, "Pérez", "Ana"), kMarzo5, {{"SQUAT JUMP"}});
    FAExportCsv& action = BuildScreen({run}, FAExportCsv::Seleccion::Entrenamientos);
    // The sheet is replaced before the export, with one whose opening command is not expected to
    // exist. From here on the recording sheet of the set-up is no longer the current one.
    Platform::ShareSheet::SetCurrent(std::make_unique<Platform::DesktopShareSheet>("quenda-no-such-opener"));
    action.ShareToCsv("Saltos");
    ASSERT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(panel->mensaje->text, ExportPanel::SinEscritorio);
    EXPECT_TRUE(std::filesystem::exists(panel->file())) << "the file is written all the same";

    // "Abrir" and "Abrir carpeta" offer the file and its folder.
    auto recording = std::make_unique<Platform::RecordingShareSheet>();
    Platform::RecordingShareSheet* offered = recording.get();
    // The panel stays as the failed export left it; only the sheet behind it changes, so both
    // buttons must work from the file it remembers.
    Platform::ShareSheet::SetCurrent(std::move(recording));
    panel->Abrir();
    panel->AbrirCarpeta();
    EXPECT_EQ(offered->sharedFiles(), (std::vector<std::filesystem::path>{panel->file(), cache}));
    // Once the file could be offered, the old warning must be gone.
    EXPECT_NE(panel->mensaje->text, ExportPanel::SinEscritorio);
}

TEST(ExportFileNameTest, AsciiDigitsWhateverTheLocale) {
    // Arabic, Persian and Hindi locales can bring digits of their own, which must not get into a
    // file name. Day and month are padded to two digits: 5 March gives 0503.
    for (const char* locale : {"ar_EG", "fa_IR", "hi_IN", "es_ES"}) {
        Platform::Locale::SetCurrent(locale);
        EXPECT_EQ(FAExportExcel::FileName("Saltos", {2024, 3, 5, 15, 42, 9}), "Saltos-05032024154209.xls") << locale;
    }
    // The locale holds for the whole process, so it is set back for later tests.
    Platform::Locale::SetCurrent("es_ES");
}

class RankingSheetTest : public Testing::ExportFixture {};

TEST_F(RankingSheetTest, OneSheetWithATitleLineBoldTitlesWidthsAndTheRowsInOrder) {
    using Figures::RankingTable;
    // NaN marks a figure the athlete doesn't have, and the sheet must show it as "-".
    const double none = std::numeric_limits<double>::quiet_NaN();
    // The figures follow the column titles. The two percentages fit the heights: (36 − 32) / 32 =
    // 12,5 % and (41 − 36) / 36 = 13,89 %. The last is a best jump of its own, not the 36 before
    // it.
    RankingTable::Row ana{1, "Pérez, Ana", {32.0, 36.0, 41.0, 12.5, 13.888889, 38.0}};
    RankingTable::Row luis{2, "Gómez, Luis", {none, none, none, none, none, 29.456}};
    Platform::Workbook book;
    const Figures::DayRange marzo{{2024, 3, 1, 0, 0, 0}, {2024, 3, 5, 0, 0, 0}};
    RankingSheet::FillSheet(book, {ana, luis}, "CMJ", "Juveniles Ñ", marzo);
    const json view = reader->Read(book, true);
    EXPECT_EQ(view["gnumeric"]["rc"], 0);
    ASSERT_EQ(view["sheets"].size(), 1u);
    const json& sheet = view["sheets"][0];
    EXPECT_EQ(sheet["name"], "Ranking");
    EXPECT_EQ(Testing::ValueAt(sheet, 0, 0), "Ranking CMJ de Juveniles Ñ, del 01/03/2024 al 05/03/2024");
    // The title line is one merged cell across all seven columns.
    EXPECT_EQ(sheet["merged"], json::array({json::array({0, 0, 0, 6})}));
    // Row heights are in twentieths of a point, so 340 is 17 points.
    EXPECT_EQ(sheet["heights"]["0"], 340) << "a row tall enough for its 12-point text";
    const std::vector<std::string> titles = {"Deportista", "SJ", "CMJ", "ABK", "IE %", "IUB %", "Mejor CMJ"};
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(Testing::ValueAt(sheet, 1, c), titles[static_cast<std::size_t>(c)]);
        EXPECT_TRUE(Font(view, FormatAt(view, 1, c)["font"].get<int>())["bold"]) << "title " << c;
    }
    // Widths are in 1/256 of a character: about 35 characters for the names and 15 for a figure.
    EXPECT_EQ(sheet["widths"]["0"], 9000);
    EXPECT_EQ(sheet["widths"]["6"], 4000);
    EXPECT_EQ(Testing::ValueAt(sheet, 2, 0), "Pérez, Ana");
    // The cell's own value is rounded, not just its display: 13.888889 is stored as 13.89, and
    // 29.456 below as 29.46.
    EXPECT_EQ(Testing::CellAt(sheet, 2, 5)["v"], 13.89);
    EXPECT_EQ(Testing::ValueAt(sheet, 3, 1), "-");
    EXPECT_EQ(Testing::CellAt(sheet, 3, 6)["v"], 29.46);
    EXPECT_FALSE(Font(view, FormatAt(view, 2, 0)["font"].get<int>())["bold"]);
    // Every figure shows two decimals, whole ones too.
    for (int c = 1; c < 7; ++c) EXPECT_EQ(FormatAt(view, 2, c)["format"], "0.00") << c;
    // The name is quoted because it holds a comma, and whole numbers keep their two decimals.
    EXPECT_NE(view["gnumeric"]["shown"][0].get<std::string>().find("\"Pérez, Ana\",32.00,36.00,41.00,12.50,13.89,38.00"),
              std::string::npos)
        << view["gnumeric"]["shown"][0];
    // One page wide, the column titles on every page.
    const json& setup = view["records"]["page_setup"][0];
    EXPECT_EQ(setup["fit_to_page"], true);
    EXPECT_EQ(setup["fit_width"], 1);
    // Zero leaves the number of pages downwards open, so a long ranking isn't squeezed onto one
    // page.
    EXPECT_EQ(setup["fit_height"], 0);
    // Only the column titles repeat, row 1 counted from 0; the title line above them prints once.
    EXPECT_EQ(view["gnumeric"]["print"][0]["print_titles"], "Ranking!$A$2:$IV$2");
}

}  // namespace
}  // namespace Quenda
