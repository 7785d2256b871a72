// SPDX-License-Identifier: GPL-3.0-or-later
// The athlete's window in the real application under a virtual X server (Xvfb), driven by key
// events (xdotool) as a coach would: F2 on "Saltos" opens a second window titled for the
// athlete, the keyboard stays with the recording screen, a jump from the emulator on a
// pseudo-terminal changes what the second window shows, Esc in it closes it and the
// application goes on (F2 opens it again), and the application ends cleanly.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/VirtualDisplay.h"
#include "e2e/WindowProcess.h"
#include "e2e/XwdShot.h"
#include "support/EmulatorProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Quenda::Testing::ReadText;
using Quenda::Testing::RunSetUpScript;
using Quenda::Testing::RunToEnd;
using Quenda::Testing::RunXdotool;
using Quenda::Testing::VirtualDisplay;
using Quenda::Testing::WindowEnvironment;
using Quenda::Testing::WindowProcess;
using Quenda::Testing::XwdShot;

class AthleteWindowEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quenda-athlete-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        _data = _folder / "datos";
        fs::create_directories(_data);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(_folder, ignored);
    }

    std::vector<std::string> Common(const std::string& device) const {
        return {"--data-dir", _data.string(), "--device", device, "--locale", "es_ES",
                "--time-zone", "America/Argentina/Buenos_Aires"};
    }

    void Tool(const std::vector<std::string>& args) {
        EXPECT_EQ(RunXdotool(_display, _folder, args), 0) << ReadText(_folder / "xdotool.out");
    }

    // The windows whose title matches, as xdotool lists them now.
    std::vector<std::string> Windows(const std::string& title) {
        const fs::path found = _folder / "ventanas.out";
        std::vector<std::string> ids;
        if (RunToEnd({"xdotool", "search", "--onlyvisible", "--name", title}, {"DISPLAY=" + _display}, found) != 0)
            return ids;
        std::istringstream lines(ReadText(found));
        for (std::string id; lines >> id;) ids.push_back(id);
        return ids;
    }
    // The first window with the title within ten seconds, or none.
    std::string WaitForWindow(const std::string& title) {
        for (int i = 0; i < 100; ++i) {
            if (const std::vector<std::string> ids = Windows(title); !ids.empty()) return ids.front();
            std::this_thread::sleep_for(100ms);
        }
        return {};
    }

    XwdShot Shot(const std::string& window, const std::string& name) {
        const fs::path file = _folder / (name + ".xwd");
        EXPECT_EQ(RunToEnd({"xwd", "-id", window, "-silent", "-display", _display, "-out", file.string()}, {},
                           _folder / "xwd.out"),
                  0)
            << ReadText(_folder / "xwd.out");
        return XwdShot::Read(file);
    }

    fs::path _folder;
    fs::path _data;
    std::string _display;
};

constexpr const char* kCoachTitle = "^Quenda$";
constexpr const char* kAthleteTitle = "deportista$";

}  // namespace

TEST_F(AthleteWindowEndToEnd, F2OpensTheAthletesWindowWhichFollowsAJumpAndEscClosesItAlone) {
    VirtualDisplay display(_folder, "1920x1080x24");
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start (scripts/setup installs it)\n"
                                         << ReadText(_folder / "xvfb.log");
    _display = display.name();
    // Every arming is answered 6 s later: time enough to look at the window before the jump.
    Quenda::Testing::EmulatorProcess emulator({"--delay", "6", "--answer", "0.5"});

    ASSERT_EQ(RunSetUpScript(Common("simulator"),
                             "click btnAcceptAgreement\nscreen Listas\nclick btnNuevo\ntype inputNombre Juveniles\n"
                             "click btnSaveNew\nframes 2\ntoggle scrollContent/01 on\nclick btnOpen\nframes 2\n"
                             "click btnNuevo\ntype Nombre Ana\ntype Apellido Pérez\nclick btnSaveNew\nframes 2\n",
                             _folder),
              0)
        << ReadText(_folder / "alta.out");

    std::vector<std::string> argv{QUENDA_EXECUTABLE};
    const std::vector<std::string> common = Common(emulator.slavePath());
    argv.insert(argv.end(), common.begin(), common.end());
    argv.insert(argv.end(), {"--screen", "Saltos"});
    const std::vector<std::string> env = WindowEnvironment(_display, {"SDL_AUDIODRIVER=dummy"});
    WindowProcess quenda(argv, env, _folder / "quenda.out");
    const std::string coach = WaitForWindow(kCoachTitle);
    ASSERT_FALSE(coach.empty()) << "no window\n" << ReadText(_folder / "quenda.out");
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(Windows(kAthleteTitle).empty());

    // "Lista", then "Deportista": each the second option; then F2.
    for (const char* key : {"Tab", "Down", "Down", "Return", "Tab", "Down", "Down", "Return", "F2"}) Tool({"key", key});
    const std::string athlete = WaitForWindow(kAthleteTitle);
    ASSERT_FALSE(athlete.empty()) << "no athlete's window\n" << ReadText(_data / "quenda.log");
    EXPECT_NE(athlete, coach);
    const XwdShot before = Shot(athlete, "antes");
    EXPECT_GT(before.colours, 2u) << "the athlete's window shows nothing";

    // The keyboard is still the recording screen's: "Salto", "Despegue", the repetitions, then
    // "Iniciar"; the mat answers the arming 6 s later.
    for (const char* key : {"Tab", "Tab", "Tab", "Tab", "Return"}) Tool({"key", key});
    std::this_thread::sleep_for(9s);
    const XwdShot after = Shot(athlete, "despues");
    EXPECT_EQ(after.width, before.width);
    EXPECT_EQ(after.height, before.height);
    EXPECT_NE(after.pixels, before.pixels) << "the athlete's window did not follow the jump";
    EXPECT_NE(ReadText(_data / "quenda.log").find("El contenido recibido es: 0.5"), std::string::npos)
        << ReadText(_data / "quenda.log");

    // Esc in the athlete's window closes it alone.
    Tool({"windowfocus", "--sync", athlete});
    Tool({"key", "Escape"});
    for (int i = 0; i < 50 && !Windows(kAthleteTitle).empty(); ++i) std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(Windows(kAthleteTitle).empty());
    EXPECT_EQ(quenda.WaitAtMost(200ms), -1) << "the application ended with the athlete's window";
    EXPECT_EQ(Windows(kCoachTitle), std::vector<std::string>{coach});

    // The coach's window goes on: F2 there opens the athlete's window again.
    Tool({"windowfocus", "--sync", coach});
    Tool({"key", "F2"});
    EXPECT_FALSE(WaitForWindow(kAthleteTitle).empty());
    EXPECT_EQ(quenda.Stop(), 0) << ReadText(_folder / "quenda.out");
    const std::string log = ReadText(_data / "quenda.log");
    EXPECT_NE(log.find("Ventana del deportista cerrada"), std::string::npos) << log;
}
