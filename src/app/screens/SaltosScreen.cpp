#include "app/screens/SaltosScreen.h"

#include <string>
#include <vector>

#include "app/screens/ScreenKit.h"
#include "browser/EntrenamientoItemTemplate.h"
#include "browser/LIEntrenamientos.h"
#include "device/StatusConnection.h"
#include "platform/controls/InputField.h"
#include "platform/controls/Slider.h"
#include "records/GlobalConfiguration.h"
#include "recording/FormEngineModos.h"
#include "recording/ModoEngine.h"

namespace Quenda::App {

using namespace Platform;

void BuildSaltosScreen(ScreenObject& root) {
    root.AddComponent<RectBox>().padding = ScreenKit::ScreenPadding;
    auto& database = root.AddComponent<DatabaseComponent>();
    auto& utility = root.AddComponent<UIUtility>();
    auto& status = root.AddComponent<StatusConnection>();
    auto& form = root.AddComponent<FormEngineModos>();
    auto& engine = root.AddComponent<ModoEngine>();
    auto& list = root.AddComponent<LIEntrenamientos>();

    ScreenKit::AddTitle(root, "Serie de saltos");
    ScreenKit::AddDatabaseStatus(root, database);
    ScreenObject& estado = ScreenKit::AddLine(root, "Estado", "Plataforma:");
    status.statusIndicator = ScreenKit::AddStatusIndicator(estado);

    ScreenObject& formulario = root.AddChild("Formulario");
    formulario.AddComponent<RectBox>();
    auto& lista = ScreenKit::AddDropdown(formulario, "Lista", "Lista:", "listaDropdown");
    auto& usuario = ScreenKit::AddDropdown(formulario, "Usuario", "Deportista:", "usuarioDropdown");
    auto& salto = ScreenKit::AddDropdown(formulario, "Salto", "Salto:", "saltoDropdown");
    salto.AddOptions(FormEngineBase::SaltoOptions());
    auto& despegue = ScreenKit::AddDropdown(formulario, "Despegue", "Despegue:", "despegueDropdown");
    despegue.AddOptions(std::vector<std::string>{"Ambos pies", "Pie derecho", "Pie izquierdo"});
    ScreenObject& comentario = ScreenKit::AddLine(formulario, "Comentario", "Comentario:");
    auto& comentarioField = comentario.AddChild("uiComentario").AddComponent<InputField>();
    comentarioField.placeholder = "Altura del cajón, observaciones…";
    comentario.SetActive(Configuration::GlobalConfiguration::Saltos().front().name == "DROP JUMP");
    ScreenObject& repeticiones = ScreenKit::AddLine(formulario, "Repeticiones", "Repeticiones:");
    auto& slider = repeticiones.AddChild("repeticionesSlider").AddComponent<Slider>();
    slider.minValue = 1.0f;
    slider.maxValue = 20.0f;
    slider.wholeNumbers = true;
    slider.SetValueWithoutNotify(3.0f);
    auto& repeticionesText = ScreenKit::AddLabel(repeticiones, "repeticionesText", "3");
    auto& iniciar = ScreenKit::AddButton(formulario, "btnIniciar", "Iniciar");
    iniciar.interactable = false;

    form.saltoDropdown = salto;
    form.despegueDropdown = despegue;
    form.listaDropdown = lista;
    form.usuarioDropdown = usuario;
    form.uiComentario = comentarioField;
    form.btnIniciar = iniciar;
    form.repeticionesText = repeticionesText;

    auto& nombre = ScreenKit::AddLabel(root, "nombreText", "");
    nombre.fontSize = 22.0f;

    // The rows sit between the template (the one non-row child, so an empty run counts 1) and
    // the end of the container: a run of N repetitions takes exactly N jumps.
    const ScreenKit::ScrollList scroll =
        ScreenKit::AddScrollList(root, "scrollView", ScreenKit::ListHeight,
                                 EntrenamientoItemTemplate::Builder(true), false);
    auto& group = root.AddChild("toggleGroup").AddComponent<ToggleGroupCustom>();
    ScreenKit::WireList(list, scroll, group);
    list.addOffset = 0;

    engine.form = form;
    engine.lientrenamientos = list;
    engine.nombreText = nombre;
    engine.parentJumps = scroll.content;
    engine.limInferior = 0;
    engine.limSuperior = 0;

    auto& guardar = ScreenKit::AddButton(root, "btnGuardar", "Guardar");
    guardar.interactable = false;
    ScreenKit::AddBackButton(root, utility, "Inicio");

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
}

}  // namespace Quenda::App
