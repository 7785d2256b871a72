// SPDX-License-Identifier: GPL-3.0-or-later
// quenda's command line as a user meets it: the help and the parser's complaints, in Spanish.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/Output.h"
#include "support/SqliteCli.h"

namespace {

using Quenda::Testing::Output;
using Quenda::Testing::SqliteCli;
using Quenda::Testing::TempFolder;

// The executable started with an argument vector.
Output Quenda(std::vector<std::string> args) {
    // Callers pass only the options; the program's path goes in front because Output::Of takes a
    // whole argument vector.
    args.insert(args.begin(), QUENDA_EXECUTABLE);
    return Output::Of(std::move(args), {}, "/tmp/quenda-cli-XXXXXX");
}

// Counts characters in UTF-8 text by skipping continuation bytes, those whose top two bits are 10.
// "NÚMERO" is 7 bytes but 6 columns: the second byte of Ú, 0x9A, gives 0x80 under the mask and is
// not counted. Each code point counts as one column, which holds for the accented Spanish of the
// help.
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
    // getline drops the line break, so a line of exactly 80 characters passes and one of 81 fails.
    // Counting bytes would reject lines that fit but carry accents.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(Columns(line), 80u) << line;
}

// Shared by two tests that read the message differently: one takes it as the complete first line,
// the other only as the beginning of it, because the echoed argument is cut.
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
        // The exact status is left open here; the tests for unusable values ask for 2.
        EXPECT_NE(run.status, 0) << error.message;
        EXPECT_TRUE(run.out.empty()) << run.out;
        // Equality, not a search: any extra line on standard error, such as a warning, fails the
        // case.
        EXPECT_EQ(run.err, std::string(error.message) + "\nPara más información: quenda --help\n");
    }
}

// Arguments as long as the system takes are answered with a short message, never a crash.
TEST(CommandLine, VeryLongArgumentsAreEchoedCut) {
    // Linux limits a single argument to 128 KiB, so 100000 bytes still reach the program; a much
    // longer string would make the launch itself fail and test nothing.
    const std::string seed(40000, '7');
    const std::string stray(100000, 'x');
    const std::vector<ParserError> cases = {
        {{"--seed", seed}, "Valor no válido para --seed: "},
        {{stray}, "No se esperaba el argumento "},
        {{"--screen", "Inicio", stray, stray}, "No se esperaban los argumentos "},
    };
    for (const ParserError& error : cases) {
        const Output run = Quenda(error.args);
        // Stricter than "not 0": a negative status fails as well.
        EXPECT_GT(run.status, 0) << error.message;
        // rfind with position 0 can match only at the very start, so this is a prefix test that
        // does not scan the rest. The failure text is cut to 200 bytes so that a full echo does
        // not flood the report.
        ASSERT_EQ(run.err.rfind(error.message, 0), 0u) << run.err.substr(0, 200);
        // The limit covers the help line too, in bytes. Echoing the 40000 digits of the seed whole
        // would exceed it by far.
        EXPECT_LT(run.err.size(), 300u) << error.message;
        // The ellipsis must stand right before the line break, which shows that the echo was cut
        // at its end and that the pointer to the help still follows.
        EXPECT_NE(run.err.find("…\nPara más información: quenda --help\n"), std::string::npos) << run.err;
    }
}

struct Refusal {
    std::vector<std::string> args;
    std::string message;  // the whole of standard error
};

// Values the parser takes but the program cannot use: refused before anything is created.
TEST(CommandLine, UnusableValuesAreRefusedWithStatusTwo) {
    // The leading « takes two bytes in UTF-8, and substr(2) below drops exactly those, leaving a
    // text that begins "no existe ese archivo". Changing the first character means changing that 2
    // as well.
    const std::string database = "«no existe ese archivo ni es la dirección de un servidor (un archivo nuevo termina en "
                                 ".db; un servidor se escribe servidor:puerto/base o postgresql://…).\n";
    const std::vector<Refusal> cases = {
        {{"--locale", "abcdefghijkl"},
         "--locale: «abcdefghijkl» no es una configuración regional conocida (ejemplo: es_ES)\n"},
        {{"--locale", "xx_YY"}, "--locale: «xx_YY» no es una configuración regional conocida (ejemplo: es_ES)\n"},
        {{"--locale", "es_ES_ES_ES"},
         "--locale: «es_ES_ES_ES» no es una configuración regional conocida (ejemplo: es_ES)\n"},
        {{"--time-zone", "Marte/Olympus_Mons"},
         "--time-zone: «Marte/Olympus_Mons» no es una zona horaria conocida (ejemplo: Europe/Madrid)\n"},
        {{"--clock", "2025-02-31T10:00:00Z"},
         "Instante no válido para --clock: 2025-02-31T10:00:00Z (ejemplo: 2025-03-05T10:00:00Z)\n"},
        {{"--database", "localhost"}, "--database: no se puede usar «localhost»: " + database.substr(2)},
        {{"--database", "garbage"}, "--database: no se puede usar «garbage»: " + database.substr(2)},
        {{"--database", "/nonexistent/dir/x.db"},
         "--database: no se puede usar «/nonexistent/dir/x.db»: no existe la carpeta /nonexistent/dir.\n"},
    };
    for (const Refusal& refusal : cases) {
        // The data folder lies under a root that must not exist, so creating it before the values
        // are checked would show up after the loop.
        std::vector<std::string> args = {"--headless", "--data-dir", "/nonexistent/quenda-datos"};
        args.insert(args.end(), refusal.args.begin(), refusal.args.end());
        const Output run = Quenda(args);
        // Status 2 sets a value the program refuses apart from the 1 of a start or copy that
        // fails.
        EXPECT_EQ(run.status, 2) << refusal.args.back();
        EXPECT_EQ(run.err, refusal.message);
        // The refused value is itself read as a path: a database called "garbage" taken for a new
        // file would appear in the working folder.
        EXPECT_FALSE(std::filesystem::exists(refusal.args.back())) << refusal.args.back();
    }
    EXPECT_FALSE(std::filesystem::exists("/nonexistent"));
}

// One start: options for the command line and NAME=value entries for the environment. A case may
// leave either one empty, but not both, since the failure text takes its label from one of them.
struct Start {
    std::vector<std::string> args;
    std::vector<std::string> env;
};

// What is taken starts and ends normally; nothing lands in the working folder.
TEST(CommandLine, UsableValuesStartTheProgram) {
    char pattern[] = "/tmp/quenda-cli-start-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    // The folder is fresh, so this file does not exist yet; its .db ending is what lets a missing
    // file be taken as a new database.
    const std::string created = (dir / "nueva.db").string();
    // An empty LC_ALL or LC_MESSAGES counts as unset, which lets the odd LANG decide whatever the
    // tester's own environment says. 29 February 2024 is a real date, unlike the 31 February
    // refused above.
    const std::vector<Start> cases = {
        {{"--locale", "en_US"}, {}},
        {{}, {"LANG=abcdefghijkl", "LC_ALL=", "LC_MESSAGES="}},
        {{}, {"LANG=abcdefghijklmnopqrstuvwxyz.UTF-8", "LC_ALL=", "LC_MESSAGES="}},
        {{"--clock", "2024-02-29T10:00:00Z"}, {}},
        {{"--time-zone", "Pacific/Auckland"}, {}},
        {{"--database", created}, {}},
        {{"--database", "127.0.0.1:1/quenda"}, {}},
    };
    for (const Start& start : cases) {
        // All the cases share one data folder, so each start after the first finds what the
        // earlier ones left there.
        std::vector<std::string> args = {"--headless", "--data-dir", (dir / "datos").string()};
        args.insert(args.end(), start.args.begin(), start.args.end());
        // Output::Of is called directly because the Quenda helper passes no environment.
        std::vector<std::string> all = {QUENDA_EXECUTABLE};
        all.insert(all.end(), args.begin(), args.end());
        const Output run = Output::Of(all, start.env, "/tmp/quenda-cli-XXXXXX");
        // The case is named by its last option or, without options, by its first variable; back()
        // on an empty vector would be undefined.
        EXPECT_EQ(run.status, 0) << (start.args.empty() ? start.env.front() : start.args.back()) << "\n" << run.err;
    }
    // Had the server address been read as a file path, its part before the slash would be a folder
    // in the working folder.
    EXPECT_FALSE(std::filesystem::exists("127.0.0.1:1"));
    std::filesystem::remove_all(dir);
}

// The store chosen on "Conexion" is held to the same rule when the settings file says it.
TEST(CommandLine, AnUnusableStoredDatabaseIsRefusedWithStatusTwo) {
    // mkdtemp writes the folder's final name over the X's, so the pattern has to be a writable
    // array and not a pointer to a literal.
    char pattern[] = "/tmp/quenda-cli-ajustes-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    for (const char* stored : {"garbage", "/nonexistent/dir/x.db"}) {
        // The temporary stream closes at the end of the statement, so the settings are on disk
        // before the program starts. Each pass overwrites the file. The value goes in unescaped
        // and must hold no quotes or backslashes.
        std::ofstream(dir / "ajustes.json") << "{\"base_de_datos\": \"" << stored << "\"}\n";
        const Output run = Quenda({"--headless", "--data-dir", dir.string()});
        EXPECT_EQ(run.status, 2) << stored;
        // Only the beginning and the closing advice are compared; the reason between them differs
        // with the stored value.
        EXPECT_EQ(run.err.rfind("No se puede usar la base de datos elegida en Conexión: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find("Elija otra con --database.\n"), std::string::npos) << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists("/nonexistent"));
    std::filesystem::remove_all(dir);
}

// Without a display there is no window to wait for: the program says so and ends, script or not.
TEST(CommandLine, AWindowWithoutADisplayIsRefused) {
    // Empty values hide the display of the session running the tests, and any SDL driver chosen
    // there that would do without one.
    const std::vector<std::string> noDisplay = {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="};
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--data-dir", "/tmp/quenda-cli-sin-pantalla"},
             {"--data-dir", "/tmp/quenda-cli-sin-pantalla", "--script", "/dev/null"}}) {
        std::vector<std::string> all = {QUENDA_EXECUTABLE};
        all.insert(all.end(), args.begin(), args.end());
        const Output run = Output::Of(all, noDisplay, "/tmp/quenda-cli-XXXXXX");
        EXPECT_EQ(run.status, 1) << args.back();
        EXPECT_EQ(run.err, "No hay pantalla (ni DISPLAY ni WAYLAND_DISPLAY) para abrir la ventana. Pruebe con --headless.\n");
    }
    std::filesystem::remove_all("/tmp/quenda-cli-sin-pantalla");
}

// Counts matches that do not overlap: "aa" occurs twice in "aaaa". The part must not be empty, or
// the position would never advance.
std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// A copy into a fresh file: the way to an SQLite file with the records' tables.
std::filesystem::path EmptyStore(const TempFolder& folder, const std::string& name) {
    const std::filesystem::path empty = folder / ("vacia-" + name);
    // The copy refuses an origin that does not exist, so sqlite is run on that file first.
    SqliteCli(empty, "vacuum");
    const Output made = Quenda({"--data-dir", (folder / "datos").string(), "--copiar-base", empty.string(),
                                (folder / name).string()});
    // A fatal ASSERT needs a function returning void, so this one only records the failure and the
    // path is returned regardless.
    EXPECT_EQ(made.status, 0) << made.err;
    return folder / name;
}

struct BadCopy {
    std::vector<std::string> args;  // after --data-dir
    std::string message;            // the whole of standard error
};

TEST(CopyCommand, EveryBadPlaceOrOptionIsOneClearMessageAndStatusTwo) {
    TempFolder folder;
    const std::string data = (folder / "datos").string();
    // A valid store fills the other place in each case, so the message can only be about the bad
    // one.
    const std::filesystem::path store = EmptyStore(folder, "base.db");
    const std::string huge(100000, 'a');
    // 5 + 300 + 3 makes 308 bytes, and the message shows the first 80: "/tmp/" and 75 letters.
    // Below 1000 the size has no thousands dot, so to_string matches it, while the 100000 of the
    // other case is written 100.000.
    const std::string longName = "/tmp/" + std::string(300, 'b') + ".db";
    const std::vector<BadCopy> cases = {
        {{"--copiar-base", "", ""}, "La ruta de ORIGEN está vacía.\n"},
        {{"--copiar-base", store.string(), ""}, "La ruta de DESTINO está vacía.\n"},
        {{"--copiar-base", huge, store.string()},
         "La ruta de ORIGEN es demasiado larga (100.000 bytes): " + std::string(80, 'a') + "…\n"},
        {{"--copiar-base", store.string(), longName},
         "La ruta de DESTINO es demasiado larga (" + std::to_string(longName.size()) + " bytes): " +
             longName.substr(0, 80) + "…\n"},
        {{"--copiar-base", "/no/existe.db", store.string()}, "No existe el archivo de origen /no/existe.db.\n"},
        {{"--copiar-base", folder.Path().string(), store.string()},
         "El origen " + folder.Path().string() + " no es un archivo.\n"},
        {{"--copiar-base", store.string(), folder.Path().string()},
         "El destino " + folder.Path().string() + " no es un archivo.\n"},
        {{"--copiar-base", store.string(), store.string()}, "El origen y el destino son el mismo archivo.\n"},
        {{"--reemplazar"}, "--reemplazar solo vale con --copiar-base ORIGEN DESTINO.\n"},
    };
    for (const BadCopy& bad : cases) {
        std::vector<std::string> args = {"--data-dir", data};
        args.insert(args.end(), bad.args.begin(), bad.args.end());
        const Output run = Quenda(args);
        EXPECT_EQ(run.status, 2) << bad.message;
        EXPECT_EQ(run.err, bad.message);
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

TEST(CopyCommand, AFailedCopySaysWhyOnce) {
    TempFolder folder;
    const std::filesystem::path origin = EmptyStore(folder, "origen.db");
    const std::filesystem::path destination = EmptyStore(folder, "destino.db");
    // changes() answers for the insert in the same sqlite session, so "1" proves the row is there
    // before the copy is tried.
    ASSERT_EQ(SqliteCli(destination, "insert into Lista(Nombre) values ('Ya estaba'); select changes();"), "1\n");
    const Output run =
        Quenda({"--data-dir", (folder / "datos").string(), "--copiar-base", origin.string(), destination.string()});
    // Both places are valid here, hence 1 and not 2: the copy was understood but not made.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "No se copió la base de datos: el destino ya tiene datos (1 listas, 0 usuarios, 0 saltos); no se copió "
              "nada. Use --reemplazar para sustituirlos.\n");
    EXPECT_EQ(Occurrences(run.err, "ya tiene datos"), 1u);
}

TEST(CopyCommand, TextsCutOnTheWayAreToldWithTheirOwnStatus) {
    TempFolder folder;
    const std::filesystem::path origin = EmptyStore(folder, "origen.db");
    const std::string longText(200, 'x');
    // SQLite does not enforce declared text lengths, so 200 characters go in. Users 1 and 2 have
    // one long text each, in different columns, and user 3 has none, which gives the 2 of the
    // warning.
    ASSERT_EQ(SqliteCli(origin, "insert into Lista(ID, Nombre) values (1, 'Juveniles');"
                                "insert into Usuario(ID, ListaID, Nombre, Apellido) values (1, 1, '" + longText +
                                    "', 'Paz'), (2, 1, 'Eva', '" + longText + "'), (3, 1, 'Ana', 'Sol');"
                                "select count(*) from Usuario;"),
              "3\n");
    const std::filesystem::path destination = folder / "destino.db";
    const Output run =
        Quenda({"--data-dir", (folder / "datos").string(), "--copiar-base", origin.string(), destination.string()});
    // Cutting does not stop the copy: all three users are reported on standard output, and only
    // the status and the warning tell it from a plain success.
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_EQ(run.out, "Copiados: 1 listas, 3 usuarios, 0 saltos.\n");
    EXPECT_EQ(run.err,
              "Aviso: 2 usuarios tenían textos más largos que su columna; se copiaron cortados, con «…» como último "
              "carácter.\n");
    // SQLite's length counts characters, not bytes. The 140 are therefore 139 of the original
    // letters plus the «…», and the short texts keep their 3.
    EXPECT_EQ(SqliteCli(destination, "select length(Nombre), length(Apellido) from Usuario order by ID"),
              "140|3\n3|140\n3|3\n");
}

TEST(CopyCommand, TheHelpGivesTheCopysExitStatuses) {
    const Output run = Quenda({"--help"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The description wraps: its words are read with the line breaks and indents as spaces.
    std::string words;
    // Each run of spaces and line breaks becomes one space, and leading ones are dropped: "si
    // no,", a break and an indent, then "2 si" reads "si no, 2 si". The sentence can then be found
    // wherever the help wraps it.
    for (const char c : run.out) {
        const bool space = c == ' ' || c == '\n';
        if (!space) words += c;
        else if (!words.empty() && words.back() != ' ') words += ' ';
    }
    EXPECT_NE(words.find("estado de salida 0 si copió, 1 si no, 2 si ORIGEN o DESTINO no valen, 3 si copió cortando "
                         "textos más largos que su columna"),
              std::string::npos)
        << run.out;
}

}  // namespace
