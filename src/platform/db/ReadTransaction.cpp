// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/db/ReadTransaction.h"

namespace Quenda::Platform {

ReadTransaction::ReadTransaction(Database& database) : driver_(*database.driver_) {
    if (!driver_.IsOpen() || driver_.InTransaction()) return;
    active_ = driver_.BeginReading();
}

ReadTransaction::~ReadTransaction() {
    // Nothing was written: ending the transaction only releases the lock.
    if (active_) driver_.EndReading();
}

}  // namespace Quenda::Platform
