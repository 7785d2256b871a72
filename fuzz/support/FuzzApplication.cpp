// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzApplication.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "app/ScreenRegistry.h"
#include "device/BluetoothManager.h"
#include "device/BluetoothReader.h"
#include "platform/controls/RectBox.h"
#include "platform/gui/Presenter.h"
#include "platform/gui/PresenterScriptScreen.h"
#include "platform/link/LinkAdapter.h"
#include "platform/link/LinkDeviceEntry.h"
#include "platform/locale/Clock.h"
#include "platform/locale/Locale.h"
#include "platform/locale/TimeZone.h"
#include "platform/log/Log.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Runtime.h"
#include "platform/script/LinkScriptDevice.h"
#include "platform/script/ScriptRunner.h"
#include "platform/settings/SettingsStore.h"

namespace Quenda::Fuzz {

namespace {

using namespace Quenda::Platform;

}  // namespace

// Builds one application for the whole process on the first call to Instance(), then lets fuzz
// targets drive it one script line at a time. The constructor sets the folders, settings, locale,
// zone and clock before it registers the screens and creates the presenter. Try makes a new runner
// for each line, but they all work on the same runtime and presenter, so the loaded screen carries
// over from one line, and one input, to the next. LeaveScreens goes through Try to get back to the
// blank screen.
void FuzzApplication::Start() { Instance(); }

FuzzApplication& FuzzApplication::Instance() {
    static FuzzApplication app;
    return app;
}

FuzzApplication::FuzzApplication() {
    Log::SetStderr(false);
    char pattern[] = "/tmp/quenda-fuzz-XXXXXX";
    // mkdtemp replaces the X's in place, so the pattern must be a writable array and folder_ may
    // be read from it only after this call. Each process gets a folder of its own.
    if (mkdtemp(pattern) == nullptr) std::abort();
    folder_ = pattern;
    database_ = folder_ / "quenda.db";
    Application::SetPersistentDataPath(folder_.string());
    Application::SetTemporaryCachePath((folder_ / "cache").string());
    SettingsStore::SetCurrent(std::make_unique<SettingsStore>(folder_ / "ajustes.json"));
    SettingsStore::Current().SetInt("privacidad", 1);
    Locale::SetCurrent("es_ES");
    TimeZone::SetCurrent("America/Argentina/Buenos_Aires");
    // Milliseconds, and 07:00 in the zone set above. A fixed instant keeps dates that depend on
    // today the same whenever an input is replayed.
    Clock::SetFixed(1741168800000);  // 2025-03-05T10:00:00Z

    Runtime& runtime = Runtime::Instance();
    LinkAdapter::AttachTo(runtime);
    BluetoothReader::EnsureInstance(runtime);
    App::RegisterScreens(runtime);
    runtime.RegisterScreen("Vacio", [](ScreenObject& root) { root.AddComponent<RectBox>(); });
    for (const LinkDeviceEntry& entry : LinkAdapter::AvailableDevices()) {
        // Only the first simulator found is connected, and real devices in the list are passed
        // over.
        if (entry.kind == LinkDeviceEntry::Kind::Simulator) {
            BluetoothManager::ConectarAlIniciar(LinkAdapter::CreateDevice(entry));
            break;
        }
    }
    // The smallest window the screens are laid out for. What is fuzzed is the screens, their
    // layout and the draw lists they make; rasterising those would cost most of each frame.
    presenter_ = Presenter::Create(runtime, Presenter::Mode::Unrasterised, 800, 600);
    if (!presenter_) std::abort();
    runtime.LoadScreen("Vacio");
}

void FuzzApplication::Try(const std::string& line) {
    PresenterScriptScreen screen(*presenter_);
    LinkScriptDevice device;
    ScriptRunner runner(Runtime::Instance(), screen, device);
    // The outcome is not returned, so a caller cannot tell a failed step from one that worked.
    const ScriptRunner::Result result = runner.RunText(line + "\n");
    // QUENDA_FUZZ_TRACE shows which steps a seed gets through, to check a target's walk.
    if (!result.ok && std::getenv("QUENDA_FUZZ_TRACE") != nullptr)
        std::fprintf(stderr, "%s: %s\n", line.c_str(), result.Describe().c_str());
}

void FuzzApplication::LeaveScreens() {
    Try("screen Vacio");
    Try("frames 1");
}

}  // namespace Quenda::Fuzz
