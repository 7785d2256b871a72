// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/script/ScriptCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

#include "platform/controls/Dropdown.h"
#include "platform/controls/InputField.h"
#include "platform/controls/Label.h"
#include "platform/controls/ScrollView.h"
#include "platform/controls/Slider.h"
#include "platform/controls/ToggleCustom.h"
#include "platform/runtime/ScreenObject.h"

namespace Quenda::Platform {

namespace {

using Failure = ScriptCommands::Failure;
using Target = ScriptCommands::Target;

// Turns one line of a screen script into an action or a check on the running screen and answers
// with a failure text, or nothing when it went well. Execute takes the command name off the line,
// finds its entry in the table and, for a command on a control, resolves the path to an object
// before calling the handler. Handlers read their remaining arguments from the same ScriptLine and
// act through the ScriptSession, many of them letting frames run so that the effect is there for
// the next command.
constexpr double kMaxFrames = 24.0 * 60 * 60 * 60;

std::string Quote(const std::string& text) { return ScriptLine::Quote(text); }

// A key by its script name, and whether Shift is held with it.
std::optional<std::pair<Key, bool>> KeyNamed(const std::string& name) {
    static const std::vector<std::pair<std::string, Key>> keys = {
        {"escape", Key::Escape}, {"return", Key::Return}, {"tab", Key::Tab},     {"space", Key::Space},
        {"delete", Key::Delete}, {"backspace", Key::Backspace}, {"up", Key::Up}, {"down", Key::Down},
        {"left", Key::Left},     {"right", Key::Right}, {"pageup", Key::PageUp}, {"pagedown", Key::PageDown},
        {"f2", Key::F2}};
    // A search from the end limited to position 0 is a prefix test. "shift+tab" gives Tab with
    // Shift held; "shift+" alone leaves an empty word, which matches no key.
    const bool shift = name.rfind("shift+", 0) == 0;
    const std::string bare = shift ? name.substr(6) : name;
    for (const auto& [word, key] : keys) {
        if (word == bare) return std::make_pair(key, shift);
    }
    return std::nullopt;
}

Failure WaitFrames(ScriptSession& session, ScriptLine& line, bool seconds) {
    const std::string amount = line.Next();
    const std::optional<double> value = ScriptLine::Decimal(amount);
    if (!value || *value < 0.0) return "cantidad no válida: " + Quote(amount);
    // Seconds round up to whole frames, so 0.25 s at 0.1 s a frame is 2.5 and waits 3. The small
    // subtraction keeps a quotient that rounding error left just above a whole number from costing
    // an extra frame. A plain frame count rounds down, so 2.9 waits 2.
    const double count = seconds ? std::ceil(*value / session.frameTime() - 1e-6) : std::floor(*value);
    // A day of frames at the most, so the count always fits and a typo cannot hang a run.
    if (count > kMaxFrames) return "cantidad demasiado grande: " + Quote(amount);
    session.Frames(static_cast<int>(count));
    return std::nullopt;
}

Failure Frames(ScriptSession& session, ScriptLine& line) { return WaitFrames(session, line, false); }
Failure Seconds(ScriptSession& session, ScriptLine& line) { return WaitFrames(session, line, true); }

// Holds the key across exactly one frame: pressed, a frame, released. Without the frame in
// between, press and release would fall together and the screen would have no frame in which the
// key is down.
Failure PressKey(ScriptSession& session, ScriptLine& line) {
    const std::string name = line.Next();
    const std::optional<std::pair<Key, bool>> key = KeyNamed(name);
    if (!key) return "tecla desconocida: " + Quote(name);
    session.screen().PressKey(key->first, key->second);
    session.Frame();
    session.screen().ReleaseKey(key->first);
    // What the key does may act a frame later (a form's button after its field's edit).
    session.Frames(2);
    return std::nullopt;
}

Failure LoadScreen(ScriptSession& session, ScriptLine& line) {
    const std::string name = line.Next();
    // Asked first so that an unknown name becomes a message of the script and never reaches
    // LoadScreen.
    if (session.runtime().ScreenIndex(name) < 0) return "no existe la pantalla " + Quote(name);
    session.runtime().LoadScreen(name);
    session.Frame();
    return std::nullopt;
}

Failure DeviceLine(ScriptSession& session, ScriptLine& line) {
    // The mat's line is everything after the command name, with its inner spaces and quotes kept,
    // not a single token.
    if (!session.device().InjectLine(line.Rest())) return "no hay ningún simulador de plataforma conectado";
    // The link delivers the line at its next poll; the reader takes it in the frame after.
    session.Frames(2);
    return std::nullopt;
}

Failure HangUp(ScriptSession& session, ScriptLine&) {
    if (!session.device().HangUp()) return "no hay ningún simulador de plataforma conectado";
    // The link notices at its next poll.
    session.Frames(2);
    return std::nullopt;
}

Failure Screenshot(ScriptSession& session, ScriptLine& line) {
    const std::string file = line.Rest();
    if (file.empty()) return "falta el nombre del archivo";
    // The capture has to be ordered before the frame that draws it, and its result is read only
    // after that frame.
    session.screen().CaptureNextFrame(file);
    session.Frame();
    if (session.screen().captureResult() != true) return "no se pudo escribir la captura " + Quote(file);
    return std::nullopt;
}

// Shared by click and double-click, which differ only in the last argument. With no further word
// on the line Next gives an empty string and the press stays plain; a word other than ctrl or
// shift is refused before anything is clicked.
Failure ClickWith(ScriptSession& session, ScriptLine& line, const Target& target, bool twice) {
    const std::string modifier = line.Next();
    ToggleCustom::PressKind kind = ToggleCustom::PressKind::Plain;
    if (modifier == "ctrl") kind = ToggleCustom::PressKind::Control;
    else if (modifier == "shift") kind = ToggleCustom::PressKind::Shift;
    else if (!modifier.empty()) return "se esperaba ctrl o shift: " + Quote(modifier);
    return session.Click(*target.object, target.path, kind, twice);
}

Failure Click(ScriptSession& session, ScriptLine& line, const Target& target) {
    return ClickWith(session, line, target, false);
}
Failure DoubleClick(ScriptSession& session, ScriptLine& line, const Target& target) {
    return ClickWith(session, line, target, true);
}

// Where a person would point at the control (or at a drop-down's option, which opens the
// list): "PATH X Y" in window pixels on standard output.
Failure Locate(ScriptSession& session, ScriptLine& line, const Target& target) {
    const std::string word = line.Next();
    ScriptRect drawn;
    if (word.empty()) {
        if (Failure failure = session.Reach(*target.object, target.path, drawn)) return failure;
    } else {
        const std::optional<long> index = ScriptLine::Whole(word);
        // An index makes sense only on a drop-down, so a word after the path of another control
        // fails here, as does a word that is no whole number.
        if (target.object->GetComponent<Dropdown>() == nullptr || !index)
            return Quote(target.path) + " no tiene la opción " + Quote(word);
        if (Failure failure = session.ReachOption(*target.object, target.path, static_cast<int>(*index), word, drawn))
            return failure;
    }
    // Coordinates lose their fraction: a rectangle at 120.7, 48.2 prints "120 48".
    std::printf("%s %d %d\n", target.path.c_str(), static_cast<int>(drawn.x), static_cast<int>(drawn.y));
    // Output to a pipe is usually buffered in blocks, so without the flush a program waiting for
    // this line might not get it until much later.
    std::fflush(stdout);
    return std::nullopt;
}

Failure Toggle(ScriptSession& session, ScriptLine& line, const Target& target) {
    const std::optional<bool> wanted = ScriptLine::YesNo(line.Next(), "on", "off");
    if (!wanted) return "se esperaba on u off";
    auto* toggle = target.object->GetComponent<ToggleCustom>();
    if (toggle == nullptr) return Quote(target.path) + " no es un interruptor";
    // A click flips the toggle, so one that is already as wanted must be left alone. This makes
    // the command repeatable: "toggle PATH on" twice clicks at most once.
    if (toggle->isOn() == *wanted) return std::nullopt;
    if (Failure failure = session.Click(*target.object, target.path, ToggleCustom::PressKind::Plain, false))
        return failure;
    // The state is read again because a click that landed may still not have changed it.
    if (toggle->isOn() != *wanted) return "pulsar " + Quote(target.path) + " no lo deja " + (*wanted ? "on" : "off");
    return std::nullopt;
}

Failure Select(ScriptSession& session, ScriptLine& line, const Target& target) {
    const std::string word = line.Next();
    const std::optional<long> index = ScriptLine::Whole(word);
    auto* dropdown = target.object->GetComponent<Dropdown>();
    if (dropdown == nullptr) return Quote(target.path) + " no es una lista desplegable";
    // With three options the valid indexes are 0 to 2. The range is checked on the long value,
    // before it is narrowed to int, so a huge number cannot wrap round to a valid option.
    if (!index || *index < 0 || *index >= static_cast<long>(dropdown->options().size()))
        return Quote(target.path) + " no tiene la opción " + Quote(word);
    const int option = static_cast<int>(*index);
    ScriptRect drawn;
    if (Failure failure = session.ReachOption(*target.object, target.path, option, word, drawn)) return failure;
    // ReachOption has filled in where the option is drawn, and the press goes to that place as a
    // user's would. The drop-down's value afterwards tells whether the choice was taken.
    session.PressAt(drawn);
    if (dropdown->value() != option)
        return "no se pudo elegir la opción " + Quote(word) + " de " + Quote(target.path);
    return std::nullopt;
}

Failure Type(ScriptSession& session, ScriptLine& line, const Target& target) {
    // Taken as written: unlike in expect, a backslash followed by n stays two characters.
    const std::string text = line.Rest();
    auto* field = target.object->GetComponent<InputField>();
    if (field == nullptr) return Quote(target.path) + " no es un campo de texto";
    if (Failure failure = session.Click(*target.object, target.path, ToggleCustom::PressKind::Plain, false))
        return failure;
    session.screen().TypeInto(*target.object, text);
    session.Frame();
    // The order matters: the click above comes before the typing, a frame runs with the text in,
    // and only then is the field left. The text is compared after two more frames, so changes made
    // to it on leaving the field are seen too.
    session.screen().LeaveField();
    session.Frames(2);
    // Keys past the field's character limit type nothing, as on a keyboard.
    if (field->text() != field->Limited(text)) return Quote(target.path) + " no admite " + Quote(text);
    return std::nullopt;
}

Failure Slide(ScriptSession& session, ScriptLine& line, const Target& target) {
    const std::string word = line.Next();
    const std::optional<double> value = ScriptLine::Decimal(word);
    auto* slider = target.object->GetComponent<Slider>();
    if (slider == nullptr) return Quote(target.path) + " no es un deslizador";
    if (!value) return "valor no válido: " + Quote(word);
    ScriptRect drawn;
    // Called only for its failure, which stops the command when the slider cannot be reached; the
    // rectangle is not used, since SlideTo takes the object itself.
    if (Failure failure = session.Reach(*target.object, target.path, drawn)) return failure;
    if (!slider->interactable) return Quote(target.path) + " no está habilitado";
    session.screen().SlideTo(*target.object, static_cast<float>(*value));
    session.Frames(2);
    return std::nullopt;
}

// Runs no frame, so it judges the state the previous command left. The input field is looked for
// first, so an object with both a field and a label is judged by its field. The wanted text is
// unescaped, which lets one script line match a label of several lines.
Failure Expect(ScriptSession&, ScriptLine& line, const Target& target) {
    const std::string wanted = ScriptLine::Unescape(line.Rest());
    std::string shown;
    if (const auto* field = target.object->GetComponent<InputField>()) shown = field->text();
    else if (const auto* label = target.object->GetComponent<Label>()) shown = label->text;
    else return Quote(target.path) + " no es una etiqueta ni un campo de texto";
    // Both texts are escaped in the message, so a line break shows as \n and the report stays on
    // one line.
    if (shown != wanted)
        return Quote(target.path) + " muestra " + Quote(ScriptLine::Escape(shown)) + ", se esperaba " +
               Quote(ScriptLine::Escape(wanted));
    return std::nullopt;
}

Failure ExpectActive(ScriptSession&, ScriptLine& line, const Target& target) {
    const std::optional<bool> wanted = ScriptLine::YesNo(line.Next(), "yes", "no");
    if (!wanted) return "se esperaba yes o no";
    // When the control should show, the lookup's own reason says more than "not shown". When it
    // should not, a missing object counts as hidden and the check passes.
    if (target.object == nullptr && *wanted) return target.failure;
    const bool shown = target.object != nullptr && target.object->activeInHierarchy();
    if (shown != *wanted) return Quote(target.path) + (shown ? " se muestra" : " no se muestra");
    return std::nullopt;
}

Failure ExpectEnabled(ScriptSession&, ScriptLine& line, const Target& target) {
    const std::optional<bool> wanted = ScriptLine::YesNo(line.Next(), "yes", "no");
    if (!wanted) return "se esperaba yes o no";
    // Empty for an object that is no control, which is a failure whichever answer was wanted.
    const std::optional<bool> enabled = ScriptSession::Interactable(*target.object);
    if (!enabled) return Quote(target.path) + " no es un control";
    if (*enabled != *wanted) return Quote(target.path) + (*enabled ? " está habilitado" : " no está habilitado");
    return std::nullopt;
}

Failure ExpectCount(ScriptSession& session, ScriptLine& line, const Target& target) {
    const std::string word = line.Next();
    const std::optional<long> wanted = ScriptLine::Whole(word);
    if (!wanted) return "número no válido: " + Quote(word);
    long count = 0;
    // A virtual list counts its whole list, not only the rows that are objects now.
    if (const ScrollView* list = session.VirtualListOf(*target.object)) {
        count = list->virtualRowCount;
    } else {
        for (int i = 0; i < target.object->childCount(); ++i) {
            const ScreenObject& child = target.object->GetChild(i);
            // Looks at the child's own flag, so children still count when a parent is hidden. An
            // object waiting to be destroyed is still in the tree but is left out: of five
            // children, one inactive and one queued, three count.
            if (child.activeSelf() && !child.isDestroyQueued()) ++count;
        }
    }
    if (count != *wanted)
        return Quote(target.path) + " tiene " + std::to_string(count) + " hijos visibles, se esperaban " +
               std::to_string(*wanted);
    return std::nullopt;
}

}  // namespace

// The table is built on the first call and kept, so the reference stays valid. A handler in third
// place works on the whole screen; nullptr there and a handler in fourth place means the command
// needs a PATH. Exactly one of the two must be set, since Execute calls the second whenever the
// first is null.
const std::vector<ScriptCommands::Command>& ScriptCommands::All() {
    static const std::vector<Command> commands = {
        {"screen", "screen NAME", LoadScreen},
        {"click", "click PATH [ctrl|shift]", nullptr, Click},
        {"double-click", "double-click PATH", nullptr, DoubleClick},
        {"toggle", "toggle PATH on|off", nullptr, Toggle},
        {"select", "select PATH INDEX", nullptr, Select},
        {"type", "type PATH TEXT", nullptr, Type},
        {"slide", "slide PATH VALUE", nullptr, Slide},
        {"key", "key [shift+]NAME", PressKey},
        {"frames", "frames N", Frames},
        {"seconds", "seconds S", Seconds},
        {"device", "device LINE", DeviceLine},
        {"hangup", "hangup", HangUp},
        {"screenshot", "screenshot FILE", Screenshot},
        {"locate", "locate PATH [INDEX]", nullptr, Locate},
        {"expect", "expect PATH TEXT", nullptr, Expect},
        {"expect-active", "expect-active PATH yes|no", nullptr, ExpectActive, true},
        {"expect-enabled", "expect-enabled PATH yes|no", nullptr, ExpectEnabled},
        {"expect-count", "expect-count PATH N", nullptr, ExpectCount},
    };
    return commands;
}

// For "click Panel/Aceptar ctrl" the name is "click", the path is "Panel/Aceptar", and the
// handler's own call to Next yields "ctrl". A path with spaces has to be quoted, as it is read as
// one token.
ScriptCommands::Failure ScriptCommands::Execute(ScriptSession& session, std::string_view text) {
    ScriptLine line(text);
    const std::string name = line.Next();
    const auto& commands = All();
    const auto command = std::find_if(commands.begin(), commands.end(), [&](const Command& c) { return c.name == name; });
    if (command == commands.end()) return "orden desconocida: " + Quote(name);
    if (command->onScreen != nullptr) return command->onScreen(session, line);
    Target target;
    target.path = line.Next();
    if (target.path.empty()) return "falta la ruta del control";
    target.object = session.ResolveRow(target.path, target.failure);
    // Past this point the object is null only for a command with takesMissing, which is why the
    // other handlers use it without a check. A new command that sets the flag must test for null
    // itself.
    if (target.object == nullptr && !command->takesMissing) return target.failure;
    return command->onControl(session, line, target);
}

}  // namespace Quenda::Platform
