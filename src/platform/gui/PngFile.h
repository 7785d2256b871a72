// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/gui/GuiBackend.h"

namespace Quenda::Platform {

// Writes an RGBA image as a PNG file; false (and an error in the log) when it cannot.
bool WritePng(const std::string& path, const PixelImage& image);

}  // namespace Quenda::Platform
