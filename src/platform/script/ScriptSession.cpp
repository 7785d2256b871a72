// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/script/ScriptSession.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/controls/Button.h"
#include "platform/controls/Dropdown.h"
#include "platform/controls/InputField.h"
#include "platform/controls/ScrollView.h"
#include "platform/controls/Slider.h"
#include "platform/runtime/Application.h"
#include "platform/script/ScriptLine.h"

namespace Quenda::Platform {

namespace {

// A click takes three frames: press, release (the control reports it), and the input step
// that applies it.
constexpr int kClickFrames = 3;
// The most frames Reach and ReachOption give a scroll area to bring its target into view; both
// stop earlier once the target is reachable.
constexpr int kRevealFrames = 4;
// Frames a virtual list has to make a far row an object and draw it.
constexpr int kRowFrames = 8;

using Paths = std::vector<std::pair<std::string, ScreenObject*>>;

// Walks the tree depth first, a parent before its children, and leaves out the name of the
// starting object: a child "a" holding "b" gives "a", then "a/b". Siblings with the same name give
// equal paths, both kept.
void CollectPaths(ScreenObject& object, const std::string& prefix, Paths& out) {
    for (int i = 0; i < object.childCount(); ++i) {
        ScreenObject& child = object.GetChild(i);
        // Skipping here drops the whole subtree, so a dying object can neither be found nor make a
        // short path ambiguous.
        if (child.isDestroyQueued()) continue;
        std::string path = prefix.empty() ? child.name() : prefix + "/" + child.name();
        out.emplace_back(path, &child);
        CollectPaths(child, path, out);
    }
}

// The row number a path segment names in a virtual list: a row is named by its number from 1
// written with at least two digits ("01", "02", … "123").
std::optional<int> RowNumber(const std::string& segment) {
    const std::optional<long> number = ScriptLine::Whole(segment);
    // The upper bound keeps the cast to int in range and the text within the 16 characters: ten
    // digits at most, and the terminator.
    if (!number || *number < 1 || *number > 1'000'000'000L) return std::nullopt;
    char written[16];
    std::snprintf(written, sizeof written, "%02ld", *number);
    // Writing the number back refuses other spellings: "7" would be written "07" and does not
    // match, while "07" and "150" do.
    if (segment != written) return std::nullopt;
    return static_cast<int>(*number);
}

// Matches whole segments only: "list/label" ends with "label", but "list/sublabel" does not, as
// the character before the match is not "/". The size test comes first so that the index of that
// character cannot wrap below zero.
bool PathEndsWith(const std::string& full, const std::string& ending) {
    if (full == ending) return true;
    return full.size() > ending.size() && full.compare(full.size() - ending.size(), ending.size(), ending) == 0 &&
           full[full.size() - ending.size() - 1] == '/';
}

}  // namespace

ScriptSession::ScriptSession(Runtime& runtime, ScriptScreen& screen, ScriptDevice& device, float frameTime)
    : _runtime(runtime), _screen(screen), _device(device), _frameTime(frameTime) {}

void ScriptSession::Frame() {
    if (Application::quitRequested()) return;
    _screen.PollEvents();
    _runtime.Frame(_frameTime);
}

void ScriptSession::Frames(int count) {
    for (int i = 0; i < count && !Application::quitRequested(); ++i) Frame();
}

// The first component found decides. An empty result (no control) differs from false (a disabled
// control), and Click reports the two differently.
std::optional<bool> ScriptSession::Interactable(const ScreenObject& object) {
    if (const auto* b = object.GetComponent<Button>()) return b->interactable;
    if (const auto* t = object.GetComponent<ToggleCustom>()) return t->interactable();
    if (const auto* d = object.GetComponent<Dropdown>()) return d->interactable;
    if (const auto* f = object.GetComponent<InputField>()) return f->interactable;
    if (const auto* s = object.GetComponent<Slider>()) return s->interactable;
    return std::nullopt;
}

ScreenObject* ScriptSession::Resolve(const std::string& path, std::string& failure) const {
    if (_runtime.currentScreenIndex() < 0) {
        failure = "no hay ninguna pantalla cargada";
        return nullptr;
    }
    Paths all;
    CollectPaths(_runtime.root(), "", all);
    std::vector<ScreenObject*> endings;
    for (const auto& [full, object] : all) {
        // A full path wins at once, even when longer paths end with it: "ok" finds a top-level
        // "ok" beside "panel/ok". With only "a/ok" and "b/ok", "ok" is refused as ambiguous.
        if (full == path) return object;
        if (PathEndsWith(full, path)) endings.push_back(object);
    }
    if (endings.size() == 1) return endings.front();
    failure = endings.empty() ? "no existe " + ScriptLine::Quote(path) + " en la pantalla " +
                                    ScriptLine::Quote(_runtime.currentScreenName())
                              : ScriptLine::Quote(path) + " no es único en la pantalla; escriba la ruta completa";
    return nullptr;
}

// May run up to kRowFrames frames, so the screen can change during the call. The returned pointer
// tells success: failure can still hold the text of the first Resolve when a row was found later.
ScreenObject* ScriptSession::ResolveRow(const std::string& path, std::string& failure) {
    ScreenObject* object = Resolve(path, failure);
    if (object != nullptr || _runtime.currentScreenIndex() < 0) return object;
    // The path may name a row of a virtual list that is only data now: the list whose content
    // the path names up to a row number is asked to bring that row into view.
    Paths all;
    CollectPaths(_runtime.root(), "", all);
    std::vector<std::string> segments;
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
        // The list's content is looked up by address to learn its full path; content outside the
        // collected tree cannot be named, so its list is passed over.
        const auto content = std::find_if(all.begin(), all.end(), [&](const auto& entry) { return entry.second == view->content; });
        if (content == all.end()) continue;
        std::string prefix;
        // Tries each segment after the first as the row number, with the segments before it as the
        // content's path. For "scrollContent/150/label", i = 1 gives the prefix "scrollContent"
        // and row 150, accepted when the list has at least 150 rows.
        for (std::size_t i = 1; i < segments.size(); ++i) {
            prefix += (i > 1 ? "/" : "") + segments[i - 1];
            const std::optional<int> number = RowNumber(segments[i]);
            if (!number || *number > view->virtualRowCount || !PathEndsWith(content->first, prefix)) continue;
            list = view;
            row = *number;
            // The break below makes this a count of lists, not of matching segments: the leftmost
            // fitting number stands for its list.
            ++candidates;
            break;
        }
    }
    // failure keeps the reason Resolve gave.
    if (candidates == 0) return nullptr;
    if (candidates > 1) {
        failure = ScriptLine::Quote(path) + " no es único en la pantalla; escriba la ruta completa";
        return nullptr;
    }
    // Paths count rows from 1 and the list from 0: "150" asks for row 149.
    list->scrollToRow = row - 1;
    std::string pending;
    for (int i = 0; i < kRowFrames; ++i) {
        Frame();
        // Resolved afresh after each frame, since the row's object may only come into being during
        // one.
        object = Resolve(path, pending);
        if (object != nullptr && _screen.Drawn(*object)) return object;
    }
    if (object == nullptr) failure = pending;
    return object;
}

const ScrollView* ScriptSession::VirtualListOf(const ScreenObject& content) const {
    Paths all;
    CollectPaths(_runtime.root(), "", all);
    for (const auto& [full, object] : all) {
        const auto* view = object->GetComponent<ScrollView>();
        // A count of 0 is still a virtual list, just an empty one; a negative count marks an
        // ordinary scroll view.
        if (view != nullptr && view->content == &content && view->virtualRowCount >= 0) return view;
    }
    return nullptr;
}

// drawn is written only on success. An inactive object is refused before any frame runs.
ScriptSession::Failure ScriptSession::Reach(const ScreenObject& object, const std::string& path, ScriptRect& drawn) {
    if (!object.activeInHierarchy()) return ScriptLine::Quote(path) + " no se muestra";
    // The drawing to aim at is the one of the current state.
    Frame();
    std::optional<ScriptRect> rect = _screen.Drawn(object);
    for (int i = 0; i < kRevealFrames && !(rect && rect->reachable); ++i) {
        _screen.Reveal(object);
        Frame();
        rect = _screen.Drawn(object);
    }
    if (!rect || !rect->reachable) return ScriptLine::Quote(path) + " no está a la vista";
    // Layers count from 0 but layerCount from 1: with one panel open the count is 2, so a control
    // on layer 0 is below 1 and refused.
    if (rect->layer < _screen.layerCount() - 1) return ScriptLine::Quote(path) + " está tapado por un panel";
    drawn = *rect;
    return std::nullopt;
}

ScriptSession::Failure ScriptSession::Click(const ScreenObject& object, const std::string& path,
                                            ToggleCustom::PressKind kind, bool twice) {
    const std::optional<bool> enabled = Interactable(object);
    if (!enabled) return ScriptLine::Quote(path) + " no es un control que se pueda pulsar";
    ScriptRect drawn;
    // Reach goes first, so a control that is both covered and disabled is reported as covered.
    if (Failure failure = Reach(object, path, drawn)) return failure;
    if (!*enabled) return ScriptLine::Quote(path) + " no está habilitado";
    const std::string screen = _runtime.currentScreenName();
    _screen.QueueClick(drawn.x, drawn.y, kind, false);
    // The second click of a double click follows at once, well inside the double-click time.
    if (twice) _screen.QueueClick(drawn.x, drawn.y, kind, true);
    Frames(twice ? 2 * kClickFrames : kClickFrames);
    // A screen the click loaded starts its components in the frame after it came.
    if (_runtime.currentScreenName() != screen) Frame();
    return std::nullopt;
}

// Unlike Click, checks neither reach nor enabled state: the point must already be known as
// reachable, as the one from ReachOption is.
void ScriptSession::PressAt(const ScriptRect& at) {
    _screen.QueueClick(at.x, at.y, ToggleCustom::PressKind::Plain, false);
    Frames(kClickFrames);
}

ScriptSession::Failure ScriptSession::ReachOption(const ScreenObject& dropdown, const std::string& path, int option,
                                                  const std::string& word, ScriptRect& drawn) {
    // Pressing only a closed list leaves an open one as it is; Click's own checks apply just when
    // it has to be opened.
    if (!_screen.DropdownOpen(dropdown)) {
        if (Failure failure = Click(dropdown, path, ToggleCustom::PressKind::Plain, false)) return failure;
    }
    _screen.RevealOption(dropdown, option);
    std::optional<ScriptRect> rect;
    // The frame comes before the lookup, so the option's place is read from a drawing made after
    // the request to reveal it.
    for (int i = 0; i < kRevealFrames && !(rect && rect->reachable); ++i) {
        Frame();
        rect = _screen.DrawnOption(dropdown, option);
    }
    // Withdrawn before the result is judged, so a failure does not leave the request standing.
    _screen.RevealOption(dropdown, -1);
    if (!rect || !rect->reachable)
        return "la opción " + ScriptLine::Quote(word) + " de " + ScriptLine::Quote(path) + " no está a la vista";
    drawn = *rect;
    return std::nullopt;
}

}  // namespace Quenda::Platform
