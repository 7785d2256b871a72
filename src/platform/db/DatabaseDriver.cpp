// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/db/DatabaseDriver.h"

#include "platform/db/DatabaseLocation.h"
#include "platform/db/PostgresDriver.h"
#include "platform/db/SqliteDriver.h"

namespace Quenda::Platform {

// The one place that picks a driver: PostgreSQL gets the whole location, SQLite just the file
// path. The caller owns the result.
std::unique_ptr<DatabaseDriver> DatabaseDriver::Open(const DatabaseLocation& location) {
    if (location.IsServer()) return std::make_unique<PostgresDriver>(location);
    return std::make_unique<SqliteDriver>(location.file());
}

}  // namespace Quenda::Platform
