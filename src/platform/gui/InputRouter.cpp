#include "platform/gui/InputRouter.h"

#include <algorithm>
#include <cfloat>

#include "platform/controls/Button.h"
#include "platform/controls/Dropdown.h"
#include "platform/controls/InputField.h"
#include "platform/controls/KeyShortcut.h"
#include "platform/controls/RectBox.h"
#include "platform/controls/Slider.h"
#include "platform/gui/LayoutPass.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/ScreenObject.h"

namespace Quenda::Platform {

namespace {

bool Focusable(const ScreenObject& object) {
    if (!object.activeInHierarchy()) return false;
    if (const auto* button = object.GetComponent<Button>()) return button->interactable;
    if (const auto* toggle = object.GetComponent<ToggleCustom>()) return toggle->interactable();
    if (const auto* dropdown = object.GetComponent<Dropdown>()) return dropdown->interactable;
    if (const auto* field = object.GetComponent<InputField>()) return field->interactable;
    if (const auto* slider = object.GetComponent<Slider>()) return slider->interactable;
    return false;
}

}  // namespace

void InputRouter::Enqueue(const Component& target, std::function<void()> action) {
    _queued.push_back([token = target.lifetimeToken(), action = std::move(action)] {
        if (!token.expired()) action();
    });
}

void InputRouter::ApplyQueued() {
    std::vector<std::function<void()>> queued;
    queued.swap(_queued);
    for (auto& action : queued) action();
}

void InputRouter::QueueClick(ImVec2 position, PressKind kind, bool doubleClick) {
    _pointer.push_back({position, true, kind, doubleClick});
    _pointer.push_back({position, false, kind, false});
    // The finger leaves the screen, so nothing stays hovered in the next frames.
    _pointer.push_back({{-FLT_MAX, -FLT_MAX}, false, PressKind::Plain, false});
}

std::optional<InputRouter::PointerStep> InputRouter::TakePointerStep() {
    if (_pointer.empty()) {
        _step.reset();
        return std::nullopt;
    }
    _step = _pointer.front();
    _pointer.pop_front();
    return _step;
}

InputRouter::PressKind InputRouter::currentKind() const { return _step ? _step->kind : _platformKind; }

bool InputRouter::currentDoubleClick() const { return _step ? _step->doubleClick : _platformDouble; }

void InputRouter::SetPlatformPointer(PressKind kind, bool doubleClick) {
    _platformKind = kind;
    _platformDouble = doubleClick;
}

int InputRouter::TopLayer() const {
    return _layout == nullptr ? 0 : std::max(0, static_cast<int>(_layout->layerTops().size()) - 1);
}

const ScreenObject* InputRouter::TopPanel() const {
    const int top = TopLayer();
    if (top == 0) return nullptr;
    return _layout->nodes()[static_cast<std::size_t>(_layout->layerTops()[static_cast<std::size_t>(top)])].object;
}

std::vector<const ScreenObject*> InputRouter::FocusOrder() const {
    std::vector<const ScreenObject*> order;
    if (_layout == nullptr) return order;
    const int top = TopLayer();
    for (const LayoutPass::Node& node : _layout->nodes()) {
        if (node.layer == top && node.object != nullptr && Focusable(*node.object)) order.push_back(node.object);
    }
    return order;
}

const ScreenObject* InputRouter::focused() const { return _focusToken.expired() ? nullptr : _focus; }

void InputRouter::SetFocus(const ScreenObject* object) {
    if (_editing != nullptr && _editing != object) _leaveField = true;
    _focus = object;
    _focusToken = object != nullptr ? object->lifetimeToken() : std::weak_ptr<const void>();
    _activateField = object != nullptr && object->GetComponent<InputField>() != nullptr;
    _revealFocus = object != nullptr;
}

void InputRouter::ClearFocus() {
    _focus = nullptr;
    _focusToken.reset();
    _activateField = false;
}

bool InputRouter::TakeFieldActivation(const ScreenObject& field) {
    if (!_activateField || focused() != &field) return false;
    _activateField = false;
    return true;
}

bool InputRouter::TakeLeaveField() {
    const bool leave = _leaveField;
    _leaveField = false;
    return leave;
}

const ScreenObject* InputRouter::TakeRevealFocus() {
    if (!_revealFocus) return nullptr;
    _revealFocus = false;
    return focused();
}

void InputRouter::MoveFocus(bool backwards) {
    const std::vector<const ScreenObject*> order = FocusOrder();
    if (order.empty()) {
        SetFocus(nullptr);
        return;
    }
    const ScreenObject* from = focused() != nullptr ? focused() : _editing;
    const auto at = std::find(order.begin(), order.end(), from);
    const auto count = static_cast<std::ptrdiff_t>(order.size());
    std::ptrdiff_t index = 0;
    if (at == order.end()) index = backwards ? count - 1 : 0;
    else index = ((at - order.begin()) + (backwards ? count - 1 : 1)) % count;
    SetFocus(order[static_cast<std::size_t>(index)]);
}

bool InputRouter::Activate(const ScreenObject& object) {
    if (auto* button = object.GetComponent<Button>()) {
        Enqueue(*button, [button] { button->Click(); });
        return true;
    }
    if (auto* toggle = object.GetComponent<ToggleCustom>()) {
        Enqueue(*toggle, [toggle] {
            toggle->lastPressKind = PressKind::Plain;
            toggle->Press();
        });
        return true;
    }
    return false;
}

bool InputRouter::SubmitForm() {
    const ScreenObject* panel = TopPanel();
    if (panel == nullptr) return false;
    // The form's action is its first button after its last text field.
    const std::vector<const ScreenObject*> order = FocusOrder();
    const auto lastField = std::find_if(order.rbegin(), order.rend(), [](const ScreenObject* object) {
        return object->GetComponent<InputField>() != nullptr;
    });
    if (lastField == order.rend()) return false;
    const auto action = std::find_if(lastField.base(), order.end(), [](const ScreenObject* object) {
        return object->GetComponent<Button>() != nullptr;
    });
    if (action == order.end()) return false;
    Button* button = (*action)->GetComponent<Button>();
    // A field being edited ends its edit in the frame that reads Enter; the form acts after it.
    Enqueue(*button, [this, button] { Enqueue(*button, [button] { button->Click(); }); });
    return true;
}

bool InputRouter::RaiseShortcut(Key key) {
    if (_layout == nullptr || editingText()) return false;
    const int top = TopLayer();
    bool raised = false;
    for (const LayoutPass::Node& node : _layout->nodes()) {
        if (node.layer != top || node.object == nullptr) continue;
        auto* shortcut = node.object->GetComponent<KeyShortcut>();
        if (shortcut == nullptr || shortcut->key != key || !shortcut->interactable) continue;
        Enqueue(*shortcut, [shortcut] {
            if (shortcut->interactable && shortcut->isActiveAndEnabled()) shortcut->onPressed.Emit();
        });
        raised = true;
    }
    return raised;
}

void InputRouter::KeyDown(Key key, bool shift) {
    _layout = _layoutSource ? _layoutSource() : nullptr;
    switch (key) {
    case Key::Tab:
        MoveFocus(shift);
        return;
    case Key::Escape:
        if (const ScreenObject* panel = TopPanel()) {
            auto* box = panel->GetComponent<RectBox>();
            Enqueue(*box, [box] {
                if (box->onDismiss.listenerCount() > 0) box->onDismiss.Emit();
                else box->gameObject().SetActive(false);
            });
            ClearFocus();
            return;
        }
        break;
    case Key::Return:
        if (const ScreenObject* focus = focused(); focus != nullptr && Activate(*focus)) return;
        if (SubmitForm()) return;
        if (RaiseShortcut(key)) return;
        break;
    case Key::Space:
        if (!editingText()) {
            if (const ScreenObject* focus = focused(); focus != nullptr && Activate(*focus)) return;
            if (RaiseShortcut(key)) return;
        }
        break;
    default:
        if (RaiseShortcut(key)) return;
        break;
    }
    Input::PressKey(key);
}

void InputRouter::KeyUp(Key key) { Input::ReleaseKey(key); }

void InputRouter::ButtonPressed(Button& button) {
    ClearFocus();
    Enqueue(button, [&button] { button.Click(); });
}

void InputRouter::TogglePressed(ToggleCustom& toggle, PressKind kind, bool doubleClick) {
    ClearFocus();
    Enqueue(toggle, [&toggle, kind, doubleClick, token = toggle.lifetimeToken()] {
        toggle.lastPressKind = kind;
        toggle.Press();
        if (doubleClick && !token.expired()) toggle.onDoubleClick.Emit();
    });
}

}  // namespace Quenda::Platform
