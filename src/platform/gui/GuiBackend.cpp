// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/GuiBackend.h"

namespace Quenda::Platform {

GuiBackend::~GuiBackend() = default;

}  // namespace Quenda::Platform
