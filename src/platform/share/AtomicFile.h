#pragma once

#include <filesystem>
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

    // Removes from folder the temporary files that a write cut short (a kill, a power cut)
    // left behind: ".NAME.XXXXXX", files or links, never anything else. Returns how many.
    static int RemoveStaleTemporaries(const std::filesystem::path& folder);
    // True for a name of the form Write gives its temporary files.
    static bool IsTemporaryName(const std::string& name);
};

}  // namespace Quenda::Platform
