// SPDX-License-Identifier: GPL-3.0-or-later
// The script language's help (the runner's own, and docs/SCREENS.md) names every command the
// runner knows, as the runner takes it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/script/ScriptCommands.h"

namespace Quenda::Platform {
namespace {

// Reads two source-tree files as text and searches them for the entries of the runner's command
// table. A file that cannot be opened gives an empty string.
std::string Read(const std::string& file) {
    std::ifstream in(std::string(QUENDA_SOURCE_DIR) + "/" + file);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ScriptCommands, TheHelpAndTheScreensPageNameEveryCommand) {
    const std::string help = Read("src/platform/script/ScriptRunner.h");
    const std::string screens = Read("docs/SCREENS.md");
    const std::size_t from = screens.find("Script commands:");
    ASSERT_NE(from, std::string::npos);
    // The paragraph ends at the next blank line; if there is none, substr stops at the end of the
    // text.
    const std::string paragraph = screens.substr(from, screens.find("\n\n", from) - from);
    for (const ScriptCommands::Command& command : ScriptCommands::All()) {
        const std::string usage(command.usage);
        // The separator after the usage keeps a short one from matching the start of a longer one.
        const bool listed = help.find(" " + usage + " |") != std::string::npos ||
                            help.find(" " + usage + "\n") != std::string::npos;
        EXPECT_TRUE(listed) << usage;
        EXPECT_NE(paragraph.find("`" + std::string(command.name)), std::string::npos) << usage;
        // The usage must begin with the command's name.
        EXPECT_EQ(usage.rfind(std::string(command.name), 0), 0u) << usage;
    }
}

}  // namespace
}  // namespace Quenda::Platform
