// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/CsvReader.h"

#include <string>
#include <vector>

#include "export/ScriptJson.h"

namespace Quenda::Testing {

// Hands ScriptJson the csv_read.py command line with the separator as a one-character argument, a
// path made by adding .json to the CSV's, and a failure message.
nlohmann::json ReadCsv(const std::filesystem::path& file, char separator) {
    return ScriptJson({"/usr/bin/python3", std::string(QUENDA_SOURCE_DIR) + "/tests/export/csv_read.py", file.string(),
                       std::string(1, separator)},
                      file.string() + ".json", "csv could not read " + file.string());
}

}  // namespace Quenda::Testing
