#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/db/DatabaseDriver.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Quenda::Platform {

// The records in one SQLite file. Every screen's handle opens the same file, with a busy
// timeout so that one handle waits for another's short write instead of failing.
class SqliteDriver : public DatabaseDriver {
public:
    static constexpr int BusyTimeoutMilliseconds = 5000;

    explicit SqliteDriver(const std::filesystem::path& file);
    ~SqliteDriver() override;
    SqliteDriver(const SqliteDriver&) = delete;
    SqliteDriver& operator=(const SqliteDriver&) = delete;

    bool IsOpen() const override { return connection_ != nullptr; }
    std::int64_t LastInsertId() const override;
    std::string Problem() const override;

    bool EnsureTable(const TableDescription& table) override;
    bool ReadRows(const TableDescription& table, const std::function<void(std::size_t)>& reserve,
                  const std::function<void(RowReader&)>& readRow) override;
    bool SelectRows(const std::string& sql, const std::vector<DbValue>& arguments, int columns,
                    const std::function<void(RowReader&)>& readRow) override;
    bool InsertRows(const TableDescription& table, std::size_t count,
                    const std::function<void(std::size_t, RowWriter&)>& writeRow, Keys keys) override;
    int Run(const std::string& sql, const std::function<void(RowWriter&)>& bind) override;
    bool TableExists(const std::string& table) override;
    std::vector<std::string> ColumnNames(const std::string& table) override;

    bool BeginTransaction(bool nested) override;
    bool CommitTransaction(bool nested) override;
    void RollbackTransaction(bool nested) override;
    bool InTransaction() const override;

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
    // Runs SQL without parameters or results (transaction control, DDL).
    bool ExecuteScript(const std::string& sql);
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
