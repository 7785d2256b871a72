#pragma once

#include "platform/db/Database.h"

namespace Quenda::Platform {

// A scope in which several reads on one handle see one state of the file and take its shared
// lock once, instead of once per statement. Writers on other handles wait for its end (within
// their busy timeout). Inside another transaction it does nothing.
class ReadTransaction {
public:
    explicit ReadTransaction(Database& database);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    Database& database_;
    bool active_ = false;
};

}  // namespace Quenda::Platform
