// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/locale/Locale.h"

namespace Quenda::Platform {

// Stable sort of items by a text key under the current locale's collation.
template <class T, class Key1>
void SortByText(std::vector<T>& items, Key1 key) {
    std::stable_sort(items.begin(), items.end(), [&key](const T& a, const T& b) {
        return Locale::Compare(std::string_view(key(a)), std::string_view(key(b))) < 0;
    });
}

// Stable sort by key1, ties broken by key2.
template <class T, class Key1, class Key2>
void SortByText(std::vector<T>& items, Key1 key1, Key2 key2) {
    std::stable_sort(items.begin(), items.end(), [&key1, &key2](const T& a, const T& b) {
        int first = Locale::Compare(std::string_view(key1(a)), std::string_view(key1(b)));
        if (first != 0) return first < 0;
        return Locale::Compare(std::string_view(key2(a)), std::string_view(key2(b))) < 0;
    });
}

}  // namespace Quenda::Platform
