// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ScreenRegistry.h"

#include "app/screens/CalendarioScreen.h"
#include "app/screens/ConexionScreen.h"
#include "app/screens/EntrenamientosScreen.h"
#include "app/screens/EstadisticasScreen.h"
#include "app/screens/InicioScreen.h"
#include "app/screens/ListasScreen.h"
#include "app/screens/PreferenciasScreen.h"
#include "app/screens/ProgresoScreen.h"
#include "app/screens/RankingScreen.h"
#include "app/screens/RepetidosScreen.h"
#include "app/screens/SaltosScreen.h"
#include "app/screens/SensibilidadScreen.h"
#include "app/screens/TestScreen.h"
#include "app/screens/UsuariosScreen.h"

namespace Quenda::App {

// Pairs each screen name with the builder that fills its root object, in one fixed sequence of
// calls on the runtime. The names are keys for other code: main looks up the value of --screen
// with ScreenIndex and then passes it to LoadScreen, and screen buttons navigate with the same
// strings, so a renamed entry needs those strings changed too. It must run before a name is looked
// up. Inserting an entry in the middle shifts the index of the entries after it.
void RegisterScreens(Platform::Runtime& runtime) {
    // The start screen is index 0; the rest follow the order of the start screen's menu.
    runtime.RegisterScreen("Inicio", BuildInicioScreen);
    runtime.RegisterScreen("Conexion", BuildConexionScreen);
    runtime.RegisterScreen("Sensibilidad", BuildSensibilidadScreen);
    runtime.RegisterScreen("Saltos", BuildSaltosScreen);
    runtime.RegisterScreen("Test", BuildTestScreen);
    runtime.RegisterScreen("Repetidos", BuildRepetidosScreen);
    runtime.RegisterScreen("Listas", BuildListasScreen);
    runtime.RegisterScreen("Usuarios", BuildUsuariosScreen);
    runtime.RegisterScreen("Entrenamientos", BuildEntrenamientosScreen);
    runtime.RegisterScreen("Calendario", BuildCalendarioScreen);
    runtime.RegisterScreen("Estadisticas", BuildEstadisticasScreen);
    // Reached from "Conexion", not from the start screen's menu.
    runtime.RegisterScreen("Preferencias", BuildPreferenciasScreen);
    runtime.RegisterScreen("Progreso", BuildProgresoScreen);
    runtime.RegisterScreen("Ranking", BuildRankingScreen);
}

}  // namespace Quenda::App
