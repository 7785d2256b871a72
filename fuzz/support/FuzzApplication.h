// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Quenda::Platform {
class Presenter;
}

namespace Quenda::Fuzz {

// The application as the executable sets it up (data folder, settings, locale, zone, fixed
// clock, the single reader, the simulated mat, every screen) over the headless presenter, for
// fuzz targets that drive the real screens.
class FuzzApplication {
public:
    static void Start();
    static FuzzApplication& Instance();

    const std::filesystem::path& DatabaseFile() const { return database_; }
    // Runs one script line; a line that fails (a control missing or disabled) is passed over.
    void Try(const std::string& line);
    // Loads an empty screen, so no screen keeps the database open.
    void LeaveScreens();

private:
    FuzzApplication();

    std::filesystem::path folder_;
    std::filesystem::path database_;
    std::unique_ptr<Platform::Presenter> presenter_;
};

}  // namespace Quenda::Fuzz
