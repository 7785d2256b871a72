#include "platform/db/PostgresDriver.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <limits>

#include "platform/db/PgParameters.h"
#include "platform/db/PostgresSql.h"
#include "platform/db/RecordKey.h"
#include "platform/log/Log.h"

namespace Quenda::Platform {

namespace {

constexpr const char* SavepointName = "quenda_transaction";
// A copy's rows go to the server in chunks of about this size.
constexpr std::size_t CopyChunkBytes = 256 * 1024;
constexpr const char* NoConnection = "Sin conexión con la base de datos: ";
constexpr std::chrono::milliseconds SlowAttempt{1000};
constexpr std::chrono::milliseconds QuietAfterSlowAttempt{10000};

// The server's type numbers of its integer types (pg_type.oid of int8, int2, int4).
constexpr Oid Int8Type = 20;
constexpr Oid Int2Type = 21;
constexpr Oid Int4Type = 23;

// One row of a result. Values arrive as text; booleans as "t" or "f".
class PgRow : public ResultRow {
public:
    PgRow(const pg_result* result, int row) : result_(result), row_(row) {}
    int ColumnCount() const override { return PQnfields(result_); }
    bool IsNull(int column) const override { return PQgetisnull(result_, row_, column) != 0; }
    bool IsInteger(int column) const override {
        const Oid type = PQftype(result_, column);
        return !IsNull(column) && (type == Int8Type || type == Int4Type || type == Int2Type);
    }
    std::int64_t Int64(int column) const override {
        const std::string_view text = Text(column);
        if (text == "t") return 1;
        std::int64_t value = 0;
        if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc()) return value;
        // A real read as an integer, as SQLite converts it.
        return static_cast<std::int64_t>(Double(column));
    }
    double Double(int column) const override {
        const std::string_view text = Text(column);
        double value = 0;
        if (text == "t") return 1;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    }
    std::string_view Text(int column) const override {
        if (IsNull(column)) return {};
        return {PQgetvalue(result_, row_, column), static_cast<std::size_t>(PQgetlength(result_, row_, column))};
    }

private:
    const pg_result* result_;
    int row_;
};

bool SameIdentifier(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

std::string ResultMessage(const pg_result* result, const pg_conn* connection) {
    std::string text = result ? PQresultErrorMessage(result) : "";
    if (text.empty() && connection) text = PQerrorMessage(connection);
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

PostgresDriver::PostgresDriver(const DatabaseLocation& location)
    : connectionText_(location.connection()), description_(location.Describe()) {
    Connected();
}

bool PostgresDriver::Connected() {
    if (IsOpen()) return true;
    if (connection_) {
        connection_.reset();
        statements_.clear();
    }
    if (transactionDepth_ > 0) return false;
    const auto start = std::chrono::steady_clock::now();
    if (start < quietUntil_) return false;
    auto connection = std::make_unique<PgConnection>(connectionText_);
    if (!connection->Ok()) {
        const std::string problem = NoConnection + connection->ErrorMessage();
        // The same failure again (each operation of a screen tries) is logged once.
        if (problem != problem_) {
            Log::Error("Base de datos: sin conexión con el servidor (" + description_ + "): " + connection->ErrorMessage());
        }
        problem_ = problem;
        // A server that makes each attempt wait (an unreachable host) is not asked again at
        // once, so that a screen's several operations do not each wait the whole timeout.
        const auto end = std::chrono::steady_clock::now();
        if (end - start > SlowAttempt) quietUntil_ = end + QuietAfterSlowAttempt;
        return false;
    }
    connection_ = std::move(connection);
    statements_.clear();
    problem_.clear();
    Log::Info("Base de datos: conectada al servidor (" + description_ + ")");
    return true;
}

PgResult PostgresDriver::Checked(PgResult result, std::string_view what, const std::string& sql) {
    pg_conn* connection = connection_ ? connection_->get() : nullptr;
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
    const std::string message = ResultMessage(result.get(), connection);
    Log::Error("Base de datos: " + std::string(what) + ": " + message + (sql.empty() ? "" : " [" + sql + "]"));
    if (!connection || PQstatus(connection) == CONNECTION_BAD) {
        problem_ = NoConnection + message;
        connection_.reset();
        statements_.clear();
    }
    return {};
}

PgResult PostgresDriver::Execute(const std::string& sql, const PgParameters& parameters, std::string_view what) {
    if (!Connected()) return {};
    auto found = statements_.find(sql);
    if (found == statements_.end()) {
        // Another station may have created a table since the last statement was prepared.
        if (!LoadNames()) return {};
        const std::string name = "quenda_" + std::to_string(++nextStatement_);
        const std::string translated = PostgresSql::Translate(sql, names_);
        PgResult prepared =
            Checked(PgResult(PQprepare(connection_->get(), name.c_str(), translated.c_str(), 0, nullptr)),
                    "no se pudo preparar la sentencia", sql);
        if (!prepared) return {};
        found = statements_.emplace(sql, name).first;
    }
    const std::vector<const char*> values = parameters.Values();
    return Checked(PgResult(PQexecPrepared(connection_->get(), found->second.c_str(), parameters.Count(),
                                           values.data(), nullptr, nullptr, 0)),
                   what, sql);
}

bool PostgresDriver::LoadNames() {
    static const char* const sql =
        "select table_name from information_schema.tables where table_schema = current_schema() union "
        "select column_name from information_schema.columns where table_schema = current_schema()";
    const PgResult result = Checked(PgResult(PQexec(connection_->get(), sql)), "no se pudo consultar el esquema", sql);
    if (!result) return false;
    names_.clear();
    for (int i = 0; i < PQntuples(result.get()); ++i) {
        const std::string exact = PQgetvalue(result.get(), i, 0);
        std::string lower = exact;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower != exact) names_.emplace(std::move(lower), exact);
    }
    return true;
}

bool PostgresDriver::ExecuteScript(const std::string& sql, std::string_view what) {
    if (!Connected()) return false;
    return static_cast<bool>(Checked(PgResult(PQexec(connection_->get(), sql.c_str())), what, sql));
}

bool PostgresDriver::Select(const std::string& sql, const PgParameters& parameters, int columns,
                            const std::function<void(RowReader&)>& readRow, std::string_view what) {
    const PgResult result = Execute(sql, parameters, what);
    if (!result) return false;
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

bool PostgresDriver::EnsureTable(const TableDescription& table) {
    if (table.columns.empty()) {
        Log::Error("Base de datos: la tabla " + table.name + " no tiene columnas");
        return false;
    }
    const bool nested = InTransaction();
    if (!BeginTransaction(nested)) return false;
    // Stations starting together would otherwise race to create the same table.
    PgParameters lock;
    lock.BindText(1, "quenda:" + table.name);
    bool ok = static_cast<bool>(Execute("select pg_advisory_xact_lock(hashtext(?))", lock, "no se pudo reservar el esquema"));
    if (ok && !TableExists(table.name)) {
        ok = ExecuteScript(PostgresSql::CreateStatement(table), "no se pudo crear la tabla " + table.name);
        if (ok) Log::Info("Base de datos: tabla " + table.name + " creada en el servidor");
    } else if (ok) {
        const std::vector<std::string> existing = ColumnNames(table.name);
        ok = !existing.empty();
        for (const ColumnDescription& column : table.columns) {
            if (!ok) break;
            const bool present = std::any_of(existing.begin(), existing.end(),
                                             [&column](const std::string& name) { return SameIdentifier(name, column.name); });
            if (present) continue;
            ok = ExecuteScript(PostgresSql::AddColumnStatement(table, column),
                               "no se pudo agregar la columna " + column.name);
            if (ok) Log::Info("Base de datos: columna " + column.name + " agregada a " + table.name);
        }
    }
    for (const IndexDescription& index : table.indexes) {
        if (ok) ok = ExecuteScript(table.IndexStatement(index), "no se pudo crear el índice " + index.name);
    }
    if (ok && CommitTransaction(nested)) return true;
    RollbackTransaction(nested);
    return false;
}

bool PostgresDriver::ReadRows(const TableDescription& table, const std::function<void(std::size_t)>& reserve,
                              const std::function<void(RowReader&)>& readRow) {
    if (table.columns.empty()) return false;
    if (!TableExists(table.name)) return IsOpen();
    const PgParameters none;
    const PgResult result = Execute(table.SelectAllStatement(), none, "no se pudo leer la tabla " + table.name);
    if (!result) return false;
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

bool PostgresDriver::CopyRowsKeepingKeys(const TableDescription& table, const std::function<bool(RowWriter&)>& nextRow) {
    if (table.columns.empty() || !Connected() || !LoadNames()) return false;
    // The key comes first, as InsertWithKeyStatement writes it; the bare names are made exact.
    std::string columns = table.Key().name;
    for (const ColumnDescription& column : table.columns) {
        if (!column.primaryKey) columns += ", " + column.name;
    }
    const std::string sql = PostgresSql::Translate("copy " + table.name + " (" + columns + ") from stdin", names_);
    pg_conn* connection = connection_->get();
    const PgResult started = PgResult(PQexec(connection, sql.c_str()));
    if (!started || PQresultStatus(started.get()) != PGRES_COPY_IN) {
        Checked(PgResult(), "no se pudo copiar en " + table.name, sql);
        return false;
    }
    // The server takes each chunk while the next rows are being made.
    std::string data;
    bool ok = true;
    const auto send = [&]() {
        ok = ok && PQputCopyData(connection, data.data(), static_cast<int>(data.size())) == 1;
        data.clear();
    };
    for (;;) {
        PgParameters parameters;
        RowWriter writer(parameters);
        if (!nextRow(writer)) break;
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
        if (data.size() >= CopyChunkBytes) send();
        if (!ok) break;
    }
    if (!data.empty()) send();
    PQputCopyEnd(connection, ok ? nullptr : "la copia no se completó");
    // The copy's outcome, then the end of the results.
    while (PgResult result = PgResult(PQgetResult(connection))) {
        if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
            Checked(std::move(result), "no se pudo copiar en " + table.name, sql);
            ok = false;
            if (!connection_) break;
        }
    }
    return ok;
}

bool PostgresDriver::MoveKeysPastLargest(const TableDescription& table) {
    return ExecuteScript(PostgresSql::RestartKeyStatement(table), "no se pudo ajustar la clave de " + table.name);
}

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

int PostgresDriver::Run(const std::string& sql, const std::function<void(RowWriter&)>& bind) {
    PgParameters parameters;
    RowWriter writer(parameters);
    bind(writer);
    if (!writer.Ok()) return -1;
    const PgResult result = Execute(sql, parameters, "falló la sentencia");
    if (!result) return -1;
    return std::atoi(PQcmdTuples(result.get()));
}

int PostgresDriver::RunOnKey(const TableDescription& table, const std::string& sql, std::int64_t key,
                             const std::function<void(RowWriter&)>& bind) {
    if (!RecordKey::IsValid(key)) {
        Log::Error("Base de datos: una fila de " + table.name +
                   " cuya clave no es un número entero exacto no se cambia ni se borra [" + sql + "]");
        return -1;
    }
    return Run(sql, bind);
}

bool PostgresDriver::BeginTransaction(bool nested) {
    if (!ExecuteScript(nested ? std::string("savepoint ") + SavepointName : "begin", "no se pudo empezar la transacción"))
        return false;
    ++transactionDepth_;
    return true;
}

bool PostgresDriver::CommitTransaction(bool nested) {
    if (!connection_) return false;
    if (nested) {
        if (!ExecuteScript(std::string("release savepoint ") + SavepointName, "no se pudo confirmar")) return false;
        --transactionDepth_;
        return true;
    }
    PgResult result = Checked(PgResult(PQexec(connection_->get(), "commit")), "no se pudo confirmar", "commit");
    // A transaction that failed earlier answers "commit" by rolling back.
    if (!result || std::string_view(PQcmdStatus(result.get())) != "COMMIT") return false;
    --transactionDepth_;
    return true;
}

bool PostgresDriver::BeginReading() {
    // One snapshot for every read of the scope, as the file's shared lock gives.
    if (!ExecuteScript("begin transaction isolation level repeatable read, read only", "no se pudo empezar la lectura"))
        return false;
    ++transactionDepth_;
    return true;
}

void PostgresDriver::EndReading() {
    if (transactionDepth_ == 0) return;
    --transactionDepth_;
    if (IsOpen()) ExecuteScript("commit", "no se pudo terminar la lectura");
}

void PostgresDriver::RollbackTransaction(bool nested) {
    if (transactionDepth_ == 0) return;
    --transactionDepth_;
    if (!IsOpen()) return;
    if (nested) {
        ExecuteScript(std::string("rollback to savepoint ") + SavepointName, "no se pudo deshacer");
        ExecuteScript(std::string("release savepoint ") + SavepointName, "no se pudo deshacer");
    } else {
        ExecuteScript("rollback", "no se pudo deshacer");
    }
}

}  // namespace Quenda::Platform
