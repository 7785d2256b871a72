// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace Quenda::Platform {

// Persistent key-value store of small settings (64-bit integer and text values). With a file,
// every change is written at once and atomically (an exclusive temporary file, fsync, rename,
// fsync of the folder), so a crash leaves either the old or the new content. The file is JSON.
class SettingsStore {
public:
    // A settings file is small; anything larger is not ours.
    static constexpr std::size_t MaxFileBytes = 1024 * 1024;

    // In memory only, no file.
    SettingsStore();
    // Loads file: a missing file is an empty store. A file that is not a regular file of at
    // most MaxFileBytes (a link, a pipe, a device, a folder) or does not hold settings is kept
    // aside as FILE.corrupt, the store starts empty and an error is logged. A file the user
    // may not read is kept where it is and never written: the store runs in memory on
    // defaults, and says so in the log and in problem(). Temporary files left by an
    // interrupted write are removed.
    explicit SettingsStore(std::filesystem::path file);

    // The process-wide store; in memory until SetCurrent is called.
    static SettingsStore& Current();
    static void SetCurrent(std::unique_ptr<SettingsStore> store);

    // A key holding the other kind of value reads as absent for the getter (def is returned),
    // and so does an integer that does not fit an int: it is never cut to fit.
    int GetInt(const std::string& key, int def = 0) const;
    // For keys and other 64-bit values (the chosen list and athlete).
    std::int64_t GetInt64(const std::string& key, std::int64_t def = 0) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;

    // A failed write is logged as an error; the in-memory value is kept.
    void SetInt(const std::string& key, int value);
    void SetInt64(const std::string& key, std::int64_t value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);

    const std::optional<std::filesystem::path>& file() const { return _file; }
    // Why the file was not used when the store was made (Spanish); empty when it was.
    const std::string& problem() const { return _problem; }

private:
    using Value = std::variant<std::int64_t, std::string>;

    void Load();
    void Save() const;

    std::optional<std::filesystem::path> _file;
    std::map<std::string, Value> _values;
    std::string _problem;
};

}  // namespace Quenda::Platform
