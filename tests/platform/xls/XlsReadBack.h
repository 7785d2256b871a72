// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/xls/Workbook.h"

namespace Quenda::Platform::Testing {

/// Reads workbooks back with independent readers: the project's xls_read.py over Debian's
/// xlrd and, when asked, gnumeric's ssconvert.
class XlsReadBack {
public:
    /// A fresh file path under the build tree, removed with the object.
    explicit XlsReadBack(const std::string& name);
    ~XlsReadBack();
    XlsReadBack(const XlsReadBack&) = delete;
    XlsReadBack& operator=(const XlsReadBack&) = delete;

    /// Writes `book` to the file and returns xls_read.py's view of it; `gnumeric` adds
    /// ssconvert's exit status, CSV text and print settings per sheet, `pdf` the number of
    /// pages ssconvert prints it on. Fails the test when xlrd cannot open it.
    nlohmann::json Read(Workbook& book, bool gnumeric = false, bool pdf = false);

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// The cell at (row, col) of a sheet in the view, or null JSON when absent.
nlohmann::json CellAt(const nlohmann::json& sheet, int row, int col);

}  // namespace Quenda::Platform::Testing
