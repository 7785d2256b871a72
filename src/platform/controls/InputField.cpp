// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/InputField.h"

#include <cctype>

namespace Quenda::Platform {

// Stores the text of an input and filters what typing may put there. Type cuts the candidate with
// Limited, checks it with Accepts, then hands it to SetText, which raises onValueChanged only on a
// real change. Text set by code skips both filters. Lengths are counted in UTF-8 characters, not
// bytes.
void InputField::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    onValueChanged.Emit(_text);
}

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx, so skipping them counts each
// character once: "ñ" is two bytes but one character.
bool ContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        if (!ContinuationByte(c)) ++count;
    }
    return count;
}

}  // namespace

std::string InputField::Limited(std::string_view candidate) const {
    if (characterLimit <= 0) return std::string(candidate);
    std::size_t characters = 0;
    for (std::size_t i = 0; i < candidate.size(); ++i) {
        if (ContinuationByte(candidate[i])) continue;
        // Reached at the first byte of the character past the limit, so the cut never splits one.
        // With limit 2, "añb" stops at byte 3 and gives "añ".
        if (characters == static_cast<std::size_t>(characterLimit)) return std::string(candidate.substr(0, i));
        ++characters;
    }
    return std::string(candidate);
}

bool InputField::Accepts(std::string_view candidate) const {
    if (characterLimit > 0 && CharacterCount(candidate) > static_cast<std::size_t>(characterLimit)) return false;
    if (contentType == ContentType::Standard || contentType == ContentType::Password) return true;
    bool separatorSeen = false;
    for (std::size_t i = 0; i < candidate.size(); ++i) {
        const char c = candidate[i];
        if (std::isdigit(static_cast<unsigned char>(c))) continue;
        // A minus sign counts only in first place. For DecimalNumber "-1,5" passes, while "1.2.3"
        // fails at its second separator; IntegerNumber refuses both.
        if (c == '-' && i == 0) continue;
        // Both separators are accepted while typing; the locale decides when the text is parsed.
        if ((c == '.' || c == ',') && contentType == ContentType::DecimalNumber && !separatorSeen) {
            separatorSeen = true;
            continue;
        }
        return false;
    }
    return true;
}

bool InputField::Type(std::string text) {
    // Cutting comes before Accepts, which would otherwise refuse the whole of an overlong text
    // instead of keeping its start.
    text = Limited(text);
    if (!interactable || !isActiveAndEnabled() || !Accepts(text)) return false;
    SetText(std::move(text));
    return true;
}

void InputField::EndEdit() {
    if (!isActiveAndEnabled()) return;
    onEndEdit.Emit(_text);
}

void InputField::SetTextWithoutNotify(std::string text) { _text = std::move(text); }

}  // namespace Quenda::Platform
