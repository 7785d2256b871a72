// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "platform/db/RowReader.h"
#include "platform/db/RowWriter.h"

namespace Quenda::Testing {

// Key, Write and Read of the driver tests' sample record: a key and a column of every kind the
// drivers store (ID, Numero, Grande, Real, Activo, Texto, Nota). Each test's RecordMapping
// derives from it and names its own table and columns.
template <class R>
struct SampleRecordMapping {
    static std::int64_t Key(const R& r) { return r.ID; }
    static void Write(const R& r, Platform::RowWriter& w) {
        w.Write(r.Numero);
        w.Write(r.Grande);
        w.Write(r.Real);
        w.Write(r.Activo);
        w.Write(r.Texto);
        w.Write(r.Nota);
    }
    static void Read(R& r, Platform::RowReader& rd) {
        rd.Read(r.ID);
        rd.Read(r.Numero);
        rd.Read(r.Grande);
        rd.Read(r.Real);
        rd.Read(r.Activo);
        rd.Read(r.Texto);
        rd.Read(r.Nota);
    }
};

}  // namespace Quenda::Testing
