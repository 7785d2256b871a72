#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace Quenda::Platform {

// Persistent key-value store of small settings (integer and text values). With a file, every
// change is written at once and atomically (temporary file, fsync, rename, fsync of the
// folder), so a crash leaves either the old or the new content. The file is JSON.
class SettingsStore {
public:
    // In memory only, no file.
    SettingsStore();
    // Loads file: a missing file is an empty store; an unreadable one is kept aside as
    // FILE.corrupt, the store starts empty and an error is logged.
    explicit SettingsStore(std::filesystem::path file);

    // The process-wide store; in memory until SetCurrent is called.
    static SettingsStore& Current();
    static void SetCurrent(std::unique_ptr<SettingsStore> store);

    // A key holding the other kind of value reads as absent for the getter (def is returned).
    int GetInt(const std::string& key, int def = 0) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;

    // A failed write is logged as an error; the in-memory value is kept.
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);

    const std::optional<std::filesystem::path>& file() const { return _file; }

private:
    using Value = std::variant<int, std::string>;

    void Load();
    void Save() const;

    std::optional<std::filesystem::path> _file;
    std::map<std::string, Value> _values;
};

}  // namespace Quenda::Platform
