// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "records/TestResult.h"

namespace Quenda::Models {

// A battery result as the screens show it: the best height of each block, then the elasticity
// and arm-use indices in centimetres and in per cent of the counter-movement jump. An index
// is "-" when one of its two blocks has no height, so that a partial battery shows no figure
// it does not have. The stored and exported texts are Entrenamiento::GetTestResult's.
class TestResultText {
public:
    TestResultText() = delete;

    static constexpr const char* Elasticidad = "Índice de elasticidad";
    static constexpr const char* UsoDeBrazos = "Índice de uso de brazos";

    // "SJ: 32,00cm | CMJ: 36,00cm | ABK: 41,00cm\nÍndice de elasticidad: 4 cm (11 %)\n
    // Índice de uso de brazos: 5 cm (14 %)".
    static std::string OnScreen(const TestResult& result);
    // "11,1 %" with the pattern "0.0"; "-" when the percentage is not defined.
    static std::string Percent(float value, const char* pattern);
};

}  // namespace Quenda::Models
