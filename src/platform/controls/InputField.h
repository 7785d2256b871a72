// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/runtime/Property.h"
#include "platform/runtime/Event.h"

namespace Quenda::Platform {

// A one-line text input. The content type limits what typing may produce; text set by code
// is taken as it is.
class InputField : public Component {
public:
    // Password takes any text, as Standard does, and is drawn hidden.
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Password };

    Property<ContentType> contentType = ContentType::Standard;
    // The most characters (not bytes) typing may leave in the field; 0: no limit.
    int characterLimit = 0;
    Property<bool> interactable = true;
    Property<std::string> placeholder;
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    const std::string& text() const { return _text; }
    // Raises onValueChanged when the text changes.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    // Whether typing could leave candidate in the field (partial numbers such as "-" count).
    bool Accepts(std::string_view candidate) const;
    // candidate cut to the character limit, on a character boundary.
    std::string Limited(std::string_view candidate) const;
    // What typing does: ignored unless interactable, shown and acceptable for the content type;
    // what goes past the character limit is dropped, as the keys past it would be.
    bool Type(std::string text);
    // What leaving the field does: raises onEndEdit with the current text.
    void EndEdit();

private:
    Property<std::string> _text;
};

}  // namespace Quenda::Platform
