// The files the package installs for the desktop and for man, checked by the desktop's own tools.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/Output.h"

namespace {

namespace fs = std::filesystem;
using Quenda::Testing::Output;

// Checks the desktop entry, the AppStream metadata and the manual pages by running the system's
// validators and man on them. Tool starts a program and returns its status and both output
// streams; Slurp reads a file so that its text can be searched. Files written by hand are taken
// from the source tree, and the generated ones from the build tree, which must therefore be built
// first.
std::string Slurp(const fs::path& file) { return Output::Slurp(file); }

// A tool found on PATH, started with an argument vector and extra environment variables.
Output Tool(std::vector<std::string> args, const std::vector<std::string>& env = {}) {
    return Output::Of(std::move(args), env, "/tmp/quenda-pkg-XXXXXX");
}

const fs::path kSource = QUENDA_SOURCE_DIR;
const fs::path kStaged = fs::path(QUENDA_BINARY_DIR) / "packaging";

TEST(PackagingFiles, DesktopEntryIsValidAndLaunchesQuendaWithItsIcon) {
    const fs::path entry = kSource / "packaging/quenda.desktop";
    const Output run = Tool({"desktop-file-validate", entry.string()});
    // The captured output is streamed into the message, so a failure shows what the validator
    // objected to.
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // Hints are advice; warnings and errors are faults.
    EXPECT_EQ(run.out.find("error"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("warning"), std::string::npos) << run.out;
    const std::string text = Slurp(entry);
    // The newline on both sides makes each search match a whole line, so a longer value such as
    // Exec=quenda --x would fail.
    for (const char* line : {"\nExec=quenda\n", "\nIcon=quenda\n", "\nGenericName=Medición del salto vertical\n",
                             "\nCategories=Education;Sports;Science;\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_TRUE(fs::exists(kSource / "packaging/quenda.svg"));
}

TEST(PackagingFiles, AppStreamMetadataIsValidAndCarriesTheVersion) {
    const fs::path metainfo = kStaged / "io.github.quenda.metainfo.xml";
    // The --no-net option keeps the validator from fetching the addresses in the file, so the
    // result does not depend on a connection.
    const Output run = Tool({"appstreamcli", "validate", "--no-net", "--pedantic", metainfo.string()});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // The version is joined to the text at compile time, so raising it without a matching release
    // entry fails here.
    EXPECT_NE(Slurp(metainfo).find("<release version=\"" QUENDA_VERSION "\""), std::string::npos);
}

struct ManPage {
    const char* file;
    std::vector<const char*> sections;
};

TEST(PackagingFiles, ManualPagesFormatCleanlyWithEverySection) {
    const std::vector<ManPage> pages = {
        {"quenda.es.1.gz", {"NOMBRE", "SINOPSIS", "OPCIONES", "DISPOSITIVOS", "ARCHIVOS", "EJEMPLO"}},
        {"quenda.1.gz", {"NAME", "SYNOPSIS", "OPTIONS", "DEVICES", "FILES", "EXAMPLE"}},
    };
    for (const ManPage& page : pages) {
        // The locale, the width and a plain pager are fixed, so the output does not vary with the
        // user's own settings.
        const Output run = Tool({"man", "--warnings", "-l", (kStaged / page.file).string()},
                                {"LC_ALL=C.UTF-8", "MANWIDTH=80", "MAN_KEEP_FORMATTING=", "MANPAGER=cat", "PAGER=cat"});
        EXPECT_EQ(run.status, 0) << page.file << run.err;
        // With --warnings, man reports formatting problems on standard error and may still exit
        // with 0, so the status alone is not enough.
        EXPECT_TRUE(run.err.empty()) << page.file << ": " << run.err;
        // A section heading must stand alone at the start of a line; the same word within a
        // paragraph does not count.
        for (const char* section : page.sections)
            EXPECT_NE(run.out.find(std::string("\n") + section + "\n"), std::string::npos) << page.file << " " << section;
        for (const char* mention : {"--data-dir", "--device", "--script", "XDG_DATA_HOME/quenda/quenda.db",
                                    "quenda-emulador-plataforma", "simulator", "/dev/rfcomm"})
            EXPECT_NE(run.out.find(mention), std::string::npos) << page.file << " " << mention;
    }
}

}  // namespace
