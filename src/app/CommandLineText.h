// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include <CLI/CLI.hpp>

namespace Quenda::App {

/// The command line speaks Spanish: the help's layout and labels, and the parser's errors.
class CommandLineText {
public:
    /// Installs the Spanish help formatter, the help flag's text, the help's closing lines and
    /// the Spanish failure message on `cli`.
    static void Apply(CLI::App& cli);

    /// The parser's error in Spanish, followed by where to find help.
    static std::string FailureMessage(const CLI::App* app, const CLI::Error& error);

    /// CLI11's English error text in Spanish; unknown texts are kept after a Spanish lead-in.
    /// Echoed arguments are cut to a readable length. No regular expression is used: an
    /// argument may be as long as the system allows.
    static std::string Translate(const std::string& english);

    /// text as echoed back in a message: whole when short, else its start and "…".
    static std::string Echo(std::string_view text);
};

}  // namespace Quenda::App
