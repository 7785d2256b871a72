#include "app/screens/SaltosScreen.h"

#include <string>
#include <vector>

#include "browser/EntrenamientoItemTemplate.h"
#include "browser/LIEntrenamientos.h"
#include "device/StatusConnection.h"
#include "platform/controls/Button.h"
#include "platform/controls/Dropdown.h"
#include "platform/controls/Image.h"
#include "platform/controls/InputField.h"
#include "platform/controls/Label.h"
#include "platform/controls/RectBox.h"
#include "platform/controls/ScrollView.h"
#include "platform/controls/Slider.h"
#include "platform/controls/ToggleGroupCustom.h"
#include "platform/db/DatabaseComponent.h"
#include "records/GlobalConfiguration.h"
#include "recording/FormEngineModos.h"
#include "recording/ModoEngine.h"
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

ScreenObject& AddLine(ScreenObject& parent, std::string name, std::string caption) {
    ScreenObject& line = parent.AddChild(std::move(name));
    line.AddComponent<RectBox>().direction = RectBox::Direction::Horizontal;
    AddLabel(line, "Texto", std::move(caption));
    return line;
}

Dropdown& AddDropdown(ScreenObject& parent, std::string line, std::string caption, std::string name) {
    return AddLine(parent, std::move(line), std::move(caption)).AddChild(std::move(name)).AddComponent<Dropdown>();
}

}  // namespace

void BuildSaltosScreen(ScreenObject& root) {
    root.AddComponent<RectBox>().padding = 16.0f;
    root.AddComponent<DatabaseComponent>();
    auto& utility = root.AddComponent<UIUtility>();
    auto& status = root.AddComponent<StatusConnection>();
    auto& form = root.AddComponent<FormEngineModos>();
    auto& engine = root.AddComponent<ModoEngine>();
    auto& list = root.AddComponent<LIEntrenamientos>();

    AddLabel(root, "Titulo", "Serie de saltos").fontSize = 28.0f;
    ScreenObject& estado = AddLine(root, "Estado", "Plataforma:");
    ScreenObject& indicator = estado.AddChild("statusIndicator");
    auto& indicatorBox = indicator.AddComponent<RectBox>();
    indicatorBox.width = 24.0f;
    indicatorBox.height = 24.0f;
    auto& indicatorImage = indicator.AddComponent<Image>();
    indicatorImage.color = {1.0f, 0.0f, 0.0f, 1.0f};
    status.statusIndicator = indicatorImage;

    ScreenObject& formulario = root.AddChild("Formulario");
    formulario.AddComponent<RectBox>();
    auto& lista = AddDropdown(formulario, "Lista", "Lista:", "listaDropdown");
    auto& usuario = AddDropdown(formulario, "Usuario", "Deportista:", "usuarioDropdown");
    auto& salto = AddDropdown(formulario, "Salto", "Salto:", "saltoDropdown");
    salto.AddOptions(FormEngineBase::SaltoOptions());
    auto& despegue = AddDropdown(formulario, "Despegue", "Despegue:", "despegueDropdown");
    despegue.AddOptions(std::vector<std::string>{"Ambos pies", "Pie derecho", "Pie izquierdo"});
    ScreenObject& comentario = AddLine(formulario, "Comentario", "Comentario:");
    auto& comentarioField = comentario.AddChild("uiComentario").AddComponent<InputField>();
    comentarioField.placeholder = "Altura del cajón, observaciones…";
    comentario.SetActive(Configuration::GlobalConfiguration::Saltos().front().name == "DROP JUMP");
    ScreenObject& repeticiones = AddLine(formulario, "Repeticiones", "Repeticiones:");
    auto& slider = repeticiones.AddChild("repeticionesSlider").AddComponent<Slider>();
    slider.minValue = 1.0f;
    slider.maxValue = 20.0f;
    slider.wholeNumbers = true;
    slider.SetValueWithoutNotify(3.0f);
    auto& repeticionesText = AddLabel(repeticiones, "repeticionesText", "3");
    auto& iniciar = AddButton(formulario, "btnIniciar", "Iniciar");
    iniciar.interactable = false;

    form.saltoDropdown = salto;
    form.despegueDropdown = despegue;
    form.listaDropdown = lista;
    form.usuarioDropdown = usuario;
    form.uiComentario = comentarioField;
    form.btnIniciar = iniciar;
    form.repeticionesText = repeticionesText;

    auto& nombre = AddLabel(root, "nombreText", "");
    nombre.fontSize = 22.0f;

    // The rows sit between the template (the one non-row child, so an empty run counts 1) and
    // the end of the container: a run of N repetitions takes exactly N jumps.
    ScreenObject& scroll = root.AddChild("scrollView");
    auto& scrollBox = scroll.AddComponent<RectBox>();
    scrollBox.scroll = true;
    scrollBox.height = 420.0f;
    ScreenObject& content = scroll.AddChild("scrollContent");
    auto& contentBox = content.AddComponent<RectBox>();
    scroll.AddComponent<ScrollView>().content = &content;
    ScreenObject& templ = content.AddChild("itemToClone", EntrenamientoItemTemplate::Builder(true));
    auto& group = root.AddChild("toggleGroup").AddComponent<ToggleGroupCustom>();
    list.scrollContent = contentBox;
    list.toggleGroup = group;
    list.itemToClone = *templ.GetComponent<BasicItemToggle>();
    list.addOffset = 0;

    engine.form = form;
    engine.lientrenamientos = list;
    engine.nombreText = nombre;
    engine.parentJumps = content;
    engine.limInferior = 0;
    engine.limSuperior = 0;

    auto& guardar = AddButton(root, "btnGuardar", "Guardar");
    guardar.interactable = false;
    AddButton(root, "btnBack", "Volver").onClick.Add([&utility] { utility.Back(); });

    lista.onValueChanged.Add([&form](int value) { form.OnValueChangeLista(value); });
    usuario.onValueChanged.Add([&form, &nombre](int value) {
        form.OnValueChangeUsuario(value);
        nombre.text = form.currentUsuarioName();
    });
    salto.onValueChanged.Add([&form](int value) { form.OnValueChangeSalto(value); });
    slider.onValueChanged.Add([&form](float value) { form.SetSliderText(value); });
    iniciar.onClick.Add([&engine, &guardar] {
        guardar.interactable = false;
        engine.StartJumps();
    });
    engine.onFinish.Add([&guardar] { guardar.interactable = true; });
    // One save per run: the control comes back with the next complete run.
    guardar.onClick.Add([&engine, &guardar] {
        if (engine.Guardar()) guardar.interactable = false;
    });
    utility.onBack.Add([&utility] { utility.LoadScene("Inicio"); });
}

}  // namespace Quenda::App
