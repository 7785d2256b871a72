#include "platform/db/ReadTransaction.h"

namespace Quenda::Platform {

ReadTransaction::ReadTransaction(Database& database) : database_(database) {
    if (!database_.IsOpen() || database_.InTransaction()) return;
    active_ = database_.ExecuteScript("begin");
}

ReadTransaction::~ReadTransaction() {
    // Nothing was written: ending the transaction only releases the lock.
    if (active_) database_.ExecuteScript("commit");
}

}  // namespace Quenda::Platform
