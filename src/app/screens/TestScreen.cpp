#include "app/screens/TestScreen.h"

#include <string>
#include <vector>

#include "browser/EntrenamientoItemTemplate.h"
#include "browser/FooterActions.h"
#include "browser/LIEntrenamientosTest.h"
#include "device/StatusConnection.h"
#include "platform/controls/Button.h"
#include "platform/controls/Dropdown.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/RectBox.h"
#include "platform/controls/ScrollView.h"
#include "platform/controls/ToggleGroupCustom.h"
#include "platform/db/DatabaseComponent.h"
#include "recording/FormEngineBase.h"
#include "recording/TestEngine.h"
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

void BuildTestScreen(ScreenObject& root) {
    root.AddComponent<RectBox>().padding = 16.0f;
    root.AddComponent<DatabaseComponent>();
    auto& utility = root.AddComponent<UIUtility>();
    auto& status = root.AddComponent<StatusConnection>();
    auto& form = root.AddComponent<FormEngineBase>();
    auto& engine = root.AddComponent<TestEngine>();
    auto& list = root.AddComponent<LIEntrenamientosTest>();

    AddLabel(root, "Titulo", "Test de saltos").fontSize = 28.0f;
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
    auto& despegue = AddDropdown(formulario, "Despegue", "Despegue:", "despegueDropdown");
    despegue.AddOptions(std::vector<std::string>{"Ambos pies", "Pie derecho", "Pie izquierdo"});
    auto& iniciar = AddButton(formulario, "btnIniciar", "Iniciar test");
    iniciar.interactable = false;
    form.despegueDropdown = despegue;
    form.listaDropdown = lista;
    form.usuarioDropdown = usuario;
    form.btnIniciar = iniciar;

    auto& nombre = AddLabel(root, "nombreText", "");
    nombre.fontSize = 22.0f;
    ScreenObject& siguiente = AddLine(root, "SaltoEsperado", "Salto:");
    auto& saltoText = AddLabel(siguiente, "uiSaltoText", "");

    ScreenObject& scroll = root.AddChild("scrollView");
    auto& scrollBox = scroll.AddComponent<RectBox>();
    scrollBox.scroll = true;
    scrollBox.height = 420.0f;
    ScreenObject& content = scroll.AddChild("scrollContent");
    auto& contentBox = content.AddComponent<RectBox>();
    scroll.AddComponent<ScrollView>().content = &content;
    // Battery rows are repeated through the selection, not deleted one by one.
    ScreenObject& templ = content.AddChild("itemToClone", EntrenamientoItemTemplate::Builder(false));
    auto& group = root.AddChild("toggleGroup").AddComponent<ToggleGroupCustom>();
    group.allowMultipleSelection = true;
    list.scrollContent = contentBox;
    list.toggleGroup = group;
    list.itemToClone = *templ.GetComponent<BasicItemToggle>();
    list.addOffset = 0;

    auto& results = AddLabel(root, "uiResultsText", "");

    ScreenObject& acciones = root.AddChild("Acciones");
    acciones.AddComponent<RectBox>().direction = RectBox::Direction::Horizontal;
    auto& next = AddButton(acciones, "btnNextStep", "Siguiente bloque");
    next.gameObject().SetActive(false);
    auto& repetir = AddButton(acciones, "btnRepetirSaltos", "Repetir");
    repetir.interactable = false;
    auto& repetirAction = repetir.gameObject().AddComponent<FooterActions>();
    repetirAction.numberMinToBeAvailable = 1;
    repetirAction.numberMaxToBeAvailable = 9;
    list.footerActions = repetirAction;
    auto& guardar = AddButton(acciones, "btnGuardar", "Guardar");
    guardar.interactable = false;
    AddButton(root, "btnBack", "Volver").onClick.Add([&utility] { utility.Back(); });

    engine.form = form;
    engine.lientrenamientos = list;
    engine.nombreText = nombre;
    engine.parentJumps = content;
    engine.limInferior = 0;
    engine.limSuperior = 0;
    engine.uiSaltoText = saltoText;
    engine.uiResultsText = results;
    engine.toggleGroup = group;

    lista.onValueChanged.Add([&form](int value) { form.OnValueChangeLista(value); });
    usuario.onValueChanged.Add([&form, &nombre](int value) {
        form.OnValueChangeUsuario(value);
        nombre.text = form.currentUsuarioName();
    });
    iniciar.onClick.Add([&engine, &guardar, &next] {
        guardar.interactable = false;
        next.gameObject().SetActive(false);
        engine.StartJumps();
    });
    engine.onStepFinish.Add([&next] { next.gameObject().SetActive(true); });
    next.onClick.Add([&engine, &next] {
        next.gameObject().SetActive(false);
        engine.NextStep();
    });
    engine.onFinish.Add([&guardar, &next] {
        next.gameObject().SetActive(false);
        guardar.interactable = true;
    });
    // Repeating reopens the battery, so it is saved again only once it is complete.
    repetir.onClick.Add([&engine, &guardar, &next] {
        guardar.interactable = false;
        next.gameObject().SetActive(false);
        engine.RepetirSaltos();
    });
    guardar.onClick.Add([&engine, &guardar] {
        if (engine.Guardar()) guardar.interactable = false;
    });
    utility.onBack.Add([&utility] { utility.LoadScene("Inicio"); });
}

}  // namespace Quenda::App
