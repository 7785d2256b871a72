// SPDX-License-Identifier: GPL-3.0-or-later
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/log/LogCapture.h"

namespace Quenda::Platform {
namespace {

// Checks the logging calls through two sinks: an in-memory LogCapture, which holds what is logged
// during its own lifetime, and the rotating quenda.log in a folder of the caller's choice.
// Matching in a capture needs both the level and a piece of the text. Message text is escaped on
// its way to the capture, so the tests compare raw input with the logged form. The file test
// changes process-wide log settings, so it silences stderr first and restores it last.
TEST(LogCapture, RecordsLevelsAndTextsWhileAlive) {
    Log::Info("antes");
    LogCapture capture;
    Log::Warning("El contenido NO esta disponible...");
    Log::Error("El contenido no es valido.");
    Log::Info("Dispositivo conectado correctamente: Quenda {0} 100%");
    const auto entries = capture.entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].level, LogLevel::Warning);
    EXPECT_EQ(entries[0].message, "El contenido NO esta disponible...");
    EXPECT_EQ(entries[1].level, LogLevel::Error);
    // Braces and percent signs are text, not format fields.
    EXPECT_EQ(entries[2].message, "Dispositivo conectado correctamente: Quenda {0} 100%");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no es valido"));
    EXPECT_FALSE(capture.Contains(LogLevel::Warning, "no es valido"));
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "antes"));
    capture.Clear();
    EXPECT_TRUE(capture.entries().empty());
}

TEST(LogCapture, NestedCapturesSeeTheirOwnLifetime) {
    LogCapture outer;
    Log::Info("uno");
    {
        // The outer capture keeps recording while this one is alive, so "dos" lands in both: one
        // entry here, three outside.
        LogCapture inner;
        Log::Info("dos");
        EXPECT_EQ(inner.entries().size(), 1u);
    }
    Log::Info("tres");
    EXPECT_EQ(outer.entries().size(), 3u);
}

TEST(LogCapture, EveryMessageHasItsControlBytesEscapedWhateverTextReachedIt) {
    struct Case {
        std::string message;
        std::string logged;
    };
    // The \x07 and NUL strings are built with explicit lengths, since a NUL inside a plain literal
    // would end the string early. The last case is a lone UTF-8 lead byte with nothing after it,
    // which passes through unchanged.
    const std::vector<Case> cases = {
        {"0.5", "0.5"},
        {"Borrado rechazado: El deportista «\x1b[31mAna»", "Borrado rechazado: El deportista «\\x1B[31mAna»"},
        {std::string("\x07", 1) + std::string(1, '\0') + "\r\n\x7f\t", "\\x07\\x00\\x0D\\x0A\\x7F\\x09"},
        // A backslash is doubled, so a typed "\x1B" never reads as an escaped ESC.
        {"a\\x1B", "a\\\\x1B"},
        // U+009B (CSI) in UTF-8; ñ and other letters stay as they are.
        {"\xc2\x9b" "2J ñ «»", "\\xC2\\x9B2J ñ «»"},
        {"\xc2", "\xc2"},
    };
    for (const Case& c : cases) {
        // A fresh capture per case keeps the expected entry at index 0.
        LogCapture capture;
        Log::Warning(c.message);
        const auto entries = capture.entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].message, c.logged) << c.logged;
        // The raw message goes to both calls. Escaping twice would double the backslashes again,
        // so callers hand Log unescaped text.
        EXPECT_EQ(Log::Escaped(c.message), c.logged);
    }
}

// A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Log, FileInTheDataFolderRotatesWithinItsBound) {
    const auto folder = std::filesystem::temp_directory_path() / ("quenda-log-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    Log::SetStderr(false);
    // Neither the folder nor its parent exists at this point, so OpenFile has to create both.
    Log::OpenFile(folder / "datos");
    Log::Warning("El contenido NO esta disponible...");
    Log::Info("Dispositivo desconectado: Salto ñ");
    ASSERT_TRUE(std::filesystem::exists(folder / "datos" / "quenda.log"));
    // Warnings and errors are flushed at once, so a crash right after still leaves them.
    EXPECT_NE(ReadAll(folder / "datos" / "quenda.log").find("[warning] El contenido NO esta disponible..."),
              std::string::npos);

    // The reader warns on every idle frame; the file set must stay bounded.
    const std::string line(200, 'x');
    // With the "[warning] " prefix a line takes at least 210 bytes, so 40000 of them exceed
    // 8,400,000 bytes, more than the 8,388,608 allowed below. Old output must be dropped to pass.
    for (int i = 0; i < 40000; ++i) Log::Warning(line);
    std::uintmax_t total = 0;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "datos")) {
        total += entry.file_size();
        ++files;
    }
    EXPECT_LE(files, 4);
    EXPECT_LE(total, 4u * 2 * 1024 * 1024);
    // More than one file's worth of 2 MiB must survive, so rotation may not simply discard the
    // history.
    EXPECT_GT(total, 2u * 1024 * 1024);

    Log::OpenFile(folder / "otra");  // replaces the file sink
    Log::Error("fin");
    EXPECT_EQ(ReadAll(folder / "datos" / "quenda.log").find("fin"), std::string::npos);
    EXPECT_NE(ReadAll(folder / "otra" / "quenda.log").find("[error] fin"), std::string::npos);
    Log::SetStderr(true);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Quenda::Platform
