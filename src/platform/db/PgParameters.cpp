// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/db/PgParameters.h"

#include <charconv>

namespace Quenda::Platform {

// Collects a statement's values as text by 1-based index, in any order, for Values to hand to
// libpq. Binding index 3 first makes three slots, with 1 and 2 NULL until they are set; an index
// below 1 is refused.
bool PgParameters::Set(int index, std::optional<std::string> value) {
    if (index < 1) return false;
    const auto position = static_cast<std::size_t>(index - 1);
    if (values_.size() <= position) values_.resize(position + 1);
    values_[position] = std::move(value);
    return true;
}

bool PgParameters::BindNull(int index) { return Set(index, std::nullopt); }

bool PgParameters::BindInt64(int index, std::int64_t value) { return Set(index, std::to_string(value)); }

bool PgParameters::BindDouble(int index, double value) {
    // The shortest form of a double takes at most 24 characters, so it fits.
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    if (error != std::errc()) return false;
    return Set(index, std::string(text, end));
}

bool PgParameters::BindText(int index, std::string_view value) { return Set(index, std::string(value)); }

std::vector<const char*> PgParameters::Values() const {
    std::vector<const char*> values;
    values.reserve(values_.size());
    // These pointers lead into values_, so a later bind can leave them dangling.
    for (const auto& value : values_) values.push_back(value ? value->c_str() : nullptr);
    return values;
}

}  // namespace Quenda::Platform
