// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/StringDictionary.h"

namespace Quenda {

// Keeps text pairs in the order their keys were first set, searching them one by one; setting an
// existing key replaces its value in place, so keys stay unique and keep their position.
void StringDictionary::Set(std::string key, std::string value) {
    for (Entry& entry : entries_) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::move(key), std::move(value));
}

const std::string* StringDictionary::Find(std::string_view key) const {
    for (const Entry& entry : entries_) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

// Returns a copy, and an absent key looks like an empty value; Find tells them apart.
std::string StringDictionary::Get(std::string_view key) const {
    const std::string* value = Find(key);
    return value ? *value : std::string();
}

}  // namespace Quenda
