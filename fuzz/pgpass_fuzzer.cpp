// SPDX-License-Identifier: GPL-3.0-or-later
// The password file's line parser on arbitrary contents: no crash; the new entry always comes
// first, every other line kept is one of the file's own in its order, and storing the same
// entry again changes nothing.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/db/PgPassFile.h"

using Quenda::Platform::PgPassFile;

namespace {

// The input's first line is the entry when it has four unescaped ':' (what Quenda writes);
// the rest is the file.
std::string_view EntryOf(std::string_view& input) {
    static constexpr std::string_view Fallback = "club:5432:quenda:coach:clave";
    const std::size_t end = input.find('\n');
    if (end == std::string_view::npos) return Fallback;
    const std::string_view first = input.substr(0, end);
    int fields = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (first[i] == '\\') {
            ++i;
        } else if (first[i] == ':') {
            ++fields;
        }
    }
    if (fields < 4) return Fallback;
    input.remove_prefix(end + 1);
    return first;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view entry = EntryOf(input);
    const std::string once = PgPassFile::WithEntry(input, entry);
    if (once.compare(0, entry.size() + 1, std::string(entry) + "\n") != 0) std::abort();

    // The kept lines are a subsequence of the file's lines.
    std::size_t from = 0;
    for (std::size_t at = entry.size() + 1; at < once.size();) {
        const std::size_t end = once.find('\n', at);
        const std::string_view line = std::string_view(once).substr(at, end - at);
        bool found = false;
        while (from <= input.size() && !found) {
            const std::size_t next = input.find('\n', from);
            const std::size_t stop = next == std::string_view::npos ? input.size() : next;
            found = input.substr(from, stop - from) == line;
            from = stop + 1;
        }
        if (!found) std::abort();
        at = end + 1;
    }
    if (PgPassFile::WithEntry(once, entry) != once) std::abort();
    return 0;
}
