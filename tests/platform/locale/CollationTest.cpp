// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/locale/Collation.h"
#include "platform/locale/Locale.h"

namespace Quenda::Platform {
namespace {

// Checks how text is compared, sorted and upper-cased under the current locale, and how that
// locale is picked from environment variables. The current locale is shared by the whole process,
// so each test chooses its own before it checks anything. Sorting builds on the same language
// rules as comparing, with equal elements left in their original order.
TEST(LocaleCompare, OrdersAsTheLocaleDoes) {
    Locale::SetCurrent("es_ES");
    // Plain byte order would put "B" before "a"; the letter has to count before its case.
    EXPECT_LT(Locale::Compare("a", "B"), 0);
    EXPECT_GT(Locale::Compare("B", "a"), 0);
    EXPECT_EQ(Locale::Compare("Ana", "Ana"), 0);
    EXPECT_LT(Locale::Compare("Gómez, Ana", "Gómez, Luis"), 0);
    EXPECT_LT(Locale::Compare("Gómez, Luis", "Ruiz, Ana"), 0);
    EXPECT_LT(Locale::Compare("Gomez", "Gómez"), 0);
    // At the third letter m comes before n, and that difference between letters outweighs the
    // accent on the second.
    EXPECT_LT(Locale::Compare("Gómez", "Gonzalez"), 0);  // the accent is secondary
    EXPECT_LT(Locale::Compare("nube", "ñandú"), 0);     // ñ is its own letter after n
    EXPECT_LT(Locale::Compare("ñandú", "oso"), 0);
    Locale::SetCurrent("en_US");
    EXPECT_LT(Locale::Compare("ñandú", "nube"), 0);      // in English ñ is an accented n
}

// The orden field holds the element's place in the unsorted list, so the sorted result can be
// checked as a list of numbers.
struct Persona {
    std::string apellido;
    std::string nombre;
    int orden;
};

TEST(SortByText, OneKeyIsStable) {
    Locale::SetCurrent("es_ES");
    std::vector<Persona> people = {{"Ruiz", "", 0}, {"gómez", "", 1}, {"Álvarez", "", 2}, {"Gómez", "", 3}, {"gómez", "", 4}};
    // This key function returns a string by value, while the two-key test returns references; the
    // sort accepts both.
    SortByText(people, [](const Persona& p) { return p.apellido; });
    std::vector<int> order;
    for (const auto& p : people) order.push_back(p.orden);
    // Lower case sorts before upper case at the last level; equal names keep their order.
    EXPECT_EQ(order, (std::vector<int>{2, 1, 4, 3, 0}));
}

TEST(SortByText, SecondKeyBreaksTies) {
    Locale::SetCurrent("es_ES");
    std::vector<Persona> people = {
        {"Ruiz", "Ana", 0}, {"Gómez", "Luis", 1}, {"Gómez", "Ana", 2}, {"Núñez", "Eva", 3}, {"Nuñez", "Eva", 4}};
    // The second key counts only when the first compares equal. Nuñez and Núñez differ by an
    // accent, so the surname alone puts 4 before 3, although the given names match and 3 came
    // first in the input. The two Gómez entries do tie, and there Ana (2) goes before Luis (1).
    SortByText(people, [](const Persona& p) -> const std::string& { return p.apellido; },
               [](const Persona& p) -> const std::string& { return p.nombre; });
    std::vector<int> order;
    for (const auto& p : people) order.push_back(p.orden);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 4, 3, 0}));
}

TEST(LocaleToUpper, UsesTheLocalesCasing) {
    Locale::SetCurrent("es_ES");
    EXPECT_EQ(Locale::ToUpper("Pérez"), "PÉREZ");
    EXPECT_EQ(Locale::ToUpper("muñoz ibáñez"), "MUÑOZ IBÁÑEZ");
    // Upper-casing can change the length: ß becomes two letters, so it cannot be done character by
    // character in place.
    EXPECT_EQ(Locale::ToUpper("straße"), "STRASSE");
    EXPECT_EQ(Locale::ToUpper("istanbul"), "ISTANBUL");
    // Turkish pairs i with a dotted capital İ, so the same word gives another result than in
    // Spanish.
    Locale::SetCurrent("tr_TR");
    EXPECT_EQ(Locale::ToUpper("istanbul"), "İSTANBUL");
}

TEST(LocaleCurrent, NamesFromTheEnvironment) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    // LC_ALL goes before LC_MESSAGES, and that before LANG. An empty value is passed over like an
    // unset one, the encoding and modifier after "." or "@" are cut off, and C, POSIX or nothing
    // at all gives es_ES.
    const Case cases[] = {
        {"en_US.UTF-8", "es_AR", "de_DE", "en_US"},
        {"", "es_AR.utf8", "de_DE", "es_AR"},
        {nullptr, nullptr, "de_DE.UTF-8@euro", "de_DE"},
        {nullptr, nullptr, "C", "es_ES"},
        {"POSIX", nullptr, nullptr, "es_ES"},
        {nullptr, nullptr, nullptr, "es_ES"},
    };
    // A null value removes the variable, so the cases can tell unset apart from empty.
    auto set = [](const char* name, const char* value) {
        if (value == nullptr) {
            unsetenv(name);
        } else {
            setenv(name, value, 1);
        }
    };
    for (const auto& c : cases) {
        set("LC_ALL", c.lcAll);
        set("LC_MESSAGES", c.lcMessages);
        set("LANG", c.lang);
        Locale::InitFromEnvironment();
        // Streaming a null char pointer is not allowed, hence the substitute text for a case
        // without LANG.
        EXPECT_EQ(Locale::Current(), c.expected) << (c.lang ? c.lang : "(none)");
    }
    Locale::SetCurrent("es_ES");
}

}  // namespace
}  // namespace Quenda::Platform
