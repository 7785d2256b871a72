// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file loader on arbitrary file contents: no crash; a file it accepts is written
// back in a form it reads to the same values; a file it refuses is kept aside, not lost.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"

using Quenda::Platform::SettingsStore;

namespace {

std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("quenda-fuzz-settings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Quenda::Platform::Log::SetStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string content(reinterpret_cast<const char*>(data), size);
    const auto file = Folder() / "settings.json";
    auto aside = file;
    aside += ".corrupt";
    std::filesystem::remove(aside);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;

    SettingsStore store(file);
    if (std::filesystem::exists(aside)) {
        // Refused: the user's bytes are kept whole beside it and the store starts empty.
        if (ReadAll(aside) != content || store.HasKey("Dias")) std::abort();
        return 0;
    }
    // Accepted: a write and a fresh load give back the same values.
    store.SetInt("privacidad", 1);
    SettingsStore reloaded(file);
    if (std::filesystem::exists(aside)) std::abort();
    for (const char* key : {"privacidad", "tipo_entrenamiento", "Lista", "Usuario", "Dias"}) {
        if (reloaded.HasKey(key) != store.HasKey(key) || reloaded.GetInt(key, -7) != store.GetInt(key, -7) ||
            reloaded.GetString(key, "-") != store.GetString(key, "-")) {
            std::abort();
        }
    }
    return 0;
}
