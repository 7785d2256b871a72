// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/FinPrueba.h"

#include <gtest/gtest.h>

namespace {

using Quenda::Figures::FinPrueba;
using Modo = FinPrueba::Modo;

// Pins the text form of a repeated-jump test's end in both directions: Texto writes the mode, the
// value and the incomplete mark, and Leer must turn that text back into an equal FinPrueba.
TEST(FinPruebaTest, TheCommentNamesTheEndAndReadsBack) {
    const struct {
        FinPrueba fin;
        const char* texto;
    } cases[] = {
        {{Modo::Tiempo, 15, false}, "15 s"},
        {{Modo::Tiempo, 120, false}, "120 s"},
        {{Modo::Tiempo, 5, true}, "5 s (incompleto)"},
        {{Modo::Cantidad, 10, false}, "10 saltos"},
        {{Modo::Cantidad, 50, true}, "50 saltos (incompleto)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(c.fin.Texto(), c.texto);
        // Leer returns an optional, and comparing it with a plain FinPrueba also fails when it is
        // empty.
        EXPECT_EQ(FinPrueba::Leer(c.texto), c.fin);
    }
}

// Leer has to match the whole comment: a missing space, a space inside the number or one trailing
// space gives no end.
TEST(FinPruebaTest, OtherCommentsAndValuesOutsideTheRangesNameNoEnd) {
    for (const char* texto : {"", "caída 40 cm", "4 s", "121 s", "4 saltos", "51 saltos", " s", "15s", "1 5 s", "-15 s",
                              "15 s (incompleto) ", "diez saltos"}) {
        SCOPED_TRACE(texto);
        EXPECT_EQ(FinPrueba::Leer(texto), std::nullopt);
    }
}

}  // namespace
