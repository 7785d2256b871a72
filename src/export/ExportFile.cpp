// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/ExportFile.h"

#include <cstdio>
#include <system_error>

#include "export/ExportPanel.h"
#include "platform/locale/Clock.h"
#include "platform/log/Log.h"
#include "platform/runtime/Application.h"
#include "platform/share/AtomicFile.h"
#include "platform/share/ShareSheet.h"
#include "records/DateTimeExtend.h"

namespace Quenda {

using Platform::Log;

std::filesystem::path ExportFile::Folder() {
    // The cache folder is used everywhere but on Windows, where the exports get a "Temp" folder of
    // their own inside the data folder.
    std::filesystem::path folder = Platform::Application::isWindows()
                                       ? std::filesystem::path(Platform::Application::persistentDataPath()) / "Temp"
                                       : std::filesystem::path(Platform::Application::temporaryCachePath());
    std::error_code error;
    // The error_code overload reports failure without throwing, and a folder that already exists
    // is no error. The path is returned either way, so a caller cannot tell from it whether the
    // folder could be created.
    std::filesystem::create_directories(folder, error);
    if (error) Log::Error("No se pudo crear la carpeta " + folder.string() + ": " + error.message());
    // The exports carry the athletes' data: their owner's only, like the data folder.
    if (!error) std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::replace, error);
    return folder;
}

std::string ExportFile::Name(const std::string& title, const Platform::DateTime& t, const std::string& extension) {
    // Not the locale's formatter: some locales write other digits, and file names travel.
    char stamp[32];
    // The title "Saltos" with "csv" at 14:07:09 on 5 March 2024 gives "Saltos-05032024140709.csv".
    // The zero padding keeps the stamp at 14 digits, which fit the buffer with their terminator.
    std::snprintf(stamp, sizeof stamp, "%02d%02d%04d%02d%02d%02d", t.day, t.month, t.year, t.hour, t.minute, t.second);
    return title + "-" + stamp + "." + extension;
}

std::optional<std::filesystem::path> ExportFile::Write(const std::filesystem::path& folder, const std::string& title,
                                                       const std::string& extension, std::string_view bytes) {
    // The lambda holds only a view, so the caller's bytes must stay alive until this call returns.
    // Writing by length passes zero bytes and line ends on as they are.
    return Write(folder, title, extension, [bytes](std::ostream& out) {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    });
}

std::optional<std::filesystem::path> ExportFile::Write(const std::filesystem::path& folder, const std::string& title,
                                                       const std::string& extension,
                                                       const std::function<void(std::ostream&)>& fill) {
    // One reading of the clock supplies every part of the stamp, so date and time cannot disagree
    // around midnight.
    const Platform::DateTime now = DateTimeExtend::UnixTimestampToDateTime(Platform::Clock::NowUtcSeconds());
    const std::filesystem::path path = folder / Name(title, now, extension);
    // A path goes back only after a successful write, so callers may deliver it without checking
    // that the file exists.
    if (!Platform::AtomicFile::Write(path, fill)) {
        Log::Error("Exportación " + title + " cancelada: no se pudo escribir el archivo");
        return std::nullopt;
    }
    Log::Info("Archivo exportado: " + path.string());
    return path;
}

void ExportFile::Deliver(const std::filesystem::path& file, ExportPanel* panel) {
    // The outcome only chooses what the panel says. The file stays in its folder when sharing
    // fails, and without a panel the result is dropped.
    const bool opened = Platform::ShareSheet::Current().ShareFile(file);
    if (panel != nullptr) panel->Show(file, opened);
}

}  // namespace Quenda
