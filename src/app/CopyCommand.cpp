// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CopyCommand.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>

#include "platform/db/Database.h"
#include "platform/db/DatabaseLocation.h"
#include "platform/db/PgConnection.h"
#include "platform/log/Log.h"
#include "records/CopiaBase.h"

namespace Quenda::App {

namespace {

using Platform::Database;
using Platform::DatabaseLocation;

// A non-terminal hears of the progress at most this often.
constexpr std::chrono::seconds ProgressLineEvery{10};
// A terminal's line is redrawn at most this often.
constexpr std::chrono::milliseconds ProgressRedrawEvery{100};
// A path shown in a message is cut to this many bytes.
constexpr std::size_t ShownPathBytes = 80;

std::string Shown(const std::string& path) {
    if (path.size() <= ShownPathBytes) return path;
    std::size_t end = ShownPathBytes;
    while (end > 0 && (static_cast<unsigned char>(path[end]) & 0xC0) == 0x80) --end;
    return path.substr(0, end) + "…";
}

// 1234567 as "1.234.567".
std::string Grouped(std::size_t number) {
    std::string digits = std::to_string(number);
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ".");
    return digits;
}

// A file path made absolute, or what is wrong with it; a server address as libpq takes it.
std::optional<DatabaseLocation> Place(const std::string& text, const char* role, std::string& problem) {
    if (DatabaseLocation::NamesServer(text)) return DatabaseLocation::Parse(text);
    if (text.empty()) {
        problem = std::string("La ruta de ") + role + " está vacía.";
        return std::nullopt;
    }
    bool tooLong = text.size() >= PATH_MAX;
    for (const std::filesystem::path& part : std::filesystem::path(text)) tooLong = tooLong || part.native().size() > NAME_MAX;
    if (tooLong) {
        problem = std::string("La ruta de ") + role + " es demasiado larga (" + Grouped(text.size()) + " bytes): " +
                  Shown(text);
        return std::nullopt;
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(text, error);
    if (error) {
        problem = std::string("La ruta de ") + role + " no es válida (" + error.message() + "): " + Shown(text);
        return std::nullopt;
    }
    return DatabaseLocation::File(absolute);
}

// What is wrong with the file places as they stand on the disk; empty when nothing.
std::string FileProblem(const DatabaseLocation& origin, const DatabaseLocation& destination) {
    std::error_code error;
    if (!origin.IsServer()) {
        const std::filesystem::file_status status = std::filesystem::status(origin.file(), error);
        if (!std::filesystem::exists(status)) return "No existe el archivo de origen " + Shown(origin.Describe()) + ".";
        if (!std::filesystem::is_regular_file(status))
            return "El origen " + Shown(origin.Describe()) + " no es un archivo.";
    }
    if (!destination.IsServer()) {
        const std::filesystem::file_status status = std::filesystem::status(destination.file(), error);
        if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
            return "El destino " + Shown(destination.Describe()) + " no es un archivo.";
        if (!origin.IsServer() && std::filesystem::equivalent(origin.file(), destination.file(), error))
            return "El origen y el destino son el mismo archivo.";
    }
    return {};
}

// Terminal echo off for as long as it lives.
class HiddenInput {
public:
    HiddenInput() {
        if (tcgetattr(STDIN_FILENO, &saved_) != 0) return;
        termios quiet = saved_;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        active_ = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
    }
    ~HiddenInput() {
        if (active_) tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
    }
    HiddenInput(const HiddenInput&) = delete;
    HiddenInput& operator=(const HiddenInput&) = delete;

private:
    termios saved_{};
    bool active_ = false;
};

// A server that wants a password nothing else gave is asked for one on the terminal. It is
// handed to libpq through this process's environment only, which no other program reads,
// and is neither shown, logged nor stored.
void AskPasswordWhenWanted(const DatabaseLocation& location) {
    if (!location.IsServer() || !isatty(STDIN_FILENO)) return;
    if (!Platform::PgConnection(location.connection()).NeedsPassword()) return;
    std::string password;
    {
        // Echo goes off, and what was typed ahead is dropped, before the prompt shows: an
        // answer typed as soon as the prompt appears is never thrown away with the typeahead.
        HiddenInput hidden;
        std::fprintf(stderr, "Contraseña para %s: ", location.Describe().c_str());
        std::fflush(stderr);
        std::getline(std::cin, password);
    }
    std::fputc('\n', stderr);
    setenv("PGPASSWORD", password.c_str(), 1);
    std::fill(password.begin(), password.end(), '\0');
}

// "1.234.567 / 10.000.000 saltos": redrawn in place on a terminal, an occasional line otherwise.
class ProgressLine {
public:
    ProgressLine() : terminal_(isatty(STDERR_FILENO) != 0), last_(std::chrono::steady_clock::now()) {}
    ~ProgressLine() {
        if (drawn_) std::fputc('\n', stderr);
    }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void Show(std::size_t done, std::size_t total) {
        const auto now = std::chrono::steady_clock::now();
        const bool finished = done == total;
        if (now - last_ < (terminal_ ? ProgressRedrawEvery : ProgressLineEvery) && !(finished && drawn_)) return;
        last_ = now;
        const std::string text = Grouped(done) + " / " + Grouped(total) + " saltos";
        std::fprintf(stderr, terminal_ ? "\r%s" : "%s\n", text.c_str());
        std::fflush(stderr);
        drawn_ = terminal_;
    }

private:
    bool terminal_;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point last_;
};

// "3 usuarios y 2 saltos": the non-zero counts.
std::string CutRecords(const CopiaBase::Cuentas& cut) {
    std::vector<std::string> parts;
    if (cut.listas) parts.push_back(Grouped(cut.listas) + (cut.listas == 1 ? " lista" : " listas"));
    if (cut.usuarios) parts.push_back(Grouped(cut.usuarios) + (cut.usuarios == 1 ? " usuario" : " usuarios"));
    if (cut.entrenamientos)
        parts.push_back(Grouped(cut.entrenamientos) + (cut.entrenamientos == 1 ? " salto" : " saltos"));
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += i + 1 == parts.size() ? " y " : ", ";
        text += parts[i];
    }
    return text;
}

}  // namespace

int CopyCommand::Run(const std::vector<std::string>& places, bool replace) {
    if (places.size() != 2) {
        std::fprintf(stderr, "--reemplazar solo vale con --copiar-base ORIGEN DESTINO.\n");
        return BadArguments;
    }
    std::string problem;
    const std::optional<DatabaseLocation> origin = Place(places[0], "ORIGEN", problem);
    const std::optional<DatabaseLocation> destination = origin ? Place(places[1], "DESTINO", problem) : std::nullopt;
    if (problem.empty()) problem = FileProblem(*origin, *destination);
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return BadArguments;
    }
    // The outcome is said once, below; the log file keeps the details.
    Platform::Log::SetStderr(false);
    AskPasswordWhenWanted(*origin);
    Database source(*origin);
    AskPasswordWhenWanted(*destination);
    Database target(*destination);
    CopiaBase::Resultado result;
    {
        ProgressLine progress;
        result = CopiaBase::Copiar(source, target, replace,
                                   [&progress](std::size_t done, std::size_t total) { progress.Show(done, total); });
    }
    if (!result.ok) {
        std::fprintf(stderr, "No se copió la base de datos: %s\n", result.mensaje.c_str());
        return Failed;
    }
    std::printf("%s\n", result.mensaje.c_str());
    if (result.recortados == CopiaBase::Cuentas{}) return Copied;
    std::fprintf(stderr,
                 "Aviso: %s tenían textos más largos que su columna; se copiaron cortados, con «…» como último "
                 "carácter.\n",
                 CutRecords(result.recortados).c_str());
    return CopiedWithTextsCut;
}

}  // namespace Quenda::App
