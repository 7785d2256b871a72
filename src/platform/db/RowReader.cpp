#include "platform/db/RowReader.h"

#include <sqlite3.h>

namespace Quenda::Platform {

RowReader::RowReader(sqlite3_stmt* statement)
    : statement_(statement), columnCount_(sqlite3_column_count(statement)) {}

bool RowReader::Next() {
    if (index_ >= columnCount_) {
        ok_ = false;
        return false;
    }
    ++index_;
    return true;
}

void RowReader::Read(std::int32_t& value) {
    if (Next()) value = sqlite3_column_int(statement_, index_ - 1);
}

void RowReader::Read(std::int64_t& value) {
    if (Next()) value = sqlite3_column_int64(statement_, index_ - 1);
}

void RowReader::Read(bool& value) {
    if (Next()) value = sqlite3_column_int64(statement_, index_ - 1) != 0;
}

void RowReader::Read(float& value) {
    if (Next()) value = static_cast<float>(sqlite3_column_double(statement_, index_ - 1));
}

void RowReader::Read(double& value) {
    if (Next()) value = sqlite3_column_double(statement_, index_ - 1);
}

void RowReader::Read(std::string& value) {
    if (!Next()) return;
    const int column = index_ - 1;
    const auto* text = sqlite3_column_text(statement_, column);
    const int bytes = sqlite3_column_bytes(statement_, column);
    value.assign(text ? reinterpret_cast<const char*>(text) : "", text ? static_cast<std::size_t>(bytes) : 0);
}

void RowReader::Read(std::optional<std::string>& value) {
    if (!Next()) return;
    const int column = index_ - 1;
    if (sqlite3_column_type(statement_, column) == SQLITE_NULL) {
        value.reset();
        return;
    }
    const auto* text = sqlite3_column_text(statement_, column);
    const int bytes = sqlite3_column_bytes(statement_, column);
    value.emplace(text ? reinterpret_cast<const char*>(text) : "", text ? static_cast<std::size_t>(bytes) : 0);
}

}  // namespace Quenda::Platform
