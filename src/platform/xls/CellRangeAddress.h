// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Quenda::Platform {

/// A rectangle of cells, all indices 0-based and inclusive.
struct CellRangeAddress {
    int firstRow = 0;
    int lastRow = 0;
    int firstCol = 0;
    int lastCol = 0;
};

}  // namespace Quenda::Platform
