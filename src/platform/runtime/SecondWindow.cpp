// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/runtime/SecondWindow.h"

#include <utility>

namespace Quenda::Platform {

namespace {

// Keeps one process-wide record of the second window: the host callbacks that really open and
// close it, the text to show and whether it is open. Screens call Open, Show and Close, while the
// backend watches revision to learn that the lines changed and calls ClosedByUser when the window
// goes.
struct State {
    SecondWindow::Host host;
    SecondWindow::Lines lines;
    std::uint64_t revision = 0;
    bool open = false;
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

bool SecondWindow::Open() {
    State& state = Current();
    if (!state.open && state.host.open) state.open = state.host.open();
    return state.open;
}

void SecondWindow::Close() {
    State& state = Current();
    if (!state.open) return;
    // Cleared before the host's callback runs, so a Close from within it returns at once.
    state.open = false;
    if (state.host.close) state.host.close();
}

bool SecondWindow::isOpen() { return Current().open; }

void SecondWindow::Show(Lines lines) {
    State& state = Current();
    if (lines == state.lines) return;
    state.lines = std::move(lines);
    ++state.revision;
}

const SecondWindow::Lines& SecondWindow::lines() { return Current().lines; }

std::uint64_t SecondWindow::revision() { return Current().revision; }

void SecondWindow::SetHost(Host host) {
    State& state = Current();
    // A host that goes takes its window with it.
    if (!host.open) state.open = false;
    state.host = std::move(host);
}

void SecondWindow::ClosedByUser() { Current().open = false; }

}  // namespace Quenda::Platform
