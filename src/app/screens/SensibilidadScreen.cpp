#include "screens/SensibilidadScreen.h"

#include <iterator>
#include <string>

#include "device/Sensibility.h"
#include "device/SensibilityOption.h"
#include "device/StatusConnection.h"
#include "platform/controls/Button.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/RectBox.h"
#include "platform/controls/ToggleCustom.h"
#include "platform/controls/ToggleGroupCustom.h"
#include "shell/UIUtility.h"

namespace Quenda::App {

using namespace Platform;

namespace {

struct Opcion {
    const char* objeto;
    const char* texto;
    const char* valor;
};

// The mat reads "S" and a level; the middle level is on when the screen opens.
constexpr Opcion Opciones[] = {
    {"Baja", "Baja", "S1"},
    {"Media", "Media", "S2"},
    {"Alta", "Alta", "S3"},
};
constexpr int OpcionInicial = 1;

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

void BuildSensibilidadScreen(ScreenObject& root) {
    root.AddComponent<RectBox>().padding = 16.0f;
    auto& utility = root.AddComponent<UIUtility>();
    auto& sensibility = root.AddComponent<Sensibility>();
    auto& status = root.AddComponent<StatusConnection>();

    AddLabel(root, "Titulo", "Sensibilidad de la plataforma").fontSize = 28.0f;

    ScreenObject& indicator = root.AddChild("statusIndicator");
    auto& indicatorBox = indicator.AddComponent<RectBox>();
    indicatorBox.width = 24.0f;
    indicatorBox.height = 24.0f;
    auto& indicatorImage = indicator.AddComponent<Image>();
    indicatorImage.color = {1.0f, 0.0f, 0.0f, 1.0f};
    status.statusIndicator = indicatorImage;

    ScreenObject& grupo = root.AddChild("toggleGroup");
    grupo.AddComponent<RectBox>().direction = RectBox::Direction::Horizontal;
    auto& group = grupo.AddComponent<ToggleGroupCustom>();
    group.allowSwitchOff = false;
    sensibility.toggleGroup = group;
    for (int i = 0; i < static_cast<int>(std::size(Opciones)); ++i) {
        ScreenObject& opcion = grupo.AddChild(Opciones[i].objeto);
        opcion.AddComponent<Label>().text = Opciones[i].texto;
        auto& toggle = opcion.AddComponent<ToggleCustom>();
        toggle.SetGroup(&group);
        opcion.AddComponent<SensibilityOption>().Value = Opciones[i].valor;
        if (i == OpcionInicial) toggle.SetIsOnWithoutNotify(true);
    }

    AddButton(root, "btnSetear", "Aplicar").onClick.Add([&sensibility] { sensibility.Setear(); });
    AddButton(root, "btnBack", "Volver").onClick.Add([&utility] { utility.Back(); });
    utility.onBack.Add([&utility] { utility.LoadScene("Inicio"); });
}

}  // namespace Quenda::App
