// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2e/QuendaProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "platform/locale/TimeZone.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace Quenda::Testing {

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so callers need no check of their own.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

// Each object gets its own temporary folder. The data folder is a subfolder of it, which keeps the
// captured output of the child processes out of what the tests examine as the application's data.
QuendaProcess::QuendaProcess(std::string zone) : _zone(std::move(zone)) {
    std::string pattern = (fs::temp_directory_path() / "quenda-e2e-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, hence the mutable string.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    _folder = pattern;
    _data = _folder / "datos";
    fs::create_directories(_data);
}

QuendaProcess::~QuendaProcess() {
    // With an error code the removal reports a failure instead of throwing, which a destructor
    // must not do.
    std::error_code ignored;
    fs::remove_all(_folder, ignored);
}

// Runs a program to its end and gives its exit status, or -1 when it could not be started or
// waited for. Output goes to files rather than pipes, so a child that writes a lot never blocks on
// an unread pipe.
int QuendaProcess::Spawn(const std::vector<std::string>& argv, const fs::path& output, const fs::path& errors) const {
    // posix_spawn wants pointers to mutable characters. They point into this copy, which therefore
    // has to stay unchanged until the call.
    std::vector<std::string> copy = argv;
    std::vector<char*> args;
    for (std::string& arg : copy) args.push_back(arg.data());
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Screenshots named by a script land in the data folder, not in the build tree.
    posix_spawn_file_actions_addchdir_np(&actions, _data.c_str());
    // The actions run in the order they were added, after the change of folder, so relative output
    // paths would be opened inside the data folder. With /dev/null as input the child cannot wait
    // for a keyboard.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The child's environment names the same zone as its --time-zone.
    std::vector<std::string> variables{"TZ=" + _zone};
    for (char** variable = environ; *variable != nullptr; ++variable) {
        // The inherited zone is left out, or the child would get two TZ entries.
        if (std::string_view(*variable).starts_with("TZ=")) continue;
        variables.emplace_back(*variable);
    }
    // Collected only once the list is complete: growing it may move the strings and leave earlier
    // pointers dangling.
    std::vector<char*> environment;
    for (std::string& variable : variables) environment.push_back(variable.data());
    environment.push_back(nullptr);
    pid_t pid = 0;
    // Does not search PATH, so args[0] must be a path. The error comes back as the return value,
    // not in errno.
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    // A child ended by a signal reads as 128 + the signal, as a shell says it.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Takes the bare name of a script kept in the source tree and runs it with the simulator as
// device.
Outcome QuendaProcess::Run(const std::string& script, const std::string& clock,
                           const std::vector<std::string>& options) const {
    return RunFile(fs::path(QUENDA_SOURCE_DIR) / "tests" / "e2e" / "scripts" / (script + ".script"), clock,
                   "simulator", options);
}

::testing::AssertionResult QuendaProcess::RunAll(const std::vector<std::pair<std::string, std::string>>& runs) const {
    // Stops at the first failure, because later scripts build on the data that earlier ones left
    // in the same folder.
    for (const auto& [script, clock] : runs) {
        const Outcome run = Run(script, clock);
        if (run.status != 0) return ::testing::AssertionFailure() << script << ": " << run.errors;
    }
    return ::testing::AssertionSuccess();
}

// The output files are named after the script, so running the same script again overwrites them;
// the texts are read into the outcome before that can happen.
Outcome QuendaProcess::RunFile(const fs::path& file, const std::string& clock, const std::string& device,
                               const std::vector<std::string>& options) const {
    const std::string script = file.stem().string();
    const fs::path errors = _folder / (script + ".err");
    // Seed, locale, zone and clock are all fixed, so that a run does not depend on the machine or
    // the day.
    std::vector<std::string> argv = {QUENDA_EXECUTABLE, "--headless", "--data-dir", _data.string(), "--device", device,
                                     "--seed", "1", "--locale", "es_ES", "--time-zone", _zone, "--clock", clock,
                                     "--script", file.string()};
    argv.insert(argv.end(), options.begin(), options.end());
    Outcome outcome;
    outcome.status = Spawn(argv, _folder / (script + ".out"), errors);
    outcome.errors = ReadText(errors);
    outcome.output = ReadText(_folder / (script + ".out"));
    return outcome;
}

// Edits the database directly between runs. Every spawned program has ended by the time its call
// returns, so the application started by this object is not using the file meanwhile.
void QuendaProcess::Change(const std::string& sql) const {
    const int status = Spawn({"/usr/bin/sqlite3", "-batch", databaseFile().string(), sql}, _folder / "cambio.out",
                             _folder / "cambio.err");
    EXPECT_EQ(status, 0) << sql << "\n" << ReadText(_folder / "cambio.err");
}

// Looks only at the top level of the folder. An empty prefix or extension matches every name, and
// a folder not yet created gives an empty list.
std::vector<fs::path> QuendaProcess::CacheFiles(const std::string& prefix, const std::string& extension) const {
    std::vector<fs::path> files;
    if (!fs::exists(cacheDir())) return files;
    for (const auto& entry : fs::directory_iterator(cacheDir())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && name.ends_with(extension)) files.push_back(entry.path());
    }
    // Directory iteration has no set order; sorting makes positions in the list dependable.
    std::sort(files.begin(), files.end());
    return files;
}

// Unlike RunFile, adds nothing but the data folder: options such as a clock, zone or script are up
// to the caller.
Outcome QuendaProcess::Command(const std::vector<std::string>& options) const {
    std::vector<std::string> argv = {QUENDA_EXECUTABLE, "--data-dir", _data.string()};
    argv.insert(argv.end(), options.begin(), options.end());
    Outcome outcome;
    outcome.status = Spawn(argv, _folder / "orden.out", _folder / "orden.err");
    outcome.errors = ReadText(_folder / "orden.err");
    outcome.output = ReadText(_folder / "orden.out");
    return outcome;
}

std::vector<std::string> QuendaProcess::Query(const std::string& sql) const { return QueryFile(databaseFile(), sql); }

// Gives one string per line of sqlite3's output, with columns joined by '|', so a value with a
// line break in it would count as two rows. The file is opened read-only, so a query cannot alter
// what it checks.
std::vector<std::string> QuendaProcess::QueryFile(const fs::path& file, const std::string& sql) const {
    const fs::path output = _folder / "consulta.out";
    const int status = Spawn({"/usr/bin/sqlite3", "-batch", "-readonly", file.string(), sql}, output,
                             _folder / "consulta.err");
    EXPECT_EQ(status, 0) << sql << "\n" << ReadText(_folder / "consulta.err");
    std::vector<std::string> rows;
    std::istringstream lines(ReadText(output));
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    return rows;
}

// A Python script prints the workbook as JSON. After a failure the result is an empty object, for
// which SheetNamed gives null and CellText "", so the calling test goes on to its own assertions
// without an exception.
nlohmann::json QuendaProcess::ReadWorkbook(const fs::path& file) const {
    const fs::path output = _folder / (file.filename().string() + ".json");
    const int status = Spawn({"/usr/bin/python3", std::string(QUENDA_SOURCE_DIR) + "/tests/platform/xls/xls_read.py",
                              file.string()},
                             output, _folder / "xls_read.err");
    EXPECT_EQ(status, 0) << "xlrd could not open " << file << "\n" << ReadText(_folder / "xls_read.err");
    const std::string text = ReadText(output);
    return status == 0 && !text.empty() ? nlohmann::json::parse(text) : nlohmann::json::object();
}

std::string ClockAt(const std::string& zone, const Platform::DateTime& local) {
    // Sets the zone for the whole test process, and it stays set after the return.
    Platform::TimeZone::SetCurrent(zone);
    // The local time becomes seconds in UTC, then calendar fields again: 10:00 on 5 March 2025 in
    // Buenos Aires, three hours behind, gives "2025-03-05T13:00:00Z".
    const auto utc = Platform::DateTime::FromSecondsSinceEpochAsIfUtc(Platform::TimeZone::ToUtc(local));
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.year, utc.month, utc.day, utc.hour,
                  utc.minute, utc.second);
    return text;
}

// Rows and columns count from zero. A cell that is not there and one holding an empty text both
// give "".
std::string CellText(const nlohmann::json& sheet, int row, int col) {
    if (!sheet.contains("cells")) return "";
    for (const auto& cell : sheet["cells"]) {
        if (cell["r"] != row || cell["c"] != col) continue;
        if (cell["v"].is_string()) return cell["v"].get<std::string>();
        // Anything but a string comes back as its JSON text, so the number 61.5 reads "61.5".
        return cell["v"].dump();
    }
    return "";
}

// Returns a copy of the sheet with exactly this name, or null, which callers should check before
// reading cells.
nlohmann::json SheetNamed(const nlohmann::json& workbook, const std::string& name) {
    if (!workbook.contains("sheets")) return nullptr;
    for (const auto& sheet : workbook["sheets"]) {
        if (sheet["name"] == name) return sheet;
    }
    return nullptr;
}

}  // namespace Quenda::Testing
