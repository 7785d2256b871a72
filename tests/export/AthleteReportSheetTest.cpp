// SPDX-License-Identifier: GPL-3.0-or-later
// The one-athlete report as a workbook, read back with xlrd and gnumeric in zones on both sides
// of UTC: the athlete's data, then every jump of the days in date order with its local date and
// time, its figures as numbers and the power estimates from the weight now.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "export/AthleteReportSheet.h"
#include "export/ExportFixture.h"
#include "figures/DayRange.h"
#include "platform/locale/TimeZone.h"
#include "platform/xls/Workbook.h"

namespace Quenda {
namespace {

using nlohmann::json;

constexpr std::int64_t kMarzo5 = 1741186809;  // 2025-03-05 15:00:09 UTC
constexpr std::int64_t kDia = 86400;

// Two athletes in one list, one with a weight and one without. A test sets the zone, adds runs,
// takes its range from Days and passes it to Export, which writes the sheet and reads it back as
// JSON.
class AthleteReportSheetTest : public Testing::ExportFixture {
protected:
    void SetUp() override {
        ExportFixture::SetUp();
        cadetes = AddLista("Cadetes");
        Models::Usuario ana;
        ana.ListaID = cadetes;
        ana.Apellido = "Pérez";
        ana.Nombre = "Ana";
        ana.Peso = 70.0f;
        anaId = AddUsuario(ana);
        // Luis is added without a weight, which the "sin peso" checks rely on.
        luisId = AddUsuario(cadetes, "Gómez", "Luis");
    }

    // The local days of the two instants, in the current zone.
    static Figures::DayRange Days(std::int64_t from, std::int64_t to) {
        // DayOf works in the zone current at the call, so the zone must be set first: kMarzo5 is 5
        // March in Buenos Aires and already 6 March in Auckland.
        return {Figures::DayRange::DayOf(from), Figures::DayRange::DayOf(to)};
    }
    json Export(std::int64_t usuario, const Figures::DayRange& rango) {
        Platform::Workbook book;
        AthleteReportSheet::FillSheet(book, *db, usuario, rango);
        // The whole reading stays in the member, because formats, print records and gnumeric's
        // text lie outside the returned sheet. The next Export replaces it.
        view = reader->Read(book, true);
        EXPECT_EQ(view["gnumeric"]["rc"], 0);
        // These are EXPECT checks because a fatal gtest assertion can't be used in a function that
        // returns a value.
        EXPECT_EQ(view["sheets"].size(), 1u);
        return view["sheets"][0];
    }
    static std::vector<std::string> Row(const json& sheet, int row, int columns) {
        std::vector<std::string> values;
        for (int c = 0; c < columns; ++c) values.push_back(Testing::ValueAt(sheet, row, c));
        return values;
    }

    std::int32_t cadetes = 0;
    std::int32_t anaId = 0;
    std::int32_t luisId = 0;
    json view;
};

// The runs are stored out of date order; the one at 03:00:09 UTC on 7 March is on the 7th in
// both zones, inside Auckland's days (6 and 7 March there) and outside Buenos Aires' (5 and 6).
TEST_F(AthleteReportSheetTest, EveryJumpOfTheDaysInDateOrderInTheUsersZone) {
    AddRun(anaId, kMarzo5 + kDia, {{"DROP JUMP", 30.0f, 0.2f}}, false, "Ambos pies", "40 cm");
    AddRun(anaId, kMarzo5, {{"SQUAT JUMP", 31.0f}, {"SQUAT JUMP", 32.0f, 0.0f, 1}}, true);
    // 36 hours after kMarzo5 it is 00:00:09 in Buenos Aires, nine seconds past the end of the
    // range there, and 16:00:09 on the last day in Auckland.
    AddRun(anaId, kMarzo5 + kDia + 12 * 3600, {{"COUNTER MOVEMENT JUMP", 40.0f}});
    AddRun(anaId, kMarzo5 - 2 * kDia, {{"SQUAT JUMP", 20.0f}});
    // This is the same second as Ana's battery, so the date can't keep it out, only the athlete.
    AddRun(luisId, kMarzo5, {{"SQUAT JUMP", 50.0f}});

    // Hand-worked at 70 kg: SJ 31 cm → 60,7 · 31 + 45,3 · 70 − 2055 = 2997,7 W, 42,82 W/kg;
    // SJ 32 cm → 3058,4 W, 43,69 W/kg; CMJ 40 cm → 51,9 · 40 + 48,9 · 70 − 2007 = 3492 W,
    // 49,89 W/kg. The drop jump: Q = 0,5 / 0,2 = 2,5, RSI = 0,30 / 0,2 = 1,5, no estimate.
    const std::vector<std::string> sj31 = {"SQUAT JUMP", "-", "1", "Sí", "500", "-"};
    const std::vector<std::string> sj32 = {"SQUAT JUMP", "-", "2", "Sí", "500", "-"};
    const std::vector<std::string> dj = {"DROP JUMP", "Ambos pies", "1", "No", "500", "200"};
    const std::vector<std::string> cmj = {"COUNTER MOVEMENT JUMP", "-", "1", "No", "500", "-"};
    struct Jump {
        const char* fecha;
        const char* hora;
        std::vector<std::string> texts;  // kind to contact
        double altura;
        // JSON values let one member hold either a number or the text "-", and a number written as
        // text fails the comparison.
        json q, rsi, watts, wattsKg;
    };
    struct Case {
        const char* zone;
        const char* days;
        std::vector<Jump> jumps;
    };
    // The cells themselves hold rounded figures: the 2997,7 W worked out above is expected as
    // 2998, and 42,82 W/kg as 42.8.
    const Case cases[] = {
        {"America/Argentina/Buenos_Aires",
         "DÍAS: del 05/03/2025 al 06/03/2025",
         {{"05/03/2025", "12:00:09", sj31, 31.0, "-", "-", 2998, 42.8},
          {"05/03/2025", "12:00:09", sj32, 32.0, "-", "-", 3058, 43.7},
          {"06/03/2025", "12:00:09", dj, 30.0, 2.5, 1.5, "-", "-"}}},
        {"Pacific/Auckland",
         "DÍAS: del 06/03/2025 al 07/03/2025",
         {{"06/03/2025", "04:00:09", sj31, 31.0, "-", "-", 2998, 42.8},
          {"06/03/2025", "04:00:09", sj32, 32.0, "-", "-", 3058, 43.7},
          {"07/03/2025", "04:00:09", dj, 30.0, 2.5, 1.5, "-", "-"},
          {"07/03/2025", "16:00:09", cmj, 40.0, "-", "-", 3492, 49.9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        // This must come before Days and Export, since both the range and the local dates written
        // depend on it.
        Platform::TimeZone::SetCurrent(c.zone);
        const json sheet = Export(anaId, Days(kMarzo5, kMarzo5 + kDia));
        EXPECT_EQ(sheet["name"], "PÉREZ, ANA");
        const std::vector<std::string> header{"USUARIO: PÉREZ, ANA", "LISTA: CADETES", "PESO ACTUAL: 70 kg", c.days};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Testing::ValueAt(sheet, i, 0), header[static_cast<std::size_t>(i)]);
        // Fatal, because the jump rows are found by counting from this title row.
        ASSERT_EQ(Testing::ValueAt(sheet, 4, 0), "FECHA");
        EXPECT_EQ(Row(sheet, 4, 14),
                  (std::vector<std::string>{"FECHA", "HORA", "TIPO DE SALTO", "DESPEGUE", "SECUENCIA", "TEST", "VUELO (ms)",
                                            "CONTACTO (ms)", "ALTURA (cm)", "Q", "RSI", "POTENCIA ESTIMADA SAYERS (W)",
                                            "POTENCIA ESTIMADA SAYERS (W/kg)", "COMENTARIO"}));
        // Four heading lines and the titles make 5, so Buenos Aires expects 8 rows and Auckland 9.
        EXPECT_EQ(sheet["nrows"], 5 + static_cast<int>(c.jumps.size())) << "no jump of another athlete or day";
        for (std::size_t j = 0; j < c.jumps.size(); ++j) {
            const Jump& jump = c.jumps[j];
            const int r = 5 + static_cast<int>(j);
            SCOPED_TRACE(r);
            EXPECT_EQ(Testing::ValueAt(sheet, r, 0), jump.fecha);
            EXPECT_EQ(Testing::ValueAt(sheet, r, 1), jump.hora);
            for (std::size_t k = 0; k < jump.texts.size(); ++k) {
                // The texts start at column 2, after date and time; the sixth, the contact, falls
                // in column 7.
                EXPECT_EQ(Testing::ValueAt(sheet, r, 2 + static_cast<int>(k)), jump.texts[k]) << k;
            }
            EXPECT_EQ(Testing::CellAt(sheet, r, 8)["v"], jump.altura);
            EXPECT_EQ(Testing::CellAt(sheet, r, 9)["v"], jump.q);
            EXPECT_EQ(Testing::CellAt(sheet, r, 10)["v"], jump.rsi);
            EXPECT_EQ(Testing::CellAt(sheet, r, 11)["v"], jump.watts);
            EXPECT_EQ(Testing::CellAt(sheet, r, 12)["v"], jump.wattsKg);
        }
        // Figures are numbers in the sheet's formats, as gnumeric shows them too.
        EXPECT_EQ(FormatAt(view, 5, 8)["format"], "0.00");
        EXPECT_EQ(FormatAt(view, 5, 11)["format"], "0");
        EXPECT_EQ(FormatAt(view, 5, 12)["format"], "0.0");
        const std::string shown = view["gnumeric"]["shown"][0];
        EXPECT_NE(shown.find(std::string(c.jumps[0].fecha)), std::string::npos) << shown;
        EXPECT_NE(shown.find("31.00"), std::string::npos) << shown;
        // Power and power per kilogram are neighbouring columns, so one search checks both values
        // and both formats.
        EXPECT_NE(shown.find("2998,42.8"), std::string::npos) << shown;
        // Landscape, one page wide, the title row on every printed page.
        EXPECT_EQ(view["records"]["page_setup"][0]["landscape"], true);
        EXPECT_EQ(view["records"]["page_setup"][0]["fit_width"], 1);
        // Row 4 counted from 0 is row 5 here, and IV is the last column of an .xls sheet.
        EXPECT_EQ(view["gnumeric"]["print"][0]["print_titles"], "'PÉREZ, ANA'!$A$5:$IV$5");
    }
}

TEST_F(AthleteReportSheetTest, WithoutAWeightTheEstimatesSaySoAndAnEmptyRangeSaysThat) {
    AddRun(luisId, kMarzo5, {{"SQUAT JUMP", 50.0f}, {"DROP JUMP", 30.0f, 0.2f}});
    for (const char* zone : {"America/Argentina/Buenos_Aires", "Pacific/Auckland"}) {
        SCOPED_TRACE(zone);
        Platform::TimeZone::SetCurrent(zone);
        // The same instant twice makes a range of one local day, a different date in each zone.
        const json sheet = Export(luisId, Days(kMarzo5, kMarzo5));
        EXPECT_EQ(Testing::ValueAt(sheet, 2, 0), "PESO ACTUAL: sin peso");
        EXPECT_EQ(Testing::ValueAt(sheet, 5, 2), "SQUAT JUMP");
        EXPECT_EQ(Testing::ValueAt(sheet, 5, 11), "sin peso");
        EXPECT_EQ(Testing::ValueAt(sheet, 5, 12), "sin peso");
        EXPECT_EQ(Testing::ValueAt(sheet, 6, 11), "-") << "a drop jump takes no height-based estimate";

        // The range starts ten days after the only run, so it holds no jumps. The earlier sheet is
        // a copy and isn't touched by this second export.
        const json empty = Export(luisId, Days(kMarzo5 + 10 * kDia, kMarzo5 + 12 * kDia));
        EXPECT_EQ(Testing::ValueAt(empty, 5, 0), AthleteReportSheet::SinSaltos);
        // The message takes the place of the first jump row: 5 rows above it and itself.
        EXPECT_EQ(empty["nrows"], 6);
    }
}

TEST_F(AthleteReportSheetTest, AnAthleteNoLongerStoredEndsTheExport) {
    Platform::Workbook book;
    // The set-up stores two athletes and 999 is meant to be neither. The export must throw instead
    // of handing back a workbook about nobody.
    EXPECT_THROW(AthleteReportSheet::FillSheet(book, *db, 999, Days(kMarzo5, kMarzo5)), std::runtime_error);
}

}  // namespace
}  // namespace Quenda
