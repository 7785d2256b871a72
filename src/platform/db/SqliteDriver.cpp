#include "platform/db/SqliteDriver.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <system_error>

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
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

// The current row of a stepped statement.
class SqliteRow : public ResultRow {
public:
    explicit SqliteRow(sqlite3_stmt* statement) : statement_(statement) {}
    int ColumnCount() const override { return sqlite3_column_count(statement_); }
    bool IsNull(int column) const override { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
    std::int64_t Int64(int column) const override { return sqlite3_column_int64(statement_, column); }
    double Double(int column) const override { return sqlite3_column_double(statement_, column); }
    std::string_view Text(int column) const override {
        const auto* text = sqlite3_column_text(statement_, column);
        if (!text) return {};
        return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
    }

private:
    sqlite3_stmt* statement_;
};

// Binds without a copy: the database steps every statement while its values are alive.
class SqliteParameters : public StatementParameters {
public:
    explicit SqliteParameters(sqlite3_stmt* statement) : statement_(statement) {}
    bool BindNull(int index) override { return sqlite3_bind_null(statement_, index) == SQLITE_OK; }
    bool BindInt64(int index, std::int64_t value) override {
        return sqlite3_bind_int64(statement_, index, static_cast<sqlite3_int64>(value)) == SQLITE_OK;
    }
    bool BindDouble(int index, double value) override {
        return sqlite3_bind_double(statement_, index, value) == SQLITE_OK;
    }
    bool BindText(int index, std::string_view value) override {
        return sqlite3_bind_text64(statement_, index, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8) ==
               SQLITE_OK;
    }

private:
    sqlite3_stmt* statement_;
};

// A statement runs only with exactly one value for each of its parameters.
bool BindingsMatch(const RowWriter& writer, sqlite3_stmt* statement, const std::string& sql) {
    const int expected = sqlite3_bind_parameter_count(statement);
    if (writer.Ok() && writer.Count() == expected) return true;
    Log::Error("Base de datos: se dieron " + std::to_string(writer.Count()) + " valores para " +
               std::to_string(expected) + " parámetros [" + sql + "]");
    return false;
}

bool SameIdentifier(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

}  // namespace

void SqliteDriver::ConnectionCloser::operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }

void SqliteDriver::StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqliteDriver::SqliteDriver(const std::filesystem::path& file) : path_(file) {
    std::error_code error;
    const auto folder = path_.parent_path();
    if (!folder.empty() && !std::filesystem::exists(folder, error)) {
        std::filesystem::create_directories(folder, error);
        if (error) {
            Log::Error("Base de datos: no se pudo crear la carpeta " + folder.string() + ": " + error.message());
            return;
        }
    }

    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path_.string().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<sqlite3, ConnectionCloser> connection(raw);
    if (rc != SQLITE_OK) {
        Log::Error("Base de datos: no se pudo abrir " + path_.string() + ": " +
                   (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
        return;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, BusyTimeoutMilliseconds);

    // SQLite reads the file lazily; reading the schema now finds a file that is not a
    // database before anything could try to write to it.
    char* message = nullptr;
    if (sqlite3_exec(raw, "select count(*) from sqlite_master", nullptr, nullptr, &message) != SQLITE_OK) {
        Log::Error("Base de datos: el archivo " + path_.string() + " no es una base de datos utilizable: " +
                   (message ? message : sqlite3_errmsg(raw)));
        sqlite3_free(message);
        return;
    }
    connection_ = std::move(connection);
}

SqliteDriver::~SqliteDriver() {
    statements_.clear();
    connection_.reset();
}

std::int64_t SqliteDriver::LastInsertId() const {
    return connection_ ? static_cast<std::int64_t>(sqlite3_last_insert_rowid(connection_.get())) : 0;
}

void SqliteDriver::LogFailure(std::string_view what, const std::string& sql) const {
    std::string text = "Base de datos: ";
    text += what;
    if (connection_) {
        text += ": ";
        text += sqlite3_errmsg(connection_.get());
    } else {
        text += ": la base de datos no está abierta (" + path_.string() + ")";
    }
    if (!sql.empty()) text += " [" + sql + "]";
    Log::Error(text);
}

sqlite3_stmt* SqliteDriver::Prepared(const std::string& sql) {
    if (!connection_) {
        LogFailure("no se pudo preparar la sentencia", sql);
        return nullptr;
    }
    if (auto found = statements_.find(sql); found != statements_.end()) return found->second.get();
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(connection_.get(), sql.c_str(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    StatementHandle statement(raw);
    if (rc != SQLITE_OK || !statement) {
        LogFailure("no se pudo preparar la sentencia", sql);
        return nullptr;
    }
    return statements_.emplace(sql, std::move(statement)).first->second.get();
}

bool SqliteDriver::StepToEnd(sqlite3_stmt* statement, const std::string& sql) {
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        LogFailure("falló la sentencia", sql);
        return false;
    }
    return true;
}

bool SqliteDriver::ExecuteScript(const std::string& sql) {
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

bool SqliteDriver::InTransaction() const {
    return connection_ && sqlite3_get_autocommit(connection_.get()) == 0;
}

int SqliteDriver::Run(const std::string& sql, const std::function<void(RowWriter&)>& bind) {
    sqlite3_stmt* statement = Prepared(sql);
    if (!statement) return -1;
    StatementUse use(statement);
    SqliteParameters parameters(statement);
    RowWriter writer(parameters);
    bind(writer);
    if (!BindingsMatch(writer, statement, sql)) return -1;
    if (!StepToEnd(statement, sql)) return -1;
    return sqlite3_changes(connection_.get());
}

bool SqliteDriver::TableExists(const std::string& table) {
    static const std::string sql = "select count(*) from sqlite_master where type = 'table' and name = ? collate nocase";
    sqlite3_stmt* statement = Prepared(sql);
    if (!statement) return false;
    StatementUse use(statement);
    SqliteParameters parameters(statement);
    RowWriter(parameters).Write(table);
    if (sqlite3_step(statement) != SQLITE_ROW) {
        LogFailure("no se pudo consultar el esquema", sql);
        return false;
    }
    return sqlite3_column_int(statement, 0) > 0;
}

std::vector<std::string> SqliteDriver::ColumnNames(const std::string& table) {
    static const std::string sql = "select name from pragma_table_info(?)";
    std::vector<std::string> names;
    sqlite3_stmt* statement = Prepared(sql);
    if (!statement) return names;
    StatementUse use(statement);
    SqliteParameters parameters(statement);
    RowWriter(parameters).Write(table);
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        SqliteRow row(statement);
        RowReader reader(row);
        reader.Read(names.emplace_back());
    }
    if (rc != SQLITE_DONE) {
        LogFailure("no se pudo consultar el esquema", sql);
        names.clear();
    }
    return names;
}

bool SqliteDriver::EnsureTable(const TableDescription& table) {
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
    if (existing.empty()) return false;
    bool ok = true;
    for (const ColumnDescription& column : table.columns) {
        const bool present = std::any_of(existing.begin(), existing.end(),
                                         [&column](const std::string& name) { return SameIdentifier(name, column.name); });
        if (present) continue;
        if (ExecuteScript(table.AddColumnStatement(column))) {
            Log::Info("Base de datos: columna " + column.name + " agregada a " + table.name);
        } else {
            ok = false;
        }
    }
    return EnsureIndexes(table) && ok;
}

bool SqliteDriver::EnsureIndexes(const TableDescription& table) {
    bool ok = true;
    for (const IndexDescription& index : table.indexes) {
        if (!ExecuteScript(table.IndexStatement(index))) ok = false;
    }
    return ok;
}

bool SqliteDriver::ReadRows(const TableDescription& table, const std::function<void(std::size_t)>& reserve,
                        const std::function<void(RowReader&)>& readRow) {
    if (table.columns.empty() || !IsOpen()) {
        LogFailure("no se pudo leer la tabla " + table.name, {});
        return false;
    }
    if (!TableExists(table.name)) return true;

    const std::string countSql = table.CountStatement();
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
        SqliteRow row(statement);
        RowReader reader(row);
        readRow(reader);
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

bool SqliteDriver::SelectRows(const std::string& sql, const std::vector<DbValue>& arguments, int columns,
                          const std::function<void(RowReader&)>& readRow) {
    if (!IsOpen()) {
        LogFailure("no se pudo consultar", sql);
        return false;
    }
    sqlite3_stmt* statement = Prepared(sql);
    if (!statement) return false;
    StatementUse use(statement);
    SqliteParameters parameters(statement);
    RowWriter writer(parameters);
    for (const DbValue& argument : arguments) writer.Write(argument);
    if (!BindingsMatch(writer, statement, sql)) return false;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        SqliteRow row(statement);
        RowReader reader(row);
        readRow(reader);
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

bool SqliteDriver::InsertRows(const TableDescription& table, std::size_t count,
                              const std::function<void(std::size_t, RowWriter&)>& writeRow, Keys keys) {
    if (table.columns.empty()) {
        Log::Error("Base de datos: la tabla " + table.name + " no tiene columnas");
        return false;
    }
    if (!IsOpen()) {
        LogFailure("no se pudo insertar en " + table.name, {});
        return false;
    }
    if (count == 0) return true;
    // SQLite's autoincrement key moves past the largest key written by itself.
    const std::string sql = keys == Keys::Kept ? table.InsertWithKeyStatement() : table.InsertStatement();
    sqlite3_stmt* statement = Prepared(sql);
    if (!statement) return false;

    const bool nested = InTransaction();
    if (!BeginTransaction(nested)) return false;
    for (std::size_t i = 0; i < count; ++i) {
        StatementUse use(statement);
        SqliteParameters parameters(statement);
    RowWriter writer(parameters);
        writeRow(i, writer);
        if (!BindingsMatch(writer, statement, sql) || !StepToEnd(statement, sql)) {
            RollbackTransaction(nested);
            return false;
        }
    }
    if (CommitTransaction(nested)) return true;
    RollbackTransaction(nested);
    return false;
}

namespace {
constexpr const char* SavepointName = "quenda_transaction";
}

bool SqliteDriver::BeginTransaction(bool nested) {
    if (!IsOpen()) return false;
    // "begin immediate" takes the write lock at once, waiting through the busy timeout, so a
    // later write in the transaction cannot fail halfway on another handle's lock.
    return ExecuteScript(nested ? std::string("savepoint ") + SavepointName : "begin immediate");
}

bool SqliteDriver::CommitTransaction(bool nested) {
    return ExecuteScript(nested ? std::string("release ") + SavepointName : "commit");
}

void SqliteDriver::RollbackTransaction(bool nested) {
    if (nested) {
        ExecuteScript(std::string("rollback to ") + SavepointName);
        ExecuteScript(std::string("release ") + SavepointName);
    } else if (InTransaction()) {
        ExecuteScript("rollback");
    }
}

std::string SqliteDriver::Problem() const {
    if (!connection_) return "No se pudo abrir la base de datos: " + path_.string();
    return {};
}

}  // namespace Quenda::Platform
