// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace Quenda::Platform {

class Workbook;

/// A font of one workbook, made by Workbook::CreateFont: Arial 10, regular, until changed.
class Font {
public:
    Font(const Workbook& owner, std::uint16_t index);
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    void SetBold(bool bold) { bold_ = bold; }
    /// Throws XlsError outside 1..409 points, the range the format allows.
    void SetHeightInPoints(short points);

    bool bold() const { return bold_; }
    short heightInPoints() const { return points_; }
    /// The font's index as cells and rich-text runs refer to it.
    std::uint16_t index() const { return index_; }
    const Workbook& owner() const { return *owner_; }

private:
    const Workbook* owner_;
    std::uint16_t index_;
    bool bold_ = false;
    short points_ = 10;
};

}  // namespace Quenda::Platform
