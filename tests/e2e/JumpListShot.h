// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "e2e/XwdShot.h"

namespace Quenda::Testing {

// A screenshot of a recording screen (an XWD dump of the whole display, as `xwd -root` writes
// it) read for its jump list: where each jump row is drawn, where the footer begins and whether
// the list is scrolled to its end. Rows are found by their bar's track, a colour only jump rows
// draw, so the reading holds whatever height the rows are drawn at and however text renders.
class JumpListShot {
public:
    // One jump row as a column through its track shows it: from its first drawn line to its
    // last, with the colour of its bar (the kind's hue).
    struct Row {
        int top = 0;
        int bottom = 0;
        std::uint32_t bar = 0;
        // The line right below the row is the screen's background: the row's lower edge is drawn.
        bool edgeBelow = false;
        int height() const { return bottom - top + 1; }
    };

    // The dump's pixels; nullopt when the file is no XWD dump of four bytes a pixel.
    static std::optional<JumpListShot> Read(const std::filesystem::path& file);

    int width() const { return static_cast<int>(_image.width); }
    int height() const { return static_cast<int>(_image.height); }
    // The jump rows from the top down.
    const std::vector<Row>& rows() const { return _rows; }
    // The first line of the footer: the lowest block of drawing, set off by a blank line.
    int footerTop() const { return _footerTop; }
    // The list shows a scroll bar; then whether its thumb stands at the bar's end.
    bool scrollBar() const { return _scrollBar; }
    bool scrolledToEnd() const { return _scrolledToEnd; }

    // What the reading found, for a failure message.
    std::string Describe() const;

private:
    std::uint32_t At(int x, int y) const { return _image.At(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)); }
    void FindRows();
    void FindFooter();
    void FindScrollBar();

    XwdShot _image;
    std::uint32_t _background = 0;
    int _trackColumn = -1;
    std::vector<Row> _rows;
    int _footerTop = 0;
    bool _scrollBar = false;
    bool _scrolledToEnd = false;
};

}  // namespace Quenda::Testing
