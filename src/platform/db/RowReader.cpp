#include "platform/db/RowReader.h"

namespace Quenda::Platform {

bool RowReader::Next() {
    if (index_ >= columnCount_) {
        ok_ = false;
        return false;
    }
    ++index_;
    return true;
}

void RowReader::Read(std::int32_t& value) {
    if (Next()) value = static_cast<std::int32_t>(row_.Int64(index_ - 1));
}

void RowReader::Read(std::int64_t& value) {
    if (Next()) value = row_.Int64(index_ - 1);
}

void RowReader::Read(bool& value) {
    if (Next()) value = row_.Int64(index_ - 1) != 0;
}

void RowReader::Read(float& value) {
    if (Next()) value = static_cast<float>(row_.Double(index_ - 1));
}

void RowReader::Read(double& value) {
    if (Next()) value = row_.Double(index_ - 1);
}

void RowReader::Read(std::string& value) {
    if (Next()) value.assign(row_.Text(index_ - 1));
}

void RowReader::Read(std::optional<std::string>& value) {
    if (!Next()) return;
    const int column = index_ - 1;
    if (row_.IsNull(column)) {
        value.reset();
        return;
    }
    value.emplace(row_.Text(column));
}

}  // namespace Quenda::Platform
