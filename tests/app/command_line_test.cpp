// quenda's command line as a user meets it: the help and the parser's complaints, in Spanish.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Output {
    int status = -1;
    std::string out;
    std::string err;
};

std::string Slurp(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The executable started with an argument vector; its two output streams land in files.
Output Quenda(std::vector<std::string> args) {
    char pattern[] = "/tmp/quenda-cli-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return {};
    const fs::path dir = pattern;
    const std::string outFile = (dir / "out").string();
    const std::string errFile = (dir / "err").string();
    args.insert(args.begin(), QUENDA_EXECUTABLE);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    pid_t pid = 0;
    Output run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int raw = 0;
        waitpid(pid, &raw, 0);
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = Slurp(outFile);
    run.err = Slurp(errFile);
    fs::remove_all(dir);
    return run;
}

std::size_t Columns(const std::string& line) {
    std::size_t columns = 0;
    for (const char c : line)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++columns;
    return columns;
}

TEST(CommandLine, HelpIsInSpanishWithNamedValues) {
    const Output run = Quenda({"--help"});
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
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_EQ(run.err, std::string(error.message) + "\nPara más información: quenda --help\n");
    }
}

}  // namespace
