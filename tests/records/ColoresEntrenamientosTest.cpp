// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/ColoresEntrenamientos.h"

#include <gtest/gtest.h>

#include "records/GlobalConfiguration.h"

namespace {

using Quenda::Configuration::ColoresEntrenamientos;
using Quenda::Configuration::GlobalConfiguration;

// Checks that the default colours cover the initials of every catalogued kind, with two different
// colours in each pair, and that Find takes exact initials, not names, and returns null for
// others.
TEST(ColoresEntrenamientosTest, LooksUpColoursByInitials) {
    const ColoresEntrenamientos defaults = ColoresEntrenamientos::Predeterminados();
    for (const auto& [name, iniciales] : GlobalConfiguration::Iniciales()) {
        SCOPED_TRACE(name);
        const auto* colour = defaults.Find(iniciales);
        ASSERT_NE(colour, nullptr);
        EXPECT_NE(colour->principal, colour->secundario);
    }
    EXPECT_EQ(defaults.Find("DROP JUMP"), nullptr);

    // Initials without an entry leave a row's template colours alone.
    ColoresEntrenamientos partial;
    // With "SJ" as the only entry, "DJ" is missing and "sj" differs in case.
    partial.colores["SJ"] = defaults.colores.at("SJ");
    EXPECT_NE(partial.Find("SJ"), nullptr);
    EXPECT_EQ(partial.Find("DJ"), nullptr);
    EXPECT_EQ(partial.Find("sj"), nullptr);
}

}  // namespace
