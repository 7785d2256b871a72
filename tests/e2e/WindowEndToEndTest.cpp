// SPDX-License-Identifier: GPL-3.0-or-later
// The real window under a virtual X server (Xvfb), driven by pointer and key events (xdotool)
// as a coach would use it: accept the privacy agreement, create a group with an accented name
// and an athlete in it, record a series from the simulated mat and save it. The database file,
// a screenshot of the screen and the sound written by SDL's file audio driver are checked.
//
// Where to point comes from the headless executable: the steps done so far are replayed there
// (the same layout at the same window size) and `locate` says where the next control is drawn.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/JumpListShot.h"
#include "e2e/VirtualDisplay.h"
#include "e2e/WindowProcess.h"
#include "e2e/XwdShot.h"
#include "support/EmulatorProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Quenda::Testing::JumpListShot;
using Quenda::Testing::ReadText;
using Quenda::Testing::RunSetUpScript;
using Quenda::Testing::RunToEnd;
using Quenda::Testing::RunXdotool;
using Quenda::Testing::VirtualDisplay;
using Quenda::Testing::WindowEnvironment;
using Quenda::Testing::WindowProcess;
using Quenda::Testing::XwdShot;

class WindowEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quenda-window-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        _data = _folder / "datos";
        _mirror = _folder / "espejo";
        fs::create_directories(_data);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(_folder, ignored);
    }

    std::vector<std::string> Common(const fs::path& data) const {
        return {"--data-dir", data.string(), "--device", "simulator", "--seed", "1", "--locale", "es_ES",
                "--time-zone", "Europe/Madrid"};
    }

    // The executable's arguments on the data folder, headless or in a window, with `more`.
    std::vector<std::string> Args(bool headless, const fs::path& data, const std::vector<std::string>& more) const {
        std::vector<std::string> argv{QUENDA_EXECUTABLE};
        if (headless) argv.emplace_back("--headless");
        const std::vector<std::string> common = Common(data);
        argv.insert(argv.end(), common.begin(), common.end());
        argv.insert(argv.end(), more.begin(), more.end());
        return argv;
    }
    // Runs `script` headless on the data folder, as the set-up before a window opens on it.
    void Prepare(const fs::path& data, const std::string& script) {
        ASSERT_EQ(RunSetUpScript(Common(data), script, _folder), 0) << ReadText(_folder / "alta.out");
    }

    // Where the headless executable, after the steps so far, draws path (or its option).
    std::optional<std::pair<int, int>> Locate(const std::string& path, const std::string& option = "") {
        std::error_code ignored;
        fs::remove_all(_mirror, ignored);
        fs::create_directories(_mirror);
        const fs::path script = _folder / "espejo.script";
        std::ofstream(script) << _steps << "locate \"" << path << "\"" << (option.empty() ? "" : " " + option) << "\n";
        const fs::path output = _folder / "espejo.out";
        if (RunToEnd(Args(true, _mirror, {"--script", script.string()}), {}, output) != 0) {
            ADD_FAILURE() << "the headless replay failed:\n" << ReadText(output) << "\nafter:\n" << ReadText(script);
            return std::nullopt;
        }
        std::istringstream lines(ReadText(output));
        for (std::string line; std::getline(lines, line);) {
            const std::string prefix = path + " ";
            if (line.rfind(prefix, 0) != 0) continue;
            std::istringstream at(line.substr(prefix.size()));
            int x = 0;
            int y = 0;
            if (at >> x >> y) return std::make_pair(x, y);
        }
        ADD_FAILURE() << "no position for " << path;
        return std::nullopt;
    }

    void Tool(const std::vector<std::string>& args) {
        EXPECT_EQ(RunXdotool(_display, _folder, args), 0) << ReadText(_folder / "xdotool.out");
    }

    void PointAt(const std::pair<int, int>& at) {
        Tool({"mousemove", "--window", _window, std::to_string(at.first), std::to_string(at.second)});
        Tool({"click", "1"});
    }

    // The script line the window step stands for, replayed by the mirror.
    void Step(const std::string& line) { _steps += line + "\n"; }

    void Click(const std::string& path) {
        if (const auto at = Locate(path)) PointAt(*at);
        Step("click \"" + path + "\"");
    }
    void Choose(const std::string& path, int option) {
        if (const auto at = Locate(path)) PointAt(*at);
        // The mirror opens the list as the click above did, then finds the option.
        if (const auto at = Locate(path, std::to_string(option))) PointAt(*at);
        Step("select \"" + path + "\" " + std::to_string(option));
    }
    // What the focused field holds, as the window copies it to the clipboard (Ctrl+A, Ctrl+C);
    // End then leaves the cursor after the text, with nothing selected.
    std::string FieldText() {
        Tool({"key", "ctrl+a"});
        Tool({"key", "ctrl+c"});
        Tool({"key", "End"});
        const fs::path copied = _folder / "portapapeles.out";
        // The window answers the clipboard request from its event loop; a stalled one must not
        // hang the test.
        if (RunToEnd({"timeout", "5", "xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"},
                     {"DISPLAY=" + _display}, copied) != 0)
            return {};
        return ReadText(copied);
    }

    // Types into the field until it holds the text: under load a window can miss a key press, so
    // the field is read back (waiting while the window catches up) and typed again over its
    // content when a character is missing.
    void Type(const std::string& path, const std::string& text) {
        if (const auto at = Locate(path)) PointAt(*at);
        bool typed = false;
        for (int attempt = 0; attempt < 3 && !typed; ++attempt) {
            if (attempt > 0) Tool({"key", "ctrl+a"});
            Tool({"type", "--delay", "150", text});
            for (int look = 0; look < 5 && !typed; ++look) typed = FieldText() == text;
        }
        EXPECT_TRUE(typed) << path << " does not hold " << text << " but " << FieldText();
        Step("type \"" + path + "\" " + text);
    }
    void Key(const std::string& key, const std::string& scriptName) {
        Tool({"key", key});
        Step("key " + scriptName);
    }

    // The application's window on the display, once it is shown (up to ten seconds).
    void FindWindow() {
        for (int i = 0; i < 100 && _window.empty(); ++i) {
            std::this_thread::sleep_for(100ms);
            const fs::path found = _folder / "ventana.out";
            if (RunToEnd({"xdotool", "search", "--onlyvisible", "--name", "^Quenda$"}, {"DISPLAY=" + _display}, found) ==
                0) {
                std::istringstream ids(ReadText(found));
                ids >> _window;
            }
        }
    }

    std::vector<std::string> Query(const std::string& sql) {
        const fs::path output = _folder / "consulta.out";
        EXPECT_EQ(RunToEnd({"sqlite3", "-batch", "-readonly", (_data / "quenda.db").string(), sql}, {}, output), 0);
        std::vector<std::string> rows;
        std::istringstream lines(ReadText(output));
        for (std::string line; std::getline(lines, line);) rows.push_back(line);
        return rows;
    }

    fs::path _folder;
    fs::path _data;
    fs::path _mirror;
    std::string _display;
    std::string _window;
    std::string _steps;
};

// The tones in SDL's file audio output (16-bit mono): runs of sound parted by silence.
int CountTones(const fs::path& file) {
    const std::string bytes = ReadText(file);
    constexpr int kSilentSamples = 2000;
    int tones = 0;
    int quiet = kSilentSamples;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                      (static_cast<std::uint8_t>(bytes[i + 1]) << 8));
        if (sample > 1000 || sample < -1000) {
            if (quiet >= kSilentSamples) ++tones;
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    return tones;
}

struct WindowScript {
    const char* text;
    int status;
};

// A script in the window runs on its own frame clock and the program ends with it: the window
// draws only when something changes, so the script never waits for it.
TEST_F(WindowEndToEnd, AScriptInTheWindowEndsWithItsStatus) {
    VirtualDisplay display(_folder);
    ASSERT_FALSE(display.name().empty()) << ReadText(_folder / "xvfb.log");
    const WindowScript cases[] = {
        {"seconds 14\n", 0},
        {"click btnAcceptAgreement\nexpect-active politicaPrivacidad no\nseconds 2\n", 0},
        {"seconds 1\nexpect-active politicaPrivacidad no\n", 1},
    };
    for (const WindowScript& c : cases) {
        const fs::path script = _folder / "ventana.script";
        std::ofstream(script) << c.text;
        const fs::path data = _folder / ("datos-" + std::to_string(&c - cases));
        WindowProcess quenda(Args(false, data, {"--script", script.string()}),
                             WindowEnvironment(display.name(), {"SDL_AUDIODRIVER=dummy"}), _folder / "ventana.out");
        ASSERT_TRUE(quenda.started());
        EXPECT_EQ(quenda.WaitAtMost(60s), c.status) << c.text << ReadText(_folder / "ventana.out");
    }
}

TEST_F(WindowEndToEnd, ACoachRecordsAndSavesASeriesWithMouseAndKeyboard) {
    VirtualDisplay display(_folder);
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start (scripts/setup installs it)\n"
                                         << ReadText(_folder / "xvfb.log");
    _display = display.name();
    // The accented letters get keys of their own before the window starts: xdotool would
    // otherwise bind each one to a spare key just before pressing it, and the window may read
    // the press before it hears of the new binding.
    EXPECT_EQ(RunToEnd({"xmodmap", "-e", "keycode 200 = aacute Aacute", "-e", "keycode 201 = eacute Eacute", "-e",
                        "keycode 202 = iacute Iacute", "-e", "keycode 203 = oacute Oacute", "-e",
                        "keycode 204 = uacute Uacute", "-e", "keycode 205 = ntilde Ntilde"},
                       {"DISPLAY=" + _display}, _folder / "xmodmap.out"),
              0)
        << ReadText(_folder / "xmodmap.out");
    const fs::path sound = _folder / "sonido.raw";
    WindowProcess quenda(Args(false, _data, {}),
                         WindowEnvironment(_display, {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + sound.string()}),
                         _folder / "quenda.out");
    ASSERT_TRUE(quenda.started());
    FindWindow();
    ASSERT_FALSE(_window.empty()) << "no window\n" << ReadText(_folder / "quenda.out");
    std::this_thread::sleep_for(500ms);

    Click("btnAcceptAgreement");
    Click("Menu/btnListas");
    Click("btnNuevo");
    Type("inputNombre", "Júnior de Cádiz, ñandú");
    // Enter submits the open form.
    Key("Return", "return");
    Click("scrollContent/01");
    Click("btnOpen");
    Click("btnNuevo");
    // Two BackSpace presses 12 ms apart delete two characters.
    Type("Nombre", "Anaxy");
    Tool({"key", "--delay", "12", "BackSpace", "BackSpace"});
    _steps.replace(_steps.rfind("Anaxy"), 5, "Ana");
    Type("Apellido", "Pereira");
    Key("Return", "return");
    // The back key leaves Usuarios for Listas, then Listas for Inicio.
    Key("Escape", "escape");
    Key("Escape", "escape");
    Click("Menu/btnSaltos");
    Choose("listaDropdown", 1);
    Choose("usuarioDropdown", 1);
    Click("btnIniciar");
    // The simulated mat answers 1 to 3 s after each arming; three jumps make the series.
    std::this_thread::sleep_for(14s);
    // The screen as the coach sees it with the series complete.
    const fs::path shot = _folder / "pantalla.xwd";
    ASSERT_EQ(RunToEnd({"xwd", "-root", "-silent", "-display", _display, "-out", shot.string()}, {}, _folder / "xwd.out"), 0)
        << ReadText(_folder / "xwd.out");
    Step("device 0,500\ndevice 0,500\ndevice 0,500");
    Click("btnGuardar");
    std::this_thread::sleep_for(500ms);

    EXPECT_EQ(quenda.Stop(), 0) << ReadText(_folder / "quenda.out");

    EXPECT_EQ(Query("SELECT Nombre FROM Lista"), std::vector<std::string>{"Júnior de Cádiz, ñandú"});
    EXPECT_EQ(Query("SELECT Nombre || ' ' || Apellido FROM Usuario"), std::vector<std::string>{"Ana Pereira"});
    EXPECT_EQ(Query("SELECT COUNT(*) FROM Entrenamiento"), std::vector<std::string>{"3"});
    const XwdShot screen = XwdShot::Read(shot);
    EXPECT_EQ(screen.width, 1280u);
    EXPECT_EQ(screen.height, 800u);
    EXPECT_GT(screen.colours, 4u) << "the screenshot shows no drawn window";
    // One tone for each jump the mat delivered.
    EXPECT_EQ(CountTones(sound), 3);
}

// The same series by keys alone: Tab reaches each drop-down, the arrows and Enter choose in
// it, Space on a focused drop-down opens its list instead of starting a series, and Enter on
// "Iniciar" starts it.
TEST_F(WindowEndToEnd, ACoachPicksTheAthleteAndStartsTheSeriesByKeysAlone) {
    VirtualDisplay display(_folder);
    ASSERT_FALSE(display.name().empty()) << ReadText(_folder / "xvfb.log");
    _display = display.name();
    const std::string alta =
        "click btnAcceptAgreement\nscreen Listas\nclick btnNuevo\ntype inputNombre Juveniles\nclick btnSaveNew\n"
        "frames 2\ntoggle scrollContent/01 on\nclick btnOpen\nframes 2\nclick btnNuevo\ntype Nombre Ana\n"
        "type Apellido Perez\nselect Sexo 2\ntype Peso 72,5\nclick btnSaveNew\nframes 2\n";
    Prepare(_data, alta);
    if (HasFatalFailure()) return;
    _steps = alta + "screen Saltos\n";

    WindowProcess quenda(Args(false, _data, {"--screen", "Saltos"}), WindowEnvironment(_display, {"SDL_AUDIODRIVER=dummy"}),
                         _folder / "quenda.out");
    ASSERT_TRUE(quenda.started());
    FindWindow();
    ASSERT_FALSE(_window.empty()) << "no window\n" << ReadText(_folder / "quenda.out");
    std::this_thread::sleep_for(500ms);

    // "Lista", then "Deportista": each the second option.
    for (const char* key : {"Tab", "Down", "Down", "Return", "Tab", "Down", "Down", "Return"}) Tool({"key", key});
    // Space on the athlete's drop-down opens its list; Escape closes it and stays on the screen.
    Tool({"key", "space"});
    Tool({"key", "Escape"});
    // "Salto", "Despegue", the repetitions, then "Iniciar".
    for (const char* key : {"Tab", "Tab", "Tab", "Tab", "Return"}) Tool({"key", key});
    std::this_thread::sleep_for(14s);
    Step("select listaDropdown 1\nselect usuarioDropdown 1\nclick btnIniciar\ndevice 0,500\ndevice 0,500\ndevice 0,500");
    Click("btnGuardar");
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(quenda.Stop(), 0) << ReadText(_folder / "quenda.out");

    EXPECT_EQ(Query("SELECT COUNT(*) FROM Entrenamiento"), std::vector<std::string>{"3"});
    EXPECT_EQ(Query("SELECT DISTINCT u.Nombre FROM Entrenamiento e JOIN Usuario u ON u.ID = e.UsuarioID"),
              std::vector<std::string>{"Ana"});
}

// A squad session by keys alone, at the window sizes of a laptop and of a hall's screen, with a
// mat on a pseudo-terminal: the group is chosen on "Saltos", PageDown takes the queue's first
// athlete, Space starts the series, PageDown on the complete series saves it and takes the next
// athlete, through the five of the group; then "Test" records a battery, records its second
// block again and saves it. After every jump a screenshot shows the newest row whole, above the
// footer.
class SquadSession : public WindowEndToEnd {
protected:
    // Seconds the mat takes to answer each arming: room for a screenshot between two jumps.
    static constexpr double kMatDelay = 1.5;

    // The arming commands the application has sent the mat so far.
    int Armings() const {
        std::istringstream lines(ReadText(_record));
        int count = 0;
        for (std::string line; std::getline(lines, line);) count += line == "1" ? 1 : 0;
        return count;
    }

    // Waits for the mat's next jump and checks the screen after it: the row it made must be
    // drawn whole, above the footer and inside the window. A fresh row may be caught before
    // the list has scrolled to it, so the screen is looked at again until the next jump is due.
    // `rows` is how many rows the list holds with it. A row recorded again in a battery stands
    // among the others: `kind` then picks the newest row as the lowest of its bar's colour, and
    // `rows` counts those.
    //
    // The application arms the mat again as soon as a jump arrives, so the next arming tells
    // when it came; the last jump of a run or block, after which nothing is armed, comes the
    // mat's delay after the jump before it.
    void CheckJump(const std::string& what, std::size_t rows, bool last,
                   std::optional<std::uint32_t> kind = std::nullopt) {
        SCOPED_TRACE(what);
        ++_jumps;
        const auto delay = std::chrono::milliseconds(static_cast<int>(kMatDelay * 1000));
        std::chrono::steady_clock::time_point arrived;
        std::chrono::steady_clock::time_point nextDue;
        if (last) {
            arrived = _arrived + delay;
            // Nothing more comes until a key is pressed.
            nextDue = arrived + 3s;
        } else {
            for (int waited = 0; Armings() <= _jumps && waited < 200; ++waited) std::this_thread::sleep_for(50ms);
            ASSERT_GT(Armings(), _jumps) << "the jump did not come";
            arrived = std::chrono::steady_clock::now();
            nextDue = arrived + delay - 200ms;
        }
        _arrived = arrived;
        std::this_thread::sleep_until(arrived + 500ms);
        std::string seen;
        const fs::path file = _folder / ("salto-" + std::to_string(_jumps) + ".xwd");
        do {
            ASSERT_EQ(RunToEnd({"xwd", "-root", "-silent", "-display", _display, "-out", file.string()}, {},
                               _folder / "xwd.out"),
                      0)
                << ReadText(_folder / "xwd.out");
            const auto shot = JumpListShot::Read(file);
            ASSERT_TRUE(shot.has_value()) << "unreadable screenshot";
            ASSERT_EQ(shot->width(), _screenWidth);
            ASSERT_EQ(shot->height(), _screenHeight);
            seen = shot->Describe();
            // On a slow machine the next jump of the run may be in before this one was seen (the
            // last of a run arms nothing, so it cannot be told from the mat): the newest row is
            // then that one's, and it too must be whole.
            if (const auto row = Newest(*shot, rows, !last, kind)) {
                _newest.push_back(*row);
                for (const auto& other : shot->rows())
                    if (other.edgeBelow) _tallest = std::max(_tallest, other.height());
                return;
            }
        } while (std::chrono::steady_clock::now() < nextDue);
        ADD_FAILURE() << "the newest row is not drawn whole above the footer: " << seen;
    }

    // The newest row when the screen shows it whole: its lower edge drawn, above the footer,
    // inside the window; and the list showing its end (every row, or scrolled to the end; a row
    // recorded again is shown where it stands, and is then the lowest of its kind in view). With
    // `nextMayCome` the list may hold one row more.
    static std::optional<JumpListShot::Row> Newest(const JumpListShot& shot, std::size_t rows, bool nextMayCome,
                                                   std::optional<std::uint32_t> kind) {
        std::vector<JumpListShot::Row> candidates;
        for (const auto& row : shot.rows())
            if (!kind || row.bar == *kind) candidates.push_back(row);
        if (candidates.empty()) return std::nullopt;
        const auto& newest = candidates.back();
        const bool whole = newest.edgeBelow && newest.top > 0 && newest.bottom < shot.footerTop() &&
                           newest.bottom < shot.height() - 1;
        // A scroll bar drawn without its trough is not found; a list scrolled down then shows its
        // top row cut, and its end when the newest row is the lowest row of all.
        const bool scrolled = shot.rows().front().height() + 2 < newest.height();
        const bool lowest = kind || shot.rows().back().top == newest.top;
        const bool listEnd = shot.scrollBar() ? (kind || shot.scrolledToEnd())
                                              : candidates.size() == rows ||
                                                    (nextMayCome && candidates.size() == rows + 1) || (scrolled && lowest);
        if (!whole || !listEnd) return std::nullopt;
        return newest;
    }

    // Every newest row had the height of a whole row: the tallest row with its edge drawn that
    // any screenshot showed (rows above the newest are never cut at their foot).
    void CheckNewestRowsWhole() const {
        for (std::size_t i = 0; i < _newest.size(); ++i)
            EXPECT_NEAR(_newest[i].height(), _tallest, 1) << "jump " << i + 1 << " of the session: its row is cut";
    }

    fs::path _record;
    int _screenWidth = 0;
    int _screenHeight = 0;
    int _jumps = 0;
    std::chrono::steady_clock::time_point _arrived;
    int _tallest = 0;
    std::vector<JumpListShot::Row> _newest;
};

TEST_F(SquadSession, FiveAthletesAndABatteryAreRecordedByKeysAloneAtEveryWindowSize) {
    for (const char* program : {"Xvfb", "xdotool", "xwd"}) {
        const fs::path found = _folder / "which.out";
        if (RunToEnd({"sh", "-c", "command -v \"$0\"", program}, {}, found) != 0)
            GTEST_SKIP() << program << " is not installed (scripts/setup installs it)";
    }
    // Each size in another time zone: the queue's "ya probado hoy" and the runs' dates follow
    // the local day.
    struct Size {
        int width;
        int height;
        const char* zone;
    };
    // In the queue's order, by surname.
    const std::vector<std::string> athletes{"Ana Acosta", "Bruno Benítez", "Carla Castro", "Diego Díaz", "Elena Estévez"};
    // Each series' flights in turn, then the battery's blocks and its second block again.
    std::vector<std::string> flights;
    for (int i = 0; i < 15; ++i) flights.push_back("0," + std::to_string(400 + 10 * i));
    const std::vector<std::string> battery{"0,450", "0,460", "0,440", "0,500", "0,510",
                                           "0,490", "0,550", "0,540", "0,560"};
    const std::vector<std::string> again{"0,520", "0,530", "0,505"};
    for (const Size size : {Size{1024, 720, "America/Argentina/Buenos_Aires"}, Size{1920, 1080, "Pacific/Auckland"}}) {
        const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(name + " " + size.zone);
        _screenWidth = size.width;
        _screenHeight = size.height;
        _jumps = 0;
        _tallest = 0;
        _newest.clear();
        VirtualDisplay display(_folder, name + "x24");
        ASSERT_FALSE(display.name().empty()) << ReadText(_folder / "xvfb.log");
        _display = display.name();
        _window.clear();
        const fs::path data = _folder / ("datos-" + name);
        std::string alta =
            "click btnAcceptAgreement\nscreen Listas\nclick btnNuevo\ntype inputNombre Juveniles\nclick btnSaveNew\n"
            "frames 2\ntoggle scrollContent/01 on\nclick btnOpen\nframes 2\n";
        for (const std::string& athlete : athletes) {
            const std::size_t space = athlete.find(' ');
            alta += "click btnNuevo\ntype Nombre " + athlete.substr(0, space) + "\ntype Apellido " +
                    athlete.substr(space + 1) + "\nclick btnSaveNew\nframes 2\n";
        }
        Prepare(data, alta);
        if (HasFatalFailure()) return;

        _record = _folder / ("plataforma-" + name + ".txt");
        std::vector<std::string> mat{"--delay", std::to_string(kMatDelay), "--record", _record.string()};
        std::vector<std::string> answers = flights;
        answers.insert(answers.end(), battery.begin(), battery.end());
        answers.insert(answers.end(), again.begin(), again.end());
        for (const std::string& flight : answers) mat.insert(mat.end(), {"--answer", flight});
        Quenda::Testing::EmulatorProcess emulator(mat);

        std::vector<std::string> argv{QUENDA_EXECUTABLE, "--data-dir", data.string(), "--device", emulator.slavePath(),
                                      "--locale", "es_ES", "--time-zone", size.zone, "--screen", "Saltos"};
        const std::vector<std::string> env = WindowEnvironment(_display, {"SDL_AUDIODRIVER=dummy"});
        WindowProcess quenda(argv, env, _folder / "quenda.out");
        ASSERT_TRUE(quenda.started());
        FindWindow();
        ASSERT_FALSE(_window.empty()) << "no window\n" << ReadText(_folder / "quenda.out");
        Tool({"windowmove", _window, "0", "0"});
        Tool({"windowsize", _window, std::to_string(size.width), std::to_string(size.height)});
        const fs::path geometry = _folder / "geometria.out";
        ASSERT_EQ(RunToEnd({"xdotool", "getwindowgeometry", _window}, {"DISPLAY=" + _display}, geometry), 0);
        EXPECT_NE(ReadText(geometry).find("Geometry: " + std::to_string(size.width) + "x" + std::to_string(size.height)),
                  std::string::npos)
            << ReadText(geometry);

        // "Lista": the group, after "TODOS"; PageDown takes its first athlete, and Tab goes on
        // from the group past the athlete, the kind, the take-off and the repetitions to
        // "Iniciar", which keeps the focus from then on.
        for (const char* key : {"Tab", "Down", "Down", "Return", "Next", "Tab", "Tab", "Tab", "Tab", "Tab"})
            Tool({"key", key});
        for (std::size_t athlete = 0; athlete < athletes.size(); ++athlete) {
            // PageDown saves the complete series and takes the next athlete; Space starts.
            if (athlete > 0) Tool({"key", "Next"});
            Tool({"key", "space"});
            for (std::size_t jump = 1; jump <= 3; ++jump)
                CheckJump(athletes[athlete] + ", salto " + std::to_string(jump), jump, jump == 3);
        }
        Tool({"key", "Next"});
        // Back to "Inicio", and on to "Test" (the fifth control there: after the training kind,
        // "Conexion", "Sensibilidad" and "Saltos").
        Tool({"key", "Escape"});
        for (int i = 0; i < 5; ++i) Tool({"key", "Tab"});
        Tool({"key", "Return"});
        // "Test" opens on the group and the athlete chosen last. Space starts the battery, and
        // opens each block after the first.
        std::uint32_t secondBlock = 0;
        for (std::size_t block = 0; block < 3; ++block) {
            Tool({"key", "space"});
            for (std::size_t jump = 1; jump <= 3; ++jump) {
                CheckJump("bloque " + std::to_string(block + 1) + ", salto " + std::to_string(jump), 3 * block + jump,
                          jump == 3);
                if (block == 1 && !_newest.empty()) secondBlock = _newest.back().bar;
            }
        }
        // Tab goes past "Iniciar" and "Vista del deportista" to the rows; Space marks rows 04 to
        // 06, Shift+Tab takes the focus back out of the list and Supr records the rows again.
        for (int i = 0; i < 6; ++i) Tool({"key", "Tab"});
        for (const char* key : {"space", "Tab", "space", "Tab", "space"}) Tool({"key", key});
        for (int i = 0; i < 6; ++i) Tool({"key", "shift+Tab"});
        Tool({"key", "Delete"});
        for (std::size_t jump = 1; jump <= 3; ++jump)
            CheckJump("bloque 2 otra vez, salto " + std::to_string(jump), jump, jump == 3, secondBlock);
        // PageDown saves the complete battery.
        Tool({"key", "Next"});
        std::this_thread::sleep_for(500ms);
        EXPECT_EQ(quenda.Stop(), 0) << ReadText(_folder / "quenda.out");
        CheckNewestRowsWhole();

        _data = data;
        std::vector<std::string> series;
        for (std::size_t a = 0; a < athletes.size(); ++a)
            for (std::size_t jump = 0; jump < 3; ++jump)
                series.push_back(athletes[a] + "|" + std::to_string(jump + 1) + "|" + flights[3 * a + jump]);
        EXPECT_EQ(Query("SELECT u.Nombre || ' ' || u.Apellido, e.Secuencia, replace(printf('%.3f', e.TiempoVuelo), '.', ',') "
                        "FROM Entrenamiento e JOIN Usuario u ON u.ID = e.UsuarioID WHERE e.IsTest = 0 "
                        "ORDER BY e.ID"),
                  series);
        EXPECT_EQ(Query("SELECT COUNT(DISTINCT TipoSalto), COUNT(DISTINCT Fecha) FROM Entrenamiento WHERE IsTest = 0"),
                  std::vector<std::string>{"1|5"});
        std::vector<std::string> test;
        const char* kinds[] = {"SQUAT JUMP", "COUNTER MOVEMENT JUMP", "ABALAKOK"};
        for (std::size_t i = 0; i < 9; ++i)
            test.push_back(std::to_string(i) + "|" + kinds[i / 3] + "|" + (i / 3 == 1 ? again[i - 3] : battery[i]));
        EXPECT_EQ(Query("SELECT e.Secuencia, e.TipoSalto, replace(printf('%.3f', e.TiempoVuelo), '.', ',') "
                        "FROM Entrenamiento e WHERE e.IsTest = 1 ORDER BY e.Secuencia"),
                  test);
        EXPECT_EQ(Query("SELECT DISTINCT u.Nombre || ' ' || u.Apellido, COUNT(DISTINCT e.Fecha) FROM Entrenamiento e "
                        "JOIN Usuario u ON u.ID = e.UsuarioID WHERE e.IsTest = 1"),
                  std::vector<std::string>{athletes.back() + "|1"});
    }
}

// On a machine without a sound card: the window carries the packaged icon, and the terminal
// shows nothing of the failed search for a sound device (ALSA's own messages included); the
// log notes the missing sound once.
TEST_F(WindowEndToEnd, TheWindowHasItsIconAndNoSoundCardLeavesTheTerminalQuiet) {
    if (fs::exists("/proc/asound/cards") && ReadText("/proc/asound/cards").find("no soundcards") == std::string::npos)
        GTEST_SKIP() << "this machine has a sound card";
    VirtualDisplay display(_folder);
    ASSERT_FALSE(display.name().empty()) << ReadText(_folder / "xvfb.log");
    _display = display.name();
    WindowProcess quenda(Args(false, _data, {}), WindowEnvironment(_display, {"SDL_AUDIODRIVER=alsa"}),
                         _folder / "quenda.out");
    ASSERT_TRUE(quenda.started());
    FindWindow();
    ASSERT_FALSE(_window.empty()) << "no window\n" << ReadText(_folder / "quenda.out");
    const fs::path icon = _folder / "icono.out";
    EXPECT_EQ(RunToEnd({"xprop", "-display", _display, "-id", _window, "_NET_WM_ICON"}, {}, icon), 0);
    EXPECT_NE(ReadText(icon).find("Icon (64 x 64)"), std::string::npos) << ReadText(icon).substr(0, 200);
    EXPECT_EQ(quenda.Stop(), 0);

    EXPECT_EQ(ReadText(_folder / "quenda.out"), "");
    const std::string log = ReadText(_data / "quenda.log");
    const std::string missing = "[warning] Sin sonido";
    const std::size_t first = log.find(missing);
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("Sin sonido", first + missing.size()), std::string::npos) << log;
}

}  // namespace
