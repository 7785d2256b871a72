// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SpanishHelpFormatter.h"

#include <map>
#include <sstream>

namespace Quenda::App {

namespace {

constexpr std::size_t kNameColumn = 30;

// Characters, not bytes: UTF-8 continuation bytes do not take a column.
std::size_t Columns(const std::string& text) {
    std::size_t columns = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++columns;
    return columns;
}

// Words of `text` in lines no wider than `width` columns (a longer word stands alone).
std::vector<std::string> Wrap(const std::string& text, std::size_t width) {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word;
    std::string line;
    while (words >> word) {
        if (!line.empty() && Columns(line) + 1 + Columns(word) > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Options whose value has a name of its own; others are named after their type.
const std::map<std::string, std::string>& NamedPlaceholders() {
    static const std::map<std::string, std::string> names = {
        {"--data-dir", "CARPETA"},   {"--locale", "IDIOMA"},     {"--time-zone", "ZONA"},
        {"--clock", "INSTANTE"},     {"--screen", "PANTALLA"},   {"--script", "ARCHIVO"},
        {"--screenshot", "ARCHIVO"}, {"--device", "DISPOSITIVO"}, {"--seed", "NÚMERO"},
    };
    return names;
}

}  // namespace

SpanishHelpFormatter::SpanishHelpFormatter() {
    column_width(kNameColumn);
    label("Usage", "Uso");
    label("OPTIONS", "OPCIONES");
    label("Options", "Opciones");
    label("Positionals", "Argumentos");
    label("SUBCOMMAND", "ORDEN");
    label("SUBCOMMANDS", "ÓRDENES");
    label("REQUIRED", "(obligatoria)");
    label("Env", "Variable");
    label("Needs", "Necesita");
    label("Excludes", "Excluye");
    // Type names, with a validator's name after a colon when one checks the value.
    label("TEXT", "TEXTO");
    label("TEXT:FILE", "ARCHIVO");
    label("TEXT:DIR", "CARPETA");
    label("TEXT:PATH(existing)", "RUTA");
    label("TEXT:PATH(non-existing)", "RUTA");
    label("UINT", "NÚMERO");
    label("INT", "ENTERO");
    label("FLOAT", "NÚMERO");
    label("BOOLEAN", "SÍ|NO");
}

std::string SpanishHelpFormatter::make_group(std::string group, bool is_positional,
                                             std::vector<const CLI::Option*> opts) const {
    // CLI11 titles the group with its name, not a label: the default group is "Options".
    return CLI::Formatter::make_group(get_label(group), is_positional, std::move(opts));
}

std::string SpanishHelpFormatter::make_option(const CLI::Option* opt, bool is_positional) const {
    const std::string name = "  " + make_option_name(opt, is_positional) + make_option_opts(opt);
    const std::vector<std::string> lines = Wrap(make_option_desc(opt), kLineWidth - kNameColumn);
    std::string out = name;
    std::size_t used = Columns(name);
    if (!lines.empty() && used >= kNameColumn) {
        out += '\n';
        used = 0;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            out += '\n';
            used = 0;
        }
        out += std::string(kNameColumn - used, ' ') + lines[i];
    }
    return out + '\n';
}

std::string SpanishHelpFormatter::make_option_opts(const CLI::Option* opt) const {
    std::string opts = CLI::Formatter::make_option_opts(opt);
    // The base names the value after its type; an option with a name of its own takes that.
    const std::string generic = " " + get_label(opt->get_type_name());
    if (opt->get_option_text().empty() && opt->get_type_size() != 0 && !opt->get_type_name().empty() &&
        opts.compare(0, generic.size(), generic) == 0)
        opts.replace(0, generic.size(), " " + Placeholder(*opt));
    return opts;
}

std::string SpanishHelpFormatter::Placeholder(const CLI::Option& opt) const {
    const auto named = NamedPlaceholders().find(opt.get_name());
    if (named != NamedPlaceholders().end()) return named->second;
    return get_label(opt.get_type_name());
}

}  // namespace Quenda::App
