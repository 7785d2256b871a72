// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/share/DesktopShareSheet.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/log/Log.h"

// Starts one process per shared file and keeps its process id until waitpid has collected it. Each
// share first collects the handlers that have ended, without blocking; WaitForHandlers blocks for
// the rest and counts failures. A handler collected by the non-blocking path no longer enters that
// count.
extern char** environ;

namespace Quenda::Platform {

DesktopShareSheet::DesktopShareSheet(std::string program) : _program(std::move(program)) {}

// Handlers still running are not waited for and outlive the sheet.
DesktopShareSheet::~DesktopShareSheet() { ReapFinished(); }

bool DesktopShareSheet::ShareFile(const std::filesystem::path& file) {
    ReapFinished();
    std::string program = _program;
    // Local copies, because argv wants writable char pointers.
    std::string path = file.string();
    char* argv[] = {program.data(), path.data(), nullptr};
    pid_t pid = 0;
    const int failure = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (failure != 0) {
        Log::Error("No se pudo abrir el archivo con " + _program + ": " + std::strerror(failure));
        return false;
    }
    _children.push_back(pid);
    Log::Info("Archivo compartido: " + path);
    return true;
}

bool DesktopShareSheet::CanShare() const {
    const auto runnable = [](const std::filesystem::path& candidate) {
        std::error_code error;
        return std::filesystem::is_regular_file(candidate, error) && ::access(candidate.c_str(), X_OK) == 0;
    };
    if (_program.empty()) return false;
    if (_program.find('/') != std::string::npos) return runnable(_program);
    const char* path = std::getenv("PATH");
    std::string_view rest = path != nullptr ? path : "/usr/bin:/bin";
    while (true) {
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        // An empty PATH element means the current directory: "/bin::/opt" tries /bin, then ".",
        // then /opt.
        if (runnable(std::filesystem::path(folder.empty() ? "." : std::string(folder)) / _program)) return true;
        if (colon == std::string_view::npos) return false;
        rest.remove_prefix(colon + 1);
    }
}

int DesktopShareSheet::WaitForHandlers() {
    int failures = 0;
    for (const int child : _children) {
        int status = 0;
        pid_t done = 0;
        // A signal can interrupt the wait, which is then repeated for the same child.
        do {
            done = ::waitpid(child, &status, 0);
        } while (done < 0 && errno == EINTR);
        // Death by a signal counts as a failure too, since WIFEXITED is then false.
        if (done == child && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) ++failures;
    }
    _children.clear();
    if (failures > 0) Log::Warning("El programa " + _program + " terminó con error");
    return failures;
}

void DesktopShareSheet::ReapFinished() {
    std::erase_if(_children, [](int child) {
        int status = 0;
        // Zero means still running and keeps the id; a collected child or an error such as ECHILD
        // drops it.
        return ::waitpid(child, &status, WNOHANG) != 0;
    });
}

}  // namespace Quenda::Platform
