// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/locale/DateTime.h"

namespace Quenda::Testing {

// What a run of the executable left behind.
struct Outcome {
    int status = -1;
    std::string errors;  // standard error: the failing line of the script, and the log
    std::string output;  // standard output
};

// The quenda executable as a user runs it, headless, on a data folder of its own, with the
// simulated mat connected and fixed locale, time zone and clock. Every helper program is
// started with an argument vector, never through a shell.
class QuendaProcess {
public:
    // The time zone the executable runs in (its --time-zone and TZ).
    explicit QuendaProcess(std::string zone = "Europe/Madrid");
    ~QuendaProcess();
    QuendaProcess(const QuendaProcess&) = delete;
    QuendaProcess& operator=(const QuendaProcess&) = delete;

    // Runs tests/e2e/scripts/NAME.script with the clock starting at `clock` (UTC, ISO 8601),
    // and any further options.
    Outcome Run(const std::string& script, const std::string& clock, const std::vector<std::string>& options = {}) const;
    // Runs each (script, clock) in turn; fails naming the first script that did not end well.
    ::testing::AssertionResult RunAll(const std::vector<std::pair<std::string, std::string>>& runs) const;
    // Runs the script file with the device named by `device` (a --device value).
    Outcome RunFile(const std::filesystem::path& file, const std::string& clock, const std::string& device,
                    const std::vector<std::string>& options = {}) const;
    // Runs the executable with these options only (and the data folder).
    Outcome Command(const std::vector<std::string>& options) const;

    // The rows that the sqlite3 shell prints for `sql` over the database file, one per line,
    // fields separated by "|".
    std::vector<std::string> Query(const std::string& sql) const;
    // The same over another database file.
    std::vector<std::string> QueryFile(const std::filesystem::path& file, const std::string& sql) const;
    // Runs a statement that changes the database file with the sqlite3 shell (test data made
    // as another program would make it); fails the test when the shell does.
    void Change(const std::string& sql) const;

    // xls_read.py's view of a workbook (sheets, cells, merged ranges); empty when unreadable.
    nlohmann::json ReadWorkbook(const std::filesystem::path& file) const;

    // The files in the cache folder whose names start with `prefix` and end with `extension`,
    // in name order.
    std::vector<std::filesystem::path> CacheFiles(const std::string& prefix, const std::string& extension = "") const;

    const std::filesystem::path& dataDir() const { return _data; }
    std::filesystem::path cacheDir() const { return _data / "cache"; }
    std::filesystem::path databaseFile() const { return _data / "quenda.db"; }

private:
    // Runs argv[0] with the data folder as working directory, standard output to `output`
    // and standard error to `errors`; returns the exit status, or -1.
    int Spawn(const std::vector<std::string>& argv, const std::filesystem::path& output,
              const std::filesystem::path& errors) const;

    std::string _zone;
    std::filesystem::path _folder;
    std::filesystem::path _data;
};

// The --clock value (UTC, ISO 8601) for a local time in the zone; the zone becomes this
// process's current one too.
std::string ClockAt(const std::string& zone, const Platform::DateTime& local);

// The text of the cell at (row, col) of a sheet in xls_read.py's view ("" when absent;
// numbers as xlrd gives them, e.g. "1.0").
std::string CellText(const nlohmann::json& sheet, int row, int col);

// The sheet named `name` in the view, or null JSON.
nlohmann::json SheetNamed(const nlohmann::json& workbook, const std::string& name);

}  // namespace Quenda::Testing
