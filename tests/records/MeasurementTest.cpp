// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/locale/Locale.h"
#include "platform/locale/TimeZone.h"
#include "records/DateTimeExtend.h"
#include "records/Entrenamiento.h"
#include "records/EntrenamientoItem.h"
#include "records/TestResultText.h"
#include "support/ProcessStateTest.h"

namespace {

using Quenda::Models::Entrenamiento;
using Quenda::Models::TestResult;
using Quenda::Models::TestResultText;
using Quenda::Platform::DateTime;
using Quenda::Platform::Locale;
using Quenda::Platform::TimeZone;

// Number texts depend on the locale and dates on the zone, so both start from fixed values. Tests
// that need others change them part-way.
class MeasurementTest : public Quenda::Testing::ProcessStateTest {
protected:
    MeasurementTest() : ProcessStateTest({.locale = "en_US", .zone = "UTC"}) {}
};

// SetMedicion works out the remaining metrics from the two times. In the cases below, value 1
// ignores the contact time and value 2 uses it.
Entrenamiento Measure(int value, float contacto, float vuelo) {
    Entrenamiento e;
    e.SetMedicion(value, contacto, vuelo);
    return e;
}

// The inputs come first, then the expected numbers, then the texts shown for them.
struct ArithmeticCase {
    const char* label;
    int value;
    float contacto;
    float vuelo;
    float tiempoContacto, tiempoTotal, altura, velocidad, q;
    const char* total;
    const char* piso;
    const char* vueloText;
    const char* alturaText;
    const char* velocidadText;
    const char* qText;
};

TEST_F(MeasurementTest, TurnsTimesIntoMetricsAndTexts) {
    const float inf = std::numeric_limits<float>::infinity();
    // Height is flight squared times 1.226 times 100: 0.5 s gives 0.25 * 122.6 = 30.65. Velocity
    // is the remainder of flight by 2, times 9.8, so 2.5 s gives 0.5 * 9.8 = 4.9, as 0.5 s does. Q
    // is flight over contact, 0.4 / 0.2 = 2, and infinite when a drop jump has contact 0. A
    // contact of 0.0125 s is 12.5 ms and shows as 13ms.
    const ArithmeticCase cases[] = {
        {"flight 0.5 s", 1, 0.9f, 0.5f, 0, 0.5f, 30.65f, 4.9f, 0, "500ms", "0ms", "500ms", "30.65cm", "4.9m/s", "-"},
        {"drop jump 0.2/0.4", 2, 0.2f, 0.4f, 0.2f, 0.6f, 19.616f, 3.92f, 2.0f, "600ms", "200ms", "400ms", "19.62cm",
         "3.9m/s", "2.00"},
        {"flight 2.5 s keeps the remainder", 1, 0, 2.5f, 0, 2.5f, 766.25f, 4.9f, 0, "2500ms", "0ms", "2500ms",
         "766.25cm", "4.9m/s", "-"},
        {"drop jump without contact", 2, 0, 0.3f, 0, 0.3f, 11.034f, 2.94f, inf, "300ms", "0ms", "300ms", "11.03cm",
         "2.9m/s", "-"},
        {"no flight", 1, 0, 0, 0, 0, 0, 0, 0, "0ms", "0ms", "0ms", "-", "0.0m/s", "-"},
        {"contact rounds half away from zero", 2, 0.0125f, 0.0004f, 0.0125f, 0.0129f, 0.000019616f, 0.00392f, 0.032f,
         "13ms", "13ms", "0ms", "0.00cm", "0.0m/s", "0.03"},
    };
    for (const ArithmeticCase& c : cases) {
        SCOPED_TRACE(c.label);
        const Entrenamiento e = Measure(c.value, c.contacto, c.vuelo);
        // Compared exactly, since the flight time is stored as given; the worked-out values allow
        // for the last bits of a float.
        EXPECT_EQ(e.TiempoVuelo, c.vuelo);
        EXPECT_FLOAT_EQ(e.TiempoContacto, c.tiempoContacto);
        EXPECT_FLOAT_EQ(e.TiempoTotal, c.tiempoTotal);
        EXPECT_FLOAT_EQ(e.Altura, c.altura);
        EXPECT_FLOAT_EQ(e.Velocidad, c.velocidad);
        // Infinity has its own check because EXPECT_FLOAT_EQ would also accept the largest finite
        // floats, which lie next to it.
        if (std::isinf(c.q)) {
            EXPECT_TRUE(std::isinf(e.Q) && e.Q > 0);
        } else {
            EXPECT_FLOAT_EQ(e.Q, c.q);
        }
        const auto texts = e.GetValuesToString();
        EXPECT_EQ(texts.Get(Entrenamiento::Keys::TiempoTotal), c.total);
        EXPECT_EQ(texts.Get(Entrenamiento::Keys::TiempoContacto), c.piso);
        EXPECT_EQ(texts.Get(Entrenamiento::Keys::TiempoVuelo), c.vueloText);
        EXPECT_EQ(texts.Get(Entrenamiento::Keys::Altura), c.alturaText);
        EXPECT_EQ(texts.Get(Entrenamiento::Keys::Velocidad), c.velocidadText);
        EXPECT_EQ(texts.Get(Entrenamiento::Keys::Q), c.qText);
    }
}

TEST_F(MeasurementTest, ComputesIn32BitFloatInTheWrittenOrder) {
    // 1.226 is held as the float nearest to it; each step rounds to float.
    const float v = 0.537f;
    // volatile makes the compiler read the factor when the test runs, so the product is not worked
    // out beforehand.
    const volatile float factor = 1.226f;
    // One operation per variable, so each result is rounded to float before the next. Multiplying
    // by 122.6 in one step could differ in the last bit, and the height is compared exactly.
    const float square = v * v;
    const float scaled = square * factor;
    const float expectedAltura = scaled * 100.0f;
    const Entrenamiento e = Measure(1, 0, v);
    EXPECT_EQ(e.Altura, expectedAltura);
    EXPECT_EQ(static_cast<double>(factor), 1.2259999513626099);
    EXPECT_EQ(e.Velocidad, std::fmod(v, 2.0f) * 9.8f);
}

TEST_F(MeasurementTest, RendersSevenEntriesInKeyOrder) {
    Entrenamiento e = Measure(2, 0.2f, 0.4f);
    // Reads 15:07 as UTC, which is the zone of the fixture at this point.
    e.Fecha = DateTime(2019, 5, 4, 15, 7).SecondsSinceEpochAsIfUtc();
    const auto texts = e.GetValuesToString();
    std::vector<std::string> keys;
    for (const auto& entry : texts) keys.push_back(entry.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"fecha", "total", "piso", "vuelo", "altura", "velocidad", "q"}));
    // Day before month, even in en_US, and a 12-hour clock without a mark: 15:07 shows as 03:07.
    EXPECT_EQ(texts.Get("fecha"), "04/05/2019 03:07");
    // Three hours behind UTC, so 15:07 becomes 12:07. The record is unchanged; the text is made at
    // each call with the zone then set.
    TimeZone::SetCurrent("America/Argentina/Buenos_Aires");
    EXPECT_EQ(e.GetValuesToString().Get("fecha"), "04/05/2019 12:07");
    Locale::SetCurrent("es_ES");
    EXPECT_EQ(e.GetValuesToString().Get("altura"), "19,62cm");
    EXPECT_EQ(e.GetValuesToString().Get("q"), "2,00");
}

// Builds jumps that hold a height and no measured times, as the battery result is taken from the
// heights.
std::vector<Entrenamiento> Battery(std::initializer_list<float> heights) {
    std::vector<Entrenamiento> jumps;
    for (float h : heights) {
        Entrenamiento e;
        e.Altura = h;
        // Kinds play no part: blocks are taken by position.
        e.TipoSalto = "DROP JUMP";
        jumps.push_back(e);
    }
    return jumps;
}

// Blocks are three jumps each, with bests 32, 36 and 41. The indices are differences, 36 - 32 = 4
// and 41 - 36 = 5, and the percentages 4 / 36 = 11.11 and 5 / 36 = 13.89, shown as 11 and 14.
TEST_F(MeasurementTest, BatteryResultTakesTheBestOfEachBlock) {
    const auto jumps = Battery({30, 32, 31, 35, 34, 36, 40, 41, 39});
    TestResult r;
    const std::string text = Entrenamiento::GetTestResult(jumps, r);
    EXPECT_EQ(r.sj, 32.0f);
    EXPECT_EQ(r.cmj, 36.0f);
    EXPECT_EQ(r.abk, 41.0f);
    EXPECT_EQ(r.ie, 4.0f);
    EXPECT_EQ(r.iub, 5.0f);
    EXPECT_FLOAT_EQ(r.ie_p, 11.111111f);  // both percentages are of the counter-movement jump
    EXPECT_FLOAT_EQ(r.iub_p, 13.888889f);
    EXPECT_EQ(text,
              "SJ: 32.00cm | CMJ: 36.00cm | ABK: 41.00cm\n"
              "INDICE DE ELASTICIDAD: 4\n"
              "INDICE DE ELASTICIDAD (%): 11\n"
              "INDICE DE UTILIZACION DE BRAZO: 5\n"
              "INDICE DE UTILIZACION DE BRAZO (%): 14");
    // The form without a result argument must give the same text.
    EXPECT_EQ(Entrenamiento::GetTestResult(jumps), text);

    Locale::SetCurrent("es_ES");
    // The first 42 characters are the line of heights with its line break, the part where the
    // decimal comma shows.
    EXPECT_EQ(Entrenamiento::GetTestResult(jumps).substr(0, 42), "SJ: 32,00cm | CMJ: 36,00cm | ABK: 41,00cm\n");
}

// A block without jumps counts as 0, so the index is 0 - 32 = -32. The percentages divide by a CMJ
// of 0, giving -32 / 0, an infinity, and 0 / 0, not a number; both appear as "-".
TEST_F(MeasurementTest, BatteryWithMissingBlocksUsesZero) {
    TestResult r;
    const std::string text = Entrenamiento::GetTestResult(Battery({30, 32, 31}), r);
    EXPECT_EQ(r.sj, 32.0f);
    EXPECT_EQ(r.cmj, 0.0f);
    EXPECT_EQ(r.abk, 0.0f);
    EXPECT_EQ(r.ie, -32.0f);
    EXPECT_EQ(r.iub, 0.0f);
    EXPECT_FALSE(std::isfinite(r.ie_p));
    EXPECT_FALSE(std::isfinite(r.iub_p));
    EXPECT_EQ(text,
              "SJ: 32.00cm | CMJ: 0.00cm | ABK: 0.00cm\n"
              "INDICE DE ELASTICIDAD: -32\n"
              "INDICE DE ELASTICIDAD (%): -\n"
              "INDICE DE UTILIZACION DE BRAZO: 0\n"
              "INDICE DE UTILIZACION DE BRAZO (%): -");

    // An empty battery is accepted, with zeros for the three heights.
    EXPECT_EQ(Entrenamiento::GetTestResult({}, r),
              "SJ: 0.00cm | CMJ: 0.00cm | ABK: 0.00cm\n"
              "INDICE DE ELASTICIDAD: 0\n"
              "INDICE DE ELASTICIDAD (%): -\n"
              "INDICE DE UTILIZACION DE BRAZO: 0\n"
              "INDICE DE UTILIZACION DE BRAZO (%): -");

    // A partial block uses the jumps it holds; jumps after the ninth are ignored.
    Entrenamiento::GetTestResult(Battery({30, 32, 31, 35, 34}), r);
    // The second block holds 35 and 34 here, so its best is 35.
    EXPECT_EQ(r.cmj, 35.0f);
    Entrenamiento::GetTestResult(Battery({30, 32, 31, 35, 34, 36, 40, 41, 39, 99}), r);
    // The tenth jump, 99, would win if the last block ran on to the end of the list.
    EXPECT_EQ(r.abk, 41.0f);
}

// On screen the indices are named in full, with their units, and an index one of whose blocks
// has no height is "-".
TEST_F(MeasurementTest, TheScreensNameTheIndicesWithTheirUnits) {
    struct Case {
        std::vector<float> alturas;
        const char* texto;
    };
    // Each index depends on two blocks. A CMJ of 0 blanks both, an SJ of 0 just the elasticity and
    // an ABK of 0 just the arm use. Blocks with jumps of height 0 read the same as blocks left
    // out.
    const std::vector<Case> cases = {
        {{30, 32, 31, 35, 34, 36, 40, 41, 39},
         "SJ: 32.00cm | CMJ: 36.00cm | ABK: 41.00cm\nÍndice de elasticidad: 4 cm (11 %)\n"
         "Índice de uso de brazos: 5 cm (14 %)"},
        {{30, 32, 31}, "SJ: 32.00cm | CMJ: 0.00cm | ABK: 0.00cm\nÍndice de elasticidad: -\nÍndice de uso de brazos: -"},
        {{30, 32, 31, 0, 0, 0, 40, 41, 39},
         "SJ: 32.00cm | CMJ: 0.00cm | ABK: 41.00cm\nÍndice de elasticidad: -\nÍndice de uso de brazos: -"},
        {{0, 0, 0, 35, 34, 36, 40, 41, 39},
         "SJ: 0.00cm | CMJ: 36.00cm | ABK: 41.00cm\nÍndice de elasticidad: -\nÍndice de uso de brazos: 5 cm (14 %)"},
        {{30, 32, 31, 35, 34, 36},
         "SJ: 32.00cm | CMJ: 36.00cm | ABK: 0.00cm\nÍndice de elasticidad: 4 cm (11 %)\nÍndice de uso de brazos: -"},
    };
    for (const Case& c : cases) {
        std::vector<Entrenamiento> jumps;
        for (const float h : c.alturas) {
            Entrenamiento e;
            e.Altura = h;
            jumps.push_back(e);
        }
        TestResult r;
        Entrenamiento::GetTestResult(jumps, r);
        // The text is made from the result alone, so the number of jumps is added to the message
        // to tell the cases apart.
        EXPECT_EQ(TestResultText::OnScreen(r), c.texto) << c.alturas.size() << " jumps";
    }
    // The pattern sets the decimals: 11.111111 with "0.0" gives 11.1. Values that are not finite
    // give "-" under either pattern.
    EXPECT_EQ(TestResultText::Percent(11.111111f, "0.0"), "11.1 %");
    EXPECT_EQ(TestResultText::Percent(-std::numeric_limits<float>::infinity(), "0.0"), "-");
    EXPECT_EQ(TestResultText::Percent(std::numeric_limits<float>::quiet_NaN(), "0"), "-");
}

TEST_F(MeasurementTest, EntrenamientoItemCopiesTheJump) {
    Entrenamiento e = Measure(1, 0, 0.5f);
    e.ID = 12;
    e.UsuarioID = 3;
    e.TipoSalto = "SQUAT JUMP";
    e.Fecha = DateTime(2019, 5, 4, 8, 30).SecondsSinceEpochAsIfUtc();
    // Must come before the item is built, because its Name is a text made then with the current
    // zone: 08:30 UTC becomes 05:30.
    TimeZone::SetCurrent("America/Argentina/Buenos_Aires");
    const Quenda::EntrenamientoItem item(e);
    EXPECT_EQ(item.ID, 12);
    EXPECT_EQ(item.Name, Locale::FormatDateTime(DateTime(2019, 5, 4, 5, 30), "g"));
    EXPECT_EQ(item.UsuarioID, 3);
    // The time itself is copied as stored, with no shift to local time.
    EXPECT_EQ(item.Timestamp, e.Fecha);
    EXPECT_EQ(item.Tipo, "SQUAT JUMP");
    EXPECT_EQ(item.Piso, 0.0f);
    EXPECT_EQ(item.Vuelo, 0.5f);
    EXPECT_EQ(item.Altura, e.Altura);
    EXPECT_EQ(item.Velocidad, e.Velocidad);
    EXPECT_EQ(item.Q, 0.0f);
}

}  // namespace
