// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/db/PgConnection.h"

#include <libpq-fe.h>

#include "platform/log/Log.h"

namespace Quenda::Platform {

namespace {

// Opens a libpq connection with time limits and keepalives, and answers questions about its state.
// The constructor blocks until the attempt succeeds or fails and does not throw on a refusal, so
// callers ask Ok first and then ErrorMessage or NeedsPassword for the reason. Notices reach the
// log through this callback, without their trailing line breaks.
void LogNotice(void*, const char* message) {
    std::string text = message ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    Log::Info("Base de datos (servidor): " + text);
}

}  // namespace

// A failed attempt also leaves an object that PQfinish has to free.
void PgConnection::Finish::operator()(pg_conn* connection) const { PQfinish(connection); }

PgConnection::PgConnection(const std::string& connection) {
    // Later keywords override earlier ones, and the expanded connection text sits between:
    // the time limits are defaults the text may change, the application name only a fallback.
    static const std::string options = "-c lock_timeout=" + std::to_string(LockTimeoutMilliseconds) +
                                       " -c statement_timeout=" + std::to_string(StatementTimeoutMilliseconds);
    static const std::string tcpUserTimeout = std::to_string(TcpUserTimeoutMilliseconds);
    // Keywords and values pair up by position and both end in null, so an entry is added to or
    // removed from both at the same place.
    const char* keywords[] = {"connect_timeout",    "keepalives",       "keepalives_idle",
                              "keepalives_interval", "keepalives_count", "tcp_user_timeout",
                              "options",            "dbname",           "fallback_application_name",
                              nullptr};
    // With these keepalives a silent link is probed after 5 idle seconds, then every 2, and
    // dropped after 2 lost probes: about 5 + 2 * 2 = 9 seconds.
    const char* values[] = {DefaultConnectTimeoutSeconds, "1", "5", "2", "2", tcpUserTimeout.c_str(),
                            options.c_str(), connection.c_str(), "quenda", nullptr};
    // The final 1 makes libpq expand dbname when it holds a whole connection text.
    connection_.reset(PQconnectdbParams(keywords, values, 1));
    if (connection_) PQsetNoticeProcessor(connection_.get(), LogNotice, nullptr);
}

bool PgConnection::Ok() const { return connection_ && PQstatus(connection_.get()) == CONNECTION_OK; }

bool PgConnection::Encrypted() const { return Ok() && PQsslInUse(connection_.get()) == 1; }
bool PgConnection::NeedsPassword() const {
    return connection_ && !Ok() && PQconnectionNeedsPassword(connection_.get()) != 0;
}

std::string PgConnection::ErrorMessage() const {
    // libpq returns no object at all only when it cannot allocate one.
    if (!connection_) return "sin memoria para la conexión";
    std::string text = PQerrorMessage(connection_.get());
    for (char& c : text) {
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace Quenda::Platform
