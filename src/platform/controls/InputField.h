#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"

namespace Quenda::Platform {

// A one-line text input. The content type limits what typing may produce; text set by code
// is taken as it is.
class InputField : public Component {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };

    ContentType contentType = ContentType::Standard;
    bool interactable = true;
    std::string placeholder;
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    const std::string& text() const { return _text; }
    // Raises onValueChanged when the text changes.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text) { _text = std::move(text); }

    // Whether typing could leave candidate in the field (partial numbers such as "-" count).
    bool Accepts(std::string_view candidate) const;
    // What typing does: ignored unless interactable, shown and acceptable for the content type.
    bool Type(std::string text);
    // What leaving the field does: raises onEndEdit with the current text.
    void EndEdit();

private:
    std::string _text;
};

}  // namespace Quenda::Platform
