#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/controls/ToggleCustom.h"
#include "platform/gui/Presenter.h"
#include "platform/runtime/Runtime.h"

namespace Quenda::Platform {

class ScreenObject;

// Runs the script language: one command per line, a line starting with "#" is a comment, at a
// fixed frame time. Commands act through the presenter as a person would: the pointer goes
// where the control was drawn, so a hidden, covered or disabled control cannot be used.
//   screen NAME | click PATH [ctrl|shift] | double-click PATH | toggle PATH on|off
//   select PATH INDEX | type PATH TEXT | slide PATH VALUE | key [shift+]NAME | frames N
//   seconds S | device LINE | screenshot FILE | locate PATH [INDEX]
//   expect PATH TEXT | expect-active PATH yes|no | expect-enabled PATH yes|no | expect-count PATH N
// PATH is the "/"-joined names from the screen's root, or its last names when they are unique;
// a PATH with spaces is written in double quotes. A PATH may name any row of a list kept only in
// view ("scrollContent/150/label"): the list brings the row into view first. expect-count on
// such a list's content counts the whole list.
class ScriptRunner {
public:
    struct Result {
        bool ok = true;
        int line = 0;
        std::string message;
        // "línea N: …", as the executable reports a failure.
        std::string Describe() const;
    };

    ScriptRunner(Runtime& runtime, Presenter& presenter, float frameTime = 1.0f / 60.0f);

    Result Run(std::istream& script);
    Result RunText(const std::string& script);
    // Runs one frame as the script does (the platform's events, then the runtime's frame).
    void Frame();

private:
    using Failure = std::optional<std::string>;

    Failure Execute(std::string_view line);
    Failure Click(const ScreenObject& object, const std::string& path, ToggleCustom::PressKind kind, bool twice);
    Failure Reach(const ScreenObject& object, const std::string& path, DrawnRect& drawn);
    void Frames(int count);
    // The object at path in the current screen, or the reason it cannot be named.
    ScreenObject* Resolve(const std::string& path, std::string& failure) const;
    // As Resolve, and a row of a virtual list that is not an object yet is brought into view
    // and drawn first.
    ScreenObject* ResolveRow(const std::string& path, std::string& failure);

    Runtime& _runtime;
    Presenter& _presenter;
    float _frameTime;
};

}  // namespace Quenda::Platform
