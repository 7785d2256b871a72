// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/gui/Presenter.h"
#include "platform/script/ScriptScreen.h"

namespace Quenda::Platform {

// The presenter's drawn screen, pointer and keys, as the script language uses them.
class PresenterScriptScreen : public ScriptScreen {
public:
    // Holds a reference and no state of its own, so the presenter must outlive this object.
    explicit PresenterScriptScreen(Presenter& presenter) : _presenter(presenter) {}

    void PollEvents() override { _presenter.PollEvents(); }
    std::optional<ScriptRect> Drawn(const ScreenObject& object) const override;
    std::optional<ScriptRect> DrawnOption(const ScreenObject& dropdown, int index) const override;
    int layerCount() const override { return _presenter.layerCount(); }
    bool DropdownOpen(const ScreenObject& dropdown) const override { return _presenter.DropdownOpen(dropdown); }
    // The coordinates are only packed into an ImVec2, with no scaling or offset, so they must
    // already be in the space the presenter takes clicks in.
    void QueueClick(float x, float y, ToggleCustom::PressKind kind, bool doubleClick) override {
        _presenter.QueueClick(ImVec2(x, y), kind, doubleClick);
    }
    void PressKey(Key key, bool shift) override { _presenter.PressKey(key, shift); }
    void ReleaseKey(Key key) override { _presenter.ReleaseKey(key); }
    void Reveal(const ScreenObject& object) override { _presenter.Reveal(object); }
    void RevealOption(const ScreenObject& dropdown, int index) override { _presenter.RevealOption(dropdown, index); }
    // The text comes by value and is moved on, so a caller that passes a temporary pays for no
    // copy here.
    void TypeInto(const ScreenObject& input, std::string text) override { _presenter.TypeInto(input, std::move(text)); }
    void LeaveField() override { _presenter.LeaveField(); }
    void SlideTo(const ScreenObject& slider, float value) override { _presenter.SlideTo(slider, value); }
    void CaptureNextFrame(std::string path) override { _presenter.CaptureNextFrame(std::move(path)); }
    // Passed on with its three states intact: an empty optional is not false, so a caller must
    // test for a value before reading it.
    std::optional<bool> captureResult() const override { return _presenter.captureResult(); }

private:
    Presenter& _presenter;
};

}  // namespace Quenda::Platform
