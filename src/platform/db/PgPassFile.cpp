#include "platform/db/PgPassFile.h"

#include <fcntl.h>
#include <libpq-fe.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

#include "platform/log/Log.h"

namespace Quenda::Platform {

namespace {

struct OptionsFree {
    void operator()(PQconninfoOption* options) const { PQconninfoFree(options); }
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

// The first four fields of a line, escapes and all: the entry's key.
std::string Key(const std::string& line) {
    int fields = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\') {
            ++i;
        } else if (line[i] == ':' && ++fields == 4) {
            return line.substr(0, i);
        }
    }
    return {};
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

}  // namespace

std::filesystem::path PgPassFile::Path() {
    if (const char* file = std::getenv("PGPASSFILE"); file && *file) return file;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".pgpass";
}

bool PgPassFile::Store(const std::string& connection, const std::string& password) {
    char* error = nullptr;
    std::unique_ptr<PQconninfoOption, OptionsFree> options(PQconninfoParse(connection.c_str(), &error));
    PQfreemem(error);
    if (!options) {
        Log::Error("Base de datos: la dirección del servidor no se puede leer; no se guardó la contraseña");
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
    const std::string key = Field(host) + ":" + Field(port) + ":" + Field(dbname) + ":" + Field(user);

    const std::filesystem::path file = Path();
    std::string content;
    {
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            if (Key(line) != key) content += line + "\n";
        }
    }
    content += key + ":" + Field(password.c_str()) + "\n";

    // An exclusive temporary file beside the target, private from its creation, renamed over it.
    std::string temporary = (file.parent_path() / (file.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        Log::Error("Base de datos: no se pudo escribir el archivo de contraseñas " + file.string() + ": " +
                   std::strerror(errno));
        return false;
    }
    const bool written = fchmod(fd, S_IRUSR | S_IWUSR) == 0 && WriteAll(fd, content) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), file.c_str()) != 0) {
        Log::Error("Base de datos: no se pudo escribir el archivo de contraseñas " + file.string());
        unlink(temporary.c_str());
        return false;
    }
    Log::Info("Base de datos: contraseña guardada en " + file.string());
    return true;
}

}  // namespace Quenda::Platform
