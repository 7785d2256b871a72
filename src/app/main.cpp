#include <cstdio>

#include "app/ScreenRegistry.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"

// Until the window exists, the application runs its start screen headlessly for a few frames
// and reports what it did.
int main() {
    using namespace Quenda::Platform;
    Runtime& runtime = Runtime::Instance();
    Quenda::App::RegisterScreens(runtime);
    runtime.LoadScreen(0);
    constexpr int kFrames = 5;
    for (int i = 0; i < kFrames && !Application::quitRequested(); ++i) runtime.Frame(1.0f / 60.0f);

    const ScreenObject* panel = runtime.root().Find("politicaPrivacidad");
    std::printf("Quenda v%s (sin ventana)\n", Application::version().c_str());
    std::printf("Pantalla \"%s\" (%d de %d), %lld fotogramas.\n", runtime.currentScreenName().c_str(),
                runtime.currentScreenIndex(), runtime.screenCount(),
                static_cast<long long>(Time::frameCount()));
    std::printf("Política de privacidad: %s.\n",
                panel != nullptr && panel->activeSelf() ? "visible" : "oculta");
    return 0;
}
