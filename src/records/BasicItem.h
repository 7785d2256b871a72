// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace Quenda {

// What a list row shows: an identity and a name.
struct BasicItem {
    std::int64_t ID;
    std::string Name;

    BasicItem(std::int64_t id, std::string name) : ID(id), Name(std::move(name)) {}
    virtual ~BasicItem() = default;
    BasicItem(const BasicItem&) = default;
    BasicItem& operator=(const BasicItem&) = default;
    BasicItem(BasicItem&&) = default;
    BasicItem& operator=(BasicItem&&) = default;
};

}  // namespace Quenda
