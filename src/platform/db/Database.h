#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/DbValue.h"
#include "platform/db/RecordKey.h"
#include "platform/db/RecordMapping.h"
#include "platform/db/RowReader.h"
#include "platform/db/RowWriter.h"
#include "platform/db/TableDescription.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Quenda::Platform {

// A handle to the SQLite database file. Each screen opens its own; all open the same file,
// with a short busy timeout so that one handle waits for another's short write, but a frame
// never waits long for a file that another program keeps locked: the operation fails as busy,
// the handle says so (StatusText) and Retry tries again without waiting.
// Statements are prepared once per handle and reused; every value is bound, and a double-quoted
// name is always a name, never a text. Failures are logged and reported through the return
// value; nothing throws.
class Database {
public:
    static constexpr int BusyTimeoutMilliseconds = 100;

    // What the handle can do with its file.
    enum class State {
        Ready,     // read and written
        Busy,      // another program holds the file's lock; nothing is lost, try again
        Damaged,   // the file failed its check when opened: read only, nothing is written
        Unusable,  // not a database, or it could not be opened: neither read nor written
    };

    // Opens (creating if needed) the file, and its folder when missing. A file that is not
    // a database is left untouched and the handle stays closed. A file that fails its quick
    // check is opened read-only. A file locked by another program is checked and opened by
    // the first operation (or Retry) after the lock is gone.
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool IsOpen() const { return connection_ != nullptr; }
    bool IsReadOnly() const { return readOnly_; }
    const std::filesystem::path& Path() const { return path_; }
    // The key the database gave the row of the last successful insert on this handle.
    std::int64_t LastInsertId() const;

    State state() const;
    // What the screens show about the file (Spanish, one line per fault); empty when all is well.
    std::string StatusText() const;
    // True when the last failure on this handle was another program's lock on the file.
    bool LastFailureWasBusy() const { return lastFailureBusy_; }
    // Without waiting: finishes an open that found the file locked, or checks whether the
    // lock is gone. True when the handle can write again.
    bool Retry();

    // Creates the type's table, or adds the columns the model gained later that an existing
    // table lacks, and the table's missing indexes. Never changes or drops a column. A table
    // that lacks any other mapped column is not the model's: it is reported (StatusText), left
    // as it is, and neither read nor written through the mapping.
    template <typename T>
    bool ensureTable() {
        return EnsureTable(RecordMapping<T>::Description());
    }

    // Every row in ascending key order; no rows when the table does not exist or on failure.
    template <typename T>
    std::vector<T> readAll() {
        std::vector<T> records;
        const bool ok = ReadRows(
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
        const bool ok = SelectTableRows(RecordMapping<T>::Description(), clause, arguments, [&records](RowReader& reader) {
            RecordMapping<T>::Read(records.emplace_back(), reader);
        });
        if (!ok) records.clear();
        return records;
    }

    // Runs a query with its arguments bound in order and hands each result row to readRow.
    // false (logged) on failure; rows already handed over stay with the caller.
    bool select(const std::string& sql, const std::vector<DbValue>& arguments,
                const std::function<void(RowReader&)>& readRow) {
        return SelectRows(sql, arguments, -1, readRow);
    }

    // Inserts every column but the key; the database assigns the key (see LastInsertId).
    template <typename T>
    bool insert(const T& record) {
        return InsertRows(RecordMapping<T>::Description(), 1,
                          [&record](std::size_t, RowWriter& writer) { RecordMapping<T>::Write(record, writer); });
    }

    // Inserts the records in order in one transaction: all of them or none.
    template <typename T>
    bool insertAll(const std::vector<T>& records) {
        return InsertRows(RecordMapping<T>::Description(), records.size(),
                          [&records](std::size_t i, RowWriter& writer) { RecordMapping<T>::Write(records[i], writer); });
    }

    // Writes every column but the key into the row with the record's key. Rows changed, -1 on failure.
    template <typename T>
    int update(const T& record) {
        const TableDescription& table = RecordMapping<T>::Description();
        const std::int64_t key = RecordMapping<T>::Key(record);
        return RunOnKey(table, table.UpdateStatement(), key, [&record, key](RowWriter& writer) {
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
        return RunOnKey(table, table.DeleteStatement(), key, [key](RowWriter& writer) { writer.Write(key); });
    }

    // Runs one statement, binding the arguments in order to its "?" placeholders.
    // Rows changed, -1 on failure.
    int execute(const std::string& sql, const std::vector<DbValue>& arguments = {});

    bool TableExists(const std::string& table);
    std::vector<std::string> ColumnNames(const std::string& table);

private:
    friend class Transaction;
    friend class ReadTransaction;

    struct ConnectionCloser {
        void operator()(sqlite3* connection) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    bool EnsureTable(const TableDescription& table);
    // Creates the table's indexes that are missing; an existing index is left as it is.
    bool EnsureIndexes(const TableDescription& table);
    bool IndexExists(const std::string& index);
    bool ReadRows(const TableDescription& table, const std::function<void(std::size_t)>& reserve,
                  const std::function<void(RowReader&)>& readRow);
    bool SelectTableRows(const TableDescription& table, const std::string& clause,
                         const std::vector<DbValue>& arguments, const std::function<void(RowReader&)>& readRow);
    int RunOnKey(const TableDescription& table, const std::string& sql, std::int64_t key,
                 const std::function<void(RowWriter&)>& bind);
    bool InsertRows(const TableDescription& table, std::size_t count,
                    const std::function<void(std::size_t, RowWriter&)>& writeRow);
    int Run(const std::string& sql, const std::function<void(RowWriter&)>& bind);
    // columns: how many columns each row must read, or -1 for any.
    bool SelectRows(const std::string& sql, const std::vector<DbValue>& arguments, int columns,
                    const std::function<void(RowReader&)>& readRow,
                    const std::vector<std::size_t>* textLengths = nullptr, const std::string& table = {});
    // Runs SQL without parameters or results (transaction control, DDL).
    bool ExecuteScript(const std::string& sql);
    bool InTransaction() const;

    // Finishes an open that found the file locked: checks the file, then keeps the connection
    // (read-only when the check fails). False while the file stays locked or when it is unusable.
    bool Verify();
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
