// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

struct pg_conn;

namespace Quenda::Platform {

// Owns one libpq connection and closes it when it goes. The connection text is handed to
// libpq as it is (an address, key/value pairs, or empty for the PG* environment); libpq's
// notices go to the log instead of the terminal.
class PgConnection {
public:
    static constexpr const char* DefaultConnectTimeoutSeconds = "3";
    // A statement that waits for another session's lock gives up after LockTimeout, one that
    // runs on gives up after StatementTimeout; the driver stops waiting for any answer after
    // AnswerTimeout, which also holds when the server's processes stand still. The link is
    // probed while idle, and data left unacknowledged for TcpUserTimeout ends it.
    static constexpr int LockTimeoutMilliseconds = 250;
    static constexpr int StatementTimeoutMilliseconds = 3000;
    static constexpr int AnswerTimeoutMilliseconds = 4000;
    static constexpr int TcpUserTimeoutMilliseconds = 4000;

    explicit PgConnection(const std::string& connection);

    // Connected and answering, as far as libpq knows.
    bool Ok() const;
    // libpq's last message, on one line. libpq never puts the password in it.
    std::string ErrorMessage() const;
    // The link to the server is encrypted (TLS).
    bool Encrypted() const;
    // The server refused the connection for want of a password, which none of the connection
    // text, the environment or the password file gave.
    bool NeedsPassword() const;
    pg_conn* get() const { return connection_.get(); }

private:
    struct Finish {
        void operator()(pg_conn* connection) const;
    };
    std::unique_ptr<pg_conn, Finish> connection_;
};

}  // namespace Quenda::Platform
