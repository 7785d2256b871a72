// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/DatabaseDriver.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Quenda::Platform {

class IntegrityCheck;

// The records in one SQLite file. Every screen's handle opens the same file, with a short busy
// timeout so that one handle waits for another's short write, but a frame never waits long for
// a file that another program keeps locked: the operation fails as busy, the handle says so
// (StatusText) and Retry tries again without waiting. A double-quoted name is always a name,
// never a text.
class SqliteDriver : public DatabaseDriver {
public:
    static constexpr int BusyTimeoutMilliseconds = 100;
    // A file larger than this is checked on a thread of its own (IntegrityCheck): its reads
    // go ahead at once and its writes wait, as busy, for the answer. A smaller one is checked
    // when it is opened, in a few milliseconds.
    static constexpr std::uintmax_t SynchronousCheckBytes = 8u << 20;

    // Opens (creating if needed) the file, and its folder when missing. A file that is not
    // a database is left untouched and the handle stays closed. A file that fails its quick
    // check is read-only from then on. A file locked by another program is checked and opened by
    // the first operation (or Retry) after the lock is gone.
    explicit SqliteDriver(const std::filesystem::path& file);
    ~SqliteDriver() override;
    SqliteDriver(const SqliteDriver&) = delete;
    SqliteDriver& operator=(const SqliteDriver&) = delete;

    bool IsOpen() const override { return connection_ != nullptr; }
    bool IsReadOnly() const override { return readOnly_; }
    std::int64_t LastInsertId() const override;
    State state() const override;
    std::string StatusText() const override;
    bool LastFailureWasBusy() const override { return lastFailureBusy_; }
    bool Retry() override;

    bool EnsureTable(const TableDescription& table) override;
    bool ReadRows(const TableDescription& table, const std::function<void(std::size_t)>& reserve,
                  const std::function<void(RowReader&)>& readRow) override;
    bool SelectTableRows(const TableDescription& table, const std::string& clause, const std::vector<DbValue>& arguments,
                         const std::function<void(RowReader&)>& readRow) override;
    bool SelectRows(const std::string& sql, const std::vector<DbValue>& arguments, int columns,
                    const std::function<void(RowReader&)>& readRow) override;
    bool InsertRows(const TableDescription& table, std::size_t count,
                    const std::function<void(std::size_t, RowWriter&)>& writeRow, Keys keys) override;
    bool CopyRowsKeepingKeys(const TableDescription& table, const std::function<bool(RowWriter&)>& nextRow) override;
    bool MoveKeysPastLargest(const TableDescription& table) override;
    std::int64_t LargestStorableKey(const TableDescription& table) override;
    int Run(const std::string& sql, const std::function<void(RowWriter&)>& bind) override;
    int RunOnKey(const TableDescription& table, const std::string& sql, std::int64_t key,
                 const std::function<void(RowWriter&)>& bind) override;
    bool TableExists(const std::string& table) override;
    std::vector<std::string> ColumnNames(const std::string& table) override;

    bool BeginTransaction(bool nested) override;
    bool CommitTransaction(bool nested) override;
    void RollbackTransaction(bool nested) override;
    bool InTransaction() const override;
    bool BeginReading() override;
    void EndReading() override;

private:
    struct ConnectionCloser {
        void operator()(sqlite3* connection) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    // Creates the table's indexes that are missing; an existing index is left as it is.
    bool EnsureIndexes(const TableDescription& table);
    bool IndexExists(const std::string& index);
    bool SelectRowsOf(const std::string& sql, const std::vector<DbValue>& arguments, int columns,
                      const std::function<void(RowReader&)>& readRow, const std::vector<std::size_t>* textLengths,
                      const std::string& table);
    // Runs SQL without parameters or results (transaction control, DDL).
    bool ExecuteScript(const std::string& sql);

    // Finishes an open that found the file locked: checks the file, then keeps the connection
    // (read-only when the check fails). False while the file stays locked or when it is unusable.
    bool Verify();
    // True once the file's check has answered, or when there is none to wait for; a damaged
    // file's handle becomes read-only then.
    bool CheckAnswered();
    // The connection, once the file is checked; null (logged) when there is none yet.
    sqlite3* Connection(std::string_view what, const std::string& sql);
    // False (logged) when nothing may be written through this handle.
    bool Writable(std::string_view what);
    // False when the table exists but lacks a column the model requires (reported once).
    bool TableMatches(const TableDescription& table);
    const std::vector<std::size_t>& TextLengths(const TableDescription& table);
    // A write took effect: another program's lock, if there was one, is gone.
    void NoteWritten();

    sqlite3_stmt* Prepared(const std::string& sql);
    // Steps a bound statement to its end; false (logged) on failure.
    bool StepToEnd(sqlite3_stmt* statement, const std::string& sql);
    // Logs the failure; notes whether it was another program's lock on the file.
    void LogFailure(std::string_view what, const std::string& sql);

    std::filesystem::path path_;
    // Opened but not yet checked, because another program held the file's lock.
    std::unique_ptr<sqlite3, ConnectionCloser> pending_;
    // Declared before the statements so they are finalised before the connection closes.
    std::unique_ptr<sqlite3, ConnectionCloser> connection_;
    std::unordered_map<std::string, StatementHandle> statements_;
    bool readOnly_ = false;
    // The file's check running on its own thread, and the file's identity when it began.
    std::shared_ptr<IntegrityCheck> check_;
    std::string checkIdentity_;
    // A write was refused as busy because the check had not answered yet.
    bool checkHolding_ = false;
    bool unusable_ = false;
    bool busy_ = false;
    bool lastFailureBusy_ = false;
    // Tables found complete (true) or lacking a required column (false), by name.
    std::unordered_map<std::string, bool> tableMatches_;
    // The missing required columns, as "«Table»: «Column»", for StatusText.
    std::vector<std::string> tableProblems_;
    std::unordered_map<const TableDescription*, std::vector<std::size_t>> textLengths_;
};

}  // namespace Quenda::Platform
