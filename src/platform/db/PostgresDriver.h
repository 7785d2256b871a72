// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/db/DatabaseDriver.h"
#include "platform/db/DatabaseLocation.h"
#include "platform/db/PgConnection.h"
#include "platform/db/PgResult.h"
#include "platform/db/PostgresSql.h"

namespace Quenda::Platform {

class PgParameters;

// The records on a PostgreSQL server that several stations share. Each handle holds one
// connection; statements are translated and prepared, and tables checked, once per
// connection. A handle that goes leaves its idle connection, with what was prepared and
// checked on it, to the next handle for the same server (the next screen), so that a screen
// does not pay for a new session, a schema check and new PREPAREs. The server
// assigns the keys. A connection that was refused or lost is opened again by the next
// operation outside a transaction, so a station recovers without restarting; inside a
// transaction it is not, so a transaction's statements never end up split between two
// sessions.
class PostgresDriver : public DatabaseDriver {
public:
    static constexpr const char* ReadsMissedText =
        "Algunos registros no se pudieron leer mientras faltaba la conexión; abra la pantalla otra vez para verlos";

    explicit PostgresDriver(const DatabaseLocation& location);
    ~PostgresDriver() override;
    PostgresDriver(const PostgresDriver&) = delete;
    PostgresDriver& operator=(const PostgresDriver&) = delete;

    bool IsOpen() const override { return session_.connection && session_.connection->Ok(); }
    bool IsReadOnly() const override { return false; }
    std::int64_t LastInsertId() const override { return lastInsertId_; }
    // A server that does not answer is Busy: nothing is lost, and the next try may reach it.
    State state() const override { return problem_.empty() ? State::Ready : State::Busy; }
    // Once the server is back, a read that failed meanwhile is still said: the screen's lists
    // may be empty only because of it.
    std::string StatusText() const override { return problem_.empty() && readsMissed_ ? ReadsMissedText : problem_; }
    // A lock held by another session, a time limit or a lost server: nothing was stored, and
    // a later try may go through.
    bool LastFailureWasBusy() const override { return lastFailureBusy_; }
    bool Encrypted() const override { return IsOpen() && session_.connection->Encrypted(); }
    // Screens retry a busy store every second: right after an attempt that made the caller
    // wait, a retry waits its turn like any other operation.
    bool Retry() override { return Connected(); }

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
    bool InTransaction() const override { return transactionDepth_ > 0; }
    bool BeginReading() override;
    void EndReading() override;

private:
    // Connected, connecting first when needed and allowed.
    bool Connected();
    // Runs a statement with its parameters, preparing it on first use on this connection.
    // A null result (logged) on failure.
    PgResult Execute(const std::string& sql, const PgParameters& parameters, std::string_view what);
    PgResult ExecuteOnce(const std::string& sql, const PgParameters& parameters, std::string_view what);
    // Runs SQL without parameters (transaction control, DDL). A statement that starts a
    // transaction and meets a connection the server has dropped meanwhile (a restart) is sent
    // once more on a new one: nothing ran on the old. bounded: see Answer.
    bool ExecuteScript(const std::string& sql, std::string_view what, bool bounded = true);
    // Waits, at most PgConnection::AnswerTimeoutMilliseconds, for the answer to what was sent;
    // a server that stays silent is dropped. The last result, or null. Unbounded, it waits as
    // long as the server works: the building of a whole table's keys and indexes after a copy
    // takes as long as the table is big, as the copy itself does.
    PgResult Answer(bool bounded = true);
    void Fail(const std::string& message, bool busy);
    // Takes a result: kept when it succeeded, else logged and null; a lost connection is
    // dropped so that the next operation opens a new one.
    PgResult Checked(PgResult result, std::string_view what, const std::string& sql);
    // Reads the exact names of the tables and columns, for the translation of bare names.
    bool LoadNames();
    bool Select(const std::string& sql, const PgParameters& parameters, int columns,
                const std::function<void(RowReader&)>& readRow, std::string_view what);

    // A connection and what is known about its session.
    struct Session {
        std::unique_ptr<PgConnection> connection;
        // SQL text to the name of its prepared statement on this connection.
        std::unordered_map<std::string, std::string> statements;
        int nextStatement = 0;
        PostgresSql::Names names;
        bool namesLoaded = false;
        // The tables (their creation and index statements) found as described, and their names.
        std::unordered_set<std::string> ensured;
        std::unordered_set<std::string> ensuredNames;
        // The primary key and index statements of tables made inside the open transaction, by
        // table: they run once the rows are in (after a copy into the table, at the latest
        // before the commit).
        std::unordered_map<std::string, std::vector<std::string>> pendingIndexes;
    };
    // Builds the keys and indexes held back for `table` (every table's when empty) in the open
    // transaction.
    bool CreatePendingIndexes(const std::string& table = {});
    struct LeftSessions;
    // An idle connection another handle left for this server, still alive.
    bool TakeLeftSession();
    // Forgets the session's state along with its connection.
    void DropSession();

    std::string connectionText_;
    std::string description_;
    Session session_;
    int transactionDepth_ = 0;
    std::int64_t lastInsertId_ = 0;
    std::string problem_;
    bool lastFailureBusy_ = false;
    bool readsMissed_ = false;
    // Until then, after an attempt that made the caller wait, no new attempt is made.
    std::chrono::steady_clock::time_point quietUntil_{};
};

}  // namespace Quenda::Platform
