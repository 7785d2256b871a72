/*
 * Executes a line-based script against the running interface and stops at the first command that
 * fails, giving its line number and a Spanish message. Each line is split into words and
 * dispatched; commands that name a control turn a path into an object, scrolling a virtual list if
 * its row is not an object yet. Pointer commands then aim at the rectangle the presenter last
 * drew. Input is only queued or passed to the presenter and takes effect as frames run, so
 * commands step a fixed number of frames before they check the outcome. The helpers share the
 * runtime's object tree, which can change with any frame.
 */
#include "platform/gui/ScriptRunner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "platform/controls/Button.h"
#include "platform/controls/Dropdown.h"
#include "platform/controls/InputField.h"
#include "platform/controls/Label.h"
#include "platform/controls/ScrollView.h"
#include "platform/controls/Slider.h"
#include "platform/controls/ToggleCustom.h"
#include "platform/link/LinkAdapter.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Input.h"

namespace Quenda::Platform {

namespace {

// A click takes three frames: press, release (the control reports it), and the input step
// that applies it.
constexpr int kClickFrames = 3;
// Upper bound on the attempts to scroll something into view; the loops that use it stop as soon as
// the target is reachable.
constexpr int kRevealFrames = 4;
// 24 * 60 * 60 * 60 = 5,184,000 frames, which is a day at 60 frames a second and well within an
// int.
constexpr double kMaxFrames = 24.0 * 60 * 60 * 60;
// Frames a virtual list has to make a far row an object and draw it.
constexpr int kRowFrames = 8;

std::string Quote(const std::string& text) { return "«" + text + "»"; }

// Splits off the next word, or a double-quoted text; rest keeps what follows.
std::string NextToken(std::string_view& rest) {
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    std::string token;
    // A quoted word has no escapes: it ends at the next quote, or at the end of the line if there
    // is none. An empty pair of quotes gives the same empty string as a missing word.
    if (!rest.empty() && rest.front() == '"') {
        const std::size_t end = rest.find('"', 1);
        token = std::string(rest.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1));
        // Only the closing quote is consumed, so the separator stays in rest for RestText to
        // remove.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    } else {
        const std::size_t end = rest.find_first_of(" \t");
        token = std::string(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    }
    return token;
}

// The rest of the line after the single separating space: the text may start with spaces.
std::string RestText(std::string_view rest) {
    // Just one blank goes: after "type name", two spaces and "x" give the text " x". Trailing
    // blanks are kept as well.
    if (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    return std::string(rest);
}

// Turns a backslash followed by n into a line break and a doubled backslash into one. A backslash
// before any other character, or at the very end, stays as it is.
std::string Unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
            out += text[i + 1] == 'n' ? '\n' : '\\';
            // Skips the second character of the pair; otherwise the second half of a doubled
            // backslash could join a following n and become a line break.
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Used for failure messages, so that a text with line breaks is still reported on one line.
std::string Escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

// Exact, case-sensitive match. No value means the word was neither of the two, which callers
// report as an error instead of taking it for a no.
std::optional<bool> YesNo(const std::string& word, const char* yes, const char* no) {
    if (word == yes) return true;
    if (word == no) return false;
    return std::nullopt;
}

// The whole word must be a number in range: "12x", "+5", an empty word and an overflowing value
// all give no value. A minus sign is accepted, so callers check the range themselves.
std::optional<long> Whole(const std::string& word) {
    long value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

std::optional<double> Decimal(const std::string& word) {
    std::istringstream in(word);
    // The classic locale keeps the point as decimal separator whatever the global locale is, so a
    // script reads the same everywhere.
    in.imbue(std::locale::classic());
    double value = 0.0;
    // Requiring the end of the stream rejects trailing characters, as in "1.5s".
    if (!(in >> value) || !in.eof() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Walks the tree depth first and lists each parent before its children. The starting object's own
// name is not part of the paths. Inactive objects are included, so that a script can ask about
// hidden ones. The pointers do not own anything and are meant for use before the next frame
// changes the tree.
void CollectPaths(ScreenObject& object, const std::string& prefix, std::vector<std::pair<std::string, ScreenObject*>>& out) {
    for (int i = 0; i < object.childCount(); ++i) {
        ScreenObject& child = object.GetChild(i);
        // An object waiting to be destroyed is left out with its whole subtree, so it neither
        // matches a path nor makes one ambiguous.
        if (child.isDestroyQueued()) continue;
        std::string path = prefix.empty() ? child.name() : prefix + "/" + child.name();
        out.emplace_back(path, &child);
        CollectPaths(child, path, out);
    }
}

// The row number a path segment names in a virtual list: a row is named by its number from 1
// written with at least two digits ("01", "02", … "123").
std::optional<int> RowNumber(const std::string& segment) {
    const std::optional<long> number = Whole(segment);
    // The upper limit keeps the cast to int in range and the digits within the buffer below.
    if (!number || *number < 1 || *number > 1'000'000'000L) return std::nullopt;
    char written[16];
    std::snprintf(written, sizeof written, "%02ld", *number);
    // Writing the number back and comparing accepts only the canonical form: "07" and "150" pass,
    // "7" and "007" do not.
    if (segment != written) return std::nullopt;
    return static_cast<int>(*number);
}

// Matches whole segments only: "panel/content" ends with "content", while "panel/mycontent" does
// not, because the character before the ending must be a slash.
bool PathEndsWith(const std::string& full, const std::string& ending) {
    if (full == ending) return true;
    return full.size() > ending.size() && full.compare(full.size() - ending.size(), ending.size(), ending) == 0 &&
           full[full.size() - ending.size() - 1] == '/';
}

// The virtual list whose rows are the children of content, if any.
ScrollView* VirtualListOf(ScreenObject& root, const ScreenObject& content) {
    std::vector<std::pair<std::string, ScreenObject*>> all;
    CollectPaths(root, "", all);
    for (const auto& [full, object] : all) {
        auto* view = object->GetComponent<ScrollView>();
        // A negative virtualRowCount marks an ordinary list; zero is a virtual list that is empty,
        // and it still counts as one.
        if (view != nullptr && view->content == &content && view->virtualRowCount >= 0) return view;
    }
    return nullptr;
}

// A key by its script name, and whether Shift is held with it.
std::optional<std::pair<Key, bool>> KeyNamed(const std::string& name) {
    static const std::vector<std::pair<std::string, Key>> keys = {
        {"escape", Key::Escape}, {"return", Key::Return}, {"tab", Key::Tab},     {"space", Key::Space},
        {"delete", Key::Delete}, {"backspace", Key::Backspace}, {"up", Key::Up}, {"down", Key::Down},
        {"left", Key::Left},     {"right", Key::Right}};
    // "shift+tab" gives Tab with true. The prefix is six characters long and the rest must match a
    // name in the table exactly, in lower case.
    const bool shift = name.rfind("shift+", 0) == 0;
    const std::string bare = shift ? name.substr(6) : name;
    for (const auto& [word, key] : keys) {
        if (word == bare) return std::make_pair(key, shift);
    }
    return std::nullopt;
}

// Three outcomes: enabled, disabled, or no value when the object has none of these components.
// Click relies on the last one to refuse things that are not controls. With several components the
// first in this order decides.
std::optional<bool> Interactable(const ScreenObject& object) {
    if (const auto* b = object.GetComponent<Button>()) return b->interactable;
    if (const auto* t = object.GetComponent<ToggleCustom>()) return t->interactable();
    if (const auto* d = object.GetComponent<Dropdown>()) return d->interactable;
    if (const auto* f = object.GetComponent<InputField>()) return f->interactable;
    if (const auto* s = object.GetComponent<Slider>()) return s->interactable;
    return std::nullopt;
}

}  // namespace

// Empty on success, so a caller can print it without a test of its own only when ok is false.
std::string ScriptRunner::Result::Describe() const {
    return ok ? std::string() : "línea " + std::to_string(line) + ": " + message;
}

// Keeps references to both, so the runtime and the presenter must outlive the runner.
ScriptRunner::ScriptRunner(Runtime& runtime, Presenter& presenter, float frameTime)
    : _runtime(runtime), _presenter(presenter), _frameTime(frameTime) {}

ScriptRunner::Result ScriptRunner::RunText(const std::string& script) {
    std::istringstream in(script);
    return Run(in);
}

ScriptRunner::Result ScriptRunner::Run(std::istream& script) {
    // Measurements come only from the script's "device" lines.
    LinkAdapter::SetScripted(true);
    // The first command meets the screen as the user first sees it: started and drawn.
    Frame();
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        // Blank and comment lines are counted too, so the number in a failure matches the line in
        // the script.
        ++number;
        // Removes the carriage return of Windows line endings, which would otherwise become part
        // of the last word or of a typed text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        if (Failure failure = Execute(std::string_view(line).substr(first))) return {false, number, *failure};
        // A command that makes the application quit ends the script as a success, and the lines
        // after it are not read.
        if (Application::quitRequested()) break;
    }
    return {};
}

// Events are polled before the runtime's frame so that this frame already sees them. Once a quit
// is requested it does nothing, so callers that count frames in a loop still come to an end.
void ScriptRunner::Frame() {
    if (Application::quitRequested()) return;
    _presenter.PollEvents();
    _runtime.Frame(_frameTime);
}

void ScriptRunner::Frames(int count) {
    for (int i = 0; i < count && !Application::quitRequested(); ++i) Frame();
}

// An exact full path wins at once, even if other objects end in the same names. Otherwise the path
// must be the whole-segment ending of exactly one object: with "a/ok" and "b/ok", "ok" is refused
// as ambiguous and "a/ok" is found. Failure is written only when null is returned.
ScreenObject* ScriptRunner::Resolve(const std::string& path, std::string& failure) const {
    if (_runtime.currentScreenIndex() < 0) {
        failure = "no hay ninguna pantalla cargada";
        return nullptr;
    }
    std::vector<std::pair<std::string, ScreenObject*>> all;
    CollectPaths(_runtime.root(), "", all);
    std::vector<ScreenObject*> endings;
    for (const auto& [full, object] : all) {
        if (full == path) return object;
        if (full.size() > path.size() && full.compare(full.size() - path.size(), path.size(), path) == 0 &&
            full[full.size() - path.size() - 1] == '/')
            endings.push_back(object);
    }
    if (endings.size() == 1) return endings.front();
    failure = endings.empty() ? "no existe " + Quote(path) + " en la pantalla " + Quote(_runtime.currentScreenName())
                              : Quote(path) + " no es único en la pantalla; escriba la ruta completa";
    return nullptr;
}

// Tries the plain lookup first, so a row that already is an object is returned without scrolling.
// If no list fits the path, the failure text from that first lookup stands.
ScreenObject* ScriptRunner::ResolveRow(const std::string& path, std::string& failure) {
    ScreenObject* object = Resolve(path, failure);
    if (object != nullptr || _runtime.currentScreenIndex() < 0) return object;
    // The path may name a row of a virtual list that is only data now: the list whose content
    // the path names up to a row number is asked to bring that row into view.
    std::vector<std::pair<std::string, ScreenObject*>> all;
    CollectPaths(_runtime.root(), "", all);
    std::vector<std::string> segments;
    // Splits the path at its slashes: "scrollContent/150/label" becomes three segments.
    for (std::size_t from = 0;;) {
        const std::size_t slash = path.find('/', from);
        segments.push_back(path.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    ScrollView* list = nullptr;
    int row = 0;
    int candidates = 0;
    for (const auto& [full, holder] : all) {
        auto* view = holder->GetComponent<ScrollView>();
        if (view == nullptr || view->virtualRowCount < 0 || view->content == nullptr) continue;
        const auto content = std::find_if(all.begin(), all.end(), [&](const auto& entry) { return entry.second == view->content; });
        if (content == all.end()) continue;
        std::string prefix;
        // Starts at the second segment because a row number needs the content's name before it.
        // For "scrollContent/150/label", the prefix is "scrollContent" and the row is 150,
        // provided the list has at least 150 rows. The break keeps one list from being counted
        // twice.
        for (std::size_t i = 1; i < segments.size(); ++i) {
            prefix += (i > 1 ? "/" : "") + segments[i - 1];
            const std::optional<int> number = RowNumber(segments[i]);
            if (!number || *number > view->virtualRowCount || !PathEndsWith(content->first, prefix)) continue;
            list = view;
            row = *number;
            ++candidates;
            break;
        }
    }
    if (candidates == 0) return nullptr;
    if (candidates > 1) {
        failure = Quote(path) + " no es único en la pantalla; escriba la ruta completa";
        return nullptr;
    }
    // Names count rows from 1 and scrollToRow counts from 0, so row "150" is asked for as 149.
    list->scrollToRow = row - 1;
    std::string pending;
    for (int i = 0; i < kRowFrames; ++i) {
        Frame();
        // The path is looked up again after each frame, since the row's object comes into being
        // while frames run. A row that exists but is not drawn yet is given more frames.
        object = Resolve(path, pending);
        if (object != nullptr && _presenter.Drawn(*object)) return object;
    }
    // A row that became an object but was never drawn is still returned; Reach then decides
    // whether it can be pointed at.
    if (object == nullptr) failure = pending;
    return object;
}

// Finds where the object can be pointed at, and sets drawn only on success. It does not look at
// whether the control is enabled, which lets locate work on a disabled one; Click and slide test
// that themselves.
ScriptRunner::Failure ScriptRunner::Reach(const ScreenObject& object, const std::string& path, DrawnRect& drawn) {
    if (!object.activeInHierarchy()) return Quote(path) + " no se muestra";
    // The drawing to aim at is the one of the current state.
    Frame();
    std::optional<DrawnRect> rect = _presenter.Drawn(object);
    // Each round asks for the reveal again and draws a frame before measuring, because the old
    // rectangle says nothing about the scrolled position.
    for (int i = 0; i < kRevealFrames && !(rect && rect->reachable()); ++i) {
        _presenter.Reveal(object);
        Frame();
        rect = _presenter.Drawn(object);
    }
    if (!rect || !rect->reachable()) return Quote(path) + " no está a la vista";
    // Layers count from 0, so with three layers only something on layer 2 can be used; a control
    // on a lower one is behind a panel.
    if (rect->layer < _presenter.layerCount() - 1) return Quote(path) + " está tapado por un panel";
    drawn = *rect;
    return std::nullopt;
}

// Success means the click was delivered, not that it had an effect; commands that need a certain
// result check it afterwards.
ScriptRunner::Failure ScriptRunner::Click(const ScreenObject& object, const std::string& path,
                                          ToggleCustom::PressKind kind, bool twice) {
    const std::optional<bool> enabled = Interactable(object);
    if (!enabled) return Quote(path) + " no es un control que se pueda pulsar";
    DrawnRect drawn;
    if (Failure failure = Reach(object, path, drawn)) return failure;
    // Tested after Reach so that a hidden or covered control is reported as such first, and as
    // disabled only when it could be pointed at.
    if (!*enabled) return Quote(path) + " no está habilitado";
    // Remembers the name before the click, to notice afterwards that another screen was loaded.
    const std::string screen = _runtime.currentScreenName();
    _presenter.QueueClick(drawn.target(), kind);
    // The second click of a double click follows at once, well inside the double-click time.
    if (twice) _presenter.QueueClick(drawn.target(), kind, true);
    Frames(twice ? 2 * kClickFrames : kClickFrames);
    // A screen the click loaded starts its components in the frame after it came.
    if (_runtime.currentScreenName() != screen) Frame();
    return std::nullopt;
}

// Returns no value on success and the message otherwise. Commands without a path come first; the
// others share the path lookup and then branch, with expect-count as the last case.
ScriptRunner::Failure ScriptRunner::Execute(std::string_view line) {
    std::string_view rest = line;
    const std::string command = NextToken(rest);

    if (command == "frames" || command == "seconds") {
        const std::string amount = NextToken(rest);
        const std::optional<double> value = Decimal(amount);
        if (!value || !std::isfinite(*value) || *value < 0.0) return "cantidad no válida: " + Quote(amount);
        // Frames are rounded down and seconds up: "frames 2.9" runs 2, and 0.02 s at 60 frames a
        // second is 1.2 and runs 2. The small subtraction stops a rounding error just above a
        // whole number from adding a frame.
        const double count = command == "frames" ? std::floor(*value) : std::ceil(*value / _frameTime - 1e-6);
        // A day of frames at the most, so the count always fits and a typo cannot hang a run.
        if (count > kMaxFrames) return "cantidad demasiado grande: " + Quote(amount);
        const int frames = static_cast<int>(count);
        Frames(frames);
        return std::nullopt;
    }
    if (command == "key") {
        const std::string name = NextToken(rest);
        const std::optional<std::pair<Key, bool>> key = KeyNamed(name);
        if (!key) return "tecla desconocida: " + Quote(name);
        _presenter.PressKey(key->first, key->second);
        // The key stays down for exactly one frame before it is released.
        Frame();
        _presenter.ReleaseKey(key->first);
        // What the key does may act a frame later (a form's button after its field's edit).
        Frames(2);
        return std::nullopt;
    }
    if (command == "screen") {
        const std::string name = NextToken(rest);
        // Checked before loading, so a misspelt name fails the script and leaves the current
        // screen alone.
        if (_runtime.ScreenIndex(name) < 0) return "no existe la pantalla " + Quote(name);
        _runtime.LoadScreen(name);
        Frame();
        return std::nullopt;
    }
    if (command == "device") {
        if (!LinkAdapter::InjectLine(RestText(rest))) return "no hay ningún simulador de plataforma conectado";
        // The link delivers the line at its next poll; the reader takes it in the frame after.
        Frames(2);
        return std::nullopt;
    }
    if (command == "hangup") {
        if (!LinkAdapter::HangUpSimulated()) return "no hay ningún simulador de plataforma conectado";
        // The link notices at its next poll.
        Frames(2);
        return std::nullopt;
    }
    if (command == "screenshot") {
        const std::string file = RestText(rest);
        if (file.empty()) return "falta el nombre del archivo";
        // The capture has to be requested before the frame that it records, and its result is read
        // only after that frame.
        _presenter.CaptureNextFrame(file);
        Frame();
        if (_presenter.captureResult() != true) return "no se pudo escribir la captura " + Quote(file);
        return std::nullopt;
    }

    // A new path command must be added here and also get its own branch below: a name listed here
    // without a branch would run as expect-count.
    static const std::vector<std::string> withPath = {"click",  "double-click", "toggle", "select", "type", "locate",
                                                       "slide",  "expect", "expect-active", "expect-enabled",
                                                       "expect-count"};
    if (std::find(withPath.begin(), withPath.end(), command) == withPath.end())
        return "orden desconocida: " + Quote(command);
    const std::string path = NextToken(rest);
    if (path.empty()) return "falta la ruta del control";
    std::string failure;
    // A failed lookup is not reported yet, because expect-active accepts it as an answer.
    ScreenObject* object = ResolveRow(path, failure);

    if (command == "expect-active") {
        const std::optional<bool> wanted = YesNo(NextToken(rest), "yes", "no");
        if (!wanted) return "se esperaba yes o no";
        // An object that cannot be found counts as not shown: "yes" fails with the lookup's
        // reason, and "no" holds.
        if (object == nullptr && *wanted) return failure;
        const bool shown = object != nullptr && object->activeInHierarchy();
        if (shown != *wanted) return Quote(path) + (shown ? " se muestra" : " no se muestra");
        return std::nullopt;
    }
    if (object == nullptr) return failure;

    if (command == "click" || command == "double-click") {
        const std::string modifier = NextToken(rest);
        ToggleCustom::PressKind kind = ToggleCustom::PressKind::Plain;
        if (modifier == "ctrl") kind = ToggleCustom::PressKind::Control;
        else if (modifier == "shift") kind = ToggleCustom::PressKind::Shift;
        else if (!modifier.empty()) return "se esperaba ctrl o shift: " + Quote(modifier);
        return Click(*object, path, kind, command == "double-click");
    }
    if (command == "locate") {
        // Where a person would point at the control (or at a drop-down's option, which opens
        // the list): "PATH X Y" in window pixels on standard output.
        const std::string word = NextToken(rest);
        DrawnRect drawn;
        if (word.empty()) {
            if (Failure reachFailure = Reach(*object, path, drawn)) return reachFailure;
        } else {
            const std::optional<long> index = Whole(word);
            if (object->GetComponent<Dropdown>() == nullptr || !index) return Quote(path) + " no tiene la opción " + Quote(word);
            // The list is clicked only when it is closed, and nothing here closes it afterwards,
            // so the printed point refers to the open list.
            if (!_presenter.DropdownOpen(*object)) {
                if (Failure clickFailure = Click(*object, path, ToggleCustom::PressKind::Plain, false)) return clickFailure;
            }
            const int option = static_cast<int>(*index);
            _presenter.RevealOption(*object, option);
            std::optional<DrawnRect> rect;
            for (int i = 0; i < kRevealFrames && !(rect && rect->reachable()); ++i) {
                Frame();
                rect = _presenter.DrawnOption(*object, option);
            }
            // Ends the request before the result is judged, so it does not stay set when the
            // option was not found.
            _presenter.RevealOption(*object, -1);
            if (!rect || !rect->reachable()) return "la opción " + Quote(word) + " de " + Quote(path) + " no está a la vista";
            drawn = *rect;
        }
        const ImVec2 at = drawn.target();
        std::printf("%s %d %d\n", path.c_str(), static_cast<int>(at.x), static_cast<int>(at.y));
        // Flushed at once so that a program reading the output through a pipe gets the position
        // while the script is still running.
        std::fflush(stdout);
        return std::nullopt;
    }
    if (command == "toggle") {
        const std::optional<bool> wanted = YesNo(NextToken(rest), "on", "off");
        if (!wanted) return "se esperaba on u off";
        auto* toggle = object->GetComponent<ToggleCustom>();
        if (toggle == nullptr) return Quote(path) + " no es un interruptor";
        // Already in the wanted state: no click is made, since it would flip the toggle the wrong
        // way.
        if (toggle->isOn() == *wanted) return std::nullopt;
        if (Failure clickFailure = Click(*object, path, ToggleCustom::PressKind::Plain, false)) return clickFailure;
        // Reads the state again, as a delivered click does not prove that the toggle changed.
        if (toggle->isOn() != *wanted) return "pulsar " + Quote(path) + " no lo deja " + (*wanted ? "on" : "off");
        return std::nullopt;
    }
    if (command == "select") {
        const std::string word = NextToken(rest);
        const std::optional<long> index = Whole(word);
        auto* dropdown = object->GetComponent<Dropdown>();
        if (dropdown == nullptr) return Quote(path) + " no es una lista desplegable";
        // Indices start at 0, so three options allow 0 to 2. The check comes before the cast to
        // int.
        if (!index || *index < 0 || *index >= static_cast<long>(dropdown->options().size()))
            return Quote(path) + " no tiene la opción " + Quote(word);
        const int option = static_cast<int>(*index);
        if (!_presenter.DropdownOpen(*object)) {
            if (Failure clickFailure = Click(*object, path, ToggleCustom::PressKind::Plain, false)) return clickFailure;
        }
        _presenter.RevealOption(*object, option);
        std::optional<DrawnRect> rect;
        for (int i = 0; i < kRevealFrames && !(rect && rect->reachable()); ++i) {
            Frame();
            rect = _presenter.DrawnOption(*object, option);
        }
        _presenter.RevealOption(*object, -1);
        if (!rect || !rect->reachable()) return "la opción " + Quote(word) + " de " + Quote(path) + " no está a la vista";
        // An option is clicked by its drawn rectangle instead of through Click, which works on
        // screen objects only.
        _presenter.QueueClick(rect->target());
        Frames(kClickFrames);
        if (dropdown->value() != option) return "no se pudo elegir la opción " + Quote(word) + " de " + Quote(path);
        return std::nullopt;
    }
    if (command == "type") {
        const std::string text = RestText(rest);
        auto* field = object->GetComponent<InputField>();
        if (field == nullptr) return Quote(path) + " no es un campo de texto";
        // The click puts the pointer through the same checks as any other, so text cannot be
        // entered in a hidden, covered or disabled field.
        if (Failure clickFailure = Click(*object, path, ToggleCustom::PressKind::Plain, false)) return clickFailure;
        _presenter.TypeInto(*object, text);
        Frame();
        // The text gets a frame before the field is left, and leaving gets two more before the
        // result is compared.
        _presenter.LeaveField();
        Frames(2);
        // Keys past the field's character limit type nothing, as on a keyboard.
        if (field->text() != field->Limited(text)) return Quote(path) + " no admite " + Quote(text);
        return std::nullopt;
    }
    if (command == "slide") {
        const std::string word = NextToken(rest);
        const std::optional<double> value = Decimal(word);
        auto* slider = object->GetComponent<Slider>();
        if (slider == nullptr) return Quote(path) + " no es un deslizador";
        if (!value) return "valor no válido: " + Quote(word);
        DrawnRect drawn;
        if (Failure reachFailure = Reach(*object, path, drawn)) return reachFailure;
        // Slide does not go through Click, so it needs its own test for a disabled control.
        if (!slider->interactable) return Quote(path) + " no está habilitado";
        _presenter.SlideTo(*object, static_cast<float>(*value));
        Frames(2);
        return std::nullopt;
    }
    if (command == "expect") {
        // Lets a one-line command describe a text with several lines: a backslash and n in the
        // script stand for a line break.
        const std::string wanted = Unescape(RestText(rest));
        std::string shown;
        if (const auto* field = object->GetComponent<InputField>()) shown = field->text();
        else if (const auto* label = object->GetComponent<Label>()) shown = label->text;
        else return Quote(path) + " no es una etiqueta ni un campo de texto";
        if (shown != wanted)
            return Quote(path) + " muestra " + Quote(Escape(shown)) + ", se esperaba " + Quote(Escape(wanted));
        return std::nullopt;
    }
    if (command == "expect-enabled") {
        const std::optional<bool> wanted = YesNo(NextToken(rest), "yes", "no");
        if (!wanted) return "se esperaba yes o no";
        // Reads the control's own setting without pointing at it, so a hidden or covered control
        // can be checked too.
        const std::optional<bool> enabled = Interactable(*object);
        if (!enabled) return Quote(path) + " no es un control";
        if (*enabled != *wanted) return Quote(path) + (*enabled ? " está habilitado" : " no está habilitado");
        return std::nullopt;
    }
    // expect-count
    const std::string word = NextToken(rest);
    const std::optional<long> wanted = Whole(word);
    if (!wanted) return "número no válido: " + Quote(word);
    long count = 0;
    // A virtual list counts its whole list, not only the rows that are objects now.
    if (const ScrollView* list = VirtualListOf(_runtime.root(), *object)) {
        count = list->virtualRowCount;
    } else {
        for (int i = 0; i < object->childCount(); ++i) {
            const ScreenObject& child = object->GetChild(i);
            // Looks at the child's own flag, not the hierarchy's, so children of a hidden parent
            // are still counted.
            if (child.activeSelf() && !child.isDestroyQueued()) ++count;
        }
    }
    if (count != *wanted)
        return Quote(path) + " tiene " + std::to_string(count) + " hijos visibles, se esperaban " + std::to_string(*wanted);
    return std::nullopt;
}

}  // namespace Quenda::Platform
