// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>

#include "platform/controls/Label.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseLocation.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectHandle.h"

namespace Quenda {

// The screen's own database handle. Components whose `dbManager` is the database find this
// component by type on their screen. The store is opened on first use, so the order in which
// the screen's components wake does not matter.
// With a status label, the screen says what is wrong with the file (damaged, a table that is
// not the model's, another program's lock) and the label is hidden while all is well. While
// another program holds the lock the handle tries again every RetrySeconds, without waiting.
class DatabaseComponent : public Platform::Component {
public:
    static constexpr const char* FileName = "quenda.db";
    static constexpr float RetrySeconds = 1.0f;

    Platform::ObjectHandle<Platform::Label> statusLabel;

    // The database file in the application's data folder.
    static std::filesystem::path DefaultPath();

    // Where every screen opened from now on keeps its records: the default file unless the
    // command line or the settings name another file or a server.
    static void SetLocation(Platform::DatabaseLocation location);
    static Platform::DatabaseLocation CurrentLocation();
    // Back to the default file, so that a test's server is not the next test's location.
    static void ResetLocationForTests();

    // Opens the given file instead of the current location (tests, tools).
    void Open(const std::filesystem::path& file);
    void Open(const Platform::DatabaseLocation& location);
    Platform::Database& database();

protected:
    void Update() override;

private:
    void ShowStatus();

    std::unique_ptr<Platform::Database> _database;
    float _nextRetry = 0.0f;
};

}  // namespace Quenda
