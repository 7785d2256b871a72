// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Quenda::Models {

// The figures of a nine-jump test battery: best height of each block (cm), elasticity and
// arm-use indices (cm) and the same indices in per cent. Percentages of a zero base are not
// finite.
struct TestResult {
    float sj = 0;
    float cmj = 0;
    float abk = 0;
    float ie = 0;
    float iub = 0;
    float ie_p = 0;
    float iub_p = 0;
};

}  // namespace Quenda::Models
