// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/locale/DateTime.h"

namespace Quenda {

class ExportPanel;

// Where an export's file goes and how it reaches the user: written whole into the export folder
// (the cache folder; the data folder's "Temp" on Windows), handed to the share sheet, and shown
// on the screen's export panel when there is one.
class ExportFile {
public:
    ExportFile() = delete;

    // The export folder, created when missing.
    static std::filesystem::path Folder();
    // "{title}-{ddMMyyyyHHmmss}.{extension}" of a local date and time, in ASCII digits whatever
    // the locale writes numbers with.
    static std::string Name(const std::string& title, const Platform::DateTime& localTime, const std::string& extension);
    // Writes bytes as Name(title, now, extension) in folder; the path, or none (logged) when
    // the file could not be written.
    static std::optional<std::filesystem::path> Write(const std::filesystem::path& folder, const std::string& title,
                                                      const std::string& extension, std::string_view bytes);
    // The same for bytes that `fill` writes straight into the file (AtomicFile); a `fill` that
    // throws leaves no file.
    static std::optional<std::filesystem::path> Write(const std::filesystem::path& folder, const std::string& title,
                                                      const std::string& extension,
                                                      const std::function<void(std::ostream&)>& fill);
    // Hands the file to the share sheet and shows the panel, if any, with the outcome.
    static void Deliver(const std::filesystem::path& file, ExportPanel* panel);
};

}  // namespace Quenda
