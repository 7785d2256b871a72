// SPDX-License-Identifier: GPL-3.0-or-later
// A name far longer than its column typed through the real executable: the field keeps the
// first 140 characters, the group is saved so, and every screen that shows it still draws.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e/QuendaProcess.h"

namespace {

using Quenda::Testing::Outcome;
using Quenda::Testing::QuendaProcess;

TEST(LongNameEndToEnd, ASeventeenThousandCharacterNameIsTypedAsItsFirst140) {
    QuendaProcess quenda;
    std::string name;
    while (name.size() < 17000) name += "Ñandú ";
    name.resize(17000);
    const std::string kept = [&name] {
        // 140 characters of "Ñandú " (two of them two bytes long in UTF-8).
        std::string out;
        int characters = 0;
        for (std::size_t i = 0; i < name.size() && characters < 140; ++i) {
            out += name[i];
            const bool next = i + 1 >= name.size() || (static_cast<unsigned char>(name[i + 1]) & 0xC0) != 0x80;
            if (next) ++characters;
        }
        return out;
    }();
    const std::filesystem::path script = quenda.dataDir() / "largo.script";
    std::ofstream(script) << "click btnAcceptAgreement\n"
                             "screen Listas\n"
                             "click btnNuevo\n"
                             "type inputNombre " << name << "\n"
                             "expect inputNombre " << kept << "\n"
                             "click btnSaveNew\n"
                             "frames 2\n"
                             "screenshot listas.png\n"
                             "screen Saltos\n"
                             "select listaDropdown 1\n"
                             "screenshot saltos.png\n";
    const Outcome outcome = quenda.RunFile(script, "2025-03-05T10:00:00Z", "simulator");
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_EQ(quenda.Query("SELECT length(Nombre) FROM Lista"), std::vector<std::string>{"140"});
    EXPECT_TRUE(std::filesystem::exists(quenda.dataDir() / "saltos.png"));
}

}  // namespace
