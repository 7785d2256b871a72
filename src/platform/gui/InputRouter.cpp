// SPDX-License-Identifier: GPL-3.0-or-later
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

// Turns keys, typed text and pointer presses into focus changes and actions on controls. KeyDown
// offers a key to the fixed keys, the open list, the focused drop-down, then the panel, form or
// shortcuts, and passes what is left to Input. Control actions do not run on the spot: Enqueue
// stores them with a lifetime check and ApplyQueued runs them later. Requests to the drawing code,
// such as opening a list or leaving a field, are flags that a Take method reads once and clears.
// FrameShown then brings the layout and the list really on screen back into this state.
bool Focusable(const ScreenObject& object) {
    if (!object.activeInHierarchy()) return false;
    // The first control found decides: an object with a disabled button is refused even if it also
    // holds an enabled field.
    if (const auto* button = object.GetComponent<Button>()) return button->interactable;
    if (const auto* toggle = object.GetComponent<ToggleCustom>()) return toggle->interactable();
    if (const auto* dropdown = object.GetComponent<Dropdown>()) return dropdown->interactable;
    if (const auto* field = object.GetComponent<InputField>()) return field->interactable;
    if (const auto* slider = object.GetComponent<Slider>()) return slider->interactable;
    return false;
}

}  // namespace

// Actions capture bare pointers to their target, which may be destroyed before the queue runs; the
// expired token then drops the action. The check is made once, before the action starts.
void InputRouter::Enqueue(const Component& target, std::function<void()> action) {
    _queued.push_back([token = target.lifetimeToken(), action = std::move(action)] {
        if (!token.expired()) action();
    });
}

void InputRouter::ApplyQueued() {
    std::vector<std::function<void()>> queued;
    // An action may enqueue another. The swap keeps that from growing the vector being walked, and
    // the new one waits for the next ApplyQueued.
    queued.swap(_queued);
    for (auto& action : queued) action();
}

// A click becomes three pointer steps, taken one at a time: down, up at the same place, and away.
// Only the first carries doubleClick.
void InputRouter::QueueClick(ImVec2 position, PressKind kind, bool doubleClick) {
    _pointer.push_back({position, true, kind, doubleClick});
    _pointer.push_back({position, false, kind, false});
    // The finger leaves the screen, so nothing stays hovered in the next frames.
    _pointer.push_back({{-FLT_MAX, -FLT_MAX}, false, PressKind::Plain, false});
}

std::optional<InputRouter::PointerStep> InputRouter::TakePointerStep() {
    if (_pointer.empty()) {
        // With no step in hand, currentKind and currentDoubleClick fall back to what the
        // platform's pointer last reported.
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

// Layers count from 0, the screen itself, so three entries in layerTops make 2 the top layer. No
// layout, or an empty one, counts as the bare screen.
int InputRouter::TopLayer() const {
    return _layout == nullptr ? 0 : std::max(0, static_cast<int>(_layout->layerTops().size()) - 1);
}

const ScreenObject* InputRouter::TopPanel() const {
    const int top = TopLayer();
    if (top == 0) return nullptr;
    // layerTops holds indices into nodes().
    return _layout->nodes()[static_cast<std::size_t>(_layout->layerTops()[static_cast<std::size_t>(top)])].object;
}

std::vector<const ScreenObject*> InputRouter::FocusOrder() const {
    std::vector<const ScreenObject*> order;
    if (_layout == nullptr) return order;
    const int top = TopLayer();
    for (const LayoutPass::Node& node : _layout->nodes()) {
        // Only the top layer is listed, so Tab cannot reach a control covered by a panel.
        if (node.layer == top && node.object != nullptr && Focusable(*node.object)) order.push_back(node.object);
    }
    return order;
}

// The token is tested before the pointer is handed out, so an object destroyed while focused reads
// as no focus.
const ScreenObject* InputRouter::focused() const { return _focusToken.expired() ? nullptr : _focus; }

void InputRouter::SetFocus(const ScreenObject* object) {
    // Moving away from the field being edited, even to nothing, asks for its edit to end.
    if (_editing != nullptr && _editing != object) _leaveField = true;
    _focus = object;
    _focusToken = object != nullptr ? object->lifetimeToken() : std::weak_ptr<const void>();
    _activateField = object != nullptr && object->GetComponent<InputField>() != nullptr;
    _revealFocus = object != nullptr;
}

// Unlike SetFocus(nullptr), this does not ask the edited field to leave. A reveal still pending
// does no harm, since TakeRevealFocus answers through focused() and gives null.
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
    // With nothing focused, Tab goes on from the field being edited.
    const ScreenObject* from = focused() != nullptr ? focused() : _editing;
    const auto at = std::find(order.begin(), order.end(), from);
    const auto count = static_cast<std::ptrdiff_t>(order.size());
    std::ptrdiff_t index = 0;
    // A start outside the order enters at its first control, or its last when going backwards.
    // Otherwise adding count - 1 steps back without going negative: with 5 controls, back from 0
    // is (0 + 4) % 5 = 4.
    if (at == order.end()) index = backwards ? count - 1 : 0;
    else index = ((at - order.begin()) + (backwards ? count - 1 : 1)) % count;
    SetFocus(order[static_cast<std::size_t>(index)]);
}

// True means the key is used up. Fields, drop-downs and sliders give false, which lets Return go
// on to the form or a shortcut.
bool InputRouter::Activate(const ScreenObject& object) {
    if (auto* button = object.GetComponent<Button>()) {
        Enqueue(*button, [button] { button->Click(); });
        return true;
    }
    if (auto* toggle = object.GetComponent<ToggleCustom>()) {
        Enqueue(*toggle, [toggle] {
            // Replaces the kind left by an earlier pointer press, which a key press must not
            // repeat.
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
    // base() of the reverse iterator points just past the last field, so the search starts there:
    // in field, button A, field, button B, button C it finds B.
    const auto action = std::find_if(lastField.base(), order.end(), [](const ScreenObject* object) {
        return object->GetComponent<Button>() != nullptr;
    });
    if (action == order.end()) return false;
    // The outer action only queues the inner one. ApplyQueued has already swapped its queue out by
    // then, so the click runs one ApplyQueued later.
    Button* button = (*action)->GetComponent<Button>();
    // A field being edited ends its edit in the frame that reads Enter; the form acts after it.
    Enqueue(*button, [this, button] { Enqueue(*button, [button] { button->Click(); }); });
    return true;
}

bool InputRouter::RaiseShortcut(Key key) {
    if (_layout == nullptr || editingText()) return false;
    const int top = TopLayer();
    bool raised = false;
    // The loop does not stop at the first match: shortcuts on the top layer that share the key are
    // all queued.
    for (const LayoutPass::Node& node : _layout->nodes()) {
        if (node.layer != top || node.object == nullptr) continue;
        auto* shortcut = node.object->GetComponent<KeyShortcut>();
        if (shortcut == nullptr || shortcut->key != key || !shortcut->interactable) continue;
        Enqueue(*shortcut, [shortcut] {
            // Tested again when it runs, because an action queued earlier may have disabled or
            // hidden the shortcut.
            if (shortcut->interactable && shortcut->isActiveAndEnabled()) shortcut->onPressed.Emit();
        });
        raised = true;
    }
    return raised;
}

bool InputRouter::OnTopLayer(const ScreenObject& object) const {
    // Without a layout there is nothing to compare with, so no object is treated as covered.
    if (_layout == nullptr) return true;
    const int found = _layout->Find(object);
    return found >= 0 && _layout->nodes()[static_cast<std::size_t>(found)].layer == TopLayer();
}

const ScreenObject* InputRouter::keyOpenDropdown() const { return _openListToken.expired() ? nullptr : _openList; }

void InputRouter::OpenList(const ScreenObject& object) {
    const auto* dropdown = object.GetComponent<Dropdown>();
    _openList = &object;
    _openListToken = object.lifetimeToken();
    // The highlight starts on the current value, so Enter straight after opening chooses the same
    // option again.
    _highlight = dropdown != nullptr ? dropdown->value() : 0;
    _openListPending = true;
    _revealOption = true;
    // Cancels a close not yet taken, which would otherwise shut the list just opened.
    _closeList = nullptr;
}

void InputRouter::CloseList() {
    if (const ScreenObject* open = keyOpenDropdown()) _closeList = open;
    _openList = nullptr;
    _openListToken.reset();
    _openListPending = false;
}

bool InputRouter::TakeOpenList(const ScreenObject& dropdown) {
    if (!_openListPending || keyOpenDropdown() != &dropdown) return false;
    _openListPending = false;
    return true;
}

bool InputRouter::TakeCloseList(const ScreenObject& dropdown) {
    // The pointer is only compared, not followed, so it may outlive its object.
    if (_closeList != &dropdown) return false;
    _closeList = nullptr;
    return true;
}

bool InputRouter::TakeRevealOption(const ScreenObject& dropdown) {
    if (!_revealOption || keyOpenDropdown() != &dropdown) return false;
    _revealOption = false;
    return true;
}

void InputRouter::FrameShown(const LayoutPass& layout, const ScreenObject* openList) {
    _layout = &layout;
    const ScreenObject* open = keyOpenDropdown();
    // A close not taken in this frame has nothing left to close.
    _closeList = nullptr;
    // While the open request is still pending the list has not been drawn, so its absence does not
    // mean that the pointer closed it.
    if (open != nullptr && !_openListPending && openList != open) {
        // The pointer closed it (an option chosen, a click elsewhere).
        _openList = nullptr;
        _openListToken.reset();
    } else if (open == nullptr && openList != nullptr) {
        // The pointer opened it; the arrows and Enter work on it all the same.
        OpenList(*openList);
        // OpenList raised these requests, but the list is already on screen and the pointer is on
        // it, so both are withdrawn.
        _openListPending = false;
        _revealOption = false;
    }
    const ScreenObject* panel = TopPanel();
    // Focus is reconsidered only when the top panel changes; in other frames the user's focus is
    // left alone.
    if (panel == _shownPanel) return;
    _shownPanel = panel;
    const ScreenObject* focus = focused();
    // A focus still usable on the new top layer stays. When the last panel has closed the order
    // below is empty, so a stale focus is dropped and no field is picked.
    if (focus != nullptr && OnTopLayer(*focus) && Focusable(*focus)) return;
    // A panel just shown takes the focus from what it covers; a form's first field gets it.
    const std::vector<const ScreenObject*> order = panel != nullptr ? FocusOrder() : std::vector<const ScreenObject*>{};
    const auto field = std::find_if(order.begin(), order.end(), [](const ScreenObject* object) {
        return object->GetComponent<InputField>() != nullptr;
    });
    if (field != order.end()) SetFocus(*field);
    else if (focus != nullptr) SetFocus(nullptr);
}

// True means the key stops here. A closed list opens on Return, Space, Up or Down; an open one
// moves, chooses or closes, and swallows the other keys it is given.
bool InputRouter::DropdownKey(const ScreenObject& object, Key key, bool alt) {
    auto* dropdown = object.GetComponent<Dropdown>();
    if (dropdown == nullptr) return false;
    const int count = static_cast<int>(dropdown->options().size());
    if (keyOpenDropdown() != &object) {
        switch (key) {
        case Key::Return:
        case Key::Space:
        case Key::Down:
        case Key::Up:
            if (dropdown->interactable) OpenList(object);
            // A disabled drop-down keeps these keys too, though it does not open.
            return true;
        case Key::Escape:
        // The screen's page keys (a recording screen's queue) are none of the drop-down's own.
        case Key::PageUp:
        case Key::PageDown:
            // Escape goes on to dismiss the panel when the list is closed.
            return false;
        default:
            // Left, Right, Backspace, Delete: nothing here, and nothing elsewhere either.
            return true;
        }
    }
    switch (key) {
    case Key::Up:
        if (alt) CloseList();
        else _highlight = std::max(0, _highlight - 1);
        _revealOption = true;
        return true;
    case Key::Down:
        // Stops at the last option: with 4 options, Down on 3 stays on 3. An empty list keeps the
        // highlight at 0.
        _highlight = std::clamp(_highlight + 1, 0, std::max(0, count - 1));
        _revealOption = true;
        return true;
    case Key::Return:
    case Key::Space: {
        // Copied now, because the highlight can move before the queued choice runs.
        const int chosen = _highlight;
        Enqueue(*dropdown, [dropdown, chosen] { dropdown->Choose(chosen); });
        CloseList();
        return true;
    }
    case Key::Escape:
        CloseList();
        return true;
    default:
        return true;
    }
}

void InputRouter::TypeText(const std::string& text) {
    if (editingText() || text.empty()) return;
    const ScreenObject* object = keyOpenDropdown() != nullptr ? keyOpenDropdown() : focused();
    const auto* dropdown = object != nullptr ? object->GetComponent<Dropdown>() : nullptr;
    if (dropdown == nullptr || !dropdown->interactable) return;
    // The letter's first character; ASCII letters match either case, others as typed.
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    // The lead byte of a UTF-8 character tells its length: "ñ" starts with 0xC3, so two bytes are
    // compared.
    std::size_t length = 1;
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead >= 0xF0) length = 4;
    else if (lead >= 0xE0) length = 3;
    else if (lead >= 0xC0) length = 2;
    const std::string letter = text.substr(0, length);
    const auto& options = dropdown->options();
    const int count = static_cast<int>(options.size());
    const int from = keyOpenDropdown() == object ? _highlight : dropdown->value();
    // Starts after the current option and tests that one last, so repeating a letter cycles
    // through its matches: from 1 of 3 the order is 2, 0, 1.
    for (int step = 1; step <= count; ++step) {
        const int index = (from + step) % count;
        const std::string& option = options[static_cast<std::size_t>(index)].text;
        if (option.size() < letter.size()) continue;
        const bool same = letter.size() == 1 ? lower(option[0]) == lower(letter[0]) : option.compare(0, letter.size(), letter) == 0;
        if (!same) continue;
        // Must come before the highlight is set, since OpenList puts it back on the current value.
        if (keyOpenDropdown() != object) OpenList(*object);
        _highlight = index;
        _revealOption = true;
        return;
    }
}

void InputRouter::KeyDown(Key key, bool shift, bool alt) {
    // Fetched for each key, so focus and layers are judged on what the source gives now. Without a
    // layout, Tab clears the focus and no shortcut is raised.
    _layout = _layoutSource ? _layoutSource() : nullptr;
    // A focus covered by a panel must not receive this key.
    if (const ScreenObject* focus = focused(); focus != nullptr && !OnTopLayer(*focus)) ClearFocus();
    if (key == Key::F1) {
        CloseList();
        if (_helpAction) _queued.push_back(_helpAction);
        return;
    }
    // F2 is the screen's own key: a drop-down, focused or open, does not keep it.
    if (key == Key::F2) {
        CloseList();
        if (!RaiseShortcut(key)) Input::PressKey(key);
        return;
    }
    if (key == Key::Tab) {
        CloseList();
        MoveFocus(shift);
        return;
    }
    // The open list comes before the focus, because the pointer may have opened a list that is not
    // focused.
    if (const ScreenObject* open = keyOpenDropdown(); open != nullptr && DropdownKey(*open, key, alt)) return;
    if (const ScreenObject* focus = focused(); focus != nullptr && DropdownKey(*focus, key, alt)) return;
    switch (key) {
    case Key::Escape:
        if (const ScreenObject* panel = TopPanel()) {
            auto* box = panel->GetComponent<RectBox>();
            Enqueue(*box, [box] {
                // A panel with listeners leaves its dismissal to them; one without is simply
                // hidden.
                if (box->onDismiss.listenerCount() > 0) box->onDismiss.Emit();
                else box->gameObject().SetActive(false);
            });
            ClearFocus();
            return;
        }
        break;
    case Key::Return:
        // A focused button or toggle comes before the form's action, and that before a shortcut.
        if (const ScreenObject* focus = focused(); focus != nullptr && Activate(*focus)) return;
        if (SubmitForm()) return;
        if (RaiseShortcut(key)) return;
        break;
    case Key::Space:
        // During an edit a space belongs to the text, so it activates nothing and only reaches
        // Input.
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

// Passed on even when KeyDown used the press up, so Input can be told of a release without its
// press.
void InputRouter::KeyUp(Key key) { Input::ReleaseKey(key); }

void InputRouter::ButtonPressed(Button& button) {
    // Drops the keyboard focus, so a later Enter does not activate the control focused before the
    // pointer was used.
    ClearFocus();
    Enqueue(button, [&button] { button.Click(); });
}

void InputRouter::TogglePressed(ToggleCustom& toggle, PressKind kind, bool doubleClick) {
    ClearFocus();
    // Press may lead to the toggle's destruction, and Enqueue checks only before the action
    // starts, so a second token guards the double click.
    Enqueue(toggle, [&toggle, kind, doubleClick, token = toggle.lifetimeToken()] {
        toggle.lastPressKind = kind;
        toggle.Press();
        if (doubleClick && !token.expired()) toggle.onDoubleClick.Emit();
    });
}

}  // namespace Quenda::Platform
