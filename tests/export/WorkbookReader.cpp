// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/WorkbookReader.h"

#include <unistd.h>

#include <fstream>
#include <utility>
#include <vector>

#include "export/ScriptJson.h"

namespace Quenda::Testing {

// Writes workbooks to a folder and reads them back as JSON through xls_read.py. The process id in
// the folder's name keeps simultaneous runs apart, and leftovers under the same name are cleared
// first. Read saves the workbook and passes it to ReadFile, while CellAt and ValueAt look up cells
// in a sheet of the result.
WorkbookReader::WorkbookReader(const std::string& name)
    : _folder(std::filesystem::path(QUENDA_BINARY_DIR) / "tests" / "export" / "files" /
              (name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(_folder);
    std::filesystem::create_directories(_folder);
}

WorkbookReader::~WorkbookReader() {
    std::error_code ignored;
    // The error_code form does not throw on a file system error, which would end the process from
    // a destructor.
    std::filesystem::remove_all(_folder, ignored);
}

nlohmann::json WorkbookReader::ReadFile(const std::filesystem::path& file, bool gnumeric, bool pdf) const {
    const std::filesystem::path output = _folder / (file.filename().string() + ".json");
    std::vector<std::string> argv{"/usr/bin/python3", std::string(QUENDA_SOURCE_DIR) + "/tests/platform/xls/xls_read.py",
                                  file.string()};
    if (gnumeric) argv.emplace_back("--gnumeric");
    if (pdf) argv.emplace_back("--pdf");
    return ScriptJson(std::move(argv), output, "xlrd could not open " + file.string());
}

nlohmann::json WorkbookReader::Read(Platform::Workbook& workbook, bool gnumeric, bool pdf) const {
    // The name is fixed, so a second Read replaces the first workbook and its JSON.
    const std::filesystem::path file = _folder / "libro.xls";
    {
        // The inner block closes the stream, so the data is flushed before the script opens the
        // file.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        workbook.Write(out);
    }
    return ReadFile(file, gnumeric, pdf);
}

nlohmann::json CellAt(const nlohmann::json& sheet, int row, int col) {
    for (const auto& cell : sheet["cells"]) {
        if (cell["r"] == row && cell["c"] == col) return cell;
    }
    return nullptr;
}

std::string ValueAt(const nlohmann::json& sheet, int row, int col) {
    const nlohmann::json cell = CellAt(sheet, row, col);
    if (cell.is_null()) return "";
    if (cell["t"] == "number") return std::to_string(cell["v"].get<long long>());
    return cell["v"].get<std::string>();
}

}  // namespace Quenda::Testing
