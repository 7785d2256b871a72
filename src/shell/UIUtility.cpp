// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/UIUtility.h"

#include "platform/runtime/Application.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Runtime.h"

namespace Quenda {

using Platform::Runtime;

void UIUtility::Start() {
    if (textVersion != nullptr) textVersion->text = "v" + Platform::Application::version();
}

void UIUtility::Update() {
    // Escape goes through Back(), so a listener of onBack serves both the key and a button bound
    // to that method.
    if (Platform::Input::GetKeyDown(Platform::Key::Escape)) Back();
}

void UIUtility::LoadScene(const std::string& name) { Runtime::Instance().LoadScreen(name); }

void UIUtility::LoadScene(int index) { Runtime::Instance().LoadScreen(index); }

// Loads the current screen again by its index, so no screen name has to be known here.
void UIUtility::Restart() { Runtime::Instance().LoadScreen(Runtime::Instance().currentScreenIndex()); }

void UIUtility::ApplicationExit() { Platform::Application::Quit(); }

// The screen decides where back leads by listening to onBack; with no listener, nothing happens.
void UIUtility::Back() { onBack.Emit(); }

}  // namespace Quenda
