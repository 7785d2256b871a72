// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quenda {

// A text → text dictionary that keeps its entries in the order they were first added, so
// that renderings list them in a fixed order.
class StringDictionary {
public:
    using Entry = std::pair<std::string, std::string>;

    // Replaces the value of an existing key in place, or appends a new entry.
    void Set(std::string key, std::string value);
    const std::string* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    // The value of the key, or the empty text when absent.
    std::string Get(std::string_view key) const;

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace Quenda
