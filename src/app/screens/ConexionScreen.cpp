#include "screens/ConexionScreen.h"

#include <string>

#include "device/BluetoothManager.h"
#include "device/StatusConnection.h"
#include "platform/controls/Button.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/RectBox.h"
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

void BuildConexionScreen(ScreenObject& root) {
    root.AddComponent<RectBox>().padding = 16.0f;
    auto& utility = root.AddComponent<UIUtility>();
    auto& manager = root.AddComponent<BluetoothManager>();
    auto& status = root.AddComponent<StatusConnection>();
    manager.colorOn = {0.0f, 0.55f, 0.0f, 1.0f};
    manager.colorOff = {0.8f, 0.0f, 0.0f, 1.0f};

    AddLabel(root, "Titulo", "Conexión con la plataforma").fontSize = 28.0f;

    ScreenObject& estado = root.AddChild("Estado");
    estado.AddComponent<RectBox>().direction = RectBox::Direction::Horizontal;
    AddLabel(estado, "Texto", "Estado:");
    ScreenObject& indicator = estado.AddChild("statusIndicator");
    auto& indicatorBox = indicator.AddComponent<RectBox>();
    indicatorBox.width = 24.0f;
    indicatorBox.height = 24.0f;
    auto& indicatorImage = indicator.AddComponent<Image>();
    indicatorImage.color = {1.0f, 0.0f, 0.0f, 1.0f};
    status.statusIndicator = indicatorImage;

    ScreenObject& dispositivo = root.AddChild("Dispositivo");
    dispositivo.AddComponent<RectBox>().direction = RectBox::Direction::Horizontal;
    AddLabel(dispositivo, "Texto", "Dispositivo:");
    auto& selected = AddLabel(dispositivo, "deviceSelectedText", "NINGUNO");
    manager.deviceSelectedText = selected;

    AddButton(root, "btnShowDevices", "Buscar dispositivos").onClick.Add([&manager] {
        manager.ShowDevices();
    });
    ScreenObject& botones = root.AddChild("Botones");
    botones.AddComponent<RectBox>().direction = RectBox::Direction::Horizontal;
    auto& connect = AddButton(botones, "btnConectar", "Conectar");
    connect.interactable = false;
    connect.onClick.Add([&manager] { manager.Conectar(); });
    manager.connectBtn = connect;
    AddButton(botones, "btnDesconectar", "Desconectar").onClick.Add([&manager] {
        manager.Desconectar();
    });

    AddButton(root, "btnBack", "Volver").onClick.Add([&utility] { utility.Back(); });
    utility.onBack.Add([&utility] { utility.LoadScene("Inicio"); });
}

}  // namespace Quenda::App
