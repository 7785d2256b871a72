// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLineText.h"

#include <cctype>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/SpanishHelpFormatter.h"

namespace Quenda::App {

namespace {

// Pieces of a parser text: "{w}" a word (no spaces), "{d}" digits, "{*}" any text; every piece
// is a capture, written into the Spanish text as "{1}", "{2}", …
struct Rule {
    const char* english;
    const char* spanish;
};

// The texts CLI11 builds its errors from; a validator's text follows "NAME: ".
constexpr Rule kRules[] = {
    {"The following argument was not expected: {*}", "No se esperaba el argumento {1}"},
    {"The following arguments were not expected: {*}", "No se esperaban los argumentos {1}"},
    {"Could not convert: {w} = {*}", "Valor no válido para {1}: {2}"},
    {"The value {*} is not an allowed value for {w}", "«{1}» no es un valor admitido para {2}"},
    {"{w}: too many inputs for a flag", "{1} no lleva valor"},
    {"{w}: Should be true/false or a number", "{1} admite true, false o un número"},
    {"{w} was given a disallowed flag override", "{1} no lleva valor"},
    {"{w}: {d} required {w} missing", "Falta el valor de {1}"},
    {"{w}: At least {d} required but received {d}", "{1} necesita al menos {2} valores y recibió {3}"},
    {"{w}: At Most {d} required but received {d}", "{1} admite como mucho {2} valores y recibió {3}"},
    {"Expected exactly {d} arguments to {w}, got {d}", "{2} necesita {1} valores y recibió {3}"},
    {"Expected at least {d} arguments to {w}, got {d}", "{2} necesita al menos {1} valores y recibió {3}"},
    {"{w} is required", "Falta la opción obligatoria {1}"},
    {"{w} requires {w}", "{1} necesita también {2}"},
    {"{w} excludes {w}", "{1} no puede ir con {2}"},
    {"{w} was not readable (missing?)", "No se puede leer {1}"},
    {"{w}: File does not exist: {*}", "{1}: no existe el archivo {2}"},
    {"{w}: File is actually a directory: {*}", "{1}: {2} es una carpeta, no un archivo"},
    {"{w}: Directory does not exist: {*}", "{1}: no existe la carpeta {2}"},
    {"{w}: Directory is actually a file: {*}", "{1}: {2} es un archivo, no una carpeta"},
    {"{w}: Path does not exist: {*}", "{1}: no existe {2}"},
    {"{w}: Path already exists: {*}", "{1}: {2} ya existe"},
    {"{w}: Value {*} not in range {w} to {w}", "{1}: {2} no está entre {3} y {4}"},
    {"{w}: Value {*} could not be converted{*}", "{1}: valor no válido: {2}"},
    {"{w}: Failed parsing {*} as a {*}", "{1}: valor no válido: {2}"},
    {"{w}: {*} not in {{*}}", "{1}: «{2}» no es uno de estos valores: {3}"},
};

// Characters of an argument echoed back: enough to recognise it, never a screenful.
constexpr std::size_t kEchoLimit = 120;

enum class Kind { Literal, Word, Digits, Any };

struct Piece {
    Kind kind;
    std::string_view text;  // literals only
};

std::vector<Piece> PiecesOf(std::string_view pattern) {
    std::vector<Piece> pieces;
    while (!pattern.empty()) {
        std::optional<Kind> capture;
        if (pattern.substr(0, 3) == "{w}") capture = Kind::Word;
        else if (pattern.substr(0, 3) == "{d}") capture = Kind::Digits;
        else if (pattern.substr(0, 3) == "{*}") capture = Kind::Any;
        if (capture) {
            pieces.push_back({*capture, {}});
            pattern.remove_prefix(3);
            continue;
        }
        std::size_t end = 1;
        while (end < pattern.size()) {
            const std::string_view next = pattern.substr(end, 3);
            if (next == "{w}" || next == "{d}" || next == "{*}") break;
            ++end;
        }
        pieces.push_back({Kind::Literal, pattern.substr(0, end)});
        pattern.remove_prefix(end);
    }
    return pieces;
}

bool Fits(Kind kind, std::string_view text) {
    if (text.empty()) return kind == Kind::Any;
    for (const char c : text) {
        const bool space = std::isspace(static_cast<unsigned char>(c)) != 0;
        const bool digit = c >= '0' && c <= '9';
        if ((kind == Kind::Word && space) || (kind == Kind::Digits && !digit)) return false;
    }
    return true;
}

// The whole text against the pattern, left to right in one pass: a capture followed by a
// literal ends at the last place that literal can start (as a greedy regular expression would
// take it); a capture at the end takes the rest.
std::optional<std::vector<std::string_view>> Match(std::string_view text, const std::vector<Piece>& pieces) {
    std::vector<std::string_view> captures;
    std::size_t at = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        if (piece.kind == Kind::Literal) {
            if (text.substr(at, piece.text.size()) != piece.text) return std::nullopt;
            at += piece.text.size();
            continue;
        }
        std::size_t end = text.size();
        if (i + 1 < pieces.size()) {
            const std::string_view literal = pieces[i + 1].text;
            // A word or a number cannot hold a space, so it ends before the first one.
            std::size_t last = text.size();
            if (piece.kind != Kind::Any) {
                last = text.find_first_of(" \t\n", at);
                if (last == std::string_view::npos) last = text.size();
            }
            end = text.rfind(literal, last);
            if (end == std::string_view::npos || end < at) return std::nullopt;
        }
        const std::string_view value = text.substr(at, end - at);
        if (!Fits(piece.kind, value)) return std::nullopt;
        captures.push_back(value);
        at = end;
    }
    if (at != text.size()) return std::nullopt;
    return captures;
}

std::string Fill(std::string_view spanish, const std::vector<std::string_view>& captures) {
    std::string text;
    for (std::size_t i = 0; i < spanish.size(); ++i) {
        const std::size_t index = i + 2 < spanish.size() && spanish[i] == '{' && spanish[i + 2] == '}'
                                      ? static_cast<std::size_t>(spanish[i + 1] - '1')
                                      : captures.size();
        if (index < captures.size()) {
            text += CommandLineText::Echo(captures[index]);
            i += 2;
        } else {
            text += spanish[i];
        }
    }
    return text;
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
        message = "No se esperaban los argumentos " + Echo(CLI::detail::join(app->remaining(), " ")) + "\n";
    if (app->get_help_ptr() != nullptr)
        message += "Para más información: " + app->get_name() + " " + app->get_help_ptr()->get_name() + "\n";
    return message;
}

std::string CommandLineText::Translate(const std::string& english) {
    for (const Rule& rule : kRules) {
        if (const auto captures = Match(english, PiecesOf(rule.english)))
            return Fill(rule.spanish, *captures);
    }
    return "Error en la línea de órdenes: " + Echo(english);
}

std::string CommandLineText::Echo(std::string_view text) {
    if (text.size() <= kEchoLimit) return std::string(text);
    std::size_t cut = kEchoLimit;
    // A UTF-8 character is not split: the cut moves back over continuation bytes.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "…";
}

}  // namespace Quenda::App
