#include "platform/settings/SettingsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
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
// then makes the rename durable. On failure the target is untouched; the error is returned.
std::optional<std::string> ReplaceAtomically(const std::filesystem::path& target, const std::string& data) {
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    {
        FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (fd.get() < 0) return "no se pudo crear " + temporary.string() + ": " + ErrnoText();
        if (!WriteAll(fd.get(), data) || ::fsync(fd.get()) != 0 || !fd.Close()) {
            std::string error = "no se pudo escribir " + temporary.string() + ": " + ErrnoText();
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
    auto found = _values.find(key);
    if (found == _values.end()) return def;
    if (const int* value = std::get_if<int>(&found->second)) return *value;
    return def;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& def) const {
    auto found = _values.find(key);
    if (found == _values.end()) return def;
    if (const std::string* value = std::get_if<std::string>(&found->second)) return *value;
    return def;
}

void SettingsStore::SetInt(const std::string& key, int value) {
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
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        if (error) Log::Error("Ajustes: no se pudo comprobar " + file.string() + ": " + error.message());
        return;
    }

    std::string problem;
    std::map<std::string, Value> values;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "no se pudo abrir: " + ErrnoText();
    } else {
        std::stringstream text;
        text << in.rdbuf();
        if (in.bad()) problem = "no se pudo leer";
        nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
        if (problem.empty() && (document.is_discarded() || !document.is_object())) {
            problem = "no es un archivo de ajustes";
        }
        if (problem.empty()) {
            for (const auto& [key, value] : document.items()) {
                if (value.is_string()) {
                    values.emplace(key, value.get<std::string>());
                } else if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
                           value <= std::numeric_limits<int>::max()) {
                    values.emplace(key, value.get<int>());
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

    in.close();
    std::filesystem::path aside = CorruptName(file);
    std::filesystem::rename(file, aside, error);
    if (error) {
        // Writing over a file we could not keep aside would lose it: stay in memory instead.
        Log::Error("Ajustes: " + file.string() + " " + problem + "; no se pudo apartar (" + error.message() +
                   "), los ajustes no se guardaran");
        _file.reset();
        return;
    }
    Log::Error("Ajustes: " + file.string() + " " + problem + "; apartado como " + aside.string());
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
