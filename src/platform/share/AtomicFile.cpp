#include "platform/share/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/log/Log.h"

namespace Quenda::Platform {

namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void Fail(const std::filesystem::path& file, const char* step, int error) {
    Log::Error("No se pudo escribir " + file.string() + " (" + step + "): " + std::strerror(error));
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view bytes) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    // A leading dot keeps the unfinished file out of the user's folder views.
    std::string pattern = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        Fail(file, "crear", errno);
        return false;
    }
    const char* step = nullptr;
    // Records of named people: readable by their owner only, like the rest of the data.
    if (::fchmod(fd, 0600) != 0) {
        step = "permisos";
    } else if (!WriteAll(fd, bytes)) {
        step = "escribir";
    } else if (::fsync(fd) != 0) {
        step = "sincronizar";
    }
    int error = step != nullptr ? errno : 0;
    if (::close(fd) != 0 && step == nullptr) {
        step = "cerrar";
        error = errno;
    }
    if (step == nullptr && std::rename(pattern.c_str(), file.c_str()) != 0) {
        step = "renombrar";
        error = errno;
    }
    if (step != nullptr) {
        ::unlink(pattern.c_str());
        Fail(file, step, error);
        return false;
    }
    // The rename itself reaches the disk only with the folder's entry.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

bool AtomicFile::IsTemporaryName(const std::string& name) {
    // "." + the file's name + "." + the six characters mkstemp chose.
    constexpr std::size_t Unique = 6;
    if (name.size() < 1 + 1 + 1 + Unique || name.front() != '.' || name[name.size() - Unique - 1] != '.') return false;
    return std::all_of(name.end() - Unique, name.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

int AtomicFile::RemoveStaleTemporaries(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::error_code kind;
        const auto status = entry.symlink_status(kind);
        if (kind || !(std::filesystem::is_regular_file(status) || std::filesystem::is_symlink(status))) continue;
        if (!IsTemporaryName(entry.path().filename().string())) continue;
        if (::unlink(entry.path().c_str()) == 0) {
            ++removed;
            Log::Info("Se quitó el archivo temporal " + entry.path().string() + " de una escritura interrumpida");
        } else {
            Log::Warning("No se pudo quitar el archivo temporal " + entry.path().string() + ": " + std::strerror(errno));
        }
    }
    return removed;
}

}  // namespace Quenda::Platform
