#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/DbValue.h"
#include "platform/db/RecordMapping.h"
#include "platform/db/RowReader.h"
#include "platform/db/RowWriter.h"
#include "platform/db/TableDescription.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Quenda::Platform {

// A handle to the SQLite database file. Each screen opens its own; all open the same file,
// with a busy timeout so that one handle waits for another's short write instead of failing.
// Statements are prepared once per handle and reused; every value is bound. Failures are
// logged and reported through the return value; nothing throws.
class Database {
public:
    static constexpr int BusyTimeoutMilliseconds = 5000;

    // Opens (creating if needed) the file, and its folder when missing. A file that is not
    // a database is left untouched and the handle stays closed.
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool IsOpen() const { return connection_ != nullptr; }
    const std::filesystem::path& Path() const { return path_; }
    // The key the database gave the row of the last successful insert on this handle.
    std::int64_t LastInsertId() const;

    // Creates the type's table, or adds the mapped columns an existing table lacks, and the
    // table's missing indexes. Never changes or drops a column.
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
            [&records](RowReader& reader) {
                T record{};
                RecordMapping<T>::Read(record, reader);
                records.push_back(std::move(record));
            });
        if (!ok) records.clear();
        return records;
    }

    // The rows of the type's table that match `clause` (what follows "from <table>": where,
    // order by, limit, with "?" placeholders), the arguments bound in order. The statement is
    // prepared once per handle. No rows when the table does not exist or on failure.
    template <typename T>
    std::vector<T> readWhere(const std::string& clause, const std::vector<DbValue>& arguments = {}) {
        std::vector<T> records;
        const TableDescription& table = RecordMapping<T>::Description();
        const bool ok = SelectRows(table.SelectStatement(clause), arguments, static_cast<int>(table.columns.size()),
                                   [&records](RowReader& reader) {
                                       T record{};
                                       RecordMapping<T>::Read(record, reader);
                                       records.push_back(std::move(record));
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
        return Run(table.UpdateStatement(), [&record](RowWriter& writer) {
            RecordMapping<T>::Write(record, writer);
            writer.Write(RecordMapping<T>::Key(record));
        });
    }

    // Deletes the row with the record's key. Rows changed, -1 on failure.
    template <typename T>
    int deleteByKey(const T& record) {
        const TableDescription& table = RecordMapping<T>::Description();
        return Run(table.DeleteStatement(), [&record](RowWriter& writer) { writer.Write(RecordMapping<T>::Key(record)); });
    }

    // Runs one statement, binding the arguments in order to its "?" placeholders.
    // Rows changed, -1 on failure.
    int execute(const std::string& sql, const std::vector<DbValue>& arguments = {});

    bool TableExists(const std::string& table);
    std::vector<std::string> ColumnNames(const std::string& table);

private:
    friend class Transaction;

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
    bool ReadRows(const TableDescription& table, const std::function<void(std::size_t)>& reserve,
                  const std::function<void(RowReader&)>& readRow);
    bool InsertRows(const TableDescription& table, std::size_t count,
                    const std::function<void(std::size_t, RowWriter&)>& writeRow);
    int Run(const std::string& sql, const std::function<void(RowWriter&)>& bind);
    // columns: how many columns each row must read, or -1 for any.
    bool SelectRows(const std::string& sql, const std::vector<DbValue>& arguments, int columns,
                    const std::function<void(RowReader&)>& readRow);
    // Runs SQL without parameters or results (transaction control, DDL).
    bool ExecuteScript(const std::string& sql);
    bool InTransaction() const;

    sqlite3_stmt* Prepared(const std::string& sql);
    // Steps a bound statement to its end; false (logged) on failure.
    bool StepToEnd(sqlite3_stmt* statement, const std::string& sql);
    void LogFailure(std::string_view what, const std::string& sql) const;

    std::filesystem::path path_;
    // Declared before the statements so they are finalised before the connection closes.
    std::unique_ptr<sqlite3, ConnectionCloser> connection_;
    std::unordered_map<std::string, StatementHandle> statements_;
};

}  // namespace Quenda::Platform
