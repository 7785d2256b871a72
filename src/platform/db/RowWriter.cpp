#include "platform/db/RowWriter.h"

#include <sqlite3.h>

namespace Quenda::Platform {

void RowWriter::Check(int rc) {
    if (rc != SQLITE_OK) ok_ = false;
}

void RowWriter::Write(std::int32_t value) { Check(sqlite3_bind_int(statement_, ++index_, value)); }

void RowWriter::Write(std::int64_t value) {
    Check(sqlite3_bind_int64(statement_, ++index_, static_cast<sqlite3_int64>(value)));
}

void RowWriter::Write(bool value) { Check(sqlite3_bind_int(statement_, ++index_, value ? 1 : 0)); }

void RowWriter::Write(float value) {
    Check(sqlite3_bind_double(statement_, ++index_, static_cast<double>(value)));
}

void RowWriter::Write(double value) { Check(sqlite3_bind_double(statement_, ++index_, value)); }

void RowWriter::Write(const std::string& value) {
    Check(sqlite3_bind_text64(statement_, ++index_, value.data(), value.size(), SQLITE_STATIC,
                              SQLITE_UTF8));
}

void RowWriter::Write(const std::optional<std::string>& value) {
    if (value) {
        Write(*value);
    } else {
        Check(sqlite3_bind_null(statement_, ++index_));
    }
}

void RowWriter::Write(const DbValue& value) {
    struct Visitor {
        RowWriter& writer;
        void operator()(std::nullptr_t) const {
            writer.Check(sqlite3_bind_null(writer.statement_, ++writer.index_));
        }
        void operator()(std::int64_t v) const { writer.Write(v); }
        void operator()(double v) const { writer.Write(v); }
        void operator()(const std::string& v) const { writer.Write(v); }
    };
    std::visit(Visitor{*this}, value);
}

}  // namespace Quenda::Platform
