// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2e/JumpListShot.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>

namespace Quenda::Testing {

namespace {

// The track behind a jump row's bar: lighter than the row and darker than any kind's bar.
constexpr std::uint32_t kTrack = 0x5C5E66;
// The shortest stretch of track that counts as one, against a few stray pixels of a glyph.
constexpr int kMinTrackRun = 12;

int Channel(std::uint32_t colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }

bool Near(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (const int shift : {0, 8, 16})
        if (std::abs(Channel(a, shift) - Channel(b, shift)) > tolerance) return false;
    return true;
}

bool IsTrack(std::uint32_t colour) { return Near(colour, kTrack, 4); }

int Brightness(std::uint32_t colour) { return Channel(colour, 16) + Channel(colour, 8) + Channel(colour, 0); }

}  // namespace

std::optional<JumpListShot> JumpListShot::Read(const std::filesystem::path& file) {
    JumpListShot shot;
    shot._image = XwdShot::Read(file);
    if (shot._image.width == 0) return std::nullopt;
    // The background is the colour most of the screen shows.
    std::map<std::uint32_t, int> counts;
    for (std::size_t i = 0; i < shot._image.pixels.size(); i += 7) ++counts[shot._image.pixels[i]];
    shot._background = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                           return a.second < b.second;
                       })->first;
    shot.FindRows();
    shot.FindFooter();
    return shot;
}

void JumpListShot::FindRows() {
    // Every row's track ends at the same place on the screen: the most common end of a stretch
    // of track colour.
    std::map<int, int> ends;
    for (int y = 0; y < height(); ++y) {
        int run = 0;
        for (int x = 0; x <= width(); ++x) {
            if (x < width() && IsTrack(At(x, y))) {
                ++run;
                continue;
            }
            if (run >= kMinTrackRun) ++ends[x - 1];
            run = 0;
        }
    }
    if (ends.empty()) return;
    const int trackEnd = std::max_element(ends.begin(), ends.end(), [](const auto& a, const auto& b) {
                             return a.second < b.second;
                         })->first;
    _trackColumn = trackEnd - 2;
    const int x = _trackColumn;

    // Down the column: each stretch of drawing that holds track is one row.
    for (int y = 0; y < height();) {
        if (At(x, y) == _background) {
            ++y;
            continue;
        }
        const int top = y;
        int firstTrack = -1;
        int lastTrack = -1;
        while (y < height() && At(x, y) != _background) {
            if (IsTrack(At(x, y))) {
                if (firstTrack < 0) firstTrack = y;
                lastTrack = y;
            }
            ++y;
        }
        if (firstTrack < 0) continue;
        Row row;
        row.top = top;
        row.bottom = y - 1;
        row.edgeBelow = y < height();
        const int middle = (firstTrack + lastTrack) / 2;
        int barEnd = x;
        while (barEnd > 0 && IsTrack(At(barEnd - 1, middle))) --barEnd;
        row.bar = barEnd >= 2 ? At(barEnd - 2, middle) : 0;
        _rows.push_back(row);
    }
    FindScrollBar();
}

void JumpListShot::FindFooter() {
    const auto blank = [this](int y) {
        for (int x = 0; x < width(); ++x)
            if (At(x, y) != _background) return false;
        return true;
    };
    int y = height() - 1;
    while (y >= 0 && blank(y)) --y;
    while (y >= 0 && !blank(y)) --y;
    _footerTop = y + 1;
}

void JumpListShot::FindScrollBar() {
    // Rows stand apart, a scroll bar's trough runs unbroken along the list: the columns at the
    // right that are drawn in grey all the way between the first row's foot and the last one's
    // head are the bar, and the one with the darkest pixel runs through its thumb.
    if (_rows.size() < 2) return;
    const int from = _rows.front().bottom;
    const int to = _rows.back().top;
    const auto grey = [](std::uint32_t colour) {
        return std::abs(Channel(colour, 16) - Channel(colour, 8)) <= 3 && std::abs(Channel(colour, 8) - Channel(colour, 0)) <= 3;
    };
    const auto trough = [&](int x) {
        for (int y = from; y <= to; ++y)
            if (At(x, y) == _background || !grey(At(x, y))) return false;
        return true;
    };
    const auto darkest = [&](int x) {
        int dark = 3 * 255;
        for (int y = 0; y < height(); ++y)
            if (At(x, y) != _background) dark = std::min(dark, Brightness(At(x, y)));
        return dark;
    };
    int x = width() - 1;
    while (x > _trackColumn && !trough(x)) --x;
    if (x <= _trackColumn) return;
    int column = x;
    for (; x > _trackColumn && trough(x); --x)
        if (darkest(x) < darkest(column)) column = x;
    int y = from;
    while (y > 0 && At(column, y - 1) != _background) --y;
    const int brightest = Brightness(At(column, y));
    int troughEnd = y;
    int thumbEnd = -1;
    for (; y < height() && At(column, y) != _background; ++y) {
        troughEnd = y;
        if (Brightness(At(column, y)) < brightest - 60) thumbEnd = y;
    }
    _scrollBar = thumbEnd >= 0;
    _scrolledToEnd = _scrollBar && troughEnd - thumbEnd <= 6;
}

std::string JumpListShot::Describe() const {
    std::ostringstream text;
    text << width() << "x" << height() << ", track column " << _trackColumn << ", footer from line " << _footerTop
         << (_scrollBar ? (_scrolledToEnd ? ", scrolled to the end" : ", scrolled short of the end") : ", no scroll bar")
         << "; rows:";
    for (const Row& row : _rows) {
        text << " [" << row.top << "-" << row.bottom << (row.edgeBelow ? "" : " cut") << " bar #" << std::hex
             << row.bar << std::dec << "]";
    }
    return text.str();
}

}  // namespace Quenda::Testing
