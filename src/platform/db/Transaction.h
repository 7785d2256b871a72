// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/db/Database.h"

namespace Quenda::Platform {

// A scope in which several statements on one handle take effect together or not at all.
// Rolls back unless Commit succeeded. Inside another transaction it becomes a savepoint,
// so a rollback undoes only its own part.
class Transaction {
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // False when the transaction could not begin; every statement then runs on its own.
    bool IsActive() const { return active_; }
    bool Commit();
    void Rollback();

private:
    DatabaseDriver& driver_;
    bool active_ = false;
    bool nested_ = false;
};

}  // namespace Quenda::Platform
