// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/TextFit.h"

#include <algorithm>

namespace Quenda::Platform {

namespace {

// Keeps as much of the text as fits beside the ellipsis.
std::string CutWithEllipsis(std::string_view text, float size, float width, const TextMetrics& metrics) {
    const float room = width - metrics.Width(TextFit::Ellipsis, size);
    // With no room left beside the ellipsis nothing is kept, and the result is the ellipsis alone,
    // even if that is wider than width.
    const std::size_t keep = room > 0.0f ? metrics.Fit(text, size, room) : 0;
    std::string out(text.substr(0, keep));
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out + TextFit::Ellipsis;
}

}  // namespace

std::string TextFit::Shorten(std::string_view text, float size, float width, const TextMetrics& metrics) {
    if (metrics.Width(text, size) <= width) return std::string(text);
    return CutWithEllipsis(text, size, width, metrics);
}

// Fills lines greedily, word by word; runs of spaces collapse to one. Two things set shortened, a
// word too wide for a line and running out of lines, but only the first sets wordCut, which
// Shrinking depends on.
TextFit::Result TextFit::Fill(std::string_view original, float size, float width, int maxLines,
                              const TextMetrics& metrics, bool& wordCut) {
    // On a single line a line break is a space: "MARZO\n2025" reads "MARZO 2025".
    std::string joined;
    if (maxLines <= 1 && original.find('\n') != std::string_view::npos) {
        joined.assign(original);
        std::replace(joined.begin(), joined.end(), '\n', ' ');
    }
    const std::string_view text = joined.empty() ? original : std::string_view(joined);
    Result result;
    result.size = size;
    wordCut = false;
    const float space = metrics.Width(" ", size);
    // A maxLines of zero or less is treated as one line.
    const std::size_t limit = static_cast<std::size_t>(std::max(1, maxLines));
    std::string line;
    float lineWidth = 0.0f;
    bool lineOpen = false;
    // Once a line beyond the limit is needed the rest is not read: a huge text costs no more
    // than the lines that are shown.
    auto push = [&]() -> bool {
        if (result.lines.size() == limit) {
            result.shortened = true;
            return false;
        }
        result.lines.push_back(std::move(line));
        line.clear();
        lineWidth = 0.0f;
        lineOpen = false;
        return true;
    };
    std::size_t at = 0;
    bool stopped = false;
    while (at <= text.size() && !stopped) {
        // An empty paragraph still yields a line: "a\n" gives "a" and an empty line, and an empty
        // text gives one empty line.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view paragraph = text.substr(at, end - at);
        std::size_t w = 0;
        while (w < paragraph.size() && !stopped) {
            if (paragraph[w] == ' ') {
                ++w;
                continue;
            }
            const std::size_t wordEnd = std::min(paragraph.find(' ', w), paragraph.size());
            const std::string_view word = paragraph.substr(w, wordEnd - w);
            w = wordEnd;
            const float wordWidth = metrics.Width(word, size);
            if (lineOpen && lineWidth + space + wordWidth <= width) {
                line += ' ';
                line += word;
                lineWidth += space + wordWidth;
                continue;
            }
            if (lineOpen && !push()) {
                stopped = true;
                break;
            }
            if (wordWidth <= width) {
                line.assign(word);
                lineWidth = wordWidth;
            } else {
                line = CutWithEllipsis(word, size, width, metrics);
                // Marks the line as full, so the next word starts a new one instead of following
                // the ellipsis.
                lineWidth = width;
                wordCut = true;
                result.shortened = true;
            }
            lineOpen = true;
        }
        if (!stopped) {
            lineOpen = true;
            stopped = !push();
        }
        at = end + 1;
    }
    // Stopped means text was left over, so the last kept line has to show it: with two lines
    // allowed and a third needed, "A" and "B" become "A" and "B…". A line already ending in the
    // ellipsis does not get a second one.
    if (stopped && !result.lines.empty()) {
        std::string& last = result.lines.back();
        const std::string ellipsis = Ellipsis;
        const bool hasEllipsis = last.size() >= ellipsis.size() &&
                                 last.compare(last.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0;
        if (!hasEllipsis)
            last = metrics.Width(last + ellipsis, size) <= width ? last + ellipsis
                                                                 : CutWithEllipsis(last, size, width, metrics);
    }
    return result;
}

TextFit::Result TextFit::Lines(std::string_view text, float size, float width, int maxLines,
                               const TextMetrics& metrics) {
    bool wordCut = false;
    return Fill(text, size, width, maxLines, metrics, wordCut);
}

// Tries full size, then 0.87 of it, then SmallestScale, and keeps the first result with no word
// cut. Running out of lines alone does not shrink the text. If a word is still too wide at the
// last size, that result is returned with the word cut, and its size field tells which size was
// used.
TextFit::Result TextFit::Shrinking(std::string_view text, float size, float width, int maxLines,
                                   const TextMetrics& metrics) {
    bool wordCut = false;
    Result result = Fill(text, size, width, maxLines, metrics, wordCut);
    for (const float scale : {0.87f, SmallestScale}) {
        if (!wordCut) break;
        result = Fill(text, size * scale, width, maxLines, metrics, wordCut);
    }
    return result;
}

}  // namespace Quenda::Platform
