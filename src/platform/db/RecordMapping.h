// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Quenda::Platform {

// How a record type maps to its table. Each stored record type specialises this with:
//   static const TableDescription& Description();          // table and columns, key first
//   static std::int64_t Key(const T& record);              // the key column's value
//   static void Write(const T& record, RowWriter& writer); // every column but the key, in order
//   static void Read(T& record, RowReader& reader);        // every column, key first, in order
// The database layer knows nothing else about records.
template <typename T>
struct RecordMapping;

}  // namespace Quenda::Platform
