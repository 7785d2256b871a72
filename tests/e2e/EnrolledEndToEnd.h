// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include "e2e/QuendaProcess.h"

namespace Quenda::Testing {

// Cases that start from Ana Pérez of "Juveniles", entered by the "alta" script on the first
// launch (the privacy agreement accepted) at 09:00 UTC on 5 March 2025.
class EnrolledEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        const Outcome alta = quenda.Run("alta", "2025-03-05T09:00:00Z");
        ASSERT_EQ(alta.status, 0) << alta.errors;
    }

    QuendaProcess quenda;
};

}  // namespace Quenda::Testing
