// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace Quenda::App {

/// CLI11's help layout with Spanish group titles and value placeholders, padded and wrapped by
/// characters rather than bytes so accented words keep the columns straight.
class SpanishHelpFormatter : public CLI::Formatter {
public:
    SpanishHelpFormatter();

    std::string make_group(std::string group, bool is_positional, std::vector<const CLI::Option*> opts) const override;
    std::string make_option(const CLI::Option* opt, bool is_positional) const override;
    std::string make_option_opts(const CLI::Option* opt) const override;

    /// The placeholder shown after an option that takes a value, e.g. "CARPETA" for --data-dir.
    std::string Placeholder(const CLI::Option& opt) const;

    static constexpr std::size_t kLineWidth = 80;
};

}  // namespace Quenda::App
