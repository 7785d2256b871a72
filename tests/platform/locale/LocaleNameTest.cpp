// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/locale/Locale.h"

namespace Quenda::Platform {
namespace {

// Checks which locale names are accepted and what becomes of the current locale when a name is
// refused. Names come in directly through SetCurrent or by way of environment variables through
// InitFromEnvironment, and in both cases a bad name leaves Spanish in force. Locale and
// environment belong to the whole process, so the tests put them back at the end.
struct NameCase {
    const char* name;
    bool known;
};

TEST(LocaleName, OnlyWellFormedNamesOfKnownLanguagesAreTaken) {
    // Either "_" or "-" may separate the parts, a script or a numeric region is allowed, and an
    // encoding suffix is ignored. Form alone is not enough: xx_YY is well formed but its language
    // is unknown, and es_QQ fails on its region. Case matters too, so ES_es is refused.
    const NameCase cases[] = {
        {"es_ES", true},          {"en_US", true},      {"es-AR", true},        {"es_ES.UTF-8@euro", true},
        {"sr_Latn_RS", true},     {"es_419", true},     {"de", true},           {"C", true},
        {"abcdefghijkl", false},  {"abcdefghijklmnopqrstuvwxyz_ES", false},     {"xx_YY", false},
        {"qq", false},            {"es_QQ", false},     {"es_ES_ES_ES", false}, {"ES_es", false},
        {"e", false},             {"es_E", false},      {"es__ES", false},      {"es/ES", false},
        {"es_ES\xff", false},     {"1234", false},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(Locale::Supports(c.name), c.known) << c.name;
        // SetCurrent has to agree with Supports on each name, and its return value tells whether
        // the name was taken.
        EXPECT_EQ(Locale::SetCurrent(c.name), c.known) << c.name;
        if (!c.known) {
            EXPECT_EQ(Locale::Current(), "es_ES") << c.name;
        }
    }
    Locale::SetCurrent("es_ES");
}

// The environment a desktop passes on, with garbage in it.
class LocaleEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        // Removes the variables after saving them, so that a test sees only what it sets itself
        // and not the settings of the machine it runs on.
        for (const char* variable : kVariables) {
            const char* value = std::getenv(variable);
            // The value is copied before unsetenv, which may invalidate the pointer, and an empty
            // optional records that the variable was not set.
            saved.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(variable);
        }
    }
    void TearDown() override {
        // Entries pair up with kVariables by index, so both loops must walk the array in the same
        // order. Variables that were unset before are unset again.
        for (std::size_t i = 0; i < saved.size(); ++i) {
            if (saved[i]) setenv(kVariables[i], saved[i]->c_str(), 1);
            else unsetenv(kVariables[i]);
        }
        Locale::SetCurrent("es_ES");
    }
    static constexpr const char* kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved;
};

TEST_F(LocaleEnvironment, GarbageInTheEnvironmentFallsBackToSpanish) {
    for (const char* value : {"abcdefghijkl", "abcdefghijklmnopqrstuvwxyz.UTF-8", "xx_YY.UTF-8", "es_ES_ES_ES"}) {
        // Starting from English shows that a bad name really brings Spanish in, and that the
        // earlier locale does not just stay.
        Locale::SetCurrent("en_US");
        setenv("LANG", value, 1);
        Locale::InitFromEnvironment();
        EXPECT_EQ(Locale::Current(), "es_ES") << value;
        // The decimal comma shows that number formatting follows the fallback as well, not only
        // the reported name.
        EXPECT_EQ(Locale::FormatNumber(1.5, "0.0"), "1,5") << value;
    }
    // A good name is still taken after the bad ones, so a refusal leaves nothing behind that
    // blocks later changes.
    setenv("LANG", "en_US.UTF-8", 1);
    Locale::InitFromEnvironment();
    EXPECT_EQ(Locale::Current(), "en_US");
}

}  // namespace
}  // namespace Quenda::Platform
