#pragma once

#include <filesystem>
#include <memory>

#include "platform/controls/Label.h"
#include "platform/db/Database.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectHandle.h"

namespace Quenda::Platform {

// The screen's own database handle. Components whose `dbManager` is the database find this
// component by type on their screen. The file is opened on first use, so the order in which
// the screen's components wake does not matter.
// With a status label, the screen says what is wrong with the file (damaged, a table that is
// not the model's, another program's lock) and the label is hidden while all is well. While
// another program holds the lock the handle tries again every RetrySeconds, without waiting.
class DatabaseComponent : public Component {
public:
    static constexpr const char* FileName = "quenda.db";
    static constexpr float RetrySeconds = 1.0f;

    ObjectHandle<Label> statusLabel;

    // The database file in the application's data folder.
    static std::filesystem::path DefaultPath();

    // Opens the given file instead of the default one (tests, tools).
    void Open(const std::filesystem::path& file);
    Database& database();

protected:
    void Update() override;

private:
    void ShowStatus();

    std::unique_ptr<Database> _database;
    float _nextRetry = 0.0f;
};

}  // namespace Quenda::Platform
