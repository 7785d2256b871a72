#include "app/ScreenRegistry.h"

#include "app/screens/InicioScreen.h"

namespace Quenda::App {

void RegisterScreens(Platform::Runtime& runtime) {
    runtime.RegisterScreen("Inicio", BuildInicioScreen);
}

}  // namespace Quenda::App
