// SPDX-License-Identifier: GPL-3.0-or-later
// The command line on any argument vector (the input cut at NUL bytes): the parser with
// options of every kind quenda declares, and the Spanish translation of whatever it
// complains about. No crash, and a message never grows with the arguments.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/CommandLineText.h"

namespace {

// Any translation: the longest Spanish text and four echoed values.
constexpr std::size_t kLongestMessage = 1024;

void CheckShort(const std::string& message) {
    if (message.size() > kLongestMessage) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    CheckShort(Quenda::App::CommandLineText::Translate(std::string(input)));

    std::vector<std::string> args{"quenda"};
    for (std::size_t from = 0; from <= input.size() && args.size() < 64;) {
        const std::size_t end = std::min(input.find('\0', from), input.size());
        args.emplace_back(input.substr(from, end - from));
        from = end + 1;
    }
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());

    CLI::App cli{"Quenda", "quenda"};
    Quenda::App::CommandLineText::Apply(cli);
    std::string text;
    bool flag = false;
    std::optional<std::uint32_t> seed;
    std::vector<std::string> pair;
    std::string file;
    cli.add_option("--data-dir,--locale,--clock", text);
    cli.add_flag("--headless", flag);
    cli.add_option("--seed", seed);
    cli.add_option("--copiar-base", pair)->expected(2);
    cli.add_option("--script", file)->check(CLI::ExistingFile);
    try {
        cli.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ParseError& error) {
        // Help and version end the program with their own output, not a message.
        if (error.get_exit_code() != 0) CheckShort(Quenda::App::CommandLineText::FailureMessage(&cli, error));
    }
    return 0;
}
