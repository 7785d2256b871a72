#include "records/GlobalConfiguration.h"

#include <gtest/gtest.h>

namespace {

using Quenda::Configuration::GlobalConfiguration;

struct Kind {
    std::size_t index;
    const char* name;
    int value;
    const char* initials;
    bool repetido;
};

TEST(CatalogueTest, HoldsTheKindsInOrderWithValuesAndInitials) {
    const Kind expected[] = {
        {0, "ABALAKOK", 1, "ABK", false},
        {1, "SQUAT JUMP", 1, "SJ", false},
        {2, "ROCKET JUMP", 1, "RJ", false},
        {3, "COUNTER MOVEMENT JUMP", 1, "CMJ", false},
        {4, "DROP JUMP", 2, "DJ", false},
        {5, "SALTOS REPETIDOS TIEMPO", 2, "SRT", true},
        {6, "SALTOS REPETIDOS CANTIDAD", 2, "SRC", true},
    };
    ASSERT_EQ(GlobalConfiguration::Saltos().size(), 7u);
    ASSERT_EQ(GlobalConfiguration::Iniciales().size(), 7u);
    for (const Kind& kind : expected) {
        SCOPED_TRACE(kind.name);
        const auto& salto = GlobalConfiguration::Saltos()[kind.index];
        EXPECT_EQ(salto.name, kind.name);
        EXPECT_EQ(salto.value, kind.value);
        EXPECT_EQ(salto.repetido, kind.repetido);
        EXPECT_EQ(GlobalConfiguration::GetValue(kind.name), kind.value);
        EXPECT_EQ(GlobalConfiguration::FindSalto(kind.name), &salto);
        EXPECT_EQ(GlobalConfiguration::Iniciales().at(kind.name), kind.initials);
        EXPECT_EQ(GlobalConfiguration::GetIniciales(kind.name), kind.initials);
    }
}

TEST(CatalogueTest, NamesMatchExactlyIncludingLetterCase) {
    for (const char* name : {"Drop Jump", "drop jump", "DROP  JUMP", "DROP JUMP ", "", "ABALAKOV"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(GlobalConfiguration::FindSalto(name), nullptr);
        EXPECT_EQ(GlobalConfiguration::GetValue(name), std::nullopt);
        EXPECT_EQ(GlobalConfiguration::GetIniciales(name), "");
    }
}

}  // namespace
