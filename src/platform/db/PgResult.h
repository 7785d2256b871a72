// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

struct pg_result;

namespace Quenda::Platform {

// Owns one libpq result and clears it when it goes.
class PgResult {
public:
    PgResult() = default;
    explicit PgResult(pg_result* result) : result_(result) {}

    pg_result* get() const { return result_.get(); }
    explicit operator bool() const { return result_ != nullptr; }

private:
    struct Clear {
        void operator()(pg_result* result) const;
    };
    std::unique_ptr<pg_result, Clear> result_;
};

}  // namespace Quenda::Platform
