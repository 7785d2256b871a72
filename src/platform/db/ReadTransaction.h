// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/db/Database.h"

namespace Quenda::Platform {

// A scope in which several reads on one handle see one state of the store: on the file they
// take its shared lock once, instead of once per statement; on a server they share one snapshot. Writers on other handles wait for its end (within
// their busy timeout). Inside another transaction it does nothing.
class ReadTransaction {
public:
    explicit ReadTransaction(Database& database);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    DatabaseDriver& driver_;
    bool active_ = false;
};

}  // namespace Quenda::Platform
