#include "app/CommandLineText.h"

#include <memory>
#include <regex>
#include <utility>
#include <vector>

#include "app/SpanishHelpFormatter.h"

namespace Quenda::App {

namespace {

struct Rule {
    std::regex english;
    const char* spanish;  // std::regex_replace format: $1, $2 ... are the English captures
};

// The texts CLI11 builds its errors from; a validator's text follows "NAME: ".
const std::vector<Rule>& Rules() {
    static const std::vector<Rule> rules = [] {
        const std::vector<std::pair<const char*, const char*>> table = {
            {"The following argument was not expected: (.*)", "No se esperaba el argumento $1"},
            {"The following arguments were not expected: (.*)", "No se esperaban los argumentos $1"},
            {"Could not convert: (\\S+) = (.*)", "Valor no válido para $1: $2"},
            {"The value (.*) is not an allowed value for (\\S+)", "«$1» no es un valor admitido para $2"},
            {"(\\S+): too many inputs for a flag", "$1 no lleva valor"},
            {"(\\S+): Should be true/false or a number", "$1 admite true, false o un número"},
            {"(\\S+) was given a disallowed flag override", "$1 no lleva valor"},
            {"(\\S+): \\d+ required \\S+ missing", "Falta el valor de $1"},
            {"(\\S+): At least (\\d+) required but received (\\d+)", "$1 necesita al menos $2 valores y recibió $3"},
            {"(\\S+): At Most (\\d+) required but received (\\d+)", "$1 admite como mucho $2 valores y recibió $3"},
            {"Expected exactly (\\d+) arguments to (\\S+), got (\\d+)", "$2 necesita $1 valores y recibió $3"},
            {"Expected at least (\\d+) arguments to (\\S+), got (\\d+)", "$2 necesita al menos $1 valores y recibió $3"},
            {"(\\S+) is required", "Falta la opción obligatoria $1"},
            {"(\\S+) requires (\\S+)", "$1 necesita también $2"},
            {"(\\S+) excludes (\\S+)", "$1 no puede ir con $2"},
            {"(\\S+) was not readable \\(missing\\?\\)", "No se puede leer $1"},
            {"(\\S+): File does not exist: (.*)", "$1: no existe el archivo $2"},
            {"(\\S+): File is actually a directory: (.*)", "$1: $2 es una carpeta, no un archivo"},
            {"(\\S+): Directory does not exist: (.*)", "$1: no existe la carpeta $2"},
            {"(\\S+): Directory is actually a file: (.*)", "$1: $2 es un archivo, no una carpeta"},
            {"(\\S+): Path does not exist: (.*)", "$1: no existe $2"},
            {"(\\S+): Path already exists: (.*)", "$1: $2 ya existe"},
            {"(\\S+): Value (.*) not in range (\\S+) to (\\S+)", "$1: $2 no está entre $3 y $4"},
            {"(\\S+): Value (.*) could not be converted.*", "$1: valor no válido: $2"},
            {"(\\S+): Failed parsing (.*) as a .*", "$1: valor no válido: $2"},
            {"(\\S+): (.*) not in \\{(.*)\\}", "$1: «$2» no es uno de estos valores: $3"},
        };
        std::vector<Rule> compiled;
        for (const auto& [english, spanish] : table) compiled.push_back({std::regex(english), spanish});
        return compiled;
    }();
    return rules;
}

}  // namespace

void CommandLineText::Apply(CLI::App& cli) {
    cli.formatter(std::make_shared<SpanishHelpFormatter>());
    cli.set_help_flag("-h,--help", "Muestra esta ayuda y termina");
    cli.footer("El manual, con los archivos y un ejemplo de sesión: man quenda");
    cli.failure_message(&CommandLineText::FailureMessage);
}

std::string CommandLineText::FailureMessage(const CLI::App* app, const CLI::Error& error) {
    std::string message = Translate(error.what()) + "\n";
    // CLI11 lists unexpected arguments last to first; the parser still holds them in order.
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr && app->remaining().size() > 1)
        message = "No se esperaban los argumentos " + CLI::detail::join(app->remaining(), " ") + "\n";
    if (app->get_help_ptr() != nullptr)
        message += "Para más información: " + app->get_name() + " " + app->get_help_ptr()->get_name() + "\n";
    return message;
}

std::string CommandLineText::Translate(const std::string& english) {
    for (const Rule& rule : Rules()) {
        std::smatch match;
        if (std::regex_match(english, match, rule.english)) return match.format(rule.spanish);
    }
    return "Error en la línea de órdenes: " + english;
}

}  // namespace Quenda::App
