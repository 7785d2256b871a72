// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/DbValue.h"
#include "platform/db/RowReader.h"
#include "platform/db/RowWriter.h"
#include "platform/db/TableDescription.h"

namespace Quenda::Platform {

class DatabaseLocation;

// What Database asks of the store underneath it: an SQLite file or a PostgreSQL server.
// Statements arrive in the records' SQL with "?" placeholders; each driver prepares them
// once per connection, binds every value and reports failures through its return values.
class DatabaseDriver {
public:
    // What the handle can do with its store.
    enum class State {
        Ready,     // read and written
        Busy,      // another program holds the file's lock, or the server does not answer;
                   // nothing is lost, try again
        Damaged,   // the file failed its check when opened: read only, nothing is written
        Unusable,  // not a database, or it could not be opened: neither read nor written
    };
    // Which of the inserts' columns the rows carry.
    enum class Keys { Assigned, Kept };

    virtual ~DatabaseDriver() = default;

    // The driver for the location: an SQLite file or a server connection.
    static std::unique_ptr<DatabaseDriver> Open(const DatabaseLocation& location);

    virtual bool IsOpen() const = 0;
    virtual bool IsReadOnly() const = 0;
    virtual std::int64_t LastInsertId() const = 0;
    virtual State state() const = 0;
    // What the screens show about the store (Spanish, one line per fault, "Sin conexión con la
    // base de datos: …" for a server that does not answer); empty when all is well.
    virtual std::string StatusText() const = 0;
    virtual bool LastFailureWasBusy() const = 0;
    // The link to the store is encrypted; a file on this computer has no link.
    virtual bool Encrypted() const { return false; }
    // Without waiting long: tries the store again. True when the handle can write again.
    virtual bool Retry() = 0;

    virtual bool EnsureTable(const TableDescription& table) = 0;
    virtual bool ReadRows(const TableDescription& table, const std::function<void(std::size_t)>& reserve,
                          const std::function<void(RowReader&)>& readRow) = 0;
    // The table's rows matching `clause` (where / order by / limit).
    virtual bool SelectTableRows(const TableDescription& table, const std::string& clause,
                                 const std::vector<DbValue>& arguments,
                                 const std::function<void(RowReader&)>& readRow) = 0;
    // columns: how many columns each row must read, or -1 for any.
    virtual bool SelectRows(const std::string& sql, const std::vector<DbValue>& arguments, int columns,
                            const std::function<void(RowReader&)>& readRow) = 0;
    // With Keys::Kept each row writes its key first and the table's key sequence moves past
    // the largest key, so later inserts still get fresh keys.
    virtual bool InsertRows(const TableDescription& table, std::size_t count,
                            const std::function<void(std::size_t, RowWriter&)>& writeRow, Keys keys) = 0;
    // Writes rows that carry their keys, in bulk (one COPY on a server, fed while the rows are
    // still being made), inside the caller's transaction, until nextRow writes none and
    // answers false. The key sequence is left alone: MoveKeysPastLargest follows.
    virtual bool CopyRowsKeepingKeys(const TableDescription& table, const std::function<bool(RowWriter&)>& nextRow) = 0;
    virtual bool MoveKeysPastLargest(const TableDescription& table) = 0;
    // The largest key, or reference to one, the store's table can hold (a table made with
    // 32-bit keys holds less than the records may carry).
    virtual std::int64_t LargestStorableKey(const TableDescription& table) = 0;
    // Rows changed, -1 on failure.
    virtual int Run(const std::string& sql, const std::function<void(RowWriter&)>& bind) = 0;
    // An update or deletion addressed by a key: refused (-1) for a key that is not valid.
    virtual int RunOnKey(const TableDescription& table, const std::string& sql, std::int64_t key,
                         const std::function<void(RowWriter&)>& bind) = 0;
    virtual bool TableExists(const std::string& table) = 0;
    virtual std::vector<std::string> ColumnNames(const std::string& table) = 0;

    // Transaction's own: an outer transaction, or a savepoint inside one.
    virtual bool BeginTransaction(bool nested) = 0;
    virtual bool CommitTransaction(bool nested) = 0;
    virtual void RollbackTransaction(bool nested) = 0;
    virtual bool InTransaction() const = 0;
    // ReadTransaction's own: reads that see one state of the store, ended without writing.
    virtual bool BeginReading() = 0;
    virtual void EndReading() = 0;
};

}  // namespace Quenda::Platform
