// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ProcessStateTest.h"

#include <memory>

#include "platform/link/LinkAdapter.h"
#include "platform/locale/Clock.h"
#include "platform/locale/Locale.h"
#include "platform/locale/TimeZone.h"
#include "platform/runtime/Runtime.h"
#include "platform/settings/SettingsStore.h"

namespace Quenda::Testing {

// Gives each test a known start for the runtime, link adapter, settings, clock, locale and zone.
// SetUp saves the current locale and zone before applying the optional overrides, so that TearDown
// can put them back. A derived SetUp that fixes the clock must do so after calling this one, which
// selects system time.
void ProcessStateTest::SetUp() {
    _previousLocale = Platform::Locale::Current();
    _previousZone = Platform::TimeZone::CurrentId();
    Platform::Runtime::ResetForTests();
    Platform::LinkAdapter::ResetForTests();
    Platform::SettingsStore::SetCurrent(std::make_unique<Platform::SettingsStore>());
    Platform::Clock::UseSystem();
    if (_start.locale) Platform::Locale::SetCurrent(*_start.locale);
    if (_start.zone) Platform::TimeZone::SetCurrent(*_start.zone);
}

void ProcessStateTest::TearDown() {
    // The adapter first: closing its devices may still post to the runtime's routines.
    Platform::LinkAdapter::ResetForTests();
    Platform::Runtime::ResetForTests();
    Platform::Clock::UseSystem();
    // Restored without looking at `_start`, so a change made by the test itself is undone too.
    Platform::TimeZone::SetCurrent(_previousZone);
    Platform::Locale::SetCurrent(_previousLocale);
}

}  // namespace Quenda::Testing
