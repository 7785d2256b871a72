// quenda's command line as a user meets it: the help and the parser's complaints, in Spanish.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/Output.h"

namespace {

using Quenda::Testing::Output;

// The executable started with an argument vector.
Output Quenda(std::vector<std::string> args) {
    // The executable goes in front as the first element, so callers list only the arguments a user
    // would type.
    args.insert(args.begin(), QUENDA_EXECUTABLE);
    return Output::Of(std::move(args), {}, "/tmp/quenda-cli-XXXXXX");
}

// Counts UTF-8 characters instead of bytes by skipping continuation bytes, those of the form
// 10xxxxxx. NÚMERO takes 7 bytes but counts as 6, so accented text is not judged too wide.
std::size_t Columns(const std::string& line) {
    std::size_t columns = 0;
    for (const char c : line)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++columns;
    return columns;
}

TEST(CommandLine, HelpIsInSpanishWithNamedValues) {
    const Output run = Quenda({"--help"});
    // Stops here on failure, since the checks below would only repeat it for each missing word.
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string& help = run.out;
    for (const char* expected : {"Uso: quenda [OPCIONES]\n", "\nOpciones:\n", "  -h,--help ", "Muestra esta ayuda",
                                 "  --data-dir CARPETA ", "  --script ARCHIVO ", "  --screenshot ARCHIVO ",
                                 "  --device DISPOSITIVO ", "  --seed NÚMERO ", "  --clock INSTANTE ", "man quenda"})
        EXPECT_NE(help.find(expected), std::string::npos) << "falta «" << expected << "» en\n" << help;
    // The library's own English words, which it uses unless told otherwise.
    for (const char* english : {"Usage", "Options", "OPTIONS", "TEXT", "UINT", "FILE", "REQUIRED", "Output with"})
        EXPECT_EQ(help.find(english), std::string::npos) << "«" << english << "» en\n" << help;
    // Descriptions wrap into their column, counted in characters.
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(Columns(line), 80u) << line;
}

struct ParserError {
    std::vector<std::string> args;
    const char* message;  // the first line of standard error
};

// Each case starts the program anew with one wrong command line: an unknown option, stray
// arguments, a bad or missing value, a missing file, a folder given as a file. The message must
// name the argument at fault as it was typed.
TEST(CommandLine, ParserErrorsAreInSpanishAndPointToTheHelp) {
    const std::vector<ParserError> cases = {
        {{"--no-existe"}, "No se esperaba el argumento --no-existe"},
        {{"uno", "--dos", "tres"}, "No se esperaban los argumentos uno --dos tres"},
        {{"--seed", "abc"}, "Valor no válido para --seed: abc"},
        {{"--seed"}, "Falta el valor de --seed"},
        {{"--script", "/no/existe.script"}, "--script: no existe el archivo /no/existe.script"},
        {{"--script", "/tmp"}, "--script: /tmp es una carpeta, no un archivo"},
        {{"--headless=quizá"}, "Valor no válido para --headless: quizá"},
    };
    for (const ParserError& error : cases) {
        const Output run = Quenda(error.args);
        EXPECT_NE(run.status, 0) << error.message;
        // Complaints belong on standard error, so standard output must stay empty for anyone who
        // pipes it.
        EXPECT_TRUE(run.out.empty()) << run.out;
        // The comparison covers the whole of standard error, so an extra line from the parser
        // fails the case as well.
        EXPECT_EQ(run.err, std::string(error.message) + "\nPara más información: quenda --help\n");
    }
}

}  // namespace
