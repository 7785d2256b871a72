#include "app/screens/ProgresoScreen.h"

#include <string>

#include "analysis/FormProgreso.h"
#include "app/screens/AnalysisScreenKit.h"
#include "app/screens/ScreenKit.h"
#include "platform/controls/LineChart.h"

namespace Quenda::App {

using namespace Platform;

namespace {

LineChart& AddLineChart(ScreenObject& parent, const std::string& name, float height) {
    ScreenObject& object = parent.AddChild(name);
    object.AddComponent<RectBox>().height = height;
    auto& chart = object.AddComponent<LineChart>();
    chart.height = height;
    return chart;
}

}  // namespace

void BuildProgresoScreen(ScreenObject& root) {
    root.AddComponent<RectBox>().padding = ScreenKit::ScreenPadding;
    root.AddComponent<DatabaseComponent>();
    auto& utility = root.AddComponent<UIUtility>();
    auto& form = root.AddComponent<Analysis::FormProgreso>();

    ScreenKit::AddTitle(root, "Progreso");
    ScreenObject& eleccion = ScreenKit::AddRow(root, "Eleccion", 12.0f);
    auto& lista = eleccion.AddChild("listaDropdown").AddComponent<Dropdown>();
    lista.onValueChanged.Add([&form](int index) { form.ElegirLista(index); });
    form.listaDropdown = lista;
    auto& usuario = eleccion.AddChild("usuarioDropdown").AddComponent<Dropdown>();
    usuario.onValueChanged.Add([&form](int) { form.ElegirUsuario(); });
    form.usuarioDropdown = usuario;
    form.saltoDropdown = AnalysisScreenKit::AddKindDropdown(eleccion);

    const AnalysisScreenKit::Range rango = AnalysisScreenKit::AddRange(root, "btnMostrar", "Mostrar");
    form.desde = rango.desde;
    form.hasta = rango.hasta;
    rango.button.onClick.Add([&form] { form.Mostrar(); });
    form.mensaje = rango.mensaje;

    form.chart = AddLineChart(root, "chart", 230.0f);
    form.cambio = ScreenKit::AddLabel(root, "cambio", "");
    form.bateriaChart = AddLineChart(root, "bateriaChart", 170.0f);
    form.bateriaTexto = ScreenKit::AddLabel(root, "bateriaTexto", "");

    ScreenKit::AddBackButton(root, utility, "Inicio");
}

}  // namespace Quenda::App
