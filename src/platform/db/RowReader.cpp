// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/db/RowReader.h"

#include <string_view>

#include "platform/db/RecordKey.h"

namespace Quenda::Platform {

namespace {

constexpr std::string_view Ellipsis = "…";

bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// The byte length of the first `characters` UTF-8 characters of text, or npos when text has
// no more than that many.
std::size_t PrefixBytes(std::string_view text, std::size_t characters) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!StartsCharacter(text[i])) continue;
        if (seen == characters) return i;
        ++seen;
    }
    return std::string_view::npos;
}

}  // namespace

bool RowReader::Next() {
    if (index_ >= columnCount_) {
        ok_ = false;
        return false;
    }
    ++index_;
    return true;
}

void RowReader::Read(std::int32_t& value) {
    if (Next()) value = static_cast<std::int32_t>(row_.Int64(index_ - 1));
}

void RowReader::Read(std::int64_t& value) {
    if (Next()) value = row_.Int64(index_ - 1);
}

void RowReader::ReadKey(std::int64_t& value) {
    if (!Next()) return;
    const int column = index_ - 1;
    value = row_.IsInteger(column) ? row_.Int64(column) : RecordKey::Invalid;
}

void RowReader::Read(bool& value) {
    if (Next()) value = row_.Int64(index_ - 1) != 0;
}

void RowReader::Read(float& value) {
    if (Next()) value = static_cast<float>(row_.Double(index_ - 1));
}

void RowReader::Read(double& value) {
    if (Next()) value = row_.Double(index_ - 1);
}

void RowReader::AssignText(std::string& value, int column) {
    const std::string_view stored = row_.Text(column);
    const std::size_t length =
        textLengths_ && static_cast<std::size_t>(column) < textLengths_->size() ? (*textLengths_)[column] : 0;
    // A text of no more bytes than its length has no more characters either.
    if (length == 0 || stored.size() <= length) {
        value.assign(stored);
        return;
    }
    if (PrefixBytes(stored, length) == std::string_view::npos) {
        value.assign(stored);
        return;
    }
    cut_ = true;
    value.assign(stored.substr(0, PrefixBytes(stored, length - 1)));
    value += Ellipsis;
}

void RowReader::Read(std::string& value) {
    if (Next()) AssignText(value, index_ - 1);
}

void RowReader::Read(std::optional<std::string>& value) {
    if (!Next()) return;
    const int column = index_ - 1;
    if (row_.IsNull(column)) {
        value.reset();
        return;
    }
    // A text already held keeps its memory for the new one: a record read again and again
    // costs no allocation per row.
    if (!value) value.emplace();
    AssignText(*value, column);
}

}  // namespace Quenda::Platform
