// SPDX-License-Identifier: GPL-3.0-or-later
// Helper process for the fault tests: it does one kind of write over and over (or once) so
// that the test can kill it at any moment, or it does its work under a handicap (another
// user, a file size limit) that the test process itself cannot take on.

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/settings/SettingsStore.h"
#include "records/Entrenamiento.h"
#include "records/Usuario.h"
#include "reliability/FaultData.h"

namespace {

using Quenda::Models::Entrenamiento;
using Quenda::Models::Usuario;
using Quenda::Platform::Database;
using Quenda::Platform::SettingsStore;
using Quenda::Platform::Transaction;

void Ready() {
    std::cout << "ready" << std::endl;
}

// Saves runs of nine jumps, each run under the next free Fecha, until killed.
int SaveRuns(const std::string& file) {
    Database db(file);
    if (!db.IsOpen() || !db.ensureTable<Entrenamiento>()) return 2;
    std::int64_t fecha = 0;
    for (const auto& jump : db.readAll<Entrenamiento>()) fecha = std::max(fecha, jump.Fecha);
    Ready();
    while (true) {
        if (!db.insertAll(Quenda::Testing::RunOfNine(++fecha))) return 3;
    }
}

// Deletes athletes one by one, each with its jumps in one transaction, as the deletion
// dialog does, until none is left.
int DeleteAthletes(const std::string& file) {
    Database db(file);
    if (!db.IsOpen()) return 2;
    const auto usuarios = db.readAll<Usuario>();
    Ready();
    for (const auto& usuario : usuarios) {
        Transaction transaction(db);
        if (!transaction.IsActive()) return 3;
        if (db.deleteByKey(usuario) < 0 ||
            db.execute("DELETE FROM Entrenamiento WHERE UsuarioID = ?", {std::int64_t{usuario.ID}}) < 0) {
            return 4;
        }
        if (!transaction.Commit()) return 5;
    }
    return 0;
}

// Writes generation after generation of the settings until killed.
int WriteSettings(const std::string& file) {
    SettingsStore store(file);
    int generation = Quenda::Testing::SettingsGeneration(store.GetString(Quenda::Testing::SettingsKey));
    Ready();
    while (true) {
        ++generation;
        store.SetString(Quenda::Testing::SettingsKey, Quenda::Testing::SettingsValue(generation));
    }
}

// Drops root, so that file permissions apply as they do to the real user.
bool DropRoot() {
    if (::geteuid() != 0) return true;
    return ::setgid(65534) == 0 && ::setuid(65534) == 0;
}

// Opens a database the process may not write: reports what could be read and whether a save
// went through, as "open=B rows=N saved=B".
int UseReadOnly(const std::string& file) {
    if (!DropRoot()) return 2;
    Database db(file);
    const auto rows = db.readAll<Entrenamiento>();
    const bool saved = db.insertAll(Quenda::Testing::RunOfNine(1000));
    std::cout << "open=" << db.IsOpen() << " rows=" << rows.size() << " saved=" << saved << std::endl;
    return 0;
}

// Writes with a file size limit, which fails the write as a full disk does.
void LimitFileSize(rlim_t bytes) {
    // Without this, going over the limit would kill the process instead of failing the write.
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

int SaveOnFullDisk(const std::string& file, rlim_t bytes) {
    Database db(file);
    if (!db.IsOpen()) return 2;
    LimitFileSize(bytes);
    auto run = Quenda::Testing::RunOfNine(2000);
    for (auto& jump : run) jump.Comentario = std::string(100000, 'c');
    const bool saved = db.insertAll(run);
    std::cout << "saved=" << saved << std::endl;
    return 0;
}

int SettingsOnFullDisk(const std::string& file, rlim_t bytes) {
    SettingsStore store(file);
    LimitFileSize(bytes);
    store.SetString(Quenda::Testing::SettingsKey, std::string(100000, 'x'));
    std::cout << "value=" << store.GetString(Quenda::Testing::SettingsKey).size() << std::endl;
    return 0;
}

// Starts on the settings file as the application does and changes one value: reports the
// keys found, the problem said, and the peak memory, as "keys=N rss_kb=K problem=TEXT".
int LoadSettings(const std::string& file, bool asUser) {
    if (asUser && !DropRoot()) return 2;
    SettingsStore store(file);
    const int keys = store.HasKey("Lista") + store.HasKey("Usuario") + store.HasKey("privacidad");
    store.SetInt("privacidad", 1);
    // The peak of this program alone: unlike the rusage figure, VmHWM starts again at exec.
    long peak = -1;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) peak = std::stol(line.substr(6));
    }
    std::cout << "keys=" << keys << " rss_kb=" << peak << " problem=" << store.problem() << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "uso: reliability_child save|delete|settings|readonly|full-db|full-settings|load-settings[-as-user] ARCHIVO [BYTES]\n";
        return 64;
    }
    const std::string mode = argv[1];
    const std::string file = argv[2];
    const rlim_t bytes = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 0;
    if (mode == "save") return SaveRuns(file);
    if (mode == "delete") return DeleteAthletes(file);
    if (mode == "settings") return WriteSettings(file);
    if (mode == "readonly") return UseReadOnly(file);
    if (mode == "full-db") return SaveOnFullDisk(file, bytes);
    if (mode == "full-settings") return SettingsOnFullDisk(file, bytes);
    if (mode == "load-settings") return LoadSettings(file, false);
    if (mode == "load-settings-as-user") return LoadSettings(file, true);
    return 64;
}
