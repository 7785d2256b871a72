// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Quenda::Testing {

// A PostgreSQL server of the test's own: a cluster made by initdb in a private temporary
// folder, listening on a Unix socket in that folder and on 127.0.0.1 at a free port. The
// server refuses to run as root, so under root the folder belongs to the unprivileged user
// "nobody" and the server's programs run as that user. The server is stopped and the folder
// removed when the object goes, also when the test failed; a cluster left by a test process
// that crashed is stopped and removed by the next server a test starts.
class TestPostgresServer {
public:
    static constexpr const char* User = "quenda";
    static constexpr const char* DatabaseName = "postgres";

    TestPostgresServer();
    ~TestPostgresServer();
    TestPostgresServer(const TestPostgresServer&) = delete;
    TestPostgresServer& operator=(const TestPostgresServer&) = delete;

    // Whether initdb and the first start worked; Problem says what went wrong.
    bool Ready() const { return ready_; }
    const std::string& Problem() const { return problem_; }

    bool Start();
    // A fast shutdown: sessions are ended, as when the server goes away under a station.
    bool Stop();

    // Connections over TCP must then give `password` (the Unix socket stays open to the tests).
    bool RequirePassword(const std::string& password);
    // Stops every process of the server with SIGSTOP, as a machine that hangs does; Resume
    // lets them go on. The destructor resumes a paused server before stopping it.
    bool Pause();
    void Resume();

    int Port() const { return port_; }
    const std::filesystem::path& Folder() const { return folder_; }
    // Key/value connection text over the Unix socket.
    std::string SocketConnection() const;
    // A postgresql:// address over TCP.
    std::string TcpAddress() const;

    // Output of psql -At -c QUERY on the socket (an independent reader); empty on failure.
    std::string Psql(const std::string& query) const;

    // Runs the argument vector without a shell; the exit code, or -1.
    static int Run(const std::vector<std::string>& argv, std::string* output = nullptr);

private:
    // Stops and removes the clusters whose test process is gone.
    static void SweepAbandoned();
    static std::vector<std::string> AsServerUser(std::vector<std::string> argv);
    // The postmaster and its children.
    std::vector<int> Processes() const;

    std::filesystem::path folder_;
    std::filesystem::path data_;
    int port_ = 0;
    bool ready_ = false;
    bool running_ = false;
    std::vector<int> paused_;
    std::string problem_;
};

}  // namespace Quenda::Testing
