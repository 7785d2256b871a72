// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/screens/InicioScreen.h"

#include <string>
#include <utility>
#include <vector>

#include "app/screens/RecordingKit.h"
#include "app/screens/ScreenKit.h"
#include "platform/runtime/Runtime.h"
#include "platform/settings/SettingsStore.h"
#include "shell/InicioUI.h"

namespace Quenda::App {

using namespace Platform;

namespace {

constexpr Color kTexto{0.10f, 0.12f, 0.16f, 1.0f};
constexpr Color kTextoSuave{0.30f, 0.33f, 0.40f, 1.0f};

// Every text of the start screen is in its own dark tone, not the plain black of the others.
Label& AddLabel(ScreenObject& parent, std::string name, std::string text) {
    return ScreenKit::AddLabel(parent, std::move(name), std::move(text), kTexto);
}

Button& AddButton(ScreenObject& parent, std::string name, std::string caption) {
    return ScreenKit::AddButton(parent, std::move(name), std::move(caption), kTexto);
}

// The screens the start screen leads to, with their captions; a screen not registered (not
// built yet) gets no button.
struct Destino {
    const char* screen;
    const char* caption;
};
constexpr Destino kDestinos[] = {
    {"Conexion", "Conexión"},         {"Sensibilidad", "Sensibilidad"},   {"Saltos", "Series de saltos"},
    {"Test", "Test de saltos"},       {"Repetidos", "Saltos repetidos"},  {"Listas", "Listas"},               {"Usuarios", "Deportistas"},
    {"Entrenamientos", "Entrenamientos"}, {"Calendario", "Calendario"},   {"Estadisticas", "Estadísticas"},
    {"Progreso", "Progreso"},             {"Ranking", "Ranking"},
};

// The training kinds offered: "test" selects the battery's records, "saltos" the series'.
constexpr const char* kTipos[] = {"saltos", "test"};

}  // namespace

void BuildInicioScreen(ScreenObject& root) {
    auto& rootBox = root.AddComponent<RectBox>();
    rootBox.padding = 24.0f;
    rootBox.spacing = 14.0f;
    auto& utility = root.AddComponent<UIUtility>();
    auto& inicio = root.AddComponent<InicioUI>();

    AddLabel(root, "Titulo", "Quenda").fontSize = 40.0f;
    AddLabel(root, "Subtitulo", "Medición del salto vertical").color = kTextoSuave;
    // A settings file that could not be used (unreadable, damaged) is said here, naming the
    // file: the application runs on defaults and the user's changes will not be kept in it.
    const std::string& ajustes = SettingsStore::Current().problem();
    Label& aviso = ScreenKit::AddLabel(root, "avisoAjustes", ajustes, ScreenKit::DatabaseStatusColor);
    aviso.gameObject().SetActive(!ajustes.empty());
    RecordingKit::AddConnectionState(root);

    ScreenObject& tipo = ScreenKit::AddRow(root, "TipoEntrenamiento", 12.0f);
    AddLabel(tipo, "Texto", "Tipo de entrenamiento:");
    auto& tipoDropdown = tipo.AddChild("tipoEntrenamientoDropdown").AddComponent<Dropdown>();
    tipoDropdown.AddOptions(std::vector<std::string>{"Series de saltos", "Test de saltos"});
    // The drop-down starts on the stored kind; choosing stores the new one.
    tipoDropdown.SetValueWithoutNotify(SettingsStore::Current().GetString("tipo_entrenamiento") == "test" ? 1 : 0);
    tipoDropdown.onValueChanged.Add([&inicio](int value) { inicio.SetTipoEntrenamiento(kTipos[value == 1 ? 1 : 0]); });

    ScreenObject& menu = root.AddChild("Menu");
    auto& menuBox = menu.AddComponent<RectBox>();
    menuBox.direction = RectBox::Direction::Grid;
    menuBox.columns = 3;
    menuBox.spacing = 12.0f;
    const Runtime& runtime = Runtime::Instance();
    for (const Destino& destino : kDestinos) {
        if (runtime.ScreenIndex(destino.screen) < 0) continue;
        const std::string screen = destino.screen;
        AddButton(menu, "btn" + screen, destino.caption).onClick.Add([&utility, screen] { utility.LoadScene(screen); });
    }

    AddButton(root, "btnApplicationExit", "Salir").onClick.Add([&utility] { utility.ApplicationExit(); });
    auto& version = AddLabel(root, "textVersion", "");
    version.color = kTextoSuave;
    utility.textVersion = &version;
    utility.onBack.Add([&utility] { utility.ApplicationExit(); });

    ScreenObject& panel = root.AddChild("politicaPrivacidad");
    auto& box = panel.AddComponent<RectBox>();
    box.modal = true;
    box.padding = 24.0f;
    box.spacing = 14.0f;
    box.background = Color::White();
    AddLabel(panel, "Titulo", "Política de privacidad").fontSize = 30.0f;
    AddLabel(panel, "Texto",
             "Quenda guarda los datos que usted introduce: los nombres de las listas y de los deportistas, su "
             "fecha de nacimiento, peso y talla, y los saltos medidos con sus fechas y comentarios. Los guarda "
             "en este equipo, en una base de datos SQLite de la carpeta de datos de la aplicación, o, si en "
             "«Conexion» se indica el servidor PostgreSQL del club, en ese servidor, donde los ven y modifican "
             "los demás puestos que lo usan.");
    AddLabel(panel, "Texto2",
             "Fuera de ese servidor, no se envía nada por la red ni a terceros. Los datos solo salen de ahí "
             "cuando usted exporta una hoja de cálculo y decide compartirla.");
    AddLabel(panel, "Pregunta", "¿Acepta estas condiciones?");
    ScreenObject& botones = ScreenKit::AddRow(panel, "Botones", 12.0f);
    AddButton(botones, "btnAcceptAgreement", "Aceptar").onClick.Add([&inicio] { inicio.AcceptAgreement(); });
    AddButton(botones, "btnDeclineAgreement", "Rechazar").onClick.Add([&inicio] { inicio.DeclineAgreement(); });
    inicio.politicaPrivacidad = &panel;
}

}  // namespace Quenda::App
