/*
 * Runs SQL over one SQLite connection and keeps prepared statements in a map keyed by their text,
 * so a repeated query is compiled once. Prepared hands out the cached statement, a StatementUse
 * guard resets it at the end of the scope, a RowWriter binds the values and sqlite3_step runs
 * until SQLITE_DONE or an error. Failures are logged and come back as false, -1, null or an empty
 * list. A handle whose opening failed keeps connection_ null, which the operations check before
 * they touch SQLite.
 */
#include "platform/db/Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <system_error>

#include "platform/db/Transaction.h"
#include "platform/log/Log.h"

namespace Quenda::Platform {

namespace {

// Leaves a cached statement ready for its next use and releases the locks it holds, so
// that other handles on the file are not kept waiting by a finished read.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        // A reset keeps the old bindings, so without this a value left unwritten next time would
        // silently be the previous one.
        sqlite3_clear_bindings(statement_);
    }
    // A copy would reset the statement a second time, possibly while another use is stepping it.
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

// A statement runs only with exactly one value for each of its parameters.
bool BindingsMatch(const RowWriter& writer, sqlite3_stmt* statement, const std::string& sql) {
    const int expected = sqlite3_bind_parameter_count(statement);
    // For "values (?, ?)" two writes pass, while one or three are refused here. SQLite itself
    // would run with the unwritten parameter as NULL.
    if (writer.Ok() && writer.Count() == expected) return true;
    Log::Error("Base de datos: se dieron " + std::to_string(writer.Count()) + " valores para " +
               std::to_string(expected) + " parámetros [" + sql + "]");
    return false;
}

// Passing both ends makes std::equal compare lengths too: "Name" matches "NAME" but not "Names".
// The unsigned char parameters keep std::tolower defined for bytes above 127.
bool SameIdentifier(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

}  // namespace

void Database::ConnectionCloser::operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }

void Database::StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

// connection_ is set on the last line, after every check, so each early return leaves the handle
// closed.
Database::Database(const std::filesystem::path& file) : path_(file) {
    std::error_code error;
    const auto folder = path_.parent_path();
    // A bare file name has an empty parent path and needs no folder.
    if (!folder.empty() && !std::filesystem::exists(folder, error)) {
        std::filesystem::create_directories(folder, error);
        if (error) {
            Log::Error("Base de datos: no se pudo crear la carpeta " + folder.string() + ": " + error.message());
            return;
        }
    }

    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path_.string().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a connection even when opening fails, so it is owned before rc is
    // looked at and closed on every early return.
    std::unique_ptr<sqlite3, ConnectionCloser> connection(raw);
    if (rc != SQLITE_OK) {
        Log::Error("Base de datos: no se pudo abrir " + path_.string() + ": " +
                   (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
        return;
    }
    sqlite3_extended_result_codes(raw, 1);
    // A call that meets another connection's lock waits up to this long before it fails as busy.
    sqlite3_busy_timeout(raw, BusyTimeoutMilliseconds);

    // SQLite reads the file lazily; reading the schema now finds a file that is not a
    // database before anything could try to write to it.
    char* message = nullptr;
    if (sqlite3_exec(raw, "select count(*) from sqlite_master", nullptr, nullptr, &message) != SQLITE_OK) {
        Log::Error("Base de datos: el archivo " + path_.string() + " no es una base de datos utilizable: " +
                   (message ? message : sqlite3_errmsg(raw)));
        // The text was allocated by SQLite and is released with its own function, after the log
        // line has copied it.
        sqlite3_free(message);
        return;
    }
    connection_ = std::move(connection);
}

Database::~Database() {
    // Statements are finalized before their connection closes; in the other order sqlite3_close_v2
    // would keep the connection alive until the last of them is gone.
    statements_.clear();
    connection_.reset();
}

std::int64_t Database::LastInsertId() const {
    return connection_ ? static_cast<std::int64_t>(sqlite3_last_insert_rowid(connection_.get())) : 0;
}

void Database::LogFailure(std::string_view what, const std::string& sql) const {
    std::string text = "Base de datos: ";
    text += what;
    if (connection_) {
        text += ": ";
        // This text describes the latest SQLite call on the connection, so callers log before they
        // do anything else with it.
        text += sqlite3_errmsg(connection_.get());
    } else {
        text += ": la base de datos no está abierta (" + path_.string() + ")";
    }
    if (!sql.empty()) text += " [" + sql + "]";
    Log::Error(text);
}

sqlite3_stmt* Database::Prepared(const std::string& sql) {
    if (!connection_) {
        LogFailure("no se pudo preparar la sentencia", sql);
        return nullptr;
    }
    // The key is the exact text: two queries that differ by one space are prepared and kept
    // separately.
    if (auto found = statements_.find(sql); found != statements_.end()) return found->second.get();
    sqlite3_stmt* raw = nullptr;
    // Just the first statement in sql is compiled. Text with several statements goes through
    // ExecuteScript.
    const int rc = sqlite3_prepare_v3(connection_.get(), sql.c_str(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    StatementHandle statement(raw);
    // Empty or comment-only SQL gives SQLITE_OK with a null statement, hence the second test.
    if (rc != SQLITE_OK || !statement) {
        LogFailure("no se pudo preparar la sentencia", sql);
        return nullptr;
    }
    // The map keeps ownership; callers borrow the pointer and must not finalize it.
    return statements_.emplace(sql, std::move(statement)).first->second.get();
}

bool Database::StepToEnd(sqlite3_stmt* statement, const std::string& sql) {
    int rc;
    // Rows the statement yields are discarded, but it has to be stepped past them to finish.
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        LogFailure("falló la sentencia", sql);
        return false;
    }
    return true;
}

// Runs statements separated by semicolons, uncached, and stops at the first that fails. It opens
// no transaction, so outside one the earlier statements stay applied.
bool Database::ExecuteScript(const std::string& sql) {
    if (!connection_) {
        LogFailure("no se pudo ejecutar", sql);
        return false;
    }
    if (sqlite3_exec(connection_.get(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        LogFailure("falló la sentencia", sql);
        return false;
    }
    return true;
}

bool Database::InTransaction() const {
    // SQLite turns autocommit off between BEGIN and its COMMIT or ROLLBACK, so 0 means a
    // transaction is open.
    return connection_ && sqlite3_get_autocommit(connection_.get()) == 0;
}

int Database::Run(const std::string& sql, const std::function<void(RowWriter&)>& bind) {
    sqlite3_stmt* statement = Prepared(sql);
    if (!statement) return -1;
    StatementUse use(statement);
    RowWriter writer(statement);
    bind(writer);
    if (!BindingsMatch(writer, statement, sql)) return -1;
    if (!StepToEnd(statement, sql)) return -1;
    // An update that matches no row gives 0, which callers can tell from the -1 of a failure.
    return sqlite3_changes(connection_.get());
}

int Database::execute(const std::string& sql, const std::vector<DbValue>& arguments) {
    return Run(sql, [&arguments](RowWriter& writer) {
        for (const DbValue& argument : arguments) writer.Write(argument);
    });
}

bool Database::TableExists(const std::string& table) {
    static const std::string sql = "select count(*) from sqlite_master where type = 'table' and name = ? collate nocase";
    sqlite3_stmt* statement = Prepared(sql);
    if (!statement) return false;
    StatementUse use(statement);
    RowWriter(statement).Write(table);
    // A count(*) yields one row even when nothing matches, so getting no row means the query
    // failed.
    if (sqlite3_step(statement) != SQLITE_ROW) {
        LogFailure("no se pudo consultar el esquema", sql);
        return false;
    }
    return sqlite3_column_int(statement, 0) > 0;
}

std::vector<std::string> Database::ColumnNames(const std::string& table) {
    static const std::string sql = "select name from pragma_table_info(?)";
    std::vector<std::string> names;
    sqlite3_stmt* statement = Prepared(sql);
    if (!statement) return names;
    StatementUse use(statement);
    RowWriter(statement).Write(table);
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        RowReader reader(statement);
        reader.Read(names.emplace_back());
    }
    if (rc != SQLITE_DONE) {
        LogFailure("no se pudo consultar el esquema", sql);
        // A partial list would make EnsureTable take the unread columns for missing ones and try
        // to add them.
        names.clear();
    }
    return names;
}

// A new table gets all its columns at once; an existing one gets those it lacks. With Id and Name
// stored and Id, Name and Phone described, one statement runs, adding Phone.
bool Database::EnsureTable(const TableDescription& table) {
    if (table.columns.empty()) {
        Log::Error("Base de datos: la tabla " + table.name + " no tiene columnas");
        return false;
    }
    if (!IsOpen()) {
        LogFailure("no se pudo crear la tabla " + table.name, {});
        return false;
    }
    if (!TableExists(table.name)) {
        if (!ExecuteScript(table.CreateStatement())) return false;
        Log::Info("Base de datos: tabla " + table.name + " creada");
        return EnsureIndexes(table);
    }
    const std::vector<std::string> existing = ColumnNames(table.name);
    // An existing table has columns, so an empty list means they could not be read.
    if (existing.empty()) return false;
    bool ok = true;
    for (const ColumnDescription& column : table.columns) {
        const bool present = std::any_of(existing.begin(), existing.end(),
                                         [&column](const std::string& name) { return SameIdentifier(name, column.name); });
        if (present) continue;
        if (ExecuteScript(table.AddColumnStatement(column))) {
            Log::Info("Base de datos: columna " + column.name + " agregada a " + table.name);
        } else {
            // The remaining columns are still tried; the failure shows in the result.
            ok = false;
        }
    }
    // EnsureIndexes stands first because && would skip it once a column had failed.
    return EnsureIndexes(table) && ok;
}

bool Database::EnsureIndexes(const TableDescription& table) {
    bool ok = true;
    for (const IndexDescription& index : table.indexes) {
        if (!ExecuteScript(table.IndexStatement(index))) ok = false;
    }
    return ok;
}

bool Database::ReadRows(const TableDescription& table, const std::function<void(std::size_t)>& reserve,
                        const std::function<void(RowReader&)>& readRow) {
    if (table.columns.empty() || !IsOpen()) {
        LogFailure("no se pudo leer la tabla " + table.name, {});
        return false;
    }
    // A table not created yet reads as an empty one: success, with neither callback called.
    if (!TableExists(table.name)) return true;

    const std::string countSql = table.CountStatement();
    // The count just sizes the caller's storage, so a failure here does not end the read. The
    // guard's scope closes before the select starts.
    if (sqlite3_stmt* count = Prepared(countSql)) {
        StatementUse use(count);
        if (sqlite3_step(count) == SQLITE_ROW) reserve(static_cast<std::size_t>(sqlite3_column_int64(count, 0)));
    }

    const std::string sql = table.SelectAllStatement();
    sqlite3_stmt* statement = Prepared(sql);
    if (!statement) return false;
    StatementUse use(statement);
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        RowReader reader(statement);
        readRow(reader);
        // The check follows readRow, so on false the caller already holds this row and the earlier
        // ones.
        if (!reader.Ok() || reader.Count() != static_cast<int>(table.columns.size())) {
            Log::Error("Base de datos: la lectura de " + table.name + " no corresponde a sus columnas [" + sql + "]");
            return false;
        }
    }
    if (rc != SQLITE_DONE) {
        LogFailure("no se pudo leer la tabla " + table.name, sql);
        return false;
    }
    return true;
}

bool Database::SelectRows(const std::string& sql, const std::vector<DbValue>& arguments, int columns,
                          const std::function<void(RowReader&)>& readRow) {
    if (!IsOpen()) {
        LogFailure("no se pudo consultar", sql);
        return false;
    }
    sqlite3_stmt* statement = Prepared(sql);
    if (!statement) return false;
    StatementUse use(statement);
    RowWriter writer(statement);
    for (const DbValue& argument : arguments) writer.Write(argument);
    if (!BindingsMatch(writer, statement, sql)) return false;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        RowReader reader(statement);
        readRow(reader);
        // With columns at 3, a callback that reads two fails on the first row; a negative value
        // turns the count check off.
        if (!reader.Ok() || (columns >= 0 && reader.Count() != columns)) {
            Log::Error("Base de datos: la lectura no corresponde a las columnas de la consulta [" + sql + "]");
            return false;
        }
    }
    if (rc != SQLITE_DONE) {
        LogFailure("no se pudo consultar", sql);
        return false;
    }
    return true;
}

bool Database::InsertRows(const TableDescription& table, std::size_t count,
                          const std::function<void(std::size_t, RowWriter&)>& writeRow) {
    if (table.columns.empty()) {
        Log::Error("Base de datos: la tabla " + table.name + " no tiene columnas");
        return false;
    }
    if (!IsOpen()) {
        LogFailure("no se pudo insertar en " + table.name, {});
        return false;
    }
    // Nothing to insert succeeds before any transaction is opened.
    if (count == 0) return true;
    const std::string sql = table.InsertStatement();
    sqlite3_stmt* statement = Prepared(sql);
    if (!statement) return false;

    Transaction transaction(*this);
    if (!transaction.IsActive()) return false;
    for (std::size_t i = 0; i < count; ++i) {
        // The guard lasts one pass, so the statement is reset and unbound before the next row,
        // before Commit, and on an early return before the transaction object is destroyed.
        StatementUse use(statement);
        RowWriter writer(statement);
        writeRow(i, writer);
        if (!BindingsMatch(writer, statement, sql)) return false;
        if (!StepToEnd(statement, sql)) return false;
    }
    return transaction.Commit();
}

}  // namespace Quenda::Platform
