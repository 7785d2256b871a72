// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/db/PgPassFile.h"

#include <fcntl.h>
#include <libpq-fe.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/log/Log.h"

namespace Quenda::Platform {

namespace {

struct OptionsFree {
    void operator()(PQconninfoOption* options) const { PQconninfoFree(options); }
};

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// A field as the file writes it: ":" and "\" escaped; an absent field matches anything.
std::string Field(const char* value) {
    if (!value || !*value) return "*";
    std::string text;
    for (const char* c = value; *c; ++c) {
        if (*c == ':' || *c == '\\') text += '\\';
        text += *c;
    }
    return text;
}

// The first four fields of a line, escapes kept; nothing when the line has fewer.
std::optional<std::array<std::string_view, 4>> KeyFields(std::string_view line) {
    std::array<std::string_view, 4> fields;
    std::size_t start = 0;
    std::size_t found = 0;
    for (std::size_t i = 0; i < line.size() && found < 4; ++i) {
        if (line[i] == '\\') {
            ++i;
        } else if (line[i] == ':') {
            fields[found++] = line.substr(start, i - start);
            start = i + 1;
        }
    }
    if (found < 4) return std::nullopt;
    return fields;
}

// libpq takes the first line whose fields all match; a line that could match only where
// `first` matches too is never reached once `first` comes before it.
bool Hides(const std::array<std::string_view, 4>& first, const std::array<std::string_view, 4>& line) {
    for (std::size_t i = 0; i < 4; ++i) {
        if (first[i] != "*" && first[i] != line[i]) return false;
    }
    return true;
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads the file only when it is a regular file (not a link, pipe, device or folder) of at
// most MaxBytes, so that a planted pipe or device neither blocks nor floods the screen.
// Nothing and no problem when there is no file.
bool ReadExisting(const std::filesystem::path& file, std::string& text, std::string& problem) {
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT) return true;
        problem = errno == ELOOP ? "es un enlace, no un archivo" : std::strerror(errno);
        return false;
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) {
        problem = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        problem = "no es un archivo normal";
        return false;
    }
    const std::string tooLarge = "mide más de " + std::to_string(PgPassFile::MaxBytes) + " bytes";
    if (static_cast<std::uintmax_t>(status.st_size) > PgPassFile::MaxBytes) {
        problem = tooLarge;
        return false;
    }
    char buffer[16384];
    while (true) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            problem = std::strerror(errno);
            return false;
        }
        if (n == 0) return true;
        text.append(buffer, static_cast<std::size_t>(n));
        // The file may grow while it is read.
        if (text.size() > PgPassFile::MaxBytes) {
            problem = tooLarge;
            return false;
        }
    }
}

}  // namespace

std::filesystem::path PgPassFile::Path() {
    if (const char* file = std::getenv("PGPASSFILE"); file && *file) return file;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".pgpass";
}

std::string PgPassFile::WithEntry(std::string_view content, std::string_view entry) {
    std::string result(entry);
    result += '\n';
    const auto first = KeyFields(entry);
    while (!content.empty()) {
        const std::size_t end = content.find('\n');
        const std::string_view line = content.substr(0, end);
        content = end == std::string_view::npos ? std::string_view() : content.substr(end + 1);
        const auto fields = KeyFields(line);
        if (first && fields && Hides(*first, *fields)) continue;
        result += line;
        result += '\n';
    }
    return result;
}

bool PgPassFile::Store(const std::string& connection, const std::string& password, std::string& problem) {
    char* error = nullptr;
    std::unique_ptr<PQconninfoOption, OptionsFree> options(PQconninfoParse(connection.c_str(), &error));
    PQfreemem(error);
    if (!options) {
        problem = "la dirección del servidor no se puede leer";
        Log::Error("Base de datos: " + problem + "; no se guardó la contraseña");
        return false;
    }
    // A line break would end the entry early and start another.
    if (password.find_first_of("\r\n") != std::string::npos) {
        problem = "la contraseña no puede tener saltos de línea";
        return false;
    }
    const char* host = nullptr;
    const char* port = nullptr;
    const char* dbname = nullptr;
    const char* user = nullptr;
    for (const PQconninfoOption* option = options.get(); option->keyword; ++option) {
        const std::string keyword = option->keyword;
        if (keyword == "host") host = option->val;
        if (keyword == "port") port = option->val;
        if (keyword == "dbname") dbname = option->val;
        if (keyword == "user") user = option->val;
    }
    const std::string entry = Field(host) + ":" + Field(port) + ":" + Field(dbname) + ":" + Field(user) + ":" +
                              Field(password.c_str());

    const std::filesystem::path file = Path();
    std::string content;
    if (std::string reason; !ReadExisting(file, content, reason)) {
        // Its other entries would be lost with it.
        problem = "el archivo de contraseñas " + file.string() + " no se puede leer (" + reason + ") y no se reemplaza";
        Log::Error("Base de datos: " + problem);
        return false;
    }

    // An exclusive temporary file beside the target, private from its creation, renamed over it.
    std::string temporary = (file.parent_path() / (file.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        problem = "no se pudo escribir el archivo de contraseñas " + file.string() + ": " + std::strerror(errno);
        Log::Error("Base de datos: " + problem);
        return false;
    }
    const bool written = fchmod(fd, S_IRUSR | S_IWUSR) == 0 && WriteAll(fd, WithEntry(content, entry)) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), file.c_str()) != 0) {
        problem = "no se pudo escribir el archivo de contraseñas " + file.string();
        Log::Error("Base de datos: " + problem);
        unlink(temporary.c_str());
        return false;
    }
    Log::Info("Base de datos: contraseña guardada en " + file.string());
    return true;
}

}  // namespace Quenda::Platform
