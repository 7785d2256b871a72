// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/ConexionScreen.h"

#include "app/screens/DevicePickerPanel.h"
#include "app/screens/RecordingKit.h"
#include "app/screens/ScreenKit.h"
#include "device/BluetoothManager.h"
#include "device/StatusConnection.h"
#include "platform/controls/InputField.h"
#include "shell/BaseDeDatosUI.h"
#include "platform/link/LinkAdapter.h"

namespace Quenda::App {

using namespace Platform;

// Lays out the connection screen and ties its controls to three components on root:
// BluetoothManager for the device, BaseDeDatosUI for the place where records are kept and
// DevicePickerPanel for the device list. Each component is added before its controls, which are
// then stored in its fields, while the button handlers call back into it. Those handlers capture
// the components by reference, so they rely on root keeping them for as long as the buttons exist.
void BuildConexionScreen(ScreenObject& root) {
    root.AddComponent<RectBox>().padding = ScreenKit::ScreenPadding;
    auto& utility = root.AddComponent<UIUtility>();
    auto& manager = root.AddComponent<BluetoothManager>();
    manager.colorOn = {0.0f, 0.55f, 0.0f, 1.0f};
    manager.colorOff = {0.8f, 0.0f, 0.0f, 1.0f};

    ScreenKit::AddTitle(root, "Conexión con la plataforma");

    RecordingKit::AddConnectionState(root, "Estado", "Estado:");

    ScreenObject& dispositivo = ScreenKit::AddLine(root, "Dispositivo", "Dispositivo:");
    auto& selected = ScreenKit::AddLabel(dispositivo, "deviceSelectedText", "NINGUNO");
    manager.deviceSelectedText = selected;

    ScreenKit::AddButton(root, "btnShowDevices", "Buscar dispositivos").onClick.Add([&manager] {
        manager.ShowDevices();
    });
    ScreenObject& botones = ScreenKit::AddRow(root, "Botones");
    auto& connect = ScreenKit::AddButton(botones, "btnConectar", "Conectar");
    // Starts disabled, in step with the "NINGUNO" shown as the selected device. Nothing in this
    // builder enables it; the manager receives the button through connectBtn.
    connect.interactable = false;
    connect.onClick.Add([&manager] { manager.Conectar(); });
    manager.connectBtn = connect;
    ScreenKit::AddButton(botones, "btnDesconectar", "Desconectar").onClick.Add([&manager] {
        manager.Desconectar();
    });

    // Where this station keeps its records: this computer, or the club's shared server.
    auto& base = root.AddComponent<BaseDeDatosUI>();
    ScreenKit::AddLabel(root, "TituloBase", "Base de datos").fontSize = ScreenKit::TitleFontSize;
    ScreenObject& direccion = ScreenKit::AddLine(root, "Direccion", "Servidor:");
    auto& direccionField = direccion.AddChild("inputServidor").AddComponent<InputField>();
    direccionField.placeholder = "servidor:5432/quenda (vacío: este equipo)";
    ScreenObject& usuario = ScreenKit::AddLine(root, "UsuarioBase", "Usuario:");
    auto& usuarioField = usuario.AddChild("inputUsuarioBase").AddComponent<InputField>();
    ScreenObject& clave = ScreenKit::AddLine(root, "Clave", "Contraseña:");
    auto& claveField = clave.AddChild("inputClave").AddComponent<InputField>();
    claveField.contentType = InputField::ContentType::Password;
    claveField.placeholder = "se guarda solo en el archivo de contraseñas";
    // ProbarConexion takes no arguments, so these references are its way to what was typed, and
    // estado is the label for the outcome. They must be set before the button can be pressed.
    base.direccion = direccionField;
    base.usuario = usuarioField;
    base.clave = claveField;
    base.estado = ScreenKit::AddLabel(root, "estadoBase", "");
    ScreenKit::AddButton(root, "btnProbarConexion", "Probar conexión").onClick.Add([&base] { base.ProbarConexion(); });

    ScreenKit::AddButton(root, "btnPreferencias", "Preferencias").onClick.Add([&utility] {
        utility.LoadScene("Preferencias");
    });
    ScreenKit::AddBackButton(root, utility, "Inicio");

    auto& picker = root.AddComponent<DevicePickerPanel>();
    ScreenObject& panel = ScreenKit::AddModalPanel(root, "panelDispositivos");
    // Dismissing the panel and pressing "Cancelar" both end in CancelPicker, so the pending choice
    // is called off either way. Another way of closing the panel without a choice needs the same
    // call.
    panel.GetComponent<RectBox>()->onDismiss.Add([] { LinkAdapter::CancelPicker(); });
    ScreenKit::AddLabel(panel, "Titulo", "Elegir dispositivo");
    ScreenObject& list = panel.AddChild("Lista");
    list.AddComponent<RectBox>();
    ScreenObject& buttons = ScreenKit::AddPanelButtons(panel);
    ScreenKit::AddButton(buttons, "btnCancelar", "Cancelar").onClick.Add([] { LinkAdapter::CancelPicker(); });
    // Assigned last, once both objects exist. The list has a layout box but no rows yet, and the
    // picker holds plain pointers to objects that belong to the screen tree.
    picker.panel = &panel;
    picker.list = &list;
}

}  // namespace Quenda::App
