#include "platform/db/Transaction.h"

namespace Quenda::Platform {

namespace {
constexpr const char* SavepointName = "quenda_transaction";
}

Transaction::Transaction(Database& database) : database_(database) {
    if (!database_.IsOpen()) return;
    nested_ = database_.InTransaction();
    // "begin immediate" takes the write lock at once, waiting through the busy timeout, so a
    // later write in the transaction cannot fail halfway on another handle's lock.
    active_ = database_.ExecuteScript(nested_ ? std::string("savepoint ") + SavepointName : "begin immediate");
}

Transaction::~Transaction() { Rollback(); }

bool Transaction::Commit() {
    if (!active_) return false;
    const bool committed = database_.ExecuteScript(nested_ ? std::string("release ") + SavepointName : "commit");
    if (committed) {
        active_ = false;
        database_.NoteWritten();
    } else {
        Rollback();
    }
    return committed;
}

void Transaction::Rollback() {
    if (!active_) return;
    active_ = false;
    if (nested_) {
        database_.ExecuteScript(std::string("rollback to ") + SavepointName);
        database_.ExecuteScript(std::string("release ") + SavepointName);
    } else if (database_.InTransaction()) {
        database_.ExecuteScript("rollback");
    }
}

}  // namespace Quenda::Platform
