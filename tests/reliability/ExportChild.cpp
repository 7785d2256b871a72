// SPDX-License-Identifier: GPL-3.0-or-later
// Helper process for the export fault tests: it presses a roster export under a handicap that
// the test process cannot take on itself (another user, for whom a read-only folder holds; a
// file size limit, which fails writes as a full disk does), then shows that the application
// goes on by exporting again once the handicap is gone. It prints one line per export,
// "shared=N error=B", with the files shared so far and whether an error was logged.

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "lists/BasicItemToggle.h"
#include "export/FAExportExcelUsuarios.h"
#include "platform/controls/Button.h"
#include "platform/controls/ToggleCustom.h"
#include "shell/DatabaseComponent.h"
#include "platform/locale/Clock.h"
#include "platform/locale/Locale.h"
#include "platform/locale/TimeZone.h"
#include "platform/log/LogCapture.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Runtime.h"
#include "platform/settings/SettingsStore.h"
#include "platform/share/RecordingShareSheet.h"

namespace {

using namespace Quenda;
using Platform::Runtime;
using Platform::ScreenObject;

// The roster export button of the "Listas" screen with list 1 selected.
FAExportExcelUsuarios& BuildScreen(const std::string& database) {
    Runtime::BuildScope scope(Runtime::Instance());
    ScreenObject& root = Runtime::Instance().CreateObject("Listas");
    root.AddComponent<DatabaseComponent>().Open(database);
    ScreenObject& row = root.AddChild("Content").AddChild("1");
    auto& toggle = row.AddChild("toggle").AddComponent<Platform::ToggleCustom>();
    row.AddComponent<BasicItemToggle>().Init(std::make_shared<BasicItem>(1, "Juveniles"));
    ScreenObject& footer = root.AddChild("footer").AddChild("btnExportar");
    footer.AddComponent<Platform::Button>();
    auto& action = footer.AddComponent<FAExportExcelUsuarios>();
    action.numberMaxToBeAvailable = 5;
    action.Check({&toggle});
    return action;
}

void Export(FAExportExcelUsuarios& action, const Platform::RecordingShareSheet& shared) {
    Platform::LogCapture log;
    action.ShareToExcel("Usuarios");
    Runtime::Instance().Frame(1.0f / 60.0f);
    std::cout << "shared=" << shared.sharedFiles().size()
              << " error=" << log.Contains(Platform::LogLevel::Error, "Usuarios") << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::cerr << "uso: reliability_export_child readonly|full BASE CACHE OTRA_CACHE|BYTES\n";
        return 64;
    }
    const std::string mode = argv[1];
    Platform::Locale::SetCurrent("es_ES");
    Platform::TimeZone::SetCurrent("UTC");
    Platform::Clock::SetFixed(1709653329250);
    Platform::SettingsStore::SetCurrent(std::make_unique<Platform::SettingsStore>());
    auto sheet = std::make_unique<Platform::RecordingShareSheet>();
    const Platform::RecordingShareSheet& shared = *sheet;
    Platform::ShareSheet::SetCurrent(std::move(sheet));
    Platform::Application::SetTemporaryCachePath(argv[3]);

    if (mode == "readonly") {
        // Root ignores permissions; the real user does not.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 2;
        FAExportExcelUsuarios& action = BuildScreen(argv[2]);
        Export(action, shared);
        Platform::Application::SetTemporaryCachePath(argv[4]);
        Export(action, shared);
        return 0;
    }
    if (mode == "full") {
        FAExportExcelUsuarios& action = BuildScreen(argv[2]);
        // Without this, going over the limit would kill the process instead of failing the write.
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit original{};
        ::getrlimit(RLIMIT_FSIZE, &original);
        rlimit limited = original;
        limited.rlim_cur = std::strtoull(argv[4], nullptr, 10);
        ::setrlimit(RLIMIT_FSIZE, &limited);
        Export(action, shared);
        ::setrlimit(RLIMIT_FSIZE, &original);
        Export(action, shared);
        return 0;
    }
    return 64;
}
