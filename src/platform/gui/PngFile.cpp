// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/PngFile.h"

#include <stb/stb_image_write.h>

#include "platform/log/Log.h"

namespace Quenda::Platform {

// Passes stb four bytes per pixel in rows without padding, so a width of 100 gives a stride of
// 400; a zero or negative side returns false before stb is called.
bool WritePng(const std::string& path, const PixelImage& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
        Log::Error("No se pudo escribir la captura " + path);
        return false;
    }
    Log::Info("Captura escrita en " + path);
    return true;
}

}  // namespace Quenda::Platform
