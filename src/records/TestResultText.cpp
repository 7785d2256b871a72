// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/TestResultText.h"

#include <cmath>

#include "platform/locale/Locale.h"

namespace Quenda::Models {

namespace {

using Platform::Locale;

std::string Height(float cm) { return Locale::FormatNumber(cm, "0.00") + "cm"; }

// "4 cm (11 %)" for the index between two block bests; "-" when either block is empty.
std::string Index(float base, float other, float cm, float percent) {
    // The tests are negated so that a NaN height also gives "-". A zero base stops here too,
    // before its percentage, which is not finite, is used.
    if (!(base > 0.0f) || !(other > 0.0f)) return "-";
    return Locale::FormatNumber(cm, "0") + " cm (" + TestResultText::Percent(percent, "0") + ")";
}

}  // namespace

std::string TestResultText::OnScreen(const TestResult& r) {
    // CMJ takes part in both indices: an empty CMJ block turns both into "-", while an empty SJ
    // block affects only the first and an empty ABK block only the second.
    return "SJ: " + Height(r.sj) + " | CMJ: " + Height(r.cmj) + " | ABK: " + Height(r.abk) + "\n" + Elasticidad + ": " +
           Index(r.sj, r.cmj, r.ie, r.ie_p) + "\n" + UsoDeBrazos + ": " + Index(r.cmj, r.abk, r.iub, r.iub_p);
}

std::string TestResultText::Percent(float value, const char* pattern) {
    if (!std::isfinite(value)) return "-";
    return Locale::FormatNumber(value, pattern) + " %";
}

}  // namespace Quenda::Models
