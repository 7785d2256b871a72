#include "app/screens/TestScreen.h"

#include <string>
#include <vector>

#include "app/screens/ScreenKit.h"
#include "browser/EntrenamientoItemTemplate.h"
#include "browser/FooterActions.h"
#include "browser/LIEntrenamientosTest.h"
#include "device/StatusConnection.h"
#include "recording/FormEngineBase.h"
#include "recording/TestEngine.h"

namespace Quenda::App {

using namespace Platform;

void BuildTestScreen(ScreenObject& root) {
    root.AddComponent<RectBox>().padding = ScreenKit::ScreenPadding;
    auto& database = root.AddComponent<DatabaseComponent>();
    auto& utility = root.AddComponent<UIUtility>();
    auto& status = root.AddComponent<StatusConnection>();
    auto& form = root.AddComponent<FormEngineBase>();
    auto& engine = root.AddComponent<TestEngine>();
    auto& list = root.AddComponent<LIEntrenamientosTest>();

    ScreenKit::AddTitle(root, "Test de saltos");
    ScreenKit::AddDatabaseStatus(root, database);
    ScreenObject& estado = ScreenKit::AddLine(root, "Estado", "Plataforma:");
    status.statusIndicator = ScreenKit::AddStatusIndicator(estado);

    ScreenObject& formulario = root.AddChild("Formulario");
    formulario.AddComponent<RectBox>();
    auto& lista = ScreenKit::AddDropdown(formulario, "Lista", "Lista:", "listaDropdown");
    auto& usuario = ScreenKit::AddDropdown(formulario, "Usuario", "Deportista:", "usuarioDropdown");
    auto& despegue = ScreenKit::AddDropdown(formulario, "Despegue", "Despegue:", "despegueDropdown");
    despegue.AddOptions(std::vector<std::string>{"Ambos pies", "Pie derecho", "Pie izquierdo"});
    auto& iniciar = ScreenKit::AddButton(formulario, "btnIniciar", "Iniciar test");
    iniciar.interactable = false;
    form.despegueDropdown = despegue;
    form.listaDropdown = lista;
    form.usuarioDropdown = usuario;
    form.btnIniciar = iniciar;

    auto& nombre = ScreenKit::AddLabel(root, "nombreText", "");
    nombre.fontSize = 22.0f;
    ScreenObject& siguiente = ScreenKit::AddLine(root, "SaltoEsperado", "Salto:");
    auto& saltoText = ScreenKit::AddLabel(siguiente, "uiSaltoText", "");

    // Battery rows are repeated through the selection, not deleted one by one.
    const ScreenKit::ScrollList scroll =
        ScreenKit::AddScrollList(root, "scrollView", ScreenKit::ListHeight,
                                 EntrenamientoItemTemplate::Builder(false), false);
    auto& group = root.AddChild("toggleGroup").AddComponent<ToggleGroupCustom>();
    group.allowMultipleSelection = true;
    ScreenKit::WireList(list, scroll, group);
    list.addOffset = 0;

    auto& results = ScreenKit::AddLabel(root, "uiResultsText", "");

    ScreenObject& acciones = ScreenKit::AddRow(root, "Acciones");
    auto& next = ScreenKit::AddButton(acciones, "btnNextStep", "Siguiente bloque");
    next.gameObject().SetActive(false);
    auto& repetir = ScreenKit::AddFooterButton(acciones, "btnRepetirSaltos", "Repetir");
    auto& repetirAction = *repetir.gameObject().GetComponent<FooterActions>();
    repetirAction.numberMaxToBeAvailable = 9;
    list.footerActions = repetirAction;
    auto& guardar = ScreenKit::AddButton(acciones, "btnGuardar", "Guardar");
    guardar.interactable = false;
    ScreenKit::AddBackButton(root, utility, "Inicio");

    engine.form = form;
    engine.lientrenamientos = list;
    engine.nombreText = nombre;
    engine.parentJumps = scroll.content;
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
}

}  // namespace Quenda::App
