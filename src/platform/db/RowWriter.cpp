// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/db/RowWriter.h"

namespace Quenda::Platform {

// A failed bind marks the whole row bad and a later success does not clear it, so one look at Ok()
// after the last Write covers every column.
void RowWriter::Check(bool bound) {
    if (!bound) ok_ = false;
}

// The index moves before the bind because parameters count from 1; it moves even when the bind
// fails, so Count() tells how many values were given.
void RowWriter::Write(std::int32_t value) { Check(parameters_.BindInt64(++index_, value)); }

void RowWriter::Write(std::int64_t value) { Check(parameters_.BindInt64(++index_, value)); }

void RowWriter::Write(bool value) { Check(parameters_.BindInt64(++index_, value ? 1 : 0)); }

void RowWriter::Write(float value) { Check(parameters_.BindDouble(++index_, static_cast<double>(value))); }

void RowWriter::Write(double value) { Check(parameters_.BindDouble(++index_, value)); }

void RowWriter::Write(const std::string& value) { Check(parameters_.BindText(++index_, value)); }

void RowWriter::Write(const std::optional<std::string>& value) {
    if (value) {
        Write(*value);
    } else {
        // NULL takes up a parameter too: skipping it would shift each later column one place to
        // the left.
        Check(parameters_.BindNull(++index_));
    }
}

void RowWriter::Write(const DbValue& value) {
    struct Visitor {
        RowWriter& writer;
        void operator()(std::nullptr_t) const { writer.Check(writer.parameters_.BindNull(++writer.index_)); }
        void operator()(std::int64_t v) const { writer.Write(v); }
        void operator()(double v) const { writer.Write(v); }
        void operator()(const std::string& v) const { writer.Write(v); }
    };
    std::visit(Visitor{*this}, value);
}

}  // namespace Quenda::Platform
