#include "platform/gui/GuiBackend.h"

namespace Quenda::Platform {

GuiBackend::~GuiBackend() = default;

}  // namespace Quenda::Platform
