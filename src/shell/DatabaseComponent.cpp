// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/DatabaseComponent.h"

#include <optional>

#include "platform/runtime/Application.h"
#include "platform/runtime/ScreenObject.h"
#include "platform/runtime/Time.h"

namespace Quenda {

using namespace Platform;

namespace {
// One value shared by all screens, created on first use. Empty means that nobody chose a location,
// which CurrentLocation() turns into the default file.
std::optional<DatabaseLocation>& ChosenLocation() {
    static std::optional<DatabaseLocation> location;
    return location;
}
}  // namespace

std::filesystem::path DatabaseComponent::DefaultPath() {
    return std::filesystem::path(Application::persistentDataPath()) / FileName;
}

void DatabaseComponent::SetLocation(DatabaseLocation location) { ChosenLocation() = std::move(location); }

void DatabaseComponent::ResetLocationForTests() { ChosenLocation().reset(); }

DatabaseLocation DatabaseComponent::CurrentLocation() {
    return ChosenLocation().value_or(DatabaseLocation::File(DefaultPath()));
}

// The new database is constructed before the old one is released. References obtained earlier from
// database() are invalid after either Open.
void DatabaseComponent::Open(const std::filesystem::path& file) { _database = std::make_unique<Database>(file); }

void DatabaseComponent::Open(const DatabaseLocation& location) { _database = std::make_unique<Database>(location); }

Database& DatabaseComponent::database() {
    // The location is read once, at first use; a later SetLocation does not move a handle that is
    // already open.
    if (!_database) Open(CurrentLocation());
    return *_database;
}

void DatabaseComponent::Update() {
    // Checking here instead of calling database() keeps Update from opening the store, and gives
    // ShowStatus the non-null _database it relies on.
    if (!_database) return;
    // _nextRetry starts at 0, so the first busy frame retries at once. If that happens at time
    // 5.0, the next attempt waits until 6.0.
    if (_database->state() == Database::State::Busy && Time::time() >= _nextRetry) {
        _nextRetry = Time::time() + RetrySeconds;
        _database->Retry();
    }
    ShowStatus();
}

void DatabaseComponent::ShowStatus() {
    Label* label = statusLabel.get();
    if (label == nullptr) return;
    const std::string text = _database->StatusText();
    // Only a change touches the tree, so a quiet screen is not laid out again every frame.
    if (label->text != text) label->text = text;
    // The label should be active exactly when there is text, so activeSelf() being equal to
    // text.empty() means the two disagree: active with no text is hidden, inactive with text is
    // shown.
    if (label->gameObject().activeSelf() == text.empty()) label->gameObject().SetActive(!text.empty());
}

}  // namespace Quenda
