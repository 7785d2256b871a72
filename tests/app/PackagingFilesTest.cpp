// SPDX-License-Identifier: GPL-3.0-or-later
// The files the package installs for the desktop and for man, checked by the desktop's own tools.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/Output.h"

namespace {

namespace fs = std::filesystem;
using Quenda::Testing::Output;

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
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // Hints are advice; warnings and errors are faults.
    EXPECT_EQ(run.out.find("error"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("warning"), std::string::npos) << run.out;
    const std::string text = Slurp(entry);
    for (const char* line : {"\nExec=quenda\n", "\nIcon=quenda\n", "\nGenericName=Medición del salto vertical\n",
                             "\nCategories=Education;Sports;\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_TRUE(fs::exists(kSource / "packaging/quenda.svg"));
}

TEST(PackagingFiles, AppStreamMetadataIsValidAndCarriesTheVersion) {
    const fs::path metainfo = kStaged / "io.github.quenda.metainfo.xml";
    const Output run = Tool({"appstreamcli", "validate", "--no-net", "--pedantic", metainfo.string()});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    const std::string text = Slurp(metainfo);
    for (const char* part : {"<release version=\"" QUENDA_VERSION "\"", "<project_license>GPL-3.0-or-later</project_license>",
                             "<url type=\"homepage\">https://", "<screenshot type=\"default\">",
                             "/docs/screenshot-saltos.png</image>", "PostgreSQL del club", "club's PostgreSQL"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    // A station on the club's server does not keep its records on the computer.
    EXPECT_EQ(text.find("The data stay on the computer"), std::string::npos);
}

TEST(PackagingFiles, CopyrightFileNamesEveryPartWithItsLicence) {
    const std::string text = Slurp(kSource / "packaging/copyright");
    EXPECT_EQ(text.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0), 0u);
    const std::vector<std::pair<const char*, const char*>> parts = {
        {"Files: *\n", "GPL-3+"},
        {"Files: usr/include/imgui/*", "Expat"},
        {"Files: usr/include/SDL2/*", "Zlib"},
        {"Files: usr/include/sqlite3.h", "public-domain"},
        {"Files: usr/include/postgresql/*", "PostgreSQL"},
        {"Files: usr/include/unicode/*", "ICU"},
        {"Files: usr/include/spdlog/*", "Expat"},
        {"Files: usr/include/fmt/*", "Expat"},
        {"Files: usr/include/CLI/*", "BSD-3-clause"},
        {"Files: usr/include/nlohmann/*", "Expat"},
        {"Files: usr/include/stb/*", "Expat"},
        {"Files: usr/include/bluetooth/*", "GPL-2+"},
        {"Files: usr/share/fonts/truetype/dejavu/*", "bitstream-vera"},
    };
    for (const auto& [part, licence] : parts) {
        const std::size_t at = text.find(std::string("\n\n") + part);
        ASSERT_NE(at, std::string::npos) << part;
        // The stanza naming the part says its licence, and the licence's text is in the file:
        // in the stanza itself or in a paragraph of its own.
        const std::string stanza = text.substr(at + 1, text.find("\n\n", at + 2) - at);
        const std::string line = std::string("\nLicense: ") + licence + "\n";
        EXPECT_NE(stanza.find(line), std::string::npos) << part << stanza;
        EXPECT_TRUE(stanza.find(line + " ") != std::string::npos || text.find("\n" + line + " ") != std::string::npos)
            << licence;
    }
    // The GPL's text is the system's, referred to, as the LICENSE file at the top of the sources is.
    EXPECT_NE(text.find("/usr/share/common-licenses/GPL-3"), std::string::npos);
    EXPECT_EQ(Slurp(kSource / "LICENSE"), Slurp("/usr/share/common-licenses/GPL-3"));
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
        // The C locale has no typographic ellipsis or other special characters beyond ASCII's.
        const Output plain = Tool({"man", "--warnings", "-l", (kStaged / page.file).string()},
                                  {"LC_ALL=C", "MANWIDTH=80", "MAN_KEEP_FORMATTING=", "MANPAGER=cat", "PAGER=cat"});
        EXPECT_EQ(plain.status, 0) << page.file << plain.err;
        EXPECT_TRUE(plain.err.empty()) << page.file << " in the C locale: " << plain.err;
        const Output run = Tool({"man", "--warnings", "-l", (kStaged / page.file).string()},
                                {"LC_ALL=C.UTF-8", "MANWIDTH=80", "MAN_KEEP_FORMATTING=", "MANPAGER=cat", "PAGER=cat"});
        EXPECT_EQ(run.status, 0) << page.file << run.err;
        EXPECT_TRUE(run.err.empty()) << page.file << ": " << run.err;
        for (const char* section : page.sections)
            EXPECT_NE(run.out.find(std::string("\n") + section + "\n"), std::string::npos) << page.file << " " << section;
        for (const char* mention : {"--data-dir", "--device", "--script", "XDG_DATA_HOME/quenda/quenda.db",
                                    "quenda-emulador-plataforma", "simulator", "/dev/rfcomm"})
            EXPECT_NE(run.out.find(mention), std::string::npos) << page.file << " " << mention;
    }
}

// The emulator's help, under the name it was started by: the build's and the installed one.
TEST(PackagingFiles, EmulatorHelpNamesTheCommandInSpanish) {
    std::string pattern = (fs::temp_directory_path() / "quenda-help-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    const fs::path installed = folder / "quenda-emulador-plataforma";
    fs::create_symlink(QUENDA_EMULATOR, installed);
    for (const fs::path& command : {fs::path(QUENDA_EMULATOR), installed}) {
        const Output run = Tool({command.string(), "--help"});
        EXPECT_EQ(run.status, 0) << command;
        EXPECT_EQ(run.err.rfind("uso: " + command.filename().string() + " [opciones]\n", 0), 0u) << run.err;
        for (const char* word : {"líneas", "TEXTO", "ARCHIVO", "por omisión"})
            EXPECT_NE(run.err.find(word), std::string::npos) << word;
        for (const char* word : {"lineas", " TEXT ", " FILE"}) EXPECT_EQ(run.err.find(word), std::string::npos) << word;
    }
    fs::remove_all(folder);
}

}  // namespace
