// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <imgui.h>

#include "platform/controls/ToggleCustom.h"
#include "platform/runtime/Key.h"

namespace Quenda::Platform {

class Button;
class Component;
class LayoutPass;
class ScreenObject;

// Turns the user's keys and pointer into the controls' own calls, in the order they came.
// Nothing it decides runs at once: every action is queued and applied at the runtime's next
// input step, so no handler runs while the tree is laid out or drawn. It keeps the keyboard
// focus (Tab, Shift+Tab across every control of the topmost layer), sends the back key to the
// topmost modal panel before the screen, activates the focused control with Enter or Space,
// submits an open form with Enter and raises the KeyShortcut of a key. A focused drop-down takes
// its own keys (Enter, Space, Alt+Down or an arrow open it; arrows and typed letters move the
// choice; Enter or Space chooses; Escape closes), so none of them reaches another control. Focus
// stays on the topmost layer: a panel that opens takes it (a form's first field, else nothing
// behind the panel), and F1 shows the keys of what is on screen.
class InputRouter {
public:
    using PressKind = ToggleCustom::PressKind;

    // One frame of a scripted pointer: where it is, whether the button is down, and for a
    // press, its kind and whether it is the second of a double click.
    struct PointerStep {
        ImVec2 position;
        bool down = false;
        PressKind kind = PressKind::Plain;
        bool doubleClick = false;
    };

    InputRouter() = default;
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;

    void Enqueue(const Component& target, std::function<void()> action);
    // Runs what was queued before this call; what the actions queue runs at the next step.
    void ApplyQueued();
    bool hasQueued() const { return !_queued.empty(); }

    // A click as a person makes it, one step per frame: move and press, release, leave.
    void QueueClick(ImVec2 position, PressKind kind, bool doubleClick);
    bool pointerBusy() const { return !_pointer.empty(); }
    std::optional<PointerStep> TakePointerStep();
    // The kind and double-click state of the press in progress (scripted, else the platform's).
    PressKind currentKind() const;
    bool currentDoubleClick() const;
    void SetPlatformPointer(PressKind kind, bool doubleClick);

    // The tree as arranged now (arranged again when it changed); keys and focus are judged against it.
    void SetLayoutSource(std::function<const LayoutPass*()> source) { _layoutSource = std::move(source); }
    // Whether a text field takes the keys now, and which one.
    void SetEditing(const ScreenObject* field) { _editing = field; }
    bool editingText() const { return _editing != nullptr; }

    // A key went down or up, in the order the platform reported it.
    void KeyDown(Key key, bool shift, bool alt = false);
    // Text typed while no field takes it: a focused drop-down jumps to the option it begins.
    void TypeText(const std::string& text);
    void KeyUp(Key key);

    const ScreenObject* focused() const;
    // The focused text field should take the keys (once, after Tab moved there).
    bool TakeFieldActivation(const ScreenObject& field);
    // The text field being edited should let go (focus moved away from it).
    bool TakeLeaveField();
    void RequestLeaveField() { _leaveField = true; }
    // Whether the focused control should be scrolled into view.
    const ScreenObject* TakeRevealFocus();
    // A pointer press moves the keyboard focus away.
    void ClearFocus();

    // The drop-down whose list the keys hold open, and the option they point at.
    const ScreenObject* keyOpenDropdown() const;
    int highlightedOption() const { return _highlight; }
    // The painter opens or closes the list of dropdown when the keys asked it (once each).
    bool TakeOpenList(const ScreenObject& dropdown);
    bool TakeCloseList(const ScreenObject& dropdown);
    bool TakeRevealOption(const ScreenObject& dropdown);
    // After each frame is laid out and drawn: which list the pointer left open (or none), and
    // the layers shown, so a new panel takes the focus from what it covers.
    void FrameShown(const LayoutPass& layout, const ScreenObject* openList);
    // What F1 does: shows or hides the panel of keys; set by whoever builds it.
    void SetHelpAction(std::function<void()> action) { _helpAction = std::move(action); }

    // The controls report presses here; each is applied at the next input step.
    void ButtonPressed(Button& button);
    void TogglePressed(ToggleCustom& toggle, PressKind kind, bool doubleClick);

private:
    std::vector<const ScreenObject*> FocusOrder() const;
    int TopLayer() const;
    const ScreenObject* TopPanel() const;
    bool RaiseShortcut(Key key);
    bool Activate(const ScreenObject& object);
    bool SubmitForm();
    void MoveFocus(bool backwards);
    void SetFocus(const ScreenObject* object);
    bool DropdownKey(const ScreenObject& object, Key key, bool alt);
    void OpenList(const ScreenObject& object);
    void CloseList();
    bool OnTopLayer(const ScreenObject& object) const;

    std::vector<std::function<void()>> _queued;
    std::deque<PointerStep> _pointer;
    std::optional<PointerStep> _step;
    PressKind _platformKind = PressKind::Plain;
    bool _platformDouble = false;
    std::function<const LayoutPass*()> _layoutSource;
    const LayoutPass* _layout = nullptr;
    const ScreenObject* _editing = nullptr;
    const ScreenObject* _focus = nullptr;
    std::weak_ptr<const void> _focusToken;
    bool _activateField = false;
    bool _leaveField = false;
    bool _revealFocus = false;
    const ScreenObject* _openList = nullptr;
    std::weak_ptr<const void> _openListToken;
    int _highlight = 0;
    bool _openListPending = false;
    const ScreenObject* _closeList = nullptr;
    bool _revealOption = false;
    const ScreenObject* _shownPanel = nullptr;
    std::function<void()> _helpAction;
};

}  // namespace Quenda::Platform
