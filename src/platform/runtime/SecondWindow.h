// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Quenda::Platform {

// A second window on the desktop that shows a few lines in very large type, to be read from
// across the room: a heading, a message and a figure. The screens say what it shows; the
// window backend opens it, draws it, and reports when the user closed it. Without a host (no
// window: headless runs, tests) it cannot open, and the screens show their own view instead.
class SecondWindow {
public:
    struct Lines {
        std::string heading;
        std::string message;
        std::string figure;
        bool operator==(const Lines&) const = default;
    };
    // What opens and closes the real window. open answers whether it opened.
    struct Host {
        std::function<bool()> open;
        std::function<void()> close;
    };

    SecondWindow() = delete;

    // True when the window is open, already or now.
    static bool Open();
    // Closes it when open.
    static void Close();
    static bool isOpen();
    // What it shows; a change counts a revision.
    static void Show(Lines lines);
    static const Lines& lines();
    static std::uint64_t revision();

    // The window backend's side: installs (or, with an empty host, removes) what opens the
    // window, and reports a window the user closed.
    static void SetHost(Host host);
    static void ClosedByUser();
};

}  // namespace Quenda::Platform
