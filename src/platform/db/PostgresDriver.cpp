// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/db/PostgresDriver.h"

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/db/PgErrorText.h"
#include "platform/db/PgParameters.h"
#include "platform/db/PostgresSql.h"
#include "platform/db/RecordKey.h"
#include "platform/log/Log.h"

namespace Quenda::Platform {

namespace {

// Runs SQL on a PostgreSQL server through libpq, over a session that is opened, reused and
// replaced as needed. Statements with parameters go through Execute, which prepares each text once
// per session; scripts go through ExecuteScript. Both get a session from Connected, wait in Answer
// and let Checked sort out failures into problem_ and lastFailureBusy_. What is known of the
// server (prepared statements, exact names, tables made sure of, indexes held back) lives in
// session_ and goes with it. While transactionDepth_ is above zero a lost session is not replaced,
// so a begun transaction must be ended before work can go on.
constexpr const char* SavepointName = "quenda_transaction";
// A copy's rows go to the server in chunks of about this size.
constexpr std::size_t CopyChunkBytes = 256 * 1024;
// Fail puts this prefix before the coach's text, and Connected compares the whole message to log a
// repeated failure once.
constexpr const char* NoConnection = "Sin conexión con la base de datos: ";
// Also a marker: ExecuteOnce looks for this prefix in problem_ to know that the problem was a
// passing one, so the two uses must stay the same text.
constexpr const char* Occupied = "La base de datos está ocupada: ";
// An attempt to connect that fails after more than this starts the quiet time below. One refused
// in 20 ms does not, and the next operation may try at once; one that fails after 3 s keeps the
// driver from trying for the 10 s that follow.
constexpr std::chrono::milliseconds SlowAttempt{1000};
constexpr std::chrono::milliseconds QuietAfterSlowAttempt{10000};

// The server's type numbers of its integer types (pg_type.oid of int8, int2, int4).
constexpr Oid Int8Type = 20;
// IsInteger tests for these three types alone, so a numeric or real column is not an integer even
// when its value is whole.
constexpr Oid Int2Type = 21;
constexpr Oid Int4Type = 23;

// One row of a result. Values arrive as text; booleans as "t" or "f".
class PgRow : public ResultRow {
public:
    // Only borrows the result: the PgResult that owns it must outlive the row and each view that
    // Text returned.
    PgRow(const pg_result* result, int row) : result_(result), row_(row) {}
    int ColumnCount() const override { return PQnfields(result_); }
    bool IsNull(int column) const override { return PQgetisnull(result_, row_, column) != 0; }
    // The type belongs to the column and the null to the row, so a null in an integer column
    // answers false.
    bool IsInteger(int column) const override {
        const Oid type = PQftype(result_, column);
        return !IsNull(column) && (type == Int8Type || type == Int4Type || type == Int2Type);
    }
    // "t" gives 1. "f" cannot be parsed here or in Double, so the starting 0 comes back, and a
    // null, read as empty text, gives 0 the same way. "3.7" gives 3, since from_chars stops at the
    // point and reports success.
    std::int64_t Int64(int column) const override {
        const std::string_view text = Text(column);
        if (text == "t") return 1;
        std::int64_t value = 0;
        if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc()) return value;
        // A real read as an integer, as SQLite converts it.
        return static_cast<std::int64_t>(Double(column));
    }
    // from_chars ignores the program's locale, so the server's decimal point is understood even
    // where the locale writes a comma. Text that is no number leaves 0.
    double Double(int column) const override {
        const std::string_view text = Text(column);
        double value = 0;
        if (text == "t") return 1;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    }
    // The view points into the result's own memory. A null and an empty text both read as empty
    // here; IsNull tells them apart.
    std::string_view Text(int column) const override {
        if (IsNull(column)) return {};
        return {PQgetvalue(result_, row_, column), static_cast<std::size_t>(PQgetlength(result_, row_, column))};
    }

private:
    const pg_result* result_;
    int row_;
};

// Compares without regard to case, so that EnsureTable takes an existing "nombre" for a described
// "Nombre" and does not add it again. The four-iterator std::equal also rejects names of different
// length, and unsigned char keeps tolower defined for bytes above 127.
bool SameIdentifier(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

// Prefers the result's own message and falls back on the connection's, which is what remains when
// no result arrived. Line breaks become spaces and those at the end go, so that a log entry stays
// on one line.
std::string ResultMessage(const pg_result* result, const pg_conn* connection) {
    std::string text = result ? PQresultErrorMessage(result) : "";
    if (text.empty() && connection) text = PQerrorMessage(connection);
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The server gave up waiting for a lock or on a long statement, or chose this transaction
// to undo: the same work may go through later.
bool TransientFailure(const pg_result* result) {
    // The SQLSTATE is compared, not the message, because the server translates messages to its own
    // language. A failure that libpq itself reports, such as a lost connection, carries no state
    // and is not counted as transient.
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    if (!state) return false;
    const std::string_view code = state;
    return code == "55P03" || code == "57014" || code == "40001" || code == "40P01";
}

// A missing result counts as a failure. So does PGRES_COPY_IN, which is why CopyRowsKeepingKeys
// tests for that status itself.
bool Succeeded(const pg_result* result) {
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

}  // namespace

// The idle sessions handles left, by connection text; a few per server at most.
struct PostgresDriver::LeftSessions {
    // A session beyond this number is not kept and closes with its driver.
    static constexpr std::size_t PerServer = 4;
    // Guards byConnection, which drivers with the same or another connection text share; it is
    // held for the whole of a take or a return.
    std::mutex mutex;
    // The whole Session is kept, not just the connection: prepared statements exist on the server
    // for that connection only, so their names must travel with it.
    std::unordered_map<std::string, std::vector<Session>> byConnection;

    // Handles may outlive the map at the program's exit (a screen torn down by a static's
    // destructor); the flag, which needs no destruction, tells them it is gone.
    static inline bool gone = false;
    ~LeftSessions() { gone = true; }

    // Built on first use. Callers look at `gone` first, because after the static's destruction
    // this would return a dead object.
    static LeftSessions& Get() {
        static LeftSessions sessions;
        return sessions;
    }
};

// The outcome of Connected is not used: a driver without a server is still built, with the reason
// in problem_, and later operations try again.
PostgresDriver::PostgresDriver(const DatabaseLocation& location)
    : connectionText_(location.connection()), description_(location.Describe()) {
    Connected();
}

// Leaves the session for the next driver only if it is open and idle. One with a transaction still
// open would hand its unfinished work and its locks to a stranger, so it is closed instead, and
// the server undoes that work. `gone` is tested before Get for a driver destroyed at the program's
// exit.
PostgresDriver::~PostgresDriver() {
    pg_conn* connection = session_.connection ? session_.connection->get() : nullptr;
    if (LeftSessions::gone || !IsOpen() || transactionDepth_ > 0 || PQtransactionStatus(connection) != PQTRANS_IDLE)
        return;
    LeftSessions& left = LeftSessions::Get();
    const std::lock_guard lock(left.mutex);
    std::vector<Session>& sessions = left.byConnection[connectionText_];
    if (sessions.size() < LeftSessions::PerServer) sessions.push_back(std::move(session_));
}

// Takes the session left last. Each one that fails the test is closed at the end of its turn in
// the loop, so dead sessions do not pile up. False means that a new connection has to be made.
bool PostgresDriver::TakeLeftSession() {
    if (LeftSessions::gone) return false;
    LeftSessions& left = LeftSessions::Get();
    const std::lock_guard lock(left.mutex);
    const auto found = left.byConnection.find(connectionText_);
    if (found == left.byConnection.end()) return false;
    std::vector<Session>& sessions = found->second;
    while (!sessions.empty()) {
        Session session = std::move(sessions.back());
        sessions.pop_back();
        // Without waiting: an idle session has nothing to say, so anything to read (the
        // server's shutdown, its end of the session) means it is not taken.
        pg_conn* connection = session.connection->get();
        pollfd socket{PQsocket(connection), POLLIN, 0};
        if (PQstatus(connection) == CONNECTION_OK && PQtransactionStatus(connection) == PQTRANS_IDLE &&
            poll(&socket, 1, 0) == 0) {
            // The session comes with its prepared statements and its lists of ensured tables, so
            // the next screen need not repeat that work.
            session_ = std::move(session);
            return true;
        }
    }
    return false;
}

// An empty Session replaces the old one whole: statement names, schema names and held indexes mean
// nothing on another connection. Pointers taken from session_.connection are dead after this.
void PostgresDriver::DropSession() { session_ = Session{}; }

// Gives an open session by the cheapest way that works: the present one, one left by another
// driver, then a new connection. Callers must not keep references into session_ across this call,
// since it may replace the session.
bool PostgresDriver::Connected() {
    if (IsOpen()) return true;
    if (session_.connection) DropSession();
    // Inside a transaction a new session would lack the work already done, and the rest would be
    // stored without it. Operations therefore fail until RollbackTransaction or EndReading has
    // brought the depth back to zero.
    if (transactionDepth_ > 0) return false;
    if (TakeLeftSession()) {
        problem_.clear();
        return true;
    }
    const auto start = std::chrono::steady_clock::now();
    // During the quiet time problem_ still holds the text of the failure that began it, so the
    // user sees the reason without a new attempt.
    if (start < quietUntil_) return false;
    auto connection = std::make_unique<PgConnection>(connectionText_);
    if (!connection->Ok()) {
        const std::string raw = connection->ErrorMessage();
        const std::string problem = NoConnection + PgErrorText::ForCoach(raw);
        // The same failure again (each operation of a screen tries) is logged once.
        if (problem != problem_) {
            Log::Error("Base de datos: sin conexión con el servidor (" + description_ + "): " + raw);
        }
        problem_ = problem;
        // A server out of reach counts as busy: Select and ReadRows then note in readsMissed_ that
        // a read was missed.
        lastFailureBusy_ = true;
        // A server that makes each attempt wait (an unreachable host) is not asked again at
        // once, so that a screen's several operations do not each wait the whole timeout.
        const auto end = std::chrono::steady_clock::now();
        if (end - start > SlowAttempt) quietUntil_ = end + QuietAfterSlowAttempt;
        return false;
    }
    DropSession();
    session_.connection = std::move(connection);
    problem_.clear();
    Log::Info("Base de datos: conectada al servidor (" + description_ + ")");
    return true;
}

void PostgresDriver::Fail(const std::string& message, bool busy) {
    problem_ = message;
    lastFailureBusy_ = busy;
}

// Passes a good result through and turns a failed one into an empty result, logged with the
// statement. Failures are of three kinds: a lost connection drops the session, a passing one is
// reported as occupied, and the rest leave problem_ as it was and only clear lastFailureBusy_.
PgResult PostgresDriver::Checked(PgResult result, std::string_view what, const std::string& sql) {
    pg_conn* connection = session_.connection ? session_.connection->get() : nullptr;
    if (Succeeded(result.get())) return result;
    if (!connection) {
        // The wait for the answer ran out and said why.
        Log::Error("Base de datos: " + std::string(what) + ": sin respuesta [" + sql + "]");
        return {};
    }
    const std::string message = ResultMessage(result.get(), connection);
    Log::Error("Base de datos: " + std::string(what) + ": " + message + (sql.empty() ? "" : " [" + sql + "]"));
    // Tested before the SQLSTATE, because a server that shuts down may send a state along with its
    // last message, and the session is of no use either way.
    if (PQstatus(connection) == CONNECTION_BAD) {
        Fail(NoConnection + PgErrorText::ForCoach(message), true);
        DropSession();
    } else if (TransientFailure(result.get())) {
        Fail(Occupied + PgErrorText::ForCoach(message), true);
    } else {
        lastFailureBusy_ = false;
        // A table or column that is not what this session found (another program changed the
        // schema): it is looked at again.
        const char* state = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
        // Class 42 covers undefined tables and columns, for example 42P01 and 42703. Forgetting
        // what was ensured makes EnsureTable check the table again, and the names are reloaded
        // before the next statement is prepared.
        if (state && std::string_view(state).substr(0, 2) == "42") {
            session_.ensured.clear();
            session_.ensuredNames.clear();
            session_.namesLoaded = false;
        }
    }
    return {};
}

// Waits for what a PQsend call asked and collects its results. With `bounded` the deadline is
// fixed once at the start, so that input trickling in does not extend it; without it the wait has
// no end, as an index build may need. An empty result with session_.connection gone means that the
// time ran out.
PgResult PostgresDriver::Answer(bool bounded) {
    pg_conn* connection = session_.connection->get();
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(PgConnection::AnswerTimeoutMilliseconds);
    while (PQisBusy(connection)) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        pollfd socket{PQsocket(connection), POLLIN, 0};
        const int ready = !bounded ? poll(&socket, 1, -1) : left > 0 ? poll(&socket, 1, static_cast<int>(left)) : 0;
        // A signal cut the wait short; the next turn works out the time left and waits again.
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) {
            Log::Error("Base de datos: el servidor (" + description_ + ") no respondió en " +
                       std::to_string(PgConnection::AnswerTimeoutMilliseconds) + " ms; se cierra la conexión");
            // The late answer could still arrive and be taken for that of the next statement, so
            // the connection cannot be kept.
            Fail(NoConnection + PgErrorText::ForCoach("timed out"), true);
            DropSession();
            // A server that stands still is not asked again at once by every operation.
            quietUntil_ = std::chrono::steady_clock::now() + QuietAfterSlowAttempt;
            return {};
        }
        // A broken connection ends the wait, and PQgetResult below then delivers the error for
        // Checked to read.
        if (ready < 0 || !PQconsumeInput(connection)) break;
    }
    // The first failure, else the last result.
    PgResult kept;
    // libpq accepts no new command until PQgetResult has returned null, so the results are read to
    // the end even after a failure.
    while (pg_result* next = PQgetResult(connection)) {
        PgResult result(next);
        // A script of three statements whose second fails keeps the second's error; if they all
        // succeed, the third's result is kept.
        if (!kept || Succeeded(kept.get())) kept = std::move(result);
    }
    return kept;
}

// Runs one statement with its parameters and gives its result, or an empty one with the failure
// already logged. `what` is the text for the log.
PgResult PostgresDriver::Execute(const std::string& sql, const PgParameters& parameters, std::string_view what) {
    // A read outside a transaction that meets a connection the server dropped meanwhile is
    // asked once more on a new one: it changes nothing.
    const bool repeatable = transactionDepth_ == 0 && sql.rfind("select", 0) == 0;
    for (int attempt = 0;; ++attempt) {
        const bool wasOpen = IsOpen();
        PgResult result = ExecuteOnce(sql, parameters, what);
        // Repeats only if the session was open before and is gone now. A statement refused on a
        // live session would be refused again, and if there was no session to begin with,
        // Connected has already tried.
        if (result || attempt > 0 || !repeatable || !wasOpen || IsOpen()) return result;
    }
}

// Prepares the text on its first use in the session and afterwards sends just the name and the
// values. The key is the untranslated text, so callers should pass values as parameters: a text
// with values written in it would leave a new prepared statement on the server for each value.
PgResult PostgresDriver::ExecuteOnce(const std::string& sql, const PgParameters& parameters, std::string_view what) {
    if (!Connected()) return {};
    auto found = session_.statements.find(sql);
    if (found == session_.statements.end()) {
        // Names read a moment ago cannot be out of date, so an unknown one leads to a second
        // reading only when they were loaded before this call.
        const bool loadedBefore = session_.namesLoaded;
        if (!loadedBefore && !LoadNames()) return {};
        bool unknownNames = false;
        std::string translated = PostgresSql::Translate(sql, session_.names, unknownNames);
        // Another station may have made a table since this session read the names.
        if (unknownNames && loadedBefore) {
            if (!LoadNames()) return {};
            translated = PostgresSql::Translate(sql, session_.names);
        }
        // The counter is part of the session, so names do not repeat on one connection, even after
        // another driver takes it over.
        const std::string name = "quenda_" + std::to_string(++session_.nextStatement);
        PgResult sent = PQsendPrepare(session_.connection->get(), name.c_str(), translated.c_str(), 0, nullptr) ? Answer()
                                                                                                         : PgResult();
        PgResult prepared = Checked(std::move(sent), "no se pudo preparar la sentencia", sql);
        if (!prepared) return {};
        found = session_.statements.emplace(sql, name).first;
    }
    // Holds pointers only; `parameters` has to stay alive until the statement is sent. With no
    // types, lengths or formats given, the server infers the types and both values and results
    // travel as text, which is what PgRow reads.
    const std::vector<const char*> values = parameters.Values();
    PgResult sent = PQsendQueryPrepared(session_.connection->get(), found->second.c_str(), parameters.Count(), values.data(),
                                        nullptr, nullptr, 0)
                        ? Answer()
                        : PgResult();
    PgResult result = Checked(std::move(sent), what, sql);
    // A statement went through: the lock that made an earlier one give up is gone.
    if (result && problem_.rfind(Occupied, 0) == 0) problem_.clear();
    return result;
}

// Sends its query directly: Execute would come back here for the names before it could prepare
// anything.
bool PostgresDriver::LoadNames() {
    static const char* const sql =
        "select table_name from information_schema.tables where table_schema = current_schema() union "
        "select column_name from information_schema.columns where table_schema = current_schema()";
    PgResult sent = PQsendQuery(session_.connection->get(), sql) ? Answer() : PgResult();
    const PgResult result = Checked(std::move(sent), "no se pudo consultar el esquema", sql);
    if (!result) return false;
    session_.names.clear();
    for (int i = 0; i < PQntuples(result.get()); ++i) {
        const std::string exact = PQgetvalue(result.get(), i, 0);
        std::string lower = exact;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        // Only names with capitals are kept, under their lower-case form: "Alumnos" is stored as
        // "alumnos" to "Alumnos", while "id" is left out because the server folds bare names to
        // lower case anyway. If two names differ only in case, the first one read stays.
        if (lower != exact) session_.names.emplace(std::move(lower), exact);
    }
    session_.namesLoaded = true;
    return true;
}

// Sends the text as it is, without parameters or translation of names, so callers pass statements
// already in the server's form. Several statements in one text are allowed, and one failure among
// them makes the whole call false.
bool PostgresDriver::ExecuteScript(const std::string& sql, std::string_view what, bool bounded) {
    const bool repeatable = transactionDepth_ == 0 && sql.rfind("begin", 0) == 0;
    for (int attempt = 0;; ++attempt) {
        if (!Connected()) return false;
        PgResult sent = PQsendQuery(session_.connection->get(), sql.c_str()) ? Answer(bounded) : PgResult();
        if (Checked(std::move(sent), what, sql)) return true;
        // Only a "begin" that opens a transaction is repeated, when the session turned out to be
        // dead: nothing has been done in it yet. Anything else may have taken effect before the
        // connection broke.
        if (attempt > 0 || !repeatable || IsOpen()) return false;
    }
}

// All rows are in memory before the first is handed to readRow. A negative `columns` skips the
// check of the count. On a mismatch it stops with false, but rows already handed over stay with
// the caller.
bool PostgresDriver::Select(const std::string& sql, const PgParameters& parameters, int columns,
                            const std::function<void(RowReader&)>& readRow, std::string_view what) {
    const PgResult result = Execute(sql, parameters, what);
    if (!result) {
        readsMissed_ = readsMissed_ || lastFailureBusy_;
        return false;
    }
    const int rows = PQntuples(result.get());
    for (int i = 0; i < rows; ++i) {
        const PgRow row(result.get(), i);
        RowReader reader(row);
        readRow(reader);
        if (!reader.Ok() || (columns >= 0 && reader.Count() != columns)) {
            Log::Error("Base de datos: la lectura no corresponde a las columnas de la consulta [" + sql + "]");
            return false;
        }
    }
    return true;
}

// False both for a table that is not there and for a failed query. The name is compared as a
// value, so its case must match exactly.
bool PostgresDriver::TableExists(const std::string& table) {
    static const std::string sql =
        "select count(*) from information_schema.tables where table_schema = current_schema() and table_name = ?";
    PgParameters parameters;
    parameters.BindText(1, table);
    bool exists = false;
    const bool ok = Select(
        sql, parameters, 1,
        [&exists](RowReader& reader) {
            std::int64_t count = 0;
            reader.Read(count);
            exists = count > 0;
        },
        "no se pudo consultar el esquema");
    return ok && exists;
}

// Gives the names in table order, and an empty list when the query fails, never a part of the
// list.
std::vector<std::string> PostgresDriver::ColumnNames(const std::string& table) {
    static const std::string sql =
        "select column_name from information_schema.columns where table_schema = current_schema() and "
        "table_name = ? order by ordinal_position";
    PgParameters parameters;
    parameters.BindText(1, table);
    std::vector<std::string> names;
    const bool ok = Select(
        sql, parameters, 1, [&names](RowReader& reader) { reader.Read(names.emplace_back()); },
        "no se pudo consultar el esquema");
    if (!ok) names.clear();
    return names;
}

// Creates the table if it is missing, else adds the columns it lacks, then sees to its indexes,
// all in one transaction or savepoint. Columns the description does not mention are left alone.
bool PostgresDriver::EnsureTable(const TableDescription& table) {
    if (table.columns.empty()) {
        Log::Error("Base de datos: la tabla " + table.name + " no tiene columnas");
        return false;
    }
    // The statements themselves are the key, so a description with a new column or index is
    // checked again although the table's name is the same.
    std::string checked = PostgresSql::CreateStatement(table);
    for (const IndexDescription& index : table.indexes) checked += ";" + table.IndexStatement(index);
    // Connected comes first because it may bring in another session, with its own list of what was
    // ensured.
    if (Connected() && session_.ensured.count(checked) > 0) return true;
    const bool nested = InTransaction();
    if (!BeginTransaction(nested)) return false;
    // Stations starting together would otherwise race to create the same table.
    PgParameters lock;
    lock.BindText(1, "quenda:" + table.name);
    bool ok = static_cast<bool>(Execute("select pg_advisory_xact_lock(hashtext(?))", lock, "no se pudo reservar el esquema"));
    // A table made inside a caller's transaction is empty until that transaction fills it, and
    // an index built once over all the rows costs far less than one grown row by row: its
    // primary key and indexes wait for its rows.
    bool created = false;
    if (ok && !TableExists(table.name)) {
        ok = ExecuteScript(PostgresSql::CreateStatement(table, nested), "no se pudo crear la tabla " + table.name);
        created = ok;
        // The names the translation knows change with the table.
        session_.namesLoaded = false;
        if (ok) Log::Info("Base de datos: tabla " + table.name + " creada en el servidor");
    } else if (ok) {
        const std::vector<std::string> existing = ColumnNames(table.name);
        // An empty list means that the columns could not be read; going on would try to add them
        // all.
        ok = !existing.empty();
        for (const ColumnDescription& column : table.columns) {
            if (!ok) break;
            const bool present = std::any_of(existing.begin(), existing.end(),
                                             [&column](const std::string& name) { return SameIdentifier(name, column.name); });
            if (present) continue;
            ok = ExecuteScript(PostgresSql::AddColumnStatement(table, column),
                               "no se pudo agregar la columna " + column.name);
            session_.namesLoaded = false;
            if (ok) Log::Info("Base de datos: columna " + column.name + " agregada a " + table.name);
        }
    }
    const bool holdIndexes = created && nested;
    std::vector<std::string> held;
    if (holdIndexes) held.push_back(PostgresSql::AddKeyStatement(table));
    for (const IndexDescription& index : table.indexes) {
        if (holdIndexes) {
            held.push_back(table.IndexStatement(index));
        } else if (ok) {
            // Also runs for a table that already existed, so an index added to the description
            // later reaches old databases.
            ok = ExecuteScript(table.IndexStatement(index), "no se pudo crear el índice " + index.name);
        }
    }
    // The release of the savepoint comes before the statements are held, so a failed one leaves
    // nothing waiting.
    if (ok && CommitTransaction(nested)) {
        if (!held.empty()) session_.pendingIndexes[table.name] = std::move(held);
        // Inside a caller's transaction, the check holds only once that commits.
        if (!nested) {
            session_.ensured.insert(std::move(checked));
            session_.ensuredNames.insert(table.name);
        }
        return true;
    }
    RollbackTransaction(nested);
    return false;
}

// `reserve` gets the row count once, before the first row. A table that does not exist reads as no
// rows and true as long as the connection is open; with the connection lost the answer is false,
// so that an unreachable server is not taken for an empty table.
bool PostgresDriver::ReadRows(const TableDescription& table, const std::function<void(std::size_t)>& reserve,
                              const std::function<void(RowReader&)>& readRow) {
    if (table.columns.empty()) return false;
    // A table this session made sure of needs no look at the schema.
    if (!(Connected() && session_.ensuredNames.count(table.name) > 0) && !TableExists(table.name)) return IsOpen();
    const PgParameters none;
    const PgResult result = Execute(table.SelectAllStatement(), none, "no se pudo leer la tabla " + table.name);
    if (!result) {
        readsMissed_ = readsMissed_ || lastFailureBusy_;
        return false;
    }
    const int rows = PQntuples(result.get());
    reserve(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        const PgRow row(result.get(), i);
        RowReader reader(row);
        readRow(reader);
        if (!reader.Ok() || reader.Count() != static_cast<int>(table.columns.size())) {
            Log::Error("Base de datos: la lectura de " + table.name + " no corresponde a sus columnas");
            return false;
        }
    }
    return true;
}

bool PostgresDriver::SelectTableRows(const TableDescription& table, const std::string& clause,
                                     const std::vector<DbValue>& arguments,
                                     const std::function<void(RowReader&)>& readRow) {
    return SelectRows(table.SelectStatement(clause), arguments, static_cast<int>(table.columns.size()), readRow);
}

bool PostgresDriver::SelectRows(const std::string& sql, const std::vector<DbValue>& arguments, int columns,
                                const std::function<void(RowReader&)>& readRow) {
    PgParameters parameters;
    RowWriter writer(parameters);
    for (const DbValue& argument : arguments) writer.Write(argument);
    if (!writer.Ok()) return false;
    return Select(sql, parameters, columns, readRow, "no se pudo consultar");
}

// All rows go in or none do. The text is the same for each row, so it is prepared once and only
// the values are sent again.
bool PostgresDriver::InsertRows(const TableDescription& table, std::size_t count,
                                const std::function<void(std::size_t, RowWriter&)>& writeRow, Keys keys) {
    if (table.columns.empty()) {
        Log::Error("Base de datos: la tabla " + table.name + " no tiene columnas");
        return false;
    }
    if (count == 0) return true;
    const std::string sql = (keys == Keys::Kept ? table.InsertWithKeyStatement() : table.InsertStatement()) +
                            " returning " + QuoteIdentifier(table.Key().name);
    const bool nested = InTransaction();
    if (!BeginTransaction(nested)) return false;
    // Goes to lastInsertId_ only after the commit, so a failed call leaves the earlier value. For
    // three rows it is the third's key.
    std::int64_t last = 0;
    bool ok = true;
    for (std::size_t i = 0; ok && i < count; ++i) {
        PgParameters parameters;
        RowWriter writer(parameters);
        writeRow(i, writer);
        ok = writer.Ok();
        const PgResult result = ok ? Execute(sql, parameters, "no se pudo insertar en " + table.name) : PgResult();
        ok = result && PQntuples(result.get()) == 1;
        if (ok) last = PgRow(result.get(), 0).Int64(0);
    }
    // Keys written explicitly do not advance the server's own counter, and a later insert without
    // a key could then meet one already in use.
    if (ok && keys == Keys::Kept) {
        ok = ExecuteScript(PostgresSql::RestartKeyStatement(table), "no se pudo ajustar la clave de " + table.name);
    }
    if (ok && CommitTransaction(nested)) {
        lastInsertId_ = last;
        return true;
    }
    RollbackTransaction(nested);
    return false;
}

// Loads rows through COPY until nextRow returns false. It begins no transaction of its own, and
// "set local" acts only inside one, so the caller is to have begun it and to roll it back on
// false.
bool PostgresDriver::CopyRowsKeepingKeys(const TableDescription& table, const std::function<bool(RowWriter&)>& nextRow) {
    if (table.columns.empty() || !Connected() || !LoadNames()) return false;
    // The key comes first, as InsertWithKeyStatement writes it; the bare names are made exact.
    std::string columns = table.Key().name;
    for (const ColumnDescription& column : table.columns) {
        if (!column.primaryKey) columns += ", " + column.name;
    }
    const std::string sql = PostgresSql::Translate("copy " + table.name + " (" + columns + ") from stdin", session_.names);
    // A screen's statements are held to a few seconds; a whole table copied may take minutes.
    if (!ExecuteScript("set local statement_timeout = 0", "no se pudo preparar la copia en " + table.name)) return false;
    pg_conn* connection = session_.connection->get();
    const PgResult started = PgResult(PQexec(connection, sql.c_str()));
    if (!started || PQresultStatus(started.get()) != PGRES_COPY_IN) {
        Checked(PgResult(), "no se pudo copiar en " + table.name, sql);
        return false;
    }
    // The server takes each chunk while the next rows are being made.
    std::string data;
    bool ok = true;
    // After one failure nothing more is sent, but the buffer is still emptied, so calling it again
    // does no harm.
    const auto send = [&]() {
        ok = ok && PQputCopyData(connection, data.data(), static_cast<int>(data.size())) == 1;
        data.clear();
    };
    for (;;) {
        PgParameters parameters;
        RowWriter writer(parameters);
        if (!nextRow(writer)) break;
        // COPY matches values to columns by position alone, so a row with one value too many or
        // too few has to stop here.
        if (!writer.Ok() || writer.Count() != static_cast<int>(table.columns.size())) {
            Log::Error("Base de datos: una fila para " + table.name + " no corresponde a sus columnas");
            ok = false;
            break;
        }
        const std::vector<const char*> values = parameters.Values();
        for (std::size_t v = 0; v < values.size(); ++v) {
            if (v > 0) data += '\t';
            PostgresSql::AppendCopyValue(data, values[v]);
        }
        data += '\n';
        // Tested after a whole row, so a chunk ends at a row's end and may pass the limit by up to
        // one row.
        if (data.size() >= CopyChunkBytes) send();
        if (!ok) break;
    }
    if (!data.empty()) send();
    // A message instead of null makes the server fail the copy and discard its rows. Its error
    // then arrives in the loop below, which also brings the connection out of copy mode.
    PQputCopyEnd(connection, ok ? nullptr : "la copia no se completó");
    // The copy's outcome, then the end of the results.
    while (PgResult result = PgResult(PQgetResult(connection))) {
        if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
            Checked(std::move(result), "no se pudo copiar en " + table.name, sql);
            ok = false;
            // Checked may have dropped the session, and `connection` would then point to a closed
            // one.
            if (!session_.connection) break;
        }
    }
    return ok && CreatePendingIndexes(table.name);
}

// Builds the indexes EnsureTable held back, for one table or, with an empty name, for all.
// CopyRowsKeepingKeys calls it once the rows are in, and the outermost commit for whatever still
// waits.
bool PostgresDriver::CreatePendingIndexes(const std::string& table) {
    // Taken out first: a failure below may end the session, and its state with it.
    std::vector<std::pair<std::string, std::vector<std::string>>> due;
    for (auto held = session_.pendingIndexes.begin(); held != session_.pendingIndexes.end();) {
        if (table.empty() || held->first == table) {
            due.emplace_back(held->first, std::move(held->second));
            held = session_.pendingIndexes.erase(held);
        } else {
            ++held;
        }
    }
    bool ok = true;
    for (const auto& [name, statements] : due) {
        // A savepoint rolled back since may have taken the table with it.
        if (!ok || !TableExists(name)) continue;
        for (const std::string& statement : statements) {
            // Unbounded, because an index over a large table may take longer than the answer
            // timeout.
            ok = ok && ExecuteScript(statement, "no se pudo crear un índice de " + name, false);
        }
    }
    return ok;
}

bool PostgresDriver::MoveKeysPastLargest(const TableDescription& table) {
    return ExecuteScript(PostgresSql::RestartKeyStatement(table), "no se pudo ajustar la clave de " + table.name);
}

// The largest key that fits the primary key and each key reference of the table as the server has
// them. With an integer key and a smallint reference it is the smaller of 2147483647 and 32767, so
// 32767; other types set no limit. 0 means that a type could not be read.
std::int64_t PostgresDriver::LargestStorableKey(const TableDescription& table) {
    static const std::string sql =
        "select data_type from information_schema.columns where table_schema = current_schema() and "
        "table_name = ? and column_name = ?";
    std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    for (const ColumnDescription& column : table.columns) {
        if (!column.primaryKey && !column.keyReference) continue;
        PgParameters parameters;
        parameters.BindText(1, table.name);
        parameters.BindText(2, column.name);
        std::string type;
        if (!Select(sql, parameters, 1, [&type](RowReader& reader) { reader.Read(type); }, "no se pudo consultar el esquema"))
            return 0;
        if (type == "integer") largest = std::min<std::int64_t>(largest, std::numeric_limits<std::int32_t>::max());
        if (type == "smallint") largest = std::min<std::int64_t>(largest, std::numeric_limits<std::int16_t>::max());
    }
    return largest;
}

// Gives the number of rows affected, which may be 0, or -1 if a value could not be written or the
// statement failed.
int PostgresDriver::Run(const std::string& sql, const std::function<void(RowWriter&)>& bind) {
    PgParameters parameters;
    RowWriter writer(parameters);
    bind(writer);
    if (!writer.Ok()) return -1;
    const PgResult result = Execute(sql, parameters, "falló la sentencia");
    if (!result) return -1;
    return std::atoi(PQcmdTuples(result.get()));
}

// Refuses an invalid key before anything is sent; the -1 is the same answer as for a failed
// statement.
int PostgresDriver::RunOnKey(const TableDescription& table, const std::string& sql, std::int64_t key,
                             const std::function<void(RowWriter&)>& bind) {
    if (!RecordKey::IsValid(key)) {
        Log::Error("Base de datos: una fila de " + table.name +
                   " cuya clave no es un número entero exacto no se cambia ni se borra [" + sql + "]");
        return -1;
    }
    return Run(sql, bind);
}

// The depth grows only after the server has agreed, so a false return needs no rollback. Nested
// levels share one savepoint name: PostgreSQL lets a newer savepoint hide an older one, and
// release and rollback act on the newest.
bool PostgresDriver::BeginTransaction(bool nested) {
    if (!ExecuteScript(nested ? std::string("savepoint ") + SavepointName : "begin", "no se pudo empezar la transacción"))
        return false;
    ++transactionDepth_;
    return true;
}

// On false the depth is unchanged, so the caller still has to call RollbackTransaction, as
// EnsureTable and InsertRows do.
bool PostgresDriver::CommitTransaction(bool nested) {
    if (!session_.connection) return false;
    if (nested) {
        if (!ExecuteScript(std::string("release savepoint ") + SavepointName, "no se pudo confirmar")) return false;
        --transactionDepth_;
        return true;
    }
    // Before the commit, so that a table and its key and indexes appear to others together or not
    // at all.
    if (!CreatePendingIndexes()) return false;
    // Sent here and not through ExecuteScript, which returns only true or false: the command tag
    // is needed to tell "COMMIT" from "ROLLBACK".
    PgResult sent = PQsendQuery(session_.connection->get(), "commit") ? Answer() : PgResult();
    PgResult result = Checked(std::move(sent), "no se pudo confirmar", "commit");
    // A transaction that failed earlier answers "commit" by rolling back.
    if (!result || std::string_view(PQcmdStatus(result.get())) != "COMMIT") return false;
    --transactionDepth_;
    return true;
}

// Counts in transactionDepth_ like a writing transaction, so reads within it are not repeated on a
// new session, which would have another snapshot. EndReading is its counterpart.
bool PostgresDriver::BeginReading() {
    // One snapshot for every read of the scope, as the file's shared lock gives.
    if (!ExecuteScript("begin transaction isolation level repeatable read, read only", "no se pudo empezar la lectura"))
        return false;
    ++transactionDepth_;
    return true;
}

void PostgresDriver::EndReading() {
    if (transactionDepth_ == 0) return;
    // Lowered even when the connection is gone, since Connected opens no new session above zero.
    --transactionDepth_;
    if (IsOpen()) ExecuteScript("commit", "no se pudo terminar la lectura");
}

// Does nothing at depth zero. With the connection lost there is nothing to send, because the
// server undoes an unfinished transaction itself, but the depth still has to come down.
void PostgresDriver::RollbackTransaction(bool nested) {
    if (transactionDepth_ == 0) return;
    --transactionDepth_;
    // The tables these indexes were meant for go with the transaction. After a savepoint they stay
    // listed, since some may belong to tables made before it; CreatePendingIndexes checks that
    // each table exists.
    if (!nested) session_.pendingIndexes.clear();
    if (!IsOpen()) return;
    if (nested) {
        ExecuteScript(std::string("rollback to savepoint ") + SavepointName, "no se pudo deshacer");
        // Rolling back to a savepoint keeps it in place; without the release it would go on hiding
        // the outer level's savepoint of the same name.
        ExecuteScript(std::string("release savepoint ") + SavepointName, "no se pudo deshacer");
    } else {
        ExecuteScript("rollback", "no se pudo deshacer");
    }
}

}  // namespace Quenda::Platform
