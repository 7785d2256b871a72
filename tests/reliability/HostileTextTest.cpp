// SPDX-License-Identifier: GPL-3.0-or-later
// Whatever a user types goes into the records and the settings as data, never as SQL or
// file syntax, and is stored byte for byte; it comes back byte for byte too, but for a text
// longer than its column, which reads cut to the column's length with "…".

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "support/SqliteCli.h"
#include "platform/locale/Collation.h"
#include "platform/locale/Locale.h"
#include "platform/log/LogCapture.h"
#include "platform/settings/SettingsStore.h"
#include "records/Entrenamiento.h"
#include "records/Lista.h"
#include "records/Usuario.h"
#include "reliability/FaultData.h"
#include "reliability/HostileText.h"

namespace {

using Quenda::Models::Entrenamiento;
using Quenda::Models::Lista;
using Quenda::Models::Usuario;
using Quenda::Platform::Database;
using Quenda::Platform::Locale;
using Quenda::Platform::LogCapture;
using Quenda::Platform::LogLevel;
using Quenda::Platform::SettingsStore;
using Quenda::Testing::HostileTexts;
using Quenda::Testing::SqliteCli;
using Quenda::Testing::TempFolder;

// Each test starts on its own database with the three tables created and the same list of texts.
// Member order matters: file is built from folder and db from file, and destruction in reverse
// order ends db before the folder it lives in.
class HostileTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db.ensureTable<Lista>());
        ASSERT_TRUE(db.ensureTable<Usuario>());
        ASSERT_TRUE(db.ensureTable<Entrenamiento>());
    }

    TempFolder folder;
    std::filesystem::path file = folder / "quenda.db";
    Database db{file};
    const std::vector<std::string> texts = HostileTexts();
};

// Counts UTF-8 code points by skipping continuation bytes, whose top two bits are 10. "é" is the
// bytes C3 A9 and counts once, while an emoji built from several code points counts several times.
std::size_t Characters(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// A text as a varchar(140) column reads back: whole, or its first 139 characters and "…".
std::string AsRead(const std::string& text) {
    constexpr std::size_t Length = 140;
    if (Characters(text) <= Length) return text;
    std::string kept;
    std::size_t characters = 0;
    for (char c : text) {
        const bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        // Stops at the first byte of character 140, so 139 characters stay with all their bytes
        // and none is split. With "…" added, a text of 141 characters reads as 140; one of exactly
        // 140 has already returned whole.
        if (starts && ++characters == Length) break;
        kept += c;
    }
    return kept + "…";
}

// Puts the text into every free-text field of one athlete. Apellido gets it twice, so that column
// can pass its limit when Nombre, holding the same text once, does not.
Usuario AthleteNamed(const std::string& text) {
    Usuario usuario;
    usuario.ListaID = 1;
    usuario.Nombre = text;
    usuario.Apellido = text + text;
    usuario.FechaNac = text;
    usuario.Sexo = "F";
    usuario.Equipo = text;
    usuario.Observacion = text;
    return usuario;
}

TEST_F(HostileTextTest, EveryTypedFieldIsStoredWholeAndReadBackWithinItsColumn) {
    std::vector<Entrenamiento> run;
    for (const auto& text : texts) {
        ASSERT_TRUE(db.insert(Lista{0, text}));
        ASSERT_TRUE(db.insert(AthleteNamed(text)));
        // The first jump of a run supplies plausible values for the other fields, so only the two
        // typed texts vary between rows.
        auto jump = Quenda::Testing::RunOfNine(1).front();
        jump.Comentario = text;
        jump.Despegue = text;
        run.push_back(jump);
    }
    ASSERT_TRUE(db.insertAll(run));

    // A second handle, so nothing comes from a cache of the first.
    Database reader(file);
    const auto listas = reader.readAll<Lista>();
    const auto usuarios = reader.readAll<Usuario>();
    const auto jumps = reader.readAll<Entrenamiento>();
    ASSERT_EQ(listas.size(), texts.size());
    ASSERT_EQ(usuarios.size(), texts.size());
    ASSERT_EQ(jumps.size(), texts.size());
    // Rows are matched to texts by position, which relies on readAll returning them in the order
    // of insertion.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i].substr(0, 40));
        EXPECT_EQ(listas[i].Nombre, AsRead(texts[i]));
        const Usuario expected = AthleteNamed(texts[i]);
        EXPECT_EQ(usuarios[i].Nombre, AsRead(expected.Nombre));
        EXPECT_EQ(usuarios[i].Apellido, AsRead(expected.Apellido));
        // AthleteNamed fills these optional fields even for the empty text, so dereferencing them
        // is valid and an empty value must not come back as an absent one.
        EXPECT_EQ(usuarios[i].FechaNac, AsRead(*expected.FechaNac));
        EXPECT_EQ(usuarios[i].Equipo, AsRead(*expected.Equipo));
        EXPECT_EQ(usuarios[i].Observacion, AsRead(*expected.Observacion));
        EXPECT_EQ(jumps[i].Comentario, AsRead(texts[i]));
        EXPECT_EQ(jumps[i].Despegue, AsRead(texts[i]));
    }
    // What was read cut is still stored whole.
    std::size_t longest = 0;
    // SQLite's length() counts characters of a text, not bytes, so the expected figure comes from
    // Characters rather than size(). The long text has 10000 bytes but 8990 characters, as each of
    // its 1010 "é" takes two bytes.
    for (const auto& text : texts) longest = std::max(longest, Characters(text));
    EXPECT_EQ(SqliteCli(file, "SELECT max(length(Nombre)) FROM Lista;"), std::to_string(longest) + "\n");
    EXPECT_EQ(SqliteCli(file, "SELECT max(length(Apellido)) FROM Usuario;"), std::to_string(2 * longest) + "\n");
    // The text that looks like SQL was only ever data.
    EXPECT_EQ(SqliteCli(file, "SELECT count(*) FROM Usuario;"), std::to_string(texts.size()) + "\n");
    EXPECT_EQ(SqliteCli(file, "SELECT count(*) FROM Entrenamiento;"), std::to_string(texts.size()) + "\n");
}

TEST_F(HostileTextTest, UpdatesAndDeletionsMatchTheTextExactly) {
    // Rows begin with a placeholder so that the texts arrive through update, and the rows read
    // back carry the IDs it needs.
    for (std::size_t i = 0; i < texts.size(); ++i) ASSERT_TRUE(db.insert(Lista{0, "x"}));
    auto listas = db.readAll<Lista>();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        listas[i].Nombre = texts[i];
        ASSERT_EQ(db.update(listas[i]), 1);
    }
    // Deleting by a bound text removes exactly the rows equal to it: a "%" is no wildcard and
    // a quote ends nothing.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i].substr(0, 40));
        // Exactly one row per deletion also requires the texts to be distinct: a repeated entry in
        // HostileTexts would delete two rows and fail here. The empty text must match its own row
        // as well.
        EXPECT_EQ(db.execute("DELETE FROM Lista WHERE Nombre = ?", {texts[i]}), 1);
        EXPECT_EQ(db.readAll<Lista>().size(), texts.size() - i - 1);
    }
}

TEST_F(HostileTextTest, TextThatIsNotUtf8IsKeptAsBytes) {
    // E9 and C3 open sequences that are never completed, and FF and FE occur nowhere in UTF-8. The
    // text is far shorter than the column, so no cut affects the comparison.
    const std::string broken = "Jos\xE9 \xFF\xFE \xC3";
    ASSERT_TRUE(db.insert(Lista{0, broken}));
    EXPECT_EQ(db.readAll<Lista>().at(0).Nombre, broken);
}

TEST_F(HostileTextTest, SortingByCollationIsAConsistentOrder) {
    Locale::SetCurrent("es_ES");
    auto sorted = texts;
    sorted.push_back("Jos\xE9 \xFF");
    Quenda::Platform::SortByText(sorted, [](const std::string& s) { return s; });
    auto expected = texts;
    expected.push_back("Jos\xE9 \xFF");
    // Both lists are put in plain byte order before comparing, which makes the check independent
    // of the collation being tested.
    std::sort(expected.begin(), expected.end());
    auto check = sorted;
    std::sort(check.begin(), check.end());
    EXPECT_EQ(check, expected);  // a permutation: nothing lost or changed
    // Comparison agrees with itself in both directions and along the sorted order.
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        EXPECT_EQ(Locale::Compare(sorted[i], sorted[i]), 0);
        for (std::size_t j = i + 1; j < sorted.size(); ++j) {
            const int forward = Locale::Compare(sorted[i], sorted[j]);
            // Zero is allowed because different texts may collate as equal. Checking every later
            // element, not just the neighbour, also exposes an order that is not transitive.
            EXPECT_LE(forward, 0) << i << " " << j;
            EXPECT_EQ(forward < 0, Locale::Compare(sorted[j], sorted[i]) > 0);
        }
    }
}

TEST(HostileSettingsTest, KeysAndValuesSurviveTheFileExactly) {
    TempFolder folder;
    const auto settings = folder / "settings.json";
    const auto texts = HostileTexts();
    {
        // The inner block destroys this store before the file is loaded again, so the second store
        // sees only what reached the disk.
        SettingsStore store(settings);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // The prefix keeps the string entries apart from the integer ones, which use the bare
            // text as key, including the empty one.
            store.SetString("clave " + texts[i], texts[i]);
            store.SetInt(texts[i], static_cast<int>(i));
        }
    }
    LogCapture log;
    SettingsStore reloaded(settings);
    EXPECT_TRUE(log.entries().empty());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i].substr(0, 40));
        EXPECT_EQ(reloaded.GetString("clave " + texts[i]), texts[i]);
        // The default of -1 is no valid index, so a lost key cannot pass for a stored value.
        EXPECT_EQ(reloaded.GetInt(texts[i], -1), static_cast<int>(i));
    }
}

TEST(HostileSettingsTest, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    TempFolder folder;
    const auto settings = folder / "settings.json";
    {
        SettingsStore store(settings);
        // The literal is split because a hex escape takes every hex digit after it, and "\xFF00"
        // would be read as one escape.
        store.SetString("Dias", "17\xFF" "00");
    }
    LogCapture log;
    SettingsStore reloaded(settings);
    EXPECT_TRUE(log.entries().empty());
    // The single bad byte becomes U+FFFD, the three bytes EF BF BD, and the digits on either side
    // stay.
    EXPECT_EQ(reloaded.GetString("Dias"), "17\xEF\xBF\xBD" "00");
}

}  // namespace
