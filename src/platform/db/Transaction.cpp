// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/db/Transaction.h"

namespace Quenda::Platform {

// Asks the driver whether a transaction is already open before beginning one, because the answer
// kept in nested_ must choose the matching kind of begin, commit and rollback.
Transaction::Transaction(Database& database) : driver_(*database.driver_) {
    nested_ = driver_.InTransaction();
    active_ = driver_.BeginTransaction(nested_);
}

Transaction::~Transaction() { Rollback(); }

bool Transaction::Commit() {
    if (!active_) return false;
    const bool committed = driver_.CommitTransaction(nested_);
    if (committed) {
        active_ = false;
    } else {
        Rollback();
    }
    return committed;
}

void Transaction::Rollback() {
    if (!active_) return;
    // Cleared before the driver is called, so the destructor's Rollback finds nothing left to
    // undo.
    active_ = false;
    driver_.RollbackTransaction(nested_);
}

}  // namespace Quenda::Platform
