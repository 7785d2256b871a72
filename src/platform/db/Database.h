// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/DatabaseDriver.h"
#include "platform/db/DatabaseLocation.h"
#include "platform/db/DbValue.h"
#include "platform/db/RecordKey.h"
#include "platform/db/RecordMapping.h"
#include "platform/db/RowReader.h"
#include "platform/db/RowWriter.h"
#include "platform/db/TableDescription.h"

namespace Quenda::Platform {

// A handle to the records' store: the SQLite file, or a PostgreSQL server that several
// stations share. Each screen opens its own; all open the same store. The operations are the
// same over both drivers, and nothing above this class knows which one it talks to.
// Statements are prepared once per handle and reused; every value is bound, and a
// double-quoted name is always a name, never a text. Failures are logged and reported through
// the return value; nothing throws.
class Database {
public:
    using State = DatabaseDriver::State;

    // Opens (creating if needed) the file, and its folder when missing. A file that is not
    // a database is left untouched and the handle stays closed. A file that fails its quick
    // check is opened read-only. A file locked by another program is checked and opened by
    // the first operation (or Retry) after the lock is gone.
    explicit Database(const std::filesystem::path& file) : Database(DatabaseLocation::File(file)) {}
    // A file, or a server connection; a server that does not answer is tried again by the
    // next operation.
    explicit Database(const DatabaseLocation& location)
        : location_(location), driver_(DatabaseDriver::Open(location)) {}
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool IsOpen() const { return driver_->IsOpen(); }
    bool IsReadOnly() const { return driver_->IsReadOnly(); }
    const DatabaseLocation& Location() const { return location_; }
    const std::filesystem::path& Path() const { return location_.file(); }
    // The key the database gave the row of the last successful insert on this handle.
    std::int64_t LastInsertId() const { return driver_->LastInsertId(); }

    State state() const { return driver_->state(); }
    // What the screens show about the store (Spanish, one line per fault; "Sin conexión con la
    // base de datos: …" for a server that does not answer); empty when all is well.
    std::string StatusText() const { return driver_->StatusText(); }
    // True when the last failure on this handle was another program's lock on the file.
    bool LastFailureWasBusy() const { return driver_->LastFailureWasBusy(); }
    // Without waiting long: finishes an open that found the file locked, checks whether the
    // lock is gone, or connects to the server again. True when the handle can write again.
    bool Retry() { return driver_->Retry(); }
    bool Encrypted() const { return driver_->Encrypted(); }

    // Creates the type's table, or adds the columns the model gained later that an existing
    // table lacks, and the table's missing indexes. Never changes or drops a column. A table
    // that lacks any other mapped column is not the model's: it is reported (StatusText), left
    // as it is, and neither read nor written through the mapping.
    template <typename T>
    bool ensureTable() {
        return driver_->EnsureTable(RecordMapping<T>::Description());
    }

    // Every row in ascending key order; no rows when the table does not exist or on failure.
    template <typename T>
    std::vector<T> readAll() {
        std::vector<T> records;
        const bool ok = driver_->ReadRows(
            RecordMapping<T>::Description(), [&records](std::size_t count) { records.reserve(count); },
            // Read in place: a moved record would copy the short texts it holds a second time.
            [&records](RowReader& reader) { RecordMapping<T>::Read(records.emplace_back(), reader); });
        if (!ok) records.clear();
        return records;
    }

    // The rows of the type's table that match `clause` (what follows "from <table>": where,
    // order by, limit, with "?" placeholders), the arguments bound in order. The statement is
    // prepared once per handle. No rows when the table does not exist or on failure.
    template <typename T>
    std::vector<T> readWhere(const std::string& clause, const std::vector<DbValue>& arguments = {}) {
        std::vector<T> records;
        const bool ok = driver_->SelectTableRows(
            RecordMapping<T>::Description(), clause, arguments,
            [&records](RowReader& reader) { RecordMapping<T>::Read(records.emplace_back(), reader); });
        if (!ok) records.clear();
        return records;
    }

    // The rows readWhere would give, each handed to readRow to be read column by column as the
    // record mapping reads them (texts cut to their columns alike), with no record kept per row:
    // a caller that keeps a few fields of many rows reads them into one record it reuses.
    template <typename T>
    bool scanWhere(const std::string& clause, const std::vector<DbValue>& arguments,
                   const std::function<void(RowReader&)>& readRow) {
        return driver_->SelectTableRows(RecordMapping<T>::Description(), clause, arguments, readRow);
    }

    // Runs a query with its arguments bound in order and hands each result row to readRow.
    // false (logged) on failure; rows already handed over stay with the caller.
    bool select(const std::string& sql, const std::vector<DbValue>& arguments,
                const std::function<void(RowReader&)>& readRow) {
        return driver_->SelectRows(sql, arguments, -1, readRow);
    }

    // Inserts every column but the key; the database assigns the key (see LastInsertId).
    template <typename T>
    bool insert(const T& record) {
        return driver_->InsertRows(
            RecordMapping<T>::Description(), 1,
            [&record](std::size_t, RowWriter& writer) { RecordMapping<T>::Write(record, writer); },
            DatabaseDriver::Keys::Assigned);
    }

    // Inserts the records in order in one transaction: all of them or none.
    template <typename T>
    bool insertAll(const std::vector<T>& records) {
        return driver_->InsertRows(
            RecordMapping<T>::Description(), records.size(),
            [&records](std::size_t i, RowWriter& writer) { RecordMapping<T>::Write(records[i], writer); },
            DatabaseDriver::Keys::Assigned);
    }

    // Inserts the records with the keys they carry, in one transaction: all of them or none.
    // Moving records between stores keeps their keys, and so the links between them.
    template <typename T>
    bool insertAllKeepingKeys(const std::vector<T>& records) {
        return driver_->InsertRows(
            RecordMapping<T>::Description(), records.size(),
            [&records](std::size_t i, RowWriter& writer) {
                writer.Write(RecordMapping<T>::Key(records[i]));
                RecordMapping<T>::Write(records[i], writer);
            },
            DatabaseDriver::Keys::Kept);
    }

    // Up to `limit` rows with keys above `after`, in ascending key order, each handed to take
    // with whether a text of the row was longer than its column and reached the record cut:
    // a table of any size read a bounded batch at a time. False on failure.
    template <typename T>
    bool readAfterKey(std::int64_t after, std::size_t limit, const std::function<void(T&, bool cut)>& take) {
        const TableDescription& table = RecordMapping<T>::Description();
        const std::string clause = "where " + QuoteIdentifier(table.Key().name) + " > ? order by " +
                                   QuoteIdentifier(table.Key().name) + " limit ?";
        T record;
        return driver_->SelectTableRows(table, clause, {DbValue(after), DbValue(static_cast<std::int64_t>(limit))},
                                        [&record, &take](RowReader& reader) {
                                            record = T{};
                                            RecordMapping<T>::Read(record, reader);
                                            take(record, reader.Cut());
                                        });
    }

    // Writes records with the keys they carry, in bulk, as part of the caller's transaction:
    // next hands over each record in turn and null after the last. moveKeysPastLargest then
    // lets later inserts get fresh keys.
    template <typename T>
    bool copyKeepingKeys(const std::function<const T*()>& next) {
        return driver_->CopyRowsKeepingKeys(RecordMapping<T>::Description(), [&next](RowWriter& writer) {
            const T* record = next();
            if (record == nullptr) return false;
            writer.Write(RecordMapping<T>::Key(*record));
            RecordMapping<T>::Write(*record, writer);
            return true;
        });
    }
    template <typename T>
    bool moveKeysPastLargest() {
        return driver_->MoveKeysPastLargest(RecordMapping<T>::Description());
    }
    // The largest key, or reference to a key, the type's table here can hold.
    template <typename T>
    std::int64_t largestStorableKey() {
        return driver_->LargestStorableKey(RecordMapping<T>::Description());
    }

    // Writes every column but the key into the row with the record's key. Rows changed, -1 on failure.
    template <typename T>
    int update(const T& record) {
        const TableDescription& table = RecordMapping<T>::Description();
        const std::int64_t key = RecordMapping<T>::Key(record);
        return driver_->RunOnKey(table, table.UpdateStatement(), key, [&record, key](RowWriter& writer) {
            RecordMapping<T>::Write(record, writer);
            writer.Write(key);
        });
    }

    // Deletes the row with exactly the record's key. Rows changed, -1 on failure; a key that
    // was not stored as an integer (RecordKey::Invalid) deletes nothing and fails.
    template <typename T>
    int deleteByKey(const T& record) {
        const TableDescription& table = RecordMapping<T>::Description();
        const std::int64_t key = RecordMapping<T>::Key(record);
        return driver_->RunOnKey(table, table.DeleteStatement(), key, [key](RowWriter& writer) { writer.Write(key); });
    }

    // Runs one statement, binding the arguments in order to its "?" placeholders.
    // Rows changed, -1 on failure.
    int execute(const std::string& sql, const std::vector<DbValue>& arguments = {}) {
        return driver_->Run(sql, [&arguments](RowWriter& writer) {
            for (const DbValue& argument : arguments) writer.Write(argument);
        });
    }

    bool TableExists(const std::string& table) { return driver_->TableExists(table); }
    std::vector<std::string> ColumnNames(const std::string& table) { return driver_->ColumnNames(table); }

private:
    friend class Transaction;
    friend class ReadTransaction;

    DatabaseLocation location_;
    std::unique_ptr<DatabaseDriver> driver_;
};

}  // namespace Quenda::Platform
