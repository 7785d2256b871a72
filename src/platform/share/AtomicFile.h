// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace Quenda::Platform {

// Writes a file so that it appears whole or not at all: the bytes go to a temporary file in
// the same folder, are flushed to disk and only then renamed over the target.
class AtomicFile {
public:
    AtomicFile() = delete;

    // True when `file` now holds exactly `bytes`, readable by its owner only (the share handler
    // runs as the same user). On failure the error is logged, the temporary file is removed and an
    // existing file of that name is left as it was.
    static bool Write(const std::filesystem::path& file, std::string_view bytes);
    // The same for bytes that `fill` writes into the stream it is given, which goes on into
    // the temporary file as it fills: a large file is never held whole in memory. A `fill`
    // that throws (what it says is logged) or leaves the stream failed fails the write.
    static bool Write(const std::filesystem::path& file, const std::function<void(std::ostream&)>& fill);

    // Removes from folder the temporary files that a write cut short (a kill, a power cut)
    // left behind: ".NAME.XXXXXX", files or links, never anything else. Returns how many.
    static int RemoveStaleTemporaries(const std::filesystem::path& folder);
    // True for a name of the form Write gives its temporary files.
    static bool IsTemporaryName(const std::string& name);
};

}  // namespace Quenda::Platform
