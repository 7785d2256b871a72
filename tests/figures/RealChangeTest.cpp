// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/RealChange.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Quenda::Figures::RealChange;

// Checks the statistics that decide whether a change between results is real. TypicalError pools
// the spread within each day, SmallestWorthwhile takes a fifth of the spread between athletes, and
// IsReal weighs a change against both. Where there are too few values the thresholds are empty
// optionals, which IsReal takes as they are.
TEST(RealChangeTest, TypicalErrorPoolsEachDaysBestTrials) {
    // Day 1: best three 34, 32, 30 (the 20 is left out): squares 8 on 2 degrees of freedom.
    // Day 2: 40, 42: squares 2 on 1. Day 3 has one trial and does not count. √(10 / 3).
    const std::vector<std::vector<double>> days = {{30, 32, 20, 34}, {40, 42}, {50}};
    EXPECT_NEAR(*RealChange::TypicalError(days), std::sqrt(10.0 / 3.0), 1e-12);
    // Counts the days that entered the pool, so the day with one trial is absent here too.
    EXPECT_EQ(RealChange::TypicalErrorDays(days), 2u);
    EXPECT_EQ(RealChange::TypicalError({{50}, {}}), std::nullopt);
    // Two equal trials give an error of 0, which is a value, unlike the empty result above.
    EXPECT_EQ(RealChange::TypicalError({{31, 31}}), 0.0);
}

TEST(RealChangeTest, SmallestWorthwhileIsAFifthOfTheBetweenAthleteSd) {
    // SD of 30 and 40 is √50.
    EXPECT_NEAR(*RealChange::SmallestWorthwhile({30, 40}), 0.2 * std::sqrt(50.0), 1e-12);
    // A single athlete has no spread to measure.
    EXPECT_EQ(RealChange::SmallestWorthwhile({30}), std::nullopt);
    EXPECT_EQ(RealChange::SmallestWorthwhile({}), std::nullopt);
}

struct Case {
    const char* name;
    double change;
    std::optional<double> te, swc;
    bool real;
};

// The comparison is strict and made on the size of the change, so a loss counts like a gain. A
// missing threshold makes the answer false however large the change is.
TEST(RealChangeTest, AChangeIsRealOnlyWhenItExceedsBoth) {
    const Case cases[] = {
        {"equal to the typical error", 2.0, 2.0, 1.5, false},
        {"just above both", 2.01, 2.0, 1.5, true},
        {"a loss just above both", -2.01, 2.0, 1.5, true},
        {"above the error, equal to the worthwhile change", 2.0, 1.5, 2.0, false},
        {"above the error, below the worthwhile change", 1.8, 1.5, 2.0, false},
        {"no typical error", 5.0, std::nullopt, 1.0, false},
        {"no worthwhile change", 5.0, 1.0, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RealChange::IsReal(c.change, c.te, c.swc), c.real);
    }
}

}  // namespace
