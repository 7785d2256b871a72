// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "export/ExportFixture.h"
#include "export/FAExportExcelEntrenamiento.h"
#include "platform/locale/TimeZone.h"
#include "platform/xls/Workbook.h"

namespace Quenda {
namespace {

using nlohmann::json;
using Platform::Workbook;

// Checks the jump history sheet by writing a workbook and reading it back. Tests store athletes
// and runs, then Export fills a new workbook from the selected runs and keeps the reader's whole
// report in view, where the checks of fonts, formats and printing find their data; they must
// therefore follow the Export they are about. Rows and columns count from 0: header lines come
// first, then one title row, then one row per jump. Ana has four header lines, so her titles are
// in row 4 and her first jump is in row 5.
constexpr std::int64_t kMarzo5 = 1709653329;  // 2024-03-05 15:42:09 UTC
constexpr std::int64_t kMarzo6 = 1709715900;  // 2024-03-06 09:05:00 UTC
// These texts serve both as the stored kind and as the expected cell text, because the sheet
// prints the kind unchanged.
const std::string CMJ = "COUNTER MOVEMENT JUMP";
const std::string SJ = "SQUAT JUMP";
const std::string ABK = "ABALAKOK";
const std::string DJ = "DROP JUMP";

// Builds a region in the order the reader lists it: first row, last row, first column, last
// column, with both ends included. Three jumps from row 5 on give 5, 7 for the rows.
json Merged(int r1, int r2, int c1, int c2) { return json::array({r1, r2, c1, c2}); }

class JumpHistorySheetTest : public Testing::ExportFixture {
protected:
    // Ana's list, sex and height, together with her name, give exactly four header lines. Setting
    // another field here could add a line and shift the fixed row numbers used by the tests below.
    void SetUp() override {
        ExportFixture::SetUp();
        juveniles = AddLista("Juveniles");
        Models::Usuario ana;
        ana.ListaID = juveniles;
        ana.Apellido = "Pérez";
        ana.Nombre = "Ana";
        ana.Sexo = "F";
        ana.Altura = 165;
        anaId = AddUsuario(ana);
    }

    // The first sheet of the workbook of the selected runs of `usuario`.
    json Export(const std::vector<std::int64_t>& selected, std::int64_t usuario, bool gnumeric = false) {
        Workbook book;
        FAExportExcelEntrenamiento::FillSheet(book, *db, selected, usuario);
        view = reader->Read(book, gnumeric);
        // The sheet is returned as a copy and survives the next Export, whereas view is
        // overwritten by it.
        return view["sheets"][0];
    }

    // Looks for exactly this region; a larger one that covers it does not count.
    static bool HasMerge(const json& sheet, int r1, int r2, int c1, int c2) {
        for (const auto& m : sheet["merged"]) {
            if (m == Merged(r1, r2, c1, c2)) return true;
        }
        return false;
    }
    // Callers often ask for one column more than they expect to be filled, so that a closing empty
    // text shows where the row ends.
    static std::vector<std::string> Row(const json& sheet, int row, int columns) {
        std::vector<std::string> values;
        for (int c = 0; c < columns; ++c) values.push_back(Testing::ValueAt(sheet, row, c));
        return values;
    }

    std::int32_t juveniles = 0;
    std::int32_t anaId = 0;
    json view;
};

TEST_F(JumpHistorySheetTest, WorkedLayoutOfAnAthleteWithTwoRuns) {
    // Stored positions 2, 5, 9: the sheet numbers the jumps by their order.
    const std::int32_t first = AddRun(anaId, kMarzo5,
                                      {{CMJ, 30.456f, 0, 2}, {CMJ, 31.0f, 0, 5}, {CMJ, 29.994f, 0, 9}}, false,
                                      "Pies juntos");
    const std::int32_t second = AddRun(anaId, kMarzo6, {{CMJ, 28.0f}, {CMJ, 27.5f}});
    const json sheet = Export({first, second}, anaId, true);

    EXPECT_EQ(sheet["name"], "PÉREZ, ANA");
    const std::vector<std::string> header{"USUARIO: PÉREZ, ANA", "LISTA: JUVENILES", "SEXO: Femenino",
                                          "ALTURA: 165 cm"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Testing::ValueAt(sheet, i, 0), header[i]);
        EXPECT_TRUE(HasMerge(sheet, i, i, 0, 9)) << "header line " << i;
    }
    EXPECT_EQ(Row(sheet, 4, 11), (std::vector<std::string>{"TIPO DE SALTO", "SECUENCIA", "PISO", "VUELO", "ALTURA",
                                                           "VELOCIDAD", "Q", "FECHA", "HORA", "DESPEGUE", ""}));
    const json widths = {{"0", 8000}, {"1", 5000}, {"2", 2200}, {"3", 3000}, {"4", 3000},
                         {"5", 3000}, {"6", 3000}, {"7", 5000}, {"8", 5000}, {"9", 8000}};
    EXPECT_EQ(sheet["widths"], widths);

    // The time text is taken from the locale itself because its morning and afternoon markers
    // differ between locales.
    const std::string tarde = Platform::Locale::FormatDateTime({2024, 3, 5, 15, 42, 9}, "hh:mm tt");
    // Heights are rounded to two decimals, so 30.456 becomes 30,46 and 29.994 two rows down
    // becomes 29,99. Contact and flight are printed in milliseconds: 0.5 s is 500. Without contact
    // time the fixture stores a Q of 0.
    EXPECT_EQ(Row(sheet, 5, 11), (std::vector<std::string>{CMJ, "1", "0", "500", "30,46", "2,45", "0,00", "05/03/2024",
                                                           tarde, "Pies juntos", ""}));
    // Kind, date, time and take-off are written in the first row of the run only; the merged
    // regions checked below cover the rows beneath.
    EXPECT_EQ(Row(sheet, 6, 10), (std::vector<std::string>{"", "2", "0", "500", "31,00", "2,45", "0,00", "", "", ""}));
    EXPECT_EQ(Testing::ValueAt(sheet, 7, 4), "29,99");
    // The sequence is a numeric cell, while the measured contact time is written as text.
    EXPECT_EQ(Testing::CellAt(sheet, 6, 1)["t"], "number");
    EXPECT_EQ(Testing::CellAt(sheet, 5, 2)["t"], "text");
    // The second run starts numbering at 1 again, and its absent take-off is printed as a dash.
    EXPECT_EQ(Row(sheet, 8, 10), (std::vector<std::string>{CMJ, "1", "0", "500", "28,00", "2,45", "0,00", "06/03/2024",
                                                           Platform::Locale::FormatDateTime({2024, 3, 6, 9, 5, 0}, "hh:mm tt"),
                                                           "-"}));
    EXPECT_EQ(Testing::ValueAt(sheet, 9, 1), "2");
    // Four header lines, one title row and 3 + 2 jumps make 10 rows.
    EXPECT_EQ(sheet["nrows"], 10);

    // The comparison includes the order: header lines first, then for each run its kind block
    // followed by its date, time and take-off columns.
    const json merges = {Merged(0, 0, 0, 9), Merged(1, 1, 0, 9), Merged(2, 2, 0, 9), Merged(3, 3, 0, 9),
                         Merged(5, 7, 0, 0), Merged(5, 7, 7, 7), Merged(5, 7, 8, 8), Merged(5, 7, 9, 9),
                         Merged(8, 9, 0, 0), Merged(8, 9, 7, 7), Merged(8, 9, 8, 8), Merged(8, 9, 9, 9)};
    EXPECT_EQ(sheet["merged"], merges);
    EXPECT_EQ(view["gnumeric"]["rc"], 0) << "ssconvert opens the file";
}

TEST_F(JumpHistorySheetTest, StylesFontsAndRichTextHeaders) {
    const json sheet = Export({AddRun(anaId, kMarzo5, {{CMJ}})}, anaId);

    const json header = FormatAt(view, 0, 0);
    EXPECT_EQ(header["h"], 1) << "left";
    EXPECT_EQ(header["v"], 1) << "vertically centred";
    // "USUARIO:" bold 12, the space the cell's own font, the value regular 12.
    const json runs = Testing::CellAt(sheet, 0, 0)["runs"];
    ASSERT_EQ(runs.size(), 3u) << runs;
    // The label with its colon fills characters 0 to 7, the space is character 8 and the value
    // starts at 9, which gives the three run starts.
    EXPECT_EQ(runs[0][0], 0);
    EXPECT_EQ(runs[1][0], 8);
    EXPECT_EQ(runs[1][1], header["font"]);
    EXPECT_EQ(runs[2][0], 9);
    const json bold12 = Font(view, runs[0][1].get<int>());
    const json regular12 = Font(view, runs[2][1].get<int>());
    EXPECT_TRUE(bold12["bold"]);
    EXPECT_EQ(bold12["points"], 12.0);
    EXPECT_FALSE(regular12["bold"]);
    EXPECT_EQ(regular12["points"], 12.0);

    // Samples both ends of the title row and three cells of the jump row, among them the numeric
    // sequence cell. All are centred in 9 points, and only the titles are bold.
    for (const auto& [row, col, bold] : {std::tuple{4, 0, true}, std::tuple{4, 9, true}, std::tuple{5, 0, false},
                                         std::tuple{5, 1, false}, std::tuple{5, 8, false}}) {
        const json format = FormatAt(view, row, col);
        EXPECT_EQ(format["h"], 2) << row << "," << col << " centred";
        EXPECT_EQ(format["v"], 1);
        const json font = Font(view, format["font"].get<int>());
        EXPECT_EQ(font["bold"], bold) << row << "," << col;
        EXPECT_EQ(font["points"], 9.0);
    }
}

// A run stored as a test has seven result columns in place of the take-off, so the sheet is 9 + 7
// = 16 columns wide and the header lines merge over columns 0 to 15. The highest jump is never the
// first of its block, so taking the first one as the best would fail.
TEST_F(JumpHistorySheetTest, BatteryRunMergesItsThreeBlocksAndWritesItsResults) {
    const std::int32_t first = AddRun(anaId, kMarzo5,
                                      {{SJ, 30}, {SJ, 32}, {SJ, 31}, {CMJ, 35}, {CMJ, 36}, {CMJ, 34}, {ABK, 40},
                                       {ABK, 41}, {ABK, 39}},
                                      true);
    const json sheet = Export({first}, anaId);
    const int F = 5;
    EXPECT_EQ(Row(sheet, 4, 17),
              (std::vector<std::string>{"TIPO DE SALTO", "SECUENCIA", "PISO", "VUELO", "ALTURA", "VELOCIDAD", "Q", "FECHA",
                                        "HORA", "MEJOR SJ", "MEJOR CMJ", "MEJOR ABK", "INDICE DE ELASTICIDAD",
                                        "INDICE DE ELASTICIDAD (%)", "INDICE DE UTILIZACION DE BRAZO",
                                        "INDICE DE UTILIZACION DE BRAZO (%)", ""}));
    EXPECT_TRUE(HasMerge(sheet, 0, 0, 0, 15));
    EXPECT_EQ(Testing::ValueAt(sheet, F, 0), SJ);
    EXPECT_EQ(Testing::ValueAt(sheet, F + 3, 0), CMJ);
    EXPECT_EQ(Testing::ValueAt(sheet, F + 6, 0), ABK);
    EXPECT_TRUE(HasMerge(sheet, F, F + 2, 0, 0));
    EXPECT_TRUE(HasMerge(sheet, F + 3, F + 5, 0, 0));
    EXPECT_TRUE(HasMerge(sheet, F + 6, F + 8, 0, 0));
    // sj 32, cmj 36, abk 41; ie 4 = 11.1 % and iub 5 = 13.9 %, both of cmj.
    const std::vector<std::string> results{"32,00", "36,00", "41,00", "4", "11", "5", "14"};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(Testing::ValueAt(sheet, F, 9 + k), results[k]) << "column " << 9 + k;
    // Date, time and the seven results apply to the whole run, so each of these columns merges
    // over all nine jumps and not per kind.
    for (int column = 7; column <= 15; ++column) EXPECT_TRUE(HasMerge(sheet, F, F + 8, column, column)) << column;
    // The exact total of 16 rules out any further region that the checks above would not notice.
    EXPECT_EQ(sheet["merged"].size(), 4u + 3u + 9u) << "header lines, kind blocks, run values";
}

TEST_F(JumpHistorySheetTest, HeaderLinesAreRowsTallEnoughForTheirTwelvePointText) {
    Models::Usuario luis;
    luis.ListaID = juveniles;
    luis.Apellido = "Núñez";
    luis.Nombre = "Ángel";
    luis.Sexo = "M";
    luis.Altura = 180;
    luis.Peso = 75;
    luis.Equipo = "Águilas";
    const std::int32_t luisId = AddUsuario(luis);
    const json sheet = Export({AddRun(luisId, kMarzo5, {{CMJ}})}, luisId, true);
    // Name, list, sex, height, weight and team are set, one line each; birth date and observation
    // are not and take no line.
    const int headerLines = 6;
    EXPECT_EQ(Testing::ValueAt(sheet, headerLines, 0), "TIPO DE SALTO");
    ASSERT_EQ(sheet["heights"].size(), static_cast<std::size_t>(headerLines)) << sheet["heights"];
    const json& gnumericRows = view["gnumeric"]["print"][0]["rows"];
    for (int r = 0; r < headerLines; ++r) {
        // The reader gives heights in twentieths of a point, so 340 is the same 17 points that the
        // Gnumeric data states directly. The size check above shows that no row outside the header
        // has a height of its own.
        EXPECT_EQ(sheet["heights"][std::to_string(r)], 340) << r;
        EXPECT_EQ(gnumericRows[std::to_string(r)], 17.0) << r;
    }
    EXPECT_EQ(Testing::ValueAt(sheet, 0, 0), "USUARIO: NÚÑEZ, ÁNGEL");
}

TEST_F(JumpHistorySheetTest, ASeriesOfThreeJumpsPrintsOnOnePageWideInLandscape) {
    struct Case {
        bool isTest;
        std::vector<Testing::ExportFixture::Salto> saltos;
    };
    const std::vector<Case> cases = {
        {false, {{CMJ, 30}, {CMJ, 31}, {CMJ, 32}}},
        {true, {{SJ, 30}, {SJ, 32}, {SJ, 31}, {CMJ, 35}, {CMJ, 36}, {CMJ, 34}, {ABK, 40}, {ABK, 41}, {ABK, 39}}},
    };
    for (const Case& c : cases) {
        Workbook book;
        // The battery run is saved 60 seconds later because athlete and Fecha together identify a
        // run; with the same Fecha its jumps would join those of the first case. The workbook is
        // read here and not through Export, which does not pass on the reader's third argument.
        FAExportExcelEntrenamiento::FillSheet(book, *db, {AddRun(anaId, kMarzo5 + (c.isTest ? 60 : 0), c.saltos, c.isTest)},
                                              anaId);
        view = reader->Read(book, true, true);
        EXPECT_EQ(view["pdf_pages"], 1) << c.isTest;
        const json& setup = view["records"]["page_setup"][0];
        EXPECT_EQ(setup["fit_to_page"], true);
        EXPECT_EQ(setup["fit_width"], 1);
        // A height of 0 leaves the number of pages downwards open, so only the width is forced
        // onto one page.
        EXPECT_EQ(setup["fit_height"], 0);
        EXPECT_EQ(setup["landscape"], true);
        const json& printed = view["gnumeric"]["print"][0];
        EXPECT_EQ(printed["orientation"], "landscape");
        EXPECT_EQ(printed["scale"]["type"], "size_fit");
        // Spreadsheet references count rows from 1, so row 5 is the title row, index 4 elsewhere
        // in this test. IV is the last of the 256 columns an .xls sheet can have.
        EXPECT_EQ(printed["print_titles"], "'PÉREZ, ANA'!$A$5:$IV$5");
    }
}

TEST_F(JumpHistorySheetTest, AResultWithoutABaseIsADash) {
    const json sheet = Export({AddRun(anaId, kMarzo5, {{SJ, 0}, {SJ, 0}, {SJ, 0}, {CMJ, 0}, {CMJ, 0}, {CMJ, 0},
                                                       {ABK, 40}, {ABK, 41}, {ABK, 39}},
                                      true)},
                              anaId);
    // Both best heights are 0, so the difference 0 - 0 is a valid result and prints as 0. The
    // percentages in columns 13 and 15 both divide by the counter-movement jump, which is 0 here,
    // and become dashes.
    EXPECT_EQ(Testing::ValueAt(sheet, 5, 12), "0");
    EXPECT_EQ(Testing::ValueAt(sheet, 5, 13), "-") << "the elasticity index in per cent of a zero counter-movement jump";
    EXPECT_EQ(Testing::ValueAt(sheet, 5, 15), "-");
}

// A kind that comes back after another one starts a new block: SJ, CMJ, SJ gives three regions and
// not two. A block of a single jump is still recorded as a one-row region.
TEST_F(JumpHistorySheetTest, KindStretchesMergeOnlyConsecutiveEqualKinds) {
    struct Case {
        std::vector<std::string> kinds;
        std::vector<json> column0;  // merged regions of column 0
    };
    const std::vector<Case> cases{
        {{SJ, CMJ, SJ}, {Merged(5, 5, 0, 0), Merged(6, 6, 0, 0), Merged(7, 7, 0, 0)}},
        {{SJ}, {Merged(5, 5, 0, 0)}},
        {{SJ, SJ, CMJ}, {Merged(5, 6, 0, 0), Merged(7, 7, 0, 0)}},
    };
    std::int64_t fecha = kMarzo5;
    for (const Case& c : cases) {
        std::vector<Salto> saltos;
        for (const auto& kind : c.kinds) saltos.push_back({kind});
        // A new Fecha for each case keeps its jumps apart from the earlier runs of the same
        // athlete, which stay in the database.
        const json sheet = Export({AddRun(anaId, ++fecha, saltos)}, anaId);
        std::vector<json> column0;
        std::vector<json> groupColumns;
        for (const auto& m : sheet["merged"]) {
            // Skips the merged header lines in rows 0 to 3.
            if (m[0] < 5) continue;
            (m[2] == 0 ? column0 : groupColumns).push_back(m);
        }
        EXPECT_EQ(column0, c.column0) << c.kinds.size() << " jumps";
        // The first jump is in row 5, so n jumps end in row 4 + n: three jumps end in row 7.
        const int last = 4 + static_cast<int>(c.kinds.size());
        EXPECT_EQ(groupColumns, (std::vector<json>{Merged(5, last, 7, 7), Merged(5, last, 8, 8), Merged(5, last, 9, 9)}));
        for (std::size_t j = 0; j < c.kinds.size(); ++j) {
            // The kind is written only in the top row of its block, so the other rows of the block
            // must read as empty.
            const bool starts = j == 0 || c.kinds[j] != c.kinds[j - 1];
            EXPECT_EQ(Testing::ValueAt(sheet, 5 + static_cast<int>(j), 0), starts ? c.kinds[j] : "");
        }
    }
}

TEST_F(JumpHistorySheetTest, TheFirstRunDecidesTheCommentColumn) {
    // An empty take-off is stored here and a missing one in dropFirst below; both have to print as
    // a dash.
    const std::int32_t plain = AddRun(anaId, kMarzo5, {{CMJ}}, false, "");
    const std::int32_t drop = AddRun(anaId, kMarzo6, {{DJ, 25.0f, 0.2f}, {DJ, 24.0f, 0.25f}}, false, "Con brazos",
                                     "cajón 40");

    json sheet = Export({plain, drop}, anaId);
    EXPECT_EQ(Testing::ValueAt(sheet, 4, 9), "DESPEGUE");
    EXPECT_EQ(Testing::ValueAt(sheet, 4, 10), "") << "ten titles";
    EXPECT_TRUE(HasMerge(sheet, 0, 0, 0, 9));
    EXPECT_EQ(Testing::ValueAt(sheet, 5, 9), "-") << "an empty take-off";
    EXPECT_EQ(Testing::ValueAt(sheet, 6, 9), "Con brazos");
    EXPECT_EQ(Testing::ValueAt(sheet, 6, 10), "cajón 40") << "the drop run writes its comment without a title";
    EXPECT_TRUE(HasMerge(sheet, 6, 7, 10, 10));
    // The contact of 0.2 s prints as 200, and Q is flight over contact, 0.5 / 0.2 = 2.50.
    EXPECT_EQ(Testing::ValueAt(sheet, 6, 2), "200");
    EXPECT_EQ(Testing::ValueAt(sheet, 6, 6), "2,50");

    // Saved 100 seconds before the plain run, so it is first by time as well as in the selection.
    // The comment title now appears although the comment itself is empty, because the kind of the
    // first run decides.
    const std::int32_t dropFirst = AddRun(anaId, kMarzo5 - 100, {{DJ, 25.0f, 0.2f}}, false, std::nullopt, "");
    sheet = Export({dropFirst, plain}, anaId);
    EXPECT_EQ(Testing::ValueAt(sheet, 4, 10), "COMENTARIO");
    EXPECT_EQ(sheet["widths"]["10"], 10000);
    EXPECT_TRUE(HasMerge(sheet, 0, 0, 0, 10));
    EXPECT_EQ(Testing::ValueAt(sheet, 5, 9), "-");
    EXPECT_EQ(Testing::ValueAt(sheet, 5, 10), "-") << "an empty comment";
    EXPECT_EQ(Testing::ValueAt(sheet, 6, 9), "-");
    EXPECT_EQ(Testing::ValueAt(sheet, 6, 10), "") << "a later non-drop run leaves the comment column empty";
}

TEST_F(JumpHistorySheetTest, ARepeatedJumpTestIsWrittenAsADropJumpRunWithItsEnd) {
    const std::string srt = "SALTOS REPETIDOS TIEMPO";
    const std::int32_t test = AddRun(anaId, kMarzo5, {{srt, 30.65f, 2.0f}, {srt, 30.65f, 0.5f}, {srt, 24.0f, 0.2f}}, false,
                                     "Ambos pies", "15 s");
    for (bool gnumeric : {false, true}) {
        SCOPED_TRACE(gnumeric ? "ssconvert" : "xlrd");
        const json sheet = Export({test}, anaId, gnumeric);
        EXPECT_EQ(Testing::ValueAt(sheet, 4, 10), "COMENTARIO");
        // The stored Q of this first jump is 0.5 / 2.0 = 0.25, yet a dash is expected. The second
        // jump has the same kind and prints 0.5 / 0.5 = 1,00, so the dash belongs to the first
        // jump and not to the kind.
        EXPECT_EQ(Row(sheet, 5, 7), (std::vector<std::string>{srt, "1", "2000", "500", "30,65", "2,45", "-"}))
            << "the standing contact as measured, and no Q from it";
        EXPECT_EQ(Row(sheet, 6, 7), (std::vector<std::string>{"", "2", "500", "500", "30,65", "2,45", "1,00"}));
        EXPECT_EQ(Testing::ValueAt(sheet, 7, 1), "3");
        EXPECT_EQ(Testing::ValueAt(sheet, 5, 9), "Ambos pies");
        EXPECT_EQ(Testing::ValueAt(sheet, 5, 10), "15 s");
        EXPECT_TRUE(HasMerge(sheet, 5, 7, 0, 0));
        if (gnumeric) {
            EXPECT_EQ(view["gnumeric"]["rc"], 0);
        }
    }
}

TEST_F(JumpHistorySheetTest, HeaderLinesFollowTheAthletesData) {
    // No height is set, so its line is left out and the lines after it move up. Seven lines put
    // the titles in row 7 and the jump in row 8.
    Models::Usuario luis;
    luis.ListaID = juveniles;
    luis.Apellido = "Gómez";
    luis.Nombre = "Luis";
    luis.FechaNac = "7/4/2008";
    luis.Sexo = "M";
    luis.Peso = 72.5f;
    luis.Equipo = "Club Norte";
    luis.Observacion = "Lesión leve";
    const std::int32_t luisId = AddUsuario(luis);
    const std::int32_t run = AddRun(luisId, kMarzo5, {{CMJ}});

    json sheet = Export({run}, luisId);
    const std::vector<std::string> expected{"USUARIO: GÓMEZ, LUIS",          "LISTA: JUVENILES",
                                            "FECHA DE NACIMIENTO: 7/4/2008", "SEXO: Masculino",
                                            "PESO: 72,5 kg",                 "EQUIPO: Club Norte",
                                            "OBSERVACION: Lesión leve"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Testing::ValueAt(sheet, i, 0), expected[i]);
    EXPECT_EQ(Testing::ValueAt(sheet, 7, 0), "TIPO DE SALTO");

    // The same stored run is exported again: the decimal sign and the time text follow the locale
    // current at export, not the one in force when the run was stored.
    Platform::Locale::SetCurrent("en_US");
    sheet = Export({run}, luisId);
    EXPECT_EQ(Testing::ValueAt(sheet, 4, 0), "PESO: 72.5 kg");
    EXPECT_EQ(Testing::ValueAt(sheet, 8, 4), "30.00");
    EXPECT_EQ(Testing::ValueAt(sheet, 8, 8), "03:42 PM");

    // Only a capital "M" prints as Masculino. An unknown letter and a lower-case "m" both fall to
    // the other text.
    for (const std::string sexo : {"F", "X", "m"}) {
        Models::Usuario other = luis;
        other.Sexo = sexo;
        const std::int32_t id = AddUsuario(other);
        // The runs may share one Fecha because each belongs to a different athlete.
        sheet = Export({AddRun(id, kMarzo5, {{CMJ}})}, id);
        EXPECT_EQ(Testing::ValueAt(sheet, 3, 0), "SEXO: Femenino") << sexo;
    }
}

TEST_F(JumpHistorySheetTest, ARunIsItsAthleteAndFechaTogether) {
    const std::int32_t luisId = AddUsuario(juveniles, "Gómez", "Luis");
    // Luis's run has the same Fecha as Ana's, so selecting jumps by time alone would bring in his
    // two. Four header lines, the titles and her three jumps make 8 rows.
    AddRun(luisId, kMarzo5, {{SJ}, {SJ}});
    const std::int32_t anaRun = AddRun(anaId, kMarzo5, {{CMJ}, {CMJ}, {CMJ}});
    const json sheet = Export({anaRun}, anaId);
    EXPECT_EQ(sheet["nrows"], 8) << "only Ana's three jumps";
    EXPECT_EQ(Testing::ValueAt(sheet, 5, 0), CMJ);
    EXPECT_TRUE(HasMerge(sheet, 5, 7, 0, 0));
}

TEST_F(JumpHistorySheetTest, SheetNamesAreMadeFitForTheFormat) {
    struct Case {
        std::string name;
        std::string sheet;
    };
    // Apostrophes are dropped at the ends and kept inside, and characters that sheet names forbid
    // become underscores. The length limit is 31 UTF-16 units, in which the emoji takes two: after
    // 29 letters it just fits, after 30 it is dropped whole. When the cut leaves an apostrophe at
    // the end, that goes too, leaving 30 characters.
    const std::vector<Case> cases{
        {"PÉREZ, ANA", "PÉREZ, ANA"},
        {"O'NEIL, ANA", "O'NEIL, ANA"},
        {"'QUOTED', ANA'", "QUOTED', ANA"},
        {"A/B: C\\D? *E* [F]", "A_B_ C_D_ _E_ _F_"},
        {"FERNÁNDEZ DE LA TORRE, MARÍA JOSÉ", "FERNÁNDEZ DE LA TORRE, MARÍA JO"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCD'EF", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZABC😀X", "ABCDEFGHIJKLMNOPQRSTUVWXYZABC😀"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCD😀", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FAExportExcelEntrenamiento::SheetName(c.name), c.sheet) << c.name;
        Workbook book;
        // Creating the sheet as well checks that the workbook accepts the adjusted name, not only
        // that the text is as expected.
        EXPECT_NO_THROW(book.CreateSheet(FAExportExcelEntrenamiento::SheetName(c.name))) << c.name;
    }

    const std::int32_t long_ = AddUsuario(juveniles, "Fernández de la Torre", "María José");
    const json sheet = Export({AddRun(long_, kMarzo5, {{CMJ}})}, long_);
    EXPECT_EQ(sheet["name"], "FERNÁNDEZ DE LA TORRE, MARÍA JO");
    // Only the sheet name is shortened; the header line keeps the full name.
    EXPECT_EQ(Testing::ValueAt(sheet, 0, 0), "USUARIO: FERNÁNDEZ DE LA TORRE, MARÍA JOSÉ");
}

TEST_F(JumpHistorySheetTest, MissingRecordsEndTheExport) {
    const std::int32_t run = AddRun(anaId, kMarzo5, {{CMJ}});
    const std::int32_t orphan = AddUsuario(999, "Sin", "Lista");
    // One workbook serves all the failing calls, so the final count of 0 shows that none of them
    // had added a sheet before throwing.
    Workbook book;
    EXPECT_THROW(FAExportExcelEntrenamiento::FillSheet(book, *db, {run}, 0), std::runtime_error) << "no athlete";
    EXPECT_THROW(FAExportExcelEntrenamiento::FillSheet(book, *db, {run}, orphan), std::runtime_error) << "no list";
    EXPECT_THROW(FAExportExcelEntrenamiento::FillSheet(book, *db, {run + 100}, anaId), std::runtime_error)
        << "the run is gone";
    EXPECT_THROW(FAExportExcelEntrenamiento::FillSheet(book, *db, {}, anaId), std::runtime_error);
    EXPECT_EQ(book.GetNumberOfSheets(), 0);
}

// Each run's day and time are the locale's own texts of its local moment, in zones on both
// sides of UTC, for a locale with the Spanish digits and markers, one with English markers and
// one with digits of its own: morning and afternoon, midnight and noon, many days.
TEST_F(JumpHistorySheetTest, DatesAndTimesAreTheLocalesOwnInEveryZone) {
    std::vector<std::int64_t> fechas;
    // Each step moves on by one day plus 3607 seconds, wrapped within the day, so the 40 instants
    // pass through all hours of the clock and still increase.
    for (int k = 0; k < 40; ++k) fechas.push_back(kMarzo5 + k * 86400 + (k * 3607) % 86400);
    fechas.push_back(1711929600);  // 2024-04-01 00:00:00 UTC
    fechas.push_back(1711972800);  // 2024-04-01 12:00:00 UTC
    for (const char* zone : {"America/Argentina/Buenos_Aires", "Pacific/Auckland"}) {
        for (const char* locale : {"es_ES", "en_US", "ar_EG"}) {
            SCOPED_TRACE(std::string(zone) + " " + locale);
            Platform::TimeZone::SetCurrent(zone);
            Platform::Locale::SetCurrent(locale);
            // Midnight and noon of the zone itself too.
            std::vector<std::int64_t> instants = fechas;
            // Must come after the zone is set, because the UTC instant of a local midnight or noon
            // depends on it.
            instants.push_back(Platform::TimeZone::ToUtc({2024, 5, 2, 0, 0, 0}));
            instants.push_back(Platform::TimeZone::ToUtc({2024, 5, 3, 12, 0, 0}));
            std::vector<std::int64_t> runs;
            // Adding the position in seconds keeps every Fecha distinct, so each instant is a run
            // of its own with one row.
            for (const std::int64_t fecha : instants) runs.push_back(AddRun(anaId, fecha + runs.size(), {{CMJ, 30.0f}}));
            const json sheet = Export(runs, anaId);
            // The sheet lists runs by time and not in the order selected, and the two April
            // instants were appended after later ones, so the expected values are sorted to match.
            std::sort(instants.begin(), instants.end());
            for (std::size_t i = 0; i < instants.size(); ++i) {
                // The sorted position can differ from the offset used when storing, by 13 seconds
                // at most. No minute boundary falls in between, so the date and the time to the
                // minute are unaffected.
                const Platform::DateTime local = Platform::TimeZone::ToLocal(instants[i] + static_cast<std::int64_t>(i));
                const int row = 5 + static_cast<int>(i);
                EXPECT_EQ(Testing::ValueAt(sheet, row, 7), Platform::Locale::FormatDateTime(local, "dd/MM/yyyy")) << row;
                EXPECT_EQ(Testing::ValueAt(sheet, row, 8), Platform::Locale::FormatDateTime(local, "hh:mm tt")) << row;
            }
            // The next pass stores the UTC instants again for the same athlete; rows left over
            // would share their Fecha and join the new runs. One jump per run makes the number of
            // deleted rows equal the number of runs.
            ASSERT_EQ(db->execute("delete from Entrenamiento"), static_cast<int>(runs.size()));
        }
    }
}

}  // namespace
}  // namespace Quenda
