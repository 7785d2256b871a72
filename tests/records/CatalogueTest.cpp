// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/GlobalConfiguration.h"

#include <gtest/gtest.h>

namespace {

using Quenda::Configuration::GlobalConfiguration;

// Pins the catalogue of jump kinds row by row: each expected row is compared with the entry at its
// index, and then the lookups by name and by index must lead to that same entry. The order matters
// as much as the content, because callers pass a kind as its index. A second test covers names
// that are not in the catalogue.
struct Kind {
    std::size_t index;
    const char* name;
    // In the table below this is 2 exactly where contacto is true, and 1 elsewhere.
    int value;
    const char* initials;
    bool contacto;
    bool comentario;
    bool altura;
    bool repetido;
};

TEST(CatalogueTest, HoldsTheFiveKindsThenTheSingleLegThenTheRepeatedKindsInOrderWithValuesAndInitials) {
    const Kind expected[] = {
        {0, "ABALAKOK", 1, "ABK", false, false, false, false},
        {1, "SQUAT JUMP", 1, "SJ", false, false, false, false},
        {2, "ROCKET JUMP", 1, "RJ", false, false, false, false},
        {3, "COUNTER MOVEMENT JUMP", 1, "CMJ", false, false, false, false},
        {4, "DROP JUMP", 2, "DJ", true, true, true, false},
        {5, "COUNTER MOVEMENT JUMP PIERNA IZQUIERDA", 1, "CMJ-I", false, false, false, false},
        {6, "COUNTER MOVEMENT JUMP PIERNA DERECHA", 1, "CMJ-D", false, false, false, false},
        {7, "DROP JUMP PIERNA IZQUIERDA", 2, "DJ-I", true, true, true, false},
        {8, "DROP JUMP PIERNA DERECHA", 2, "DJ-D", true, true, true, false},
        {9, "SALTOS REPETIDOS TIEMPO", 2, "SRT", true, false, false, true},
        {10, "SALTOS REPETIDOS CANTIDAD", 2, "SRC", true, false, false, true},
    };
    // The sizes are asserted first: a shorter list stops the test before it is indexed, and an
    // extra kind with no row in the table cannot go unnoticed.
    ASSERT_EQ(GlobalConfiguration::Saltos().size(), 11u);
    ASSERT_EQ(GlobalConfiguration::Iniciales().size(), 11u);
    for (const Kind& kind : expected) {
        SCOPED_TRACE(kind.name);
        const auto& salto = GlobalConfiguration::Saltos()[kind.index];
        EXPECT_EQ(salto.name, kind.name);
        EXPECT_EQ(salto.value, kind.value);
        EXPECT_EQ(salto.repetido, kind.repetido);
        EXPECT_EQ(GlobalConfiguration::GetValue(kind.name), kind.value);
        // Compares addresses, so the lookup must return the catalogue's own entry and not an equal
        // one.
        EXPECT_EQ(GlobalConfiguration::FindSalto(kind.name), &salto);
        EXPECT_EQ(GlobalConfiguration::Iniciales().at(kind.name), kind.initials);
        EXPECT_EQ(GlobalConfiguration::GetIniciales(kind.name), kind.initials);
        EXPECT_EQ(salto.tieneContacto, kind.contacto);
        EXPECT_EQ(salto.llevaComentario, kind.comentario);
        EXPECT_EQ(salto.llevaAltura, kind.altura);
        EXPECT_EQ(&GlobalConfiguration::At(static_cast<int>(kind.index)), &salto);
        EXPECT_EQ(&GlobalConfiguration::Of(kind.name), &salto);
    }
    // Outside the catalogue the first kind stands in.
    for (int index : {-1, 11, 99}) EXPECT_EQ(&GlobalConfiguration::At(index), &GlobalConfiguration::Saltos().front());
    // The letter case differs from "DROP JUMP", so Of falls back to the first kind, where
    // FindSalto returns null for the same name.
    EXPECT_EQ(&GlobalConfiguration::Of("Drop Jump"), &GlobalConfiguration::Saltos().front());
}

TEST(CatalogueTest, NamesMatchExactlyIncludingLetterCase) {
    // Near misses in case, a doubled space, a trailing space and one letter: the catalogue spells
    // it ABALAKOK.
    for (const char* name : {"Drop Jump", "drop jump", "DROP  JUMP", "DROP JUMP ", "", "ABALAKOV"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(GlobalConfiguration::FindSalto(name), nullptr);
        EXPECT_EQ(GlobalConfiguration::GetValue(name), std::nullopt);
        EXPECT_EQ(GlobalConfiguration::GetIniciales(name), "");
    }
}

}  // namespace
