#include "screens/ConexionScreen.h"

#include "app/screens/ScreenKit.h"
#include "device/BluetoothManager.h"
#include "device/StatusConnection.h"

namespace Quenda::App {

using namespace Platform;

void BuildConexionScreen(ScreenObject& root) {
    root.AddComponent<RectBox>().padding = ScreenKit::ScreenPadding;
    auto& utility = root.AddComponent<UIUtility>();
    auto& manager = root.AddComponent<BluetoothManager>();
    auto& status = root.AddComponent<StatusConnection>();
    manager.colorOn = {0.0f, 0.55f, 0.0f, 1.0f};
    manager.colorOff = {0.8f, 0.0f, 0.0f, 1.0f};

    ScreenKit::AddTitle(root, "Conexión con la plataforma");

    ScreenObject& estado = ScreenKit::AddLine(root, "Estado", "Estado:");
    status.statusIndicator = ScreenKit::AddStatusIndicator(estado);

    ScreenObject& dispositivo = ScreenKit::AddLine(root, "Dispositivo", "Dispositivo:");
    auto& selected = ScreenKit::AddLabel(dispositivo, "deviceSelectedText", "NINGUNO");
    manager.deviceSelectedText = selected;

    ScreenKit::AddButton(root, "btnShowDevices", "Buscar dispositivos").onClick.Add([&manager] {
        manager.ShowDevices();
    });
    ScreenObject& botones = ScreenKit::AddRow(root, "Botones");
    auto& connect = ScreenKit::AddButton(botones, "btnConectar", "Conectar");
    connect.interactable = false;
    connect.onClick.Add([&manager] { manager.Conectar(); });
    manager.connectBtn = connect;
    ScreenKit::AddButton(botones, "btnDesconectar", "Desconectar").onClick.Add([&manager] {
        manager.Desconectar();
    });

    ScreenKit::AddButton(root, "btnPreferencias", "Preferencias").onClick.Add([&utility] {
        utility.LoadScene("Preferencias");
    });
    ScreenKit::AddBackButton(root, utility, "Inicio");
}

}  // namespace Quenda::App
