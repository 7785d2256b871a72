// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/db/SqliteDriver.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>
#include <mutex>
#include <system_error>

#include "platform/db/IntegrityCheck.h"
#include "platform/db/RecordKey.h"
#include "platform/log/Log.h"

namespace Quenda::Platform {

namespace {

// Leaves a cached statement ready for its next use and releases the locks it holds, so
// that other handles on the file are not kept waiting by a finished read.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    // The bindings are cleared because texts are bound by pointer: a cached statement must not
    // keep pointers to strings that die after the call. The result of the reset is ignored, as it
    // only repeats the error of the last step.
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
    bool IsInteger(int column) const override { return sqlite3_column_type(statement_, column) == SQLITE_INTEGER; }
    std::int64_t Int64(int column) const override { return sqlite3_column_int64(statement_, column); }
    double Double(int column) const override { return sqlite3_column_double(statement_, column); }
    // The text is asked for before its size: the first call may convert the value to UTF-8, and
    // the second then gives the length of the converted bytes. NULL reads as an empty view.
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
    // SQLITE_STATIC makes SQLite keep the caller's pointer, so the value must stay unchanged until
    // the statement has been stepped and its bindings cleared. An empty std::string still has a
    // non-null pointer and is stored as empty text, not as NULL.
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
    // Both tests are needed. Too few values pass every bind, and SQLite would run the rest as
    // NULL; a value too many fails its bind, as its index is out of range, and clears Ok().
    if (writer.Ok() && writer.Count() == expected) return true;
    Log::Error("Base de datos: se dieron " + std::to_string(writer.Count()) + " valores para " +
               std::to_string(expected) + " parámetros [" + sql + "]");
    return false;
}

// Both ranges are bounded, so names of different lengths never match. The characters go through
// unsigned char because tolower is undefined for negative values, which the bytes of accented
// letters can be.
bool SameIdentifier(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

}  // namespace

// With the v2 close, a connection that still has statements is released when the last of them is
// finalized, instead of the close being refused.
void SqliteDriver::ConnectionCloser::operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }

void SqliteDriver::StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

namespace {

// The connections report extended codes, which keep the primary code in the low byte.
// SQLITE_BUSY_SNAPSHOT, for example, is 517 (0x205): masked it gives 5, SQLITE_BUSY.
bool IsBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Opens a connection with the settings every handle uses; null (logged) on failure.
sqlite3* Connect(const std::filesystem::path& path, int flags) {
    sqlite3* raw = nullptr;
    // A handle is used by one thread at a time (a copy's reading thread takes the origin's
    // handle while it runs, alone), so SQLite need not lock the connection on every call:
    // reading a row's columns would take and release its mutex once a column.
    const int rc = sqlite3_open_v2(path.string().c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    // A failed open usually still yields a handle, which holds the error text and must be closed.
    // It is null only when SQLite could not allocate it; then the text comes from the code, and
    // closing null does nothing.
    if (rc != SQLITE_OK) {
        Log::Error("Base de datos: no se pudo abrir " + path.string() + ": " +
                   (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
        sqlite3_close_v2(raw);
        return nullptr;
    }
    // From here on error codes carry their detail above the low byte, so they are compared through
    // IsBusy and not directly with SQLITE_BUSY.
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, SqliteDriver::BusyTimeoutMilliseconds);
#if defined(SQLITE_DBCONFIG_DQS_DML) && defined(SQLITE_DBCONFIG_DQS_DDL)
    // Otherwise a double-quoted name that the table lacks is read as a text literal: every
    // row would carry the column's name as its value.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
#endif
    return raw;
}

// The files whose quick check passed in this run of the application, each with its identity
// (device, inode, size, modification time) then: the check reads the whole file (half a
// second at a million jumps) and each screen opens its own handle. The application's own
// writes keep the identity up to date; a change from outside makes the next open check again.
std::mutex& CheckedFilesMutex() {
    static std::mutex mutex;
    return mutex;
}

// Keyed by the path as the handle was given it. The map is shared by all handles, so a caller
// holds CheckedFilesMutex for as long as it uses the map or an iterator into it.
std::map<std::string, std::string>& CheckedFiles() {
    static std::map<std::string, std::string> files;
    return files;
}

// Empty when the file cannot be examined; Verify takes an empty identity as not checked, so such a
// file is never skipped.
std::string FileIdentity(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return {};
    return std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino) + ":" +
           std::to_string(status.st_size) + ":" + std::to_string(status.st_mtim.tv_sec) + "." +
           std::to_string(status.st_mtim.tv_nsec);
}

}  // namespace

// Leaves the handle in one of three conditions: connected, waiting with pending_ set because the
// file is busy, or unusable. Nothing is thrown for a file that cannot be opened; state() and
// StatusText() tell the caller.
SqliteDriver::SqliteDriver(const std::filesystem::path& file) : path_(file) {
    std::error_code error;
    const auto folder = path_.parent_path();
    if (!folder.empty() && !std::filesystem::exists(folder, error)) {
        std::filesystem::create_directories(folder, error);
        if (error) {
            Log::Error("Base de datos: no se pudo crear la carpeta " + folder.string() + ": " + error.message());
            unusable_ = true;
            return;
        }
    }
    // SQLite gives its -wal and -journal files the database file's mode: a database made
    // private to its owner keeps them private too.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
    if (fd >= 0) {
        struct stat status {};
        // The mode given to open counts only for a file it creates, so an existing one is changed
        // here, and only when it is a regular file that belongs to the user running the
        // application.
        if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid())
            ::fchmod(fd, 0600);
        ::close(fd);
    }
    // The new connection waits in pending_ until Verify accepts it. The other methods work only on
    // connection_, so nothing reaches a file that has not been looked at.
    pending_.reset(Connect(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
    if (!pending_) {
        unusable_ = true;
        return;
    }
    // The result is not needed here: if the file is busy, pending_ stays and the next call of
    // Connection or Retry verifies again.
    Verify();
}

// Moves pending_ to connection_ once the file proves readable. False with pending_ still set means
// busy, to be tried again; false with unusable_ set is final for this handle. True may also mean a
// damaged file opened read-only, so a caller that wants to write must still ask Writable.
bool SqliteDriver::Verify() {
    if (connection_) return true;
    if (!pending_) return false;
    sqlite3* raw = pending_.get();

    // SQLite reads the file lazily; reading the schema now finds a file that is not a
    // database before anything could try to write to it.
    char* message = nullptr;
    int rc = sqlite3_exec(raw, "select count(*) from sqlite_master", nullptr, nullptr, &message);
    // The text is copied before the message is freed. SQLite may leave the message null, and then
    // the connection's own error text serves.
    const std::string reason = message ? message : sqlite3_errmsg(raw);
    sqlite3_free(message);
    if (IsBusy(rc)) {
        // Warned about only on the change to busy: screens retry again and again, and each try
        // would add the same line to the log.
        if (!busy_) Log::Warning("Base de datos: otro programa está usando " + path_.string() + " (" + reason + ")");
        busy_ = true;
        lastFailureBusy_ = true;
        return false;
    }
    if (rc != SQLITE_OK) {
        Log::Error("Base de datos: el archivo " + path_.string() + " no es una base de datos utilizable: " + reason);
        // Dropping the connection makes this final: with neither pending_ nor connection_ set,
        // each later Verify returns false at once.
        pending_.reset();
        unusable_ = true;
        busy_ = false;
        return false;
    }

    // Taken before the check begins, so that it describes the file as it was when the check
    // started to read it.
    const std::string identity = FileIdentity(path_);
    bool checked = false;
    {
        std::lock_guard lock(CheckedFilesMutex());
        const auto found = CheckedFiles().find(path_.string());
        checked = !identity.empty() && found != CheckedFiles().end() && found->second == identity;
    }
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(path_, sizeError);
    // Only files above the limit go to the separate check; one of exactly SynchronousCheckBytes,
    // or one whose size cannot be read, is checked right here while the caller waits.
    if (!checked && !sizeError && size > SynchronousCheckBytes) {
        // Reads go ahead at once; writes wait for the answer (Writable).
        check_ = IntegrityCheck::Of(path_);
        // Kept until the answer comes: CheckAnswered records this identity, so a change made from
        // outside in the meantime no longer matches at the next open.
        checkIdentity_ = identity;
        checked = true;
    }
    if (!checked) {
        // A damaged page found now keeps every write away from the file, which a write could
        // only damage further.
        std::string result;
        // The argument 1 stops the check at its first finding, so the callback gets a single row:
        // "ok" or a description of the damage. Returning 0 lets the statement finish.
        rc = sqlite3_exec(
            raw, "pragma quick_check(1)",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] ? values[0] : "";
                return 0;
            },
            &result, nullptr);
        // Being kept out by another program says nothing about the file's condition, so it must
        // not count as damage. pending_ stays, and the next try starts from the beginning.
        if (IsBusy(rc)) {
            busy_ = true;
            lastFailureBusy_ = true;
            return false;
        }
        // A check that cannot run to its end counts as damage too; its error text then takes the
        // place of the finding.
        if (rc != SQLITE_OK || result != "ok") {
            if (rc != SQLITE_OK) result = sqlite3_errmsg(raw);
            std::replace(result.begin(), result.end(), '\n', ' ');
            Log::Error("Base de datos: " + path_.string() + " está dañada (" + result +
                       "); se abre solo para lectura y no se escribirá nada");
            // The connection that could write is closed before the read-only one is opened, and
            // readOnly_ is set whether or not that succeeds. If it fails, unusable_ takes
            // precedence in state().
            pending_.reset();
            connection_.reset(Connect(path_, SQLITE_OPEN_READONLY));
            readOnly_ = true;
            busy_ = false;
            if (!connection_) unusable_ = true;
            return connection_ != nullptr;
        }
        std::lock_guard lock(CheckedFilesMutex());
        CheckedFiles()[path_.string()] = FileIdentity(path_);
    }
    if (busy_) Log::Info("Base de datos: " + path_.string() + " está libre de nuevo");
    busy_ = false;
    connection_ = std::move(pending_);
    CheckAnswered();
    return true;
}

// False means only that the check is still running. True covers a sound file, a damaged one and no
// check at all, so callers look at readOnly_ afterwards.
bool SqliteDriver::CheckAnswered() {
    if (!check_) return true;
    const IntegrityCheck::Outcome outcome = check_->outcome();
    if (outcome == IntegrityCheck::Outcome::Running) return false;
    if (outcome == IntegrityCheck::Outcome::Sound) {
        std::lock_guard lock(CheckedFilesMutex());
        CheckedFiles()[path_.string()] = checkIdentity_;
    } else {
        // The connection stays, for the reads under way; it no longer writes at all.
        Log::Error("Base de datos: " + path_.string() + " está dañada (" + check_->Finding() +
                   "); se abre solo para lectura y no se escribirá nada");
        // This binds the statements already prepared as well, so a cached insert can no longer
        // change the file even though the connection was opened for writing.
        sqlite3_exec(connection_.get(), "pragma query_only = 1", nullptr, nullptr, nullptr);
        readOnly_ = true;
    }
    // A later change from outside makes the next open check again.
    IntegrityCheck::Forget(path_);
    check_.reset();
    // busy_ is cleared only if a write was held back by this check; a busy state caused by another
    // program remains until Retry or a write finds the file free.
    if (checkHolding_) {
        Log::Info("Base de datos: terminó la comprobación de " + path_.string());
        checkHolding_ = false;
        busy_ = false;
    }
    return true;
}

SqliteDriver::~SqliteDriver() {
    // Statements are finalized before their connection is closed; in the opposite order the close
    // would be put off until the last statement went.
    statements_.clear();
    connection_.reset();
}

// The order sets the precedence, the most lasting condition first: a damaged file that another
// program also holds is Damaged, not Busy, because waiting would not make it writable.
SqliteDriver::State SqliteDriver::state() const {
    if (unusable_) return State::Unusable;
    if (readOnly_) return State::Damaged;
    if (busy_) return State::Busy;
    return State::Ready;
}

std::string SqliteDriver::StatusText() const {
    std::string text;
    // Puts the line break before each part but the first, so the text has no empty line at either
    // end, whichever parts apply.
    const auto line = [&text](const std::string& part) {
        if (!text.empty()) text += "\n";
        text += part;
    };
    if (unusable_) {
        line("No se puede usar la base de datos " + path_.string() + ": no se leerá ni se guardará nada.");
    } else if (readOnly_) {
        line("La base de datos " + path_.string() +
             " está dañada: se abrió solo para lectura y no se guardará nada. Haga una copia del archivo.");
    }
    // These come from TableMatches and are shown besides the state of the file: a sound, free
    // database can still lack a column that one table needs.
    for (const std::string& problem : tableProblems_) {
        line("La base de datos no tiene " + problem + ": esa tabla no se lee ni se escribe.");
    }
    // busy_ stands for two different waits; checkHolding_ tells the application's own check from
    // another program, so that the user is not sent looking for one.
    if (busy_ && checkHolding_) {
        line("Se está comprobando la base de datos. Lo que está en pantalla se conserva: vuelva a intentarlo cuando "
             "desaparezca este aviso.");
    } else if (busy_ && !unusable_) {
        line("Otro programa está usando la base de datos. Lo que está en pantalla se conserva: vuelva a intentarlo cuando "
             "desaparezca este aviso.");
    }
    return text;
}

bool SqliteDriver::Retry() {
    // Without a connection the work left is Verify's: it tries a waiting pending_ again and
    // answers false for an unusable file.
    if (!connection_) return Verify();
    if (!CheckAnswered()) return false;
    if (!busy_) return true;
    // SQLite does not allow a begin inside a transaction, so the lock cannot be probed now; the
    // handle stays busy until the transaction has ended.
    if (InTransaction()) return false;
    sqlite3* raw = connection_.get();
    // Taking the write lock and letting it go at once, without waiting, shows whether
    // another program still holds the file.
    sqlite3_busy_timeout(raw, 0);
    // A handle on a damaged file cannot take the write lock, so for it a plain read of the schema
    // serves as the probe.
    const int rc = sqlite3_exec(raw, readOnly_ ? "select count(*) from sqlite_master" : "begin immediate", nullptr,
                                nullptr, nullptr);
    if (rc == SQLITE_OK && !readOnly_) sqlite3_exec(raw, "rollback", nullptr, nullptr, nullptr);
    // The usual timeout is put back before the result is looked at: returning first would leave
    // later statements failing at once instead of waiting their turn.
    sqlite3_busy_timeout(raw, BusyTimeoutMilliseconds);
    if (rc != SQLITE_OK) return false;
    Log::Info("Base de datos: " + path_.string() + " está libre de nuevo");
    busy_ = false;
    return true;
}

// Called after each successful write. Inside a transaction it does nothing, as the changes are not
// final yet; the call after the outer commit then covers them all.
void SqliteDriver::NoteWritten() {
    if (InTransaction()) return;
    busy_ = false;
    std::lock_guard lock(CheckedFilesMutex());
    // Only an existing entry is renewed. Adding one here would mark a file as checked merely
    // because it was written to.
    if (auto checked = CheckedFiles().find(path_.string()); checked != CheckedFiles().end()) {
        checked->second = FileIdentity(path_);
    }
}

sqlite3* SqliteDriver::Connection(std::string_view what, const std::string& sql) {
    // A file that was busy when the handle was made gets its next chance here, so an ordinary
    // operation recovers without a call to Retry.
    if (!connection_ && pending_) Verify();
    if (!connection_) {
        LogFailure(what, sql);
        return nullptr;
    }
    return connection_.get();
}

// The gate before writes. The check is asked first because its answer may set readOnly_ during
// this very call; testing readOnly_ earlier would let one write through to a file just found
// damaged.
bool SqliteDriver::Writable(std::string_view what) {
    if (!Connection(what, {})) return false;
    if (!CheckAnswered()) {
        // checkHolding_ keeps this to one log line per wait, and later tells StatusText and
        // CheckAnswered why the handle is busy.
        if (!checkHolding_) Log::Info("Base de datos: " + std::string(what) + ": se espera a la comprobación de " + path_.string());
        checkHolding_ = true;
        busy_ = true;
        lastFailureBusy_ = true;
        return false;
    }
    if (!readOnly_) return true;
    Log::Error("Base de datos: " + std::string(what) + ": " + path_.string() +
               " está dañada y abierta solo para lectura; no se escribe nada");
    return false;
}

// Belongs to this connection alone, so inserts by other handles do not disturb it. It is 0 while
// there is no connection.
std::int64_t SqliteDriver::LastInsertId() const {
    return connection_ ? static_cast<std::int64_t>(sqlite3_last_insert_rowid(connection_.get())) : 0;
}

// Reads the error of the connection's latest call, so it must run before anything else uses the
// connection, a rollback included. It also decides lastFailureBusy_ afresh: a failure for another
// reason clears what an earlier busy one left.
void SqliteDriver::LogFailure(std::string_view what, const std::string& sql) {
    std::string text = "Base de datos: ";
    text += what;
    lastFailureBusy_ = false;
    if (connection_) {
        if (IsBusy(sqlite3_extended_errcode(connection_.get()))) {
            lastFailureBusy_ = true;
            busy_ = true;
            text += ": otro programa está usando la base de datos";
        }
        text += ": ";
        text += sqlite3_errmsg(connection_.get());
    } else if (pending_ && busy_) {
        // With no connection yet there is no error code to read; a pending connection and busy_
        // together show that the wait for another program is the cause.
        lastFailureBusy_ = true;
        text += ": otro programa está usando la base de datos (" + path_.string() + ")";
    } else {
        text += ": la base de datos no está abierta (" + path_.string() + ")";
    }
    if (!sql.empty()) text += " [" + sql + "]";
    Log::Error(text);
}

// Statements are cached by their exact text and stay owned by statements_; callers borrow the
// pointer and return it ready through StatementUse. A failed text is not cached, so it may succeed
// later, once its table exists, for example.
sqlite3_stmt* SqliteDriver::Prepared(const std::string& sql) {
    sqlite3* connection = Connection("no se pudo preparar la sentencia", sql);
    if (!connection) return nullptr;
    if (auto found = statements_.find(sql); found != statements_.end()) return found->second.get();
    sqlite3_stmt* raw = nullptr;
    const int rc =
        sqlite3_prepare_v3(connection, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    // Owned from here, so every way out finalizes it. SQL that is empty or only a comment prepares
    // without error to a null statement, which counts as a failure as well.
    StatementHandle statement(raw);
    if (rc != SQLITE_OK || !statement) {
        LogFailure("no se pudo preparar la sentencia", sql);
        return nullptr;
    }
    return statements_.emplace(sql, std::move(statement)).first->second.get();
}

// Rows that come back are passed over: only completion matters. A failure is logged at once, while
// the connection still holds its error, so callers only clean up.
bool SqliteDriver::StepToEnd(sqlite3_stmt* statement, const std::string& sql) {
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        LogFailure("falló la sentencia", sql);
        return false;
    }
    // Asking SQLite rather than reading the SQL text keeps reads from touching the recorded
    // identity, which could hide a change made from outside.
    if (!sqlite3_stmt_readonly(statement)) NoteWritten();
    return true;
}

// Does not note the file as written, since it also runs begin, savepoint and rollback; callers
// that change the file call NoteWritten themselves.
bool SqliteDriver::ExecuteScript(const std::string& sql) {
    sqlite3* connection = Connection("no se pudo ejecutar", sql);
    if (!connection) return false;
    if (sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        LogFailure("falló la sentencia", sql);
        return false;
    }
    return true;
}

// SQLite itself is asked instead of a counter, because some errors, such as a full disk, make it
// roll the whole transaction back on its own. Autocommit is off exactly while a transaction or an
// outermost savepoint is open.
bool SqliteDriver::InTransaction() const {
    return connection_ && sqlite3_get_autocommit(connection_.get()) == 0;
}

// Gives the number of rows changed, or -1 on failure. 0 is a success: the statement ran and
// matched no row.
int SqliteDriver::Run(const std::string& sql, const std::function<void(RowWriter&)>& bind) {
    sqlite3_stmt* statement = Prepared(sql);
    if (!statement) return -1;
    // Reads go ahead on a damaged file and during the check; only a statement that may write has
    // to pass Writable.
    if ((readOnly_ || check_) && !sqlite3_stmt_readonly(statement) && !Writable("no se ejecuta la sentencia")) return -1;
    // Declared before the parameters are bound, so that each return below, failed ones included,
    // resets the statement and drops its pointers to the caller's values.
    StatementUse use(statement);
    SqliteParameters parameters(statement);
    RowWriter writer(parameters);
    bind(writer);
    if (!BindingsMatch(writer, statement, sql)) return -1;
    if (!StepToEnd(statement, sql)) return -1;
    return sqlite3_changes(connection_.get());
}

int SqliteDriver::RunOnKey(const TableDescription& table, const std::string& sql, std::int64_t key,
                       const std::function<void(RowWriter&)>& bind) {
    // A row whose key is the text "abc" was read with RecordKey::Invalid, the smallest 64-bit
    // integer. Refusing it here gives -1 and a log line, where running the statement would look
    // for a row with that number. The key is only tested: bind still has to give it to the
    // statement.
    if (!RecordKey::IsValid(key)) {
        Log::Error("Base de datos: una fila de " + table.name +
                   " cuya clave no es un número entero exacto no se cambia ni se borra [" + sql + "]");
        return -1;
    }
    if (!Writable("no se pudo cambiar " + table.name) || !TableMatches(table)) return -1;
    return Run(sql, bind);
}

bool SqliteDriver::TableExists(const std::string& table) {
    static const std::string sql = "select count(*) from sqlite_master where type = 'table' and name = ? collate nocase";
    sqlite3_stmt* statement = Prepared(sql);
    if (!statement) return false;
    StatementUse use(statement);
    SqliteParameters parameters(statement);
    RowWriter(parameters).Write(table);
    // count(*) yields one row even when nothing matches, so any other outcome is a failure and not
    // an absent table.
    if (sqlite3_step(statement) != SQLITE_ROW) {
        LogFailure("no se pudo consultar el esquema", sql);
        return false;
    }
    return sqlite3_column_int(statement, 0) > 0;
}

// Needed by handles that may not write: EnsureIndexes cannot run the index statement there, so it
// looks the name up instead.
bool SqliteDriver::IndexExists(const std::string& index) {
    static const std::string sql = "select count(*) from sqlite_master where type = 'index' and name = ? collate nocase";
    sqlite3_stmt* statement = Prepared(sql);
    if (!statement) return false;
    StatementUse use(statement);
    SqliteParameters parameters(statement);
    RowWriter(parameters).Write(index);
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
        // A partial list would make the columns after the failure look missing, so callers get an
        // empty one, which they treat as a failure.
        names.clear();
    }
    return names;
}

// Tells whether every column that must already be there is there. Each table's final answer is
// cached, so the schema is not read again for every operation, and a problem goes into
// tableProblems_ once.
bool SqliteDriver::TableMatches(const TableDescription& table) {
    if (auto found = tableMatches_.find(table.name); found != tableMatches_.end()) return found->second;
    // A table not yet made has nothing wrong with it. The answer is not cached, because the table
    // may be created later.
    if (!TableExists(table.name)) return true;
    const std::vector<std::string> existing = ColumnNames(table.name);
    if (existing.empty()) return false;
    bool complete = true;
    bool required = true;
    for (const ColumnDescription& column : table.columns) {
        const bool present = std::any_of(existing.begin(), existing.end(),
                                         [&column](const std::string& name) { return SameIdentifier(name, column.name); });
        if (present) continue;
        complete = false;
        // A missing column marked addedLater leaves the table incomplete but acceptable. If it is
        // the only one missing, the result is true and nothing is cached, so that EnsureTable can
        // go on to add it.
        if (column.addedLater) continue;
        required = false;
        tableProblems_.push_back("la columna «" + column.name + "» en la tabla «" + table.name + "»");
        Log::Error("Base de datos: la tabla " + table.name + " de " + path_.string() + " no tiene la columna " +
                   column.name + "; no se lee ni se escribe");
    }
    // A table that lacks only columns ensureTable adds is checked again after it adds them.
    if (!required) {
        tableMatches_[table.name] = false;
    } else if (complete) {
        tableMatches_[table.name] = true;
    }
    return required;
}

// Cached by the description's address, not its name, so a description must stay in place for as
// long as the handle is used. The lengths follow the column order RowReader reads in; 0 there
// means no limit.
const std::vector<std::size_t>& SqliteDriver::TextLengths(const TableDescription& table) {
    auto found = textLengths_.find(&table);
    if (found != textLengths_.end()) return found->second;
    std::vector<std::size_t> lengths;
    lengths.reserve(table.columns.size());
    for (const ColumnDescription& column : table.columns) lengths.push_back(column.TextLength());
    return textLengths_.emplace(&table, std::move(lengths)).first->second;
}

bool SqliteDriver::EnsureTable(const TableDescription& table) {
    if (table.columns.empty()) {
        Log::Error("Base de datos: la tabla " + table.name + " no tiene columnas");
        return false;
    }
    if (!Connection("no se pudo crear la tabla " + table.name, {})) return false;
    if (!TableExists(table.name)) {
        if (!Writable("no se pudo crear la tabla " + table.name)) return false;
        // Creation needs no column check afterwards: the table is made from the same description
        // it would be compared with, so it is recorded as matching.
        if (!ExecuteScript(table.CreateStatement())) return false;
        NoteWritten();
        Log::Info("Base de datos: tabla " + table.name + " creada");
        tableMatches_[table.name] = true;
        return EnsureIndexes(table);
    }
    // A table that lacks a required column is left entirely alone: neither its later columns nor
    // its indexes are added.
    if (!TableMatches(table)) return false;
    const std::vector<std::string> existing = ColumnNames(table.name);
    if (existing.empty()) return false;
    bool ok = true;
    for (const ColumnDescription& column : table.columns) {
        const bool present = std::any_of(existing.begin(), existing.end(),
                                         [&column](const std::string& name) { return SameIdentifier(name, column.name); });
        if (present) continue;
        // A column that fails does not stop the ones after it; each is tried, and those added stay
        // even though the result is false.
        if (Writable("no se pudo agregar la columna " + column.name + " a " + table.name) &&
            ExecuteScript(table.AddColumnStatement(column))) {
            NoteWritten();
            Log::Info("Base de datos: columna " + column.name + " agregada a " + table.name);
        } else {
            ok = false;
        }
    }
    // Only now may a match be cached: if a column could not be added, the next use has to look at
    // the table again.
    if (ok) tableMatches_[table.name] = true;
    // EnsureIndexes stands first so that it runs even when a column failed; with ok in front, the
    // indexes would be skipped.
    return EnsureIndexes(table) && ok;
}

bool SqliteDriver::EnsureIndexes(const TableDescription& table) {
    bool ok = true;
    for (const IndexDescription& index : table.indexes) {
        // A read-only handle makes nothing: it only finds whether the index is there.
        if (readOnly_) {
            // For a missing index Writable is called for its refusal: on a read-only handle it
            // logs why the index is not made and returns false.
            if (!IndexExists(index.name)) ok = Writable("no se pudo crear el índice " + index.name);
        } else if (ExecuteScript(table.IndexStatement(index))) {
            NoteWritten();
        } else {
            ok = false;
        }
    }
    return ok;
}

bool SqliteDriver::ReadRows(const TableDescription& table, const std::function<void(std::size_t)>& reserve,
                        const std::function<void(RowReader&)>& readRow) {
    if (table.columns.empty()) {
        Log::Error("Base de datos: la tabla " + table.name + " no tiene columnas");
        return false;
    }
    if (!Connection("no se pudo leer la tabla " + table.name, {})) return false;
    // A table that does not exist reads as one without rows: true, with neither callback called.
    if (!TableExists(table.name)) return true;
    if (!TableMatches(table)) return false;

    const std::string countSql = table.CountStatement();
    // The count only lets the caller set memory aside, so its failure does not stop the read.
    // Another handle may write between the two statements, so the rows that follow can be more or
    // fewer than announced.
    if (sqlite3_stmt* count = Prepared(countSql)) {
        StatementUse use(count);
        if (sqlite3_step(count) == SQLITE_ROW) reserve(static_cast<std::size_t>(sqlite3_column_int64(count, 0)));
    }
    return SelectRowsOf(table.SelectAllStatement(), {}, static_cast<int>(table.columns.size()), readRow,
                        &TextLengths(table), table.name);
}

bool SqliteDriver::SelectTableRows(const TableDescription& table, const std::string& clause,
                               const std::vector<DbValue>& arguments, const std::function<void(RowReader&)>& readRow) {
    if (!Connection("no se pudo leer la tabla " + table.name, {})) return false;
    // TableMatches lets an absent table pass, so here, unlike in ReadRows, a table that does not
    // exist fails when the statement is prepared.
    if (!TableMatches(table)) return false;
    return SelectRowsOf(table.SelectStatement(clause), arguments, static_cast<int>(table.columns.size()), readRow,
                        &TextLengths(table), table.name);
}

bool SqliteDriver::SelectRows(const std::string& sql, const std::vector<DbValue>& arguments, int columns,
                              const std::function<void(RowReader&)>& readRow) {
    // A free query has no declared lengths to cut its texts to, so they arrive whole.
    return SelectRowsOf(sql, arguments, columns, readRow, nullptr, {});
}

// The common path of all row reads. Rows go to readRow as they are stepped, so when this returns
// false the caller may already hold some of them.
bool SqliteDriver::SelectRowsOf(const std::string& sql, const std::vector<DbValue>& arguments, int columns,
                                const std::function<void(RowReader&)>& readRow,
                                const std::vector<std::size_t>* textLengths, const std::string& table) {
    sqlite3_stmt* statement = Prepared(sql);
    if (!statement) return false;
    StatementUse use(statement);
    SqliteParameters parameters(statement);
    RowWriter writer(parameters);
    for (const DbValue& argument : arguments) writer.Write(argument);
    if (!BindingsMatch(writer, statement, sql)) return false;
    bool cut = false;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        SqliteRow row(statement);
        RowReader reader(row, textLengths);
        readRow(reader);
        cut = cut || reader.Cut();
        // Catches a reader out of step with the query: asking for too many columns clears Ok(),
        // and reading too few leaves Count() short, as 4 of 5 would. A negative column count
        // leaves the number unchecked.
        if (!reader.Ok() || (columns >= 0 && reader.Count() != columns)) {
            Log::Error("Base de datos: la lectura no corresponde a las columnas de la consulta [" + sql + "]");
            return false;
        }
    }
    if (rc != SQLITE_DONE) {
        LogFailure("no se pudo consultar", sql);
        return false;
    }
    // Warned once per query, however many rows were cut, so that reading a large table does not
    // fill the log.
    if (cut) {
        Log::Warning("Base de datos: textos de " + table + " más largos que su columna se leen cortados con «…»");
    }
    return true;
}

bool SqliteDriver::InsertRows(const TableDescription& table, std::size_t count,
                              const std::function<void(std::size_t, RowWriter&)>& writeRow, Keys keys) {
    if (table.columns.empty()) {
        Log::Error("Base de datos: la tabla " + table.name + " no tiene columnas");
        return false;
    }
    // Comes before the test for zero rows, so a store with nothing to insert still reports a
    // damaged or held database.
    if (!Writable("no se pudo insertar en " + table.name)) return false;
    if (count == 0) return true;
    if (!TableMatches(table)) return false;
    // SQLite's autoincrement key moves past the largest key written by itself.
    const std::string sql = keys == Keys::Kept ? table.InsertWithKeyStatement() : table.InsertStatement();
    // Prepared before the transaction begins, so that a statement that does not compile leaves no
    // transaction to undo.
    sqlite3_stmt* statement = Prepared(sql);
    if (!statement) return false;

    // Found once and passed to begin, commit and rollback alike, because inside the transaction
    // InTransaction() would answer true in either case. If the third of five rows fails, the first
    // two are undone, while a surrounding transaction keeps its earlier work.
    const bool nested = InTransaction();
    if (!BeginTransaction(nested)) return false;
    for (std::size_t i = 0; i < count; ++i) {
        // One use per row: a statement that has been stepped takes no new values until it is
        // reset, which happens at the end of each pass.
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
    // A commit that fails, on a busy file for instance, can leave the transaction open; without
    // this the handle would go on holding its lock.
    RollbackTransaction(nested);
    return false;
}

bool SqliteDriver::CopyRowsKeepingKeys(const TableDescription& table, const std::function<bool(RowWriter&)>& nextRow) {
    if (table.columns.empty()) return false;
    if (!Writable("no se pudo copiar en " + table.name) || !TableMatches(table)) return false;
    // One prepared statement stepped per row, in a savepoint of the caller's transaction, is
    // SQLite's bulk path: there is no round trip to save.
    const std::string sql = table.InsertWithKeyStatement();
    sqlite3_stmt* statement = Prepared(sql);
    if (!statement) return false;
    const bool nested = InTransaction();
    if (!BeginTransaction(nested)) return false;
    for (;;) {
        StatementUse use(statement);
        SqliteParameters parameters(statement);
        RowWriter writer(parameters);
        // False ends the copy and is not a failure: the rows written so far are committed. Leaving
        // the loop also resets the statement before the commit runs.
        if (!nextRow(writer)) break;
        if (!BindingsMatch(writer, statement, sql) || !StepToEnd(statement, sql)) {
            RollbackTransaction(nested);
            return false;
        }
    }
    if (CommitTransaction(nested)) return true;
    RollbackTransaction(nested);
    return false;
}

// With no key to move, the answer is only whether this handle may write at present.
bool SqliteDriver::MoveKeysPastLargest(const TableDescription&) {
    // An autoincrement key already moves past every key written, given or assigned.
    return Writable("no se pudo ajustar la clave");
}

std::int64_t SqliteDriver::LargestStorableKey(const TableDescription&) {
    return std::numeric_limits<std::int64_t>::max();
}

namespace {
// One name serves every depth: SQLite applies release and rollback to the latest savepoint of that
// name, so nested transactions close from the inside out.
constexpr const char* SavepointName = "quenda_transaction";
}

// The caller passes the same value of nested to the matching commit or rollback; a mismatch would
// end the outer transaction, or leave it open.
bool SqliteDriver::BeginTransaction(bool nested) {
    if (!Connection("no se pudo empezar la transacción", {})) return false;
    // "begin immediate" takes the write lock at once, waiting through the busy timeout, so a
    // later write in the transaction cannot fail halfway on another handle's lock.
    return ExecuteScript(nested ? std::string("savepoint ") + SavepointName : "begin immediate");
}

bool SqliteDriver::CommitTransaction(bool nested) {
    if (!ExecuteScript(nested ? std::string("release ") + SavepointName : "commit")) return false;
    // After the release of a savepoint this does nothing as long as an outer transaction is still
    // open.
    NoteWritten();
    return true;
}

// When this returns true, EndReading must follow: until then the handle is in a transaction, and
// later writers on it would take savepoints instead of transactions of their own.
bool SqliteDriver::BeginReading() {
    if (!Connection("no se pudo empezar la lectura", {})) return false;
    // A deferred transaction takes the shared lock with its first read and keeps it.
    return ExecuteScript("begin");
}

// With nothing written, the commit changes no data and just ends the snapshot that the reads
// shared.
void SqliteDriver::EndReading() { ExecuteScript("commit"); }

void SqliteDriver::RollbackTransaction(bool nested) {
    if (nested) {
        // Rolling back to a savepoint undoes its changes but leaves it open, so the release has to
        // follow; otherwise a stale level of the same name would catch the next commit.
        ExecuteScript(std::string("rollback to ") + SavepointName);
        ExecuteScript(std::string("release ") + SavepointName);
    } else if (InTransaction()) {
        ExecuteScript("rollback");
    }
}

}  // namespace Quenda::Platform
