#include "platform/controls/InputField.h"

#include <cctype>

namespace Quenda::Platform {

void InputField::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    onValueChanged.Emit(_text);
}

bool InputField::Accepts(std::string_view candidate) const {
    if (contentType == ContentType::Standard) return true;
    bool separatorSeen = false;
    for (std::size_t i = 0; i < candidate.size(); ++i) {
        const char c = candidate[i];
        if (std::isdigit(static_cast<unsigned char>(c))) continue;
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
    if (!interactable || !isActiveAndEnabled() || !Accepts(text)) return false;
    SetText(std::move(text));
    return true;
}

void InputField::EndEdit() {
    if (!isActiveAndEnabled()) return;
    onEndEdit.Emit(_text);
}

}  // namespace Quenda::Platform
