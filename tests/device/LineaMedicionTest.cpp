// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/LineaMedicion.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <optional>
#include <string>

using Quenda::LineaMedicion;

namespace {

// Checks how a line from the device becomes contact and flight times. LeerTiempo reads one field
// and is run over the table below under two locales; Leer cuts the line at each space and, by its
// second argument, needs one time or two. A needed field that is malformed or out of range makes
// the whole line unusable, while fields after the needed ones are ignored.
struct Campo {
    const char* texto;
    std::optional<float> tiempo;
};

// Point and comma both serve as decimal sign, but only one may occur, so 1,234.5 is refused
// instead of read with grouping. Zero passes here although Leer rejects it as a jump, and 1e60
// fails because a float ends near 3.4e38.
const Campo Campos[] = {
    {"0.5", 0.5f},
    {"0,5", 0.5f},
    {" 0.5\r\n", 0.5f},
    {"\t0.532\v\f", 0.532f},
    {"5e-1", 0.5f},
    {"5E-1", 0.5f},
    {"+0.5", 0.5f},
    {"0", 0.0f},
    {".5", 0.5f},
    {"5.", 5.0f},
    {"1.234.5", std::nullopt},
    {"1,234.5", std::nullopt},
    {"1.234,5", std::nullopt},
    {"abc", std::nullopt},
    {"", std::nullopt},
    {"  ", std::nullopt},
    {".", std::nullopt},
    {"5e", std::nullopt},
    {"0.5s", std::nullopt},
    {"-0.3", std::nullopt},
    {"nan", std::nullopt},
    {"inf", std::nullopt},
    {"1e60", std::nullopt},
    {"0x1p-1", std::nullopt},
};

// The device's numbers must not depend on the phone's locale: es_ES uses "." to group digits
// and "," as decimal separator, en_US the other way round.
class LineaMedicionLocale : public ::testing::TestWithParam<const char*> {
protected:
    // Streams follow the C++ locale and functions such as strtod the C locale, so both are set.
    void SetUp() override
    {
        try {
            std::locale::global(std::locale(GetParam()));
        } catch (const std::runtime_error&) {
            // Without the locale installed the C library default stays; the table still holds.
        }
        std::setlocale(LC_ALL, GetParam());
    }
    // Both locales belong to the whole process and would otherwise carry over to later tests.
    void TearDown() override
    {
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
    }
};

} // namespace

TEST_P(LineaMedicionLocale, ReadsEachFieldByTheSameRule)
{
    for (const Campo& campo : Campos) {
        const std::optional<float> leido = LineaMedicion::LeerTiempo(campo.texto);
        ASSERT_EQ(leido.has_value(), campo.tiempo.has_value()) << '"' << campo.texto << '"';
        if (leido) {
            EXPECT_EQ(*leido, *campo.tiempo) << '"' << campo.texto << '"';
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, LineaMedicionLocale, ::testing::Values("es_ES.UTF-8", "en_US.UTF-8"));

TEST(LineaMedicion, FlightOnlyKindUsesTheFirstFieldOnly)
{
    const auto m = LineaMedicion::Leer("0.45 0.2\n", 1);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->tiempoVuelo, 0.45f);
    EXPECT_EQ(m->tiempoContacto, 0.0f);
    EXPECT_FALSE(LineaMedicion::Leer("abc 0.4", 1));
}

TEST(LineaMedicion, DropJumpReadsContactThenFlightNeverReversed)
{
    const auto m = LineaMedicion::Leer("0.2 0.4\r\n", 2);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->tiempoContacto, 0.2f);
    EXPECT_EQ(m->tiempoVuelo, 0.4f);
    const auto extra = LineaMedicion::Leer("0,25 0,5 x", 2);
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra->tiempoContacto, 0.25f);
    EXPECT_EQ(extra->tiempoVuelo, 0.5f);
}

TEST(LineaMedicion, DropJumpWithAMissingOrEmptyFieldIsUnusable)
{
    EXPECT_FALSE(LineaMedicion::Leer("0.4", 2));
    EXPECT_FALSE(LineaMedicion::Leer("0.2  0.4", 2)); // two spaces: field 2 is empty
    // The cut gives an empty first field, then 0.2 and 0.4, so there is no contact time to read.
    EXPECT_FALSE(LineaMedicion::Leer(" 0.2 0.4", 2));
    EXPECT_FALSE(LineaMedicion::Leer("0.2\t0.4", 2)); // only spaces separate fields
    EXPECT_FALSE(LineaMedicion::Leer("", 1));
}

TEST(LineaMedicion, FieldsAreCutAtEverySpace)
{
    // Three spaces make four fields, two of them empty.
    const auto campos = LineaMedicion::Campos("a  b ");
    ASSERT_EQ(campos.size(), 4u);
    EXPECT_EQ(campos[0], "a");
    EXPECT_EQ(campos[1], "");
    EXPECT_EQ(campos[2], "b");
    EXPECT_EQ(campos[3], "");
}

TEST(LineaMedicion, OnlyFiniteTimesFromAMillisecondToTenSecondsMakeAJump)
{
    struct Caso {
        const char* linea;
        int valor;
        bool jump;
    };
    // Both limits count as valid. 3e38 is a finite float but far too long, 1e-50 is too small for
    // a float, and with two fields each must lie within the limits, so 0.2 11 fails by its flight
    // time.
    const Caso casos[] = {
        {"0.001", 1, true},
        {"10", 1, true},
        {"0.5", 1, true},
        {"3e38", 1, false},
        {"-0", 1, false},
        {"0", 1, false},
        {"1e-50", 1, false},
        {"0.0009", 1, false},
        {"10.001", 1, false},
        {"1e60", 1, false},
        {"0.2 0.5", 2, true},
        {"0 0.5", 2, false},
        {"0.2 11", 2, false},
        {"3e38 0.5", 2, false},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(LineaMedicion::Leer(caso.linea, caso.valor).has_value(), caso.jump) << caso.linea;
}
