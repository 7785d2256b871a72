// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/share/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <streambuf>
#include <string>
#include <vector>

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

// A stream buffer that empties into a file descriptor whenever its 64 KB fill up.
class DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int fd) : _fd(fd), _buffer(64 * 1024) { setp(_buffer.data(), _buffer.data() + _buffer.size()); }

protected:
    int_type overflow(int_type c) override {
        if (!Drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* bytes, std::streamsize count) override {
        // What would not fit goes straight to the file, without passing through the buffer.
        if (count >= static_cast<std::streamsize>(_buffer.size())) {
            if (!Drain() || !WriteAll(_fd, std::string_view(bytes, static_cast<std::size_t>(count)))) return 0;
            return count;
        }
        return std::streambuf::xsputn(bytes, count);
    }
    int sync() override { return Drain() ? 0 : -1; }

private:
    bool Drain() {
        const bool written = WriteAll(_fd, std::string_view(pbase(), static_cast<std::size_t>(pptr() - pbase())));
        setp(_buffer.data(), _buffer.data() + _buffer.size());
        return written;
    }

    int _fd;
    std::vector<char> _buffer;
};

// Writes a file whole or not at all, its contents by `body` into the open temporary file;
// `body` gives the failed step, or null.
bool WriteThrough(const std::filesystem::path& file, const std::function<const char*(int fd)>& body) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    // A leading dot keeps the unfinished file out of the user's folder views.
    std::string pattern = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        Fail(file, "crear", errno);
        return false;
    }
    // Records of named people: readable by their owner only, like the rest of the data.
    const char* step = ::fchmod(fd, 0600) != 0 ? "permisos" : body(fd);
    if (step == nullptr && ::fsync(fd) != 0) step = "sincronizar";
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

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view bytes) {
    return WriteThrough(file, [bytes](int fd) -> const char* { return WriteAll(fd, bytes) ? nullptr : "escribir"; });
}

bool AtomicFile::Write(const std::filesystem::path& file, const std::function<void(std::ostream&)>& fill) {
    return WriteThrough(file, [&file, &fill](int fd) -> const char* {
        DescriptorBuffer buffer(fd);
        std::ostream out(&buffer);
        try {
            fill(out);
        } catch (const std::exception& failure) {
            Log::Error("No se pudo escribir " + file.string() + ": " + failure.what());
            errno = ECANCELED;
            return "contenido";
        }
        out.flush();
        return out ? nullptr : "escribir";
    });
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
