// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "platform/db/Database.h"

namespace Quenda::Models {

// A named group of athletes; table "Lista".
struct Lista {
    std::int64_t ID = 0;
    std::string Nombre;

    // "ID: 3 | Nombre: Juveniles"
    std::string ToString() const;
};

}  // namespace Quenda::Models

namespace Quenda::Platform {

template <>
struct RecordMapping<Models::Lista> {
    static const TableDescription& Description();
    static std::int64_t Key(const Models::Lista& record) { return record.ID; }
    static void Write(const Models::Lista& record, RowWriter& writer);
    static void Read(Models::Lista& record, RowReader& reader);
};

}  // namespace Quenda::Platform
