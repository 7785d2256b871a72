// SPDX-License-Identifier: GPL-3.0-or-later
// The script language on arbitrary text, run by the real runner against the headless presenter
// over a small screen of every kind of control: no crash, and a failure always names a line of
// the script. Lines that would write files (screenshot) or run for long (frames and seconds
// beyond a few) are left out, so one input stays fast.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/controls/Button.h"
#include "platform/controls/Dropdown.h"
#include "platform/controls/InputField.h"
#include "platform/controls/Label.h"
#include "platform/controls/RectBox.h"
#include "platform/controls/Slider.h"
#include "platform/controls/ToggleCustom.h"
#include "platform/gui/Presenter.h"
#include "platform/gui/PresenterScriptScreen.h"
#include "platform/script/LinkScriptDevice.h"
#include "platform/script/ScriptRunner.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"

namespace {

using namespace Quenda::Platform;

void BuildScreen(ScreenObject& root) {
    root.AddComponent<RectBox>().padding = 4.0f;
    root.AddChild("uiTitulo").AddComponent<Label>().text = "Título";
    ScreenObject& button = root.AddChild("btnGuardar");
    button.AddComponent<Label>().text = "Guardar";
    button.AddComponent<Button>();
    root.AddChild("uiPeso").AddComponent<InputField>().contentType = InputField::ContentType::DecimalNumber;
    auto& dropdown = root.AddChild("saltoDropdown").AddComponent<Dropdown>();
    dropdown.AddOptions(std::vector<std::string>{"SQUAT JUMP", "DROP JUMP"});
    auto& slider = root.AddChild("repeticionesSlider").AddComponent<Slider>();
    slider.minValue = 1.0f;
    slider.maxValue = 20.0f;
    slider.wholeNumbers = true;
    root.AddChild("toggleSolo").AddComponent<ToggleCustom>();
}

std::unique_ptr<Presenter>& SharedPresenter() {
    static std::unique_ptr<Presenter> presenter;
    return presenter;
}

bool Allowed(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    std::string amount;
    words >> command >> amount;
    if (command == "screenshot") return false;
    if (command == "frames" || command == "seconds") {
        char* end = nullptr;
        const double value = std::strtod(amount.c_str(), &end);
        return !(value > 5.0);
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetStderr(false);
    Runtime& runtime = Runtime::Instance();
    runtime.RegisterScreen("Prueba", BuildScreen);
    SharedPresenter() = Presenter::Create(runtime, Presenter::Mode::Headless, 320, 240);
    if (!SharedPresenter()) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return -1;
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    std::string script;
    int lines = 0;
    for (std::string line; std::getline(input, line);) {
        if (!Allowed(line)) continue;
        script += line;
        script += '\n';
        if (++lines == 16) break;
    }
    Runtime& runtime = Runtime::Instance();
    runtime.LoadScreen("Prueba");
    PresenterScriptScreen screen(*SharedPresenter());
    LinkScriptDevice device;
    ScriptRunner runner(runtime, screen, device);
    const ScriptRunner::Result result = runner.RunText(script);
    if (!result.ok && (result.line < 1 || result.line > lines)) std::abort();
    return 0;
}
