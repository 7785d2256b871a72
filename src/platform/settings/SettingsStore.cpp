// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/settings/SettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"

namespace Quenda::Platform {

namespace {

std::unique_ptr<SettingsStore>& CurrentStore() {
    static std::unique_ptr<SettingsStore> store = std::make_unique<SettingsStore>();
    return store;
}

std::string ErrnoText() { return std::strerror(errno); }

// Temporary files of a write are named FILE.tmp.XXXXXX.
constexpr const char* TemporarySuffix = ".tmp.";

// Closes a file descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return _fd; }
    // Closes now, so that a failing close (a late write error) is seen.
    bool Close() {
        int fd = _fd;
        _fd = -1;
        return ::close(fd) == 0;
    }

private:
    int _fd;
};

bool WriteAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes data to a temporary file beside target, makes it durable and renames it over target,
// then makes the rename durable. The temporary file gets a fresh name and is created
// exclusively (mode 0600), so nothing planted beside the target can redirect the write. On
// failure the target is untouched; the error is returned.
std::optional<std::string> ReplaceAtomically(const std::filesystem::path& target, const std::string& data) {
    std::string temporary = target.string() + TemporarySuffix + "XXXXXX";
    {
        FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
        if (fd.get() < 0) return "no se pudo crear " + temporary + ": " + ErrnoText();
        if (!WriteAll(fd.get(), data) || ::fsync(fd.get()) != 0 || !fd.Close()) {
            std::string error = "no se pudo escribir " + temporary + ": " + ErrnoText();
            ::unlink(temporary.c_str());
            return error;
        }
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        std::string error = "no se pudo reemplazar " + target.string() + ": " + ErrnoText();
        ::unlink(temporary.c_str());
        return error;
    }
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0 || ::fsync(dir.get()) != 0) {
        return "no se pudo sincronizar la carpeta " + folder.string() + ": " + ErrnoText();
    }
    return std::nullopt;
}

// Removes the temporary files an interrupted write left beside file: FILE.tmp and
// FILE.tmp.XXXXXX, files or links only.
void RemoveStaleTemporaries(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    const std::string prefix = file.filename().string() + TemporarySuffix;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        const bool ours = name == prefix.substr(0, prefix.size() - 1) ||
                          (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0);
        std::error_code kind;
        if (!ours || entry.is_directory(kind) || (!entry.is_symlink(kind) && !entry.is_regular_file(kind))) continue;
        if (::unlink(entry.path().c_str()) == 0) {
            Log::Info("Ajustes: se quitó el archivo temporal " + entry.path().string() + " de una escritura interrumpida");
        }
    }
}

// What reading the settings file found.
struct FileContent {
    enum class Kind { Missing, Read, Denied, NotOurs } kind;
    std::string text;     // the bytes, when Read
    std::string problem;  // why not, otherwise
};

// Reads file only when it is a regular file (not a link, pipe, device or folder) of at most
// limit bytes; a pipe or a device never blocks the open nor floods the read.
FileContent ReadSmallRegularFile(const std::filesystem::path& file, std::size_t limit) {
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        const int error = errno;
        if (error == ENOENT) return {FileContent::Kind::Missing, {}, {}};
        if (error == EACCES || error == EPERM) return {FileContent::Kind::Denied, {}, std::strerror(error)};
        if (error == ELOOP) return {FileContent::Kind::NotOurs, {}, "es un enlace, no un archivo"};
        return {FileContent::Kind::NotOurs, {}, "no se pudo abrir: " + std::string(std::strerror(error))};
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) {
        return {FileContent::Kind::NotOurs, {}, "no se pudo consultar: " + ErrnoText()};
    }
    if (!S_ISREG(status.st_mode)) return {FileContent::Kind::NotOurs, {}, "no es un archivo normal"};
    if (static_cast<std::uintmax_t>(status.st_size) > limit) {
        return {FileContent::Kind::NotOurs, {}, "mide más de " + std::to_string(limit) + " bytes"};
    }
    std::string text;
    char buffer[16384];
    while (true) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EACCES || errno == EPERM) return {FileContent::Kind::Denied, {}, ErrnoText()};
            return {FileContent::Kind::NotOurs, {}, "no se pudo leer: " + ErrnoText()};
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        // The file may grow while it is read.
        if (text.size() > limit) return {FileContent::Kind::NotOurs, {}, "mide más de " + std::to_string(limit) + " bytes"};
    }
    return {FileContent::Kind::Read, std::move(text), {}};
}

// The first free name FILE.corrupt, FILE.corrupt.1, ... so that no earlier copy is overwritten.
std::filesystem::path CorruptName(const std::filesystem::path& file) {
    std::filesystem::path candidate = file;
    candidate += ".corrupt";
    std::error_code error;
    for (int n = 1; std::filesystem::exists(candidate, error); ++n) {
        candidate = file;
        candidate += ".corrupt." + std::to_string(n);
    }
    return candidate;
}

}  // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(std::filesystem::path file) : _file(std::move(file)) { Load(); }

SettingsStore& SettingsStore::Current() { return *CurrentStore(); }

void SettingsStore::SetCurrent(std::unique_ptr<SettingsStore> store) {
    CurrentStore() = store ? std::move(store) : std::make_unique<SettingsStore>();
}

int SettingsStore::GetInt(const std::string& key, int def) const {
    const std::int64_t value = GetInt64(key, def);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return def;
    return static_cast<int>(value);
}

std::int64_t SettingsStore::GetInt64(const std::string& key, std::int64_t def) const {
    auto found = _values.find(key);
    if (found == _values.end()) return def;
    if (const std::int64_t* value = std::get_if<std::int64_t>(&found->second)) return *value;
    return def;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& def) const {
    auto found = _values.find(key);
    if (found == _values.end()) return def;
    if (const std::string* value = std::get_if<std::string>(&found->second)) return *value;
    return def;
}

void SettingsStore::SetInt(const std::string& key, int value) { SetInt64(key, value); }

void SettingsStore::SetInt64(const std::string& key, std::int64_t value) {
    _values[key] = value;
    Save();
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    _values[key] = value;
    Save();
}

bool SettingsStore::HasKey(const std::string& key) const { return _values.contains(key); }

void SettingsStore::DeleteKey(const std::string& key) {
    if (_values.erase(key) > 0) Save();
}

void SettingsStore::Load() {
    const std::filesystem::path& file = *_file;
    RemoveStaleTemporaries(file);
    FileContent content = ReadSmallRegularFile(file, MaxFileBytes);
    if (content.kind == FileContent::Kind::Missing) return;
    if (content.kind == FileContent::Kind::Denied) {
        // Not ours to replace: the user may fix its permissions and find it whole.
        _problem = "No se puede leer el archivo de ajustes " + file.string() +
                   " (sin permiso de lectura): se usan los valores por defecto y el archivo no se modifica.";
        Log::Error("Ajustes: " + file.string() + " no se puede leer (" + content.problem +
                   "); se usan los valores por defecto y no se escribe sobre él");
        _file.reset();
        return;
    }

    std::string problem = content.problem;
    std::map<std::string, Value> values;
    if (content.kind == FileContent::Kind::Read) {
        nlohmann::json document = nlohmann::json::parse(content.text, nullptr, false);
        if (document.is_discarded() || !document.is_object()) problem = "no es un archivo de ajustes";
        if (problem.empty()) {
            for (const auto& [key, value] : document.items()) {
                if (value.is_string()) {
                    values.emplace(key, value.get<std::string>());
                } else if (value.is_number_integer() &&
                           (!value.is_number_unsigned() ||
                            value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))) {
                    values.emplace(key, value.get<std::int64_t>());
                } else {
                    problem = "valor no valido en la clave \"" + key + "\"";
                    break;
                }
            }
        }
    }
    if (problem.empty()) {
        _values = std::move(values);
        return;
    }

    std::error_code error;
    std::filesystem::path aside = CorruptName(file);
    std::filesystem::rename(file, aside, error);
    if (error) {
        // Writing over a file we could not keep aside would lose it: stay in memory instead.
        Log::Error("Ajustes: " + file.string() + " " + problem + "; no se pudo apartar (" + error.message() +
                   "), los ajustes no se guardaran");
        _problem = "El archivo de ajustes " + file.string() + " no se pudo usar: se usan los valores por defecto.";
        _file.reset();
        return;
    }
    Log::Error("Ajustes: " + file.string() + " " + problem + "; apartado como " + aside.string() +
               ", se empieza con los valores por defecto");
    _problem = "El archivo de ajustes " + file.string() + " no se pudo usar y se apartó como " + aside.string() +
               ": se usan los valores por defecto.";
}

void SettingsStore::Save() const {
    if (!_file) return;
    nlohmann::json document = nlohmann::json::object();
    for (const auto& entry : _values) {
        const std::string& key = entry.first;
        std::visit([&document, &key](const auto& v) { document[key] = v; }, entry.second);
    }
    // Texts are UTF-8; an invalid byte sequence is written as U+FFFD rather than failing the write.
    std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (auto failure = ReplaceAtomically(*_file, text)) Log::Error("Ajustes: " + *failure);
}

}  // namespace Quenda::Platform
