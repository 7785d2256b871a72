// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/SlotAxis.h"

#include <gtest/gtest.h>

#include <string>

using Quenda::Platform::SlotAxis;

// Checks how evenly spaced slots are placed on a horizontal axis and which of them get a label.
// The first test runs many widths and slot counts through the label choice; the second checks that
// the outer labels fit between the two edges.
TEST(SlotAxisTest, LabelsNeverOverlapAndKeepTheFirstAndTheLast) {
    struct Case {
        float width;
        int slots;
        float labelWidth;
    };
    // A date label of the default font is about 60 px wide with its margin.
    const std::vector<Case> cases = {
        {500.0f, 30, 60.0f}, {900.0f, 30, 60.0f}, {1800.0f, 30, 60.0f}, {300.0f, 30, 60.0f},
        {120.0f, 30, 60.0f}, {500.0f, 2, 60.0f},  {500.0f, 9, 60.0f},   {2000.0f, 10, 60.0f},
        {100.0f, 2, 60.0f},  {500.0f, 31, 60.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " px, " + std::to_string(c.slots) + " slots");
        const SlotAxis axis{0.0f, c.width, c.labelWidth * 0.5f, c.slots};
        const std::vector<int> labelled = axis.LabelledSlots(c.labelWidth);
        ASSERT_FALSE(labelled.empty());
        EXPECT_EQ(labelled.front(), 0);
        // The last label is required only if it fits beside the first. With 100 px and two slots
        // the points are 40 px apart, less than a 60 px label, so the first one stands alone.
        if (axis.Spacing() * static_cast<float>(c.slots - 1) >= c.labelWidth) {
            EXPECT_EQ(labelled.back(), c.slots - 1);
        }
        for (std::size_t i = 1; i < labelled.size(); ++i) {
            EXPECT_GE(axis.X(labelled[i]) - axis.X(labelled[i - 1]), c.labelWidth) << labelled[i];
        }
        // Labels are thinned only as far as they must be.
        if (axis.Spacing() >= c.labelWidth) {
            // 1800 px less half a label at both ends leaves 1740 px for 29 gaps, exactly 60 px
            // each, so all 30 labels stay.
            EXPECT_EQ(labelled.size(), static_cast<std::size_t>(c.slots));
        }
    }
}

TEST(SlotAxisTest, TheEndPointsAndTheirLabelsStayInside) {
    // With one slot the first and the last are the same, and there is no gap to divide the width
    // by.
    for (const int slots : {1, 2, 30}) {
        SCOPED_TRACE(slots);
        const SlotAxis axis{100.0f, 700.0f, 30.0f, slots};
        for (const int slot : {0, slots - 1}) {
            EXPECT_GE(axis.X(slot) - 30.0f, axis.left);
            EXPECT_LE(axis.X(slot) + 30.0f, axis.right);
        }
    }
}
