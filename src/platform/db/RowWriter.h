// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/db/DbValue.h"
#include "platform/db/StatementParameters.h"

namespace Quenda::Platform {

// Binds a record's fields, in column order, to the "?" parameters of a prepared statement.
// A record mapping calls Write once per column; booleans become 1 or 0, floats are widened
// exactly to double, an empty optional text becomes NULL. Texts are bound without a copy, so
// they must outlive the statement's step: the overloads for temporaries are deleted, and the
// database steps every statement while the values it was given are still alive.
class RowWriter {
public:
    explicit RowWriter(StatementParameters& parameters) : parameters_(parameters) {}

    void Write(std::int32_t value);
    void Write(std::int64_t value);
    void Write(bool value);
    void Write(float value);
    void Write(double value);
    void Write(const std::string& value);
    void Write(const std::optional<std::string>& value);
    void Write(const DbValue& value);
    void Write(std::string&&) = delete;
    void Write(std::optional<std::string>&&) = delete;
    void Write(DbValue&&) = delete;

    int Count() const { return index_; }
    bool Ok() const { return ok_; }

private:
    void Check(bool bound);

    StatementParameters& parameters_;
    int index_ = 0;
    bool ok_ = true;
};

}  // namespace Quenda::Platform
