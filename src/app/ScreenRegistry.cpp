#include "app/ScreenRegistry.h"

#include "app/screens/InicioScreen.h"

// Screens join the application as their builders arrive in screens/; the start screen links
// only to screens that are registered.
#if __has_include("app/screens/ConexionScreen.h")
#include "app/screens/ConexionScreen.h"
#define QUENDA_SCREEN_CONEXION 1
#endif
#if __has_include("app/screens/SensibilidadScreen.h")
#include "app/screens/SensibilidadScreen.h"
#define QUENDA_SCREEN_SENSIBILIDAD 1
#endif
#if __has_include("app/screens/SaltosScreen.h")
#include "app/screens/SaltosScreen.h"
#define QUENDA_SCREEN_SALTOS 1
#endif
#if __has_include("app/screens/TestScreen.h")
#include "app/screens/TestScreen.h"
#define QUENDA_SCREEN_TEST 1
#endif
#if __has_include("app/screens/ListasScreen.h")
#include "app/screens/ListasScreen.h"
#define QUENDA_SCREEN_LISTAS 1
#endif
#if __has_include("app/screens/UsuariosScreen.h")
#include "app/screens/UsuariosScreen.h"
#define QUENDA_SCREEN_USUARIOS 1
#endif
#if __has_include("app/screens/EntrenamientosScreen.h")
#include "app/screens/EntrenamientosScreen.h"
#define QUENDA_SCREEN_ENTRENAMIENTOS 1
#endif
#if __has_include("app/screens/CalendarioScreen.h")
#include "app/screens/CalendarioScreen.h"
#define QUENDA_SCREEN_CALENDARIO 1
#endif
#if __has_include("app/screens/EstadisticasScreen.h")
#include "app/screens/EstadisticasScreen.h"
#define QUENDA_SCREEN_ESTADISTICAS 1
#endif

namespace Quenda::App {

void RegisterScreens(Platform::Runtime& runtime) {
    runtime.RegisterScreen("Inicio", BuildInicioScreen);
#ifdef QUENDA_SCREEN_CONEXION
    runtime.RegisterScreen("Conexion", BuildConexionScreen);
#endif
#ifdef QUENDA_SCREEN_SENSIBILIDAD
    runtime.RegisterScreen("Sensibilidad", BuildSensibilidadScreen);
#endif
#ifdef QUENDA_SCREEN_SALTOS
    runtime.RegisterScreen("Saltos", BuildSaltosScreen);
#endif
#ifdef QUENDA_SCREEN_TEST
    runtime.RegisterScreen("Test", BuildTestScreen);
#endif
#ifdef QUENDA_SCREEN_LISTAS
    runtime.RegisterScreen("Listas", BuildListasScreen);
#endif
#ifdef QUENDA_SCREEN_USUARIOS
    runtime.RegisterScreen("Usuarios", BuildUsuariosScreen);
#endif
#ifdef QUENDA_SCREEN_ENTRENAMIENTOS
    runtime.RegisterScreen("Entrenamientos", BuildEntrenamientosScreen);
#endif
#ifdef QUENDA_SCREEN_CALENDARIO
    runtime.RegisterScreen("Calendario", BuildCalendarioScreen);
#endif
#ifdef QUENDA_SCREEN_ESTADISTICAS
    runtime.RegisterScreen("Estadisticas", BuildEstadisticasScreen);
#endif
}

}  // namespace Quenda::App
