#include "app/screens/InicioScreen.h"

#include <string>

#include "platform/controls/Button.h"
#include "platform/controls/Label.h"
#include "platform/controls/RectBox.h"
#include "shell/InicioUI.h"
#include "shell/UIUtility.h"

namespace Quenda::App {

using namespace Platform;

namespace {

Label& AddLabel(ScreenObject& parent, std::string name, std::string text) {
    auto& label = parent.AddChild(std::move(name)).AddComponent<Label>();
    label.text = std::move(text);
    return label;
}

Button& AddButton(ScreenObject& parent, std::string name, std::string caption) {
    ScreenObject& object = parent.AddChild(std::move(name));
    object.AddComponent<Label>().text = std::move(caption);
    return object.AddComponent<Button>();
}

}  // namespace

void BuildInicioScreen(ScreenObject& root) {
    root.AddComponent<RectBox>().padding = 16.0f;
    auto& utility = root.AddComponent<UIUtility>();
    auto& inicio = root.AddComponent<InicioUI>();

    AddLabel(root, "Titulo", "Quenda").fontSize = 32.0f;
    AddLabel(root, "Subtitulo", "Medición del salto vertical");

    ScreenObject& tipo = root.AddChild("TipoEntrenamiento");
    tipo.AddComponent<RectBox>().direction = RectBox::Direction::Horizontal;
    AddLabel(tipo, "Texto", "Tipo de entrenamiento:");
    AddButton(tipo, "btnSaltos", "Saltos").onClick.Add([&inicio] {
        inicio.SetTipoEntrenamiento("saltos");
    });
    AddButton(tipo, "btnTest", "Test").onClick.Add([&inicio] { inicio.SetTipoEntrenamiento("test"); });

    AddButton(root, "btnSalir", "Salir").onClick.Add([&utility] { utility.ApplicationExit(); });
    utility.textVersion = &AddLabel(root, "Version", "");
    utility.onBack.Add([&utility] { utility.ApplicationExit(); });

    ScreenObject& panel = root.AddChild("politicaPrivacidad");
    auto& box = panel.AddComponent<RectBox>();
    box.modal = true;
    box.padding = 16.0f;
    box.background = Color::White();
    AddLabel(panel, "Titulo", "Política de privacidad");
    AddLabel(panel, "Texto",
             "Quenda guarda los datos de los deportistas y sus saltos solo en este equipo. "
             "No se envía nada por la red. ¿Aceptas estas condiciones?");
    ScreenObject& botones = panel.AddChild("Botones");
    botones.AddComponent<RectBox>().direction = RectBox::Direction::Horizontal;
    AddButton(botones, "btnAcceptAgreement", "Aceptar").onClick.Add([&inicio] {
        inicio.AcceptAgreement();
    });
    AddButton(botones, "btnDeclineAgreement", "Rechazar").onClick.Add([&inicio] {
        inicio.DeclineAgreement();
    });
    inicio.politicaPrivacidad = &panel;
}

}  // namespace Quenda::App
