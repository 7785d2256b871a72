// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

namespace Quenda::Testing {

// csv_read.py's view of a CSV file (Python's csv module): "bom", "crlf" and "rows".
nlohmann::json ReadCsv(const std::filesystem::path& file, char separator);

}  // namespace Quenda::Testing
