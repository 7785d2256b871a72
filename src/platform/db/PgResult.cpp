// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/db/PgResult.h"

#include <libpq-fe.h>

namespace Quenda::Platform {

// Frees a libpq result through PQclear, which also accepts a null pointer.
void PgResult::Clear::operator()(pg_result* result) const { PQclear(result); }

}  // namespace Quenda::Platform
