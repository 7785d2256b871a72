// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/xls/Workbook.h"

namespace Quenda::Testing {

// Reads workbooks back with independent readers: the project's xls_read.py over Debian's
// xlrd, and gnumeric's ssconvert when asked. Files live in a folder of their own under the
// build tree, removed with the reader.
class WorkbookReader {
public:
    explicit WorkbookReader(const std::string& name);
    ~WorkbookReader();
    WorkbookReader(const WorkbookReader&) = delete;
    WorkbookReader& operator=(const WorkbookReader&) = delete;

    const std::filesystem::path& folder() const { return _folder; }

    // xls_read.py's view of a file (with gnumeric's reading and, for `pdf`, the number of pages
    // gnumeric prints it on); the test fails when xlrd cannot open it.
    nlohmann::json ReadFile(const std::filesystem::path& file, bool gnumeric = false, bool pdf = false) const;
    // Writes the workbook into the folder and reads it back.
    nlohmann::json Read(Platform::Workbook& workbook, bool gnumeric = false, bool pdf = false) const;

private:
    std::filesystem::path _folder;
};

// The cell at (row, col) of a sheet of the view, or null when absent.
nlohmann::json CellAt(const nlohmann::json& sheet, int row, int col);
// The text or number shown at (row, col), "" when absent; numbers as integers.
std::string ValueAt(const nlohmann::json& sheet, int row, int col);

}  // namespace Quenda::Testing
