#include "app/screens/ProgresoScreen.h"

#include <string>
#include <vector>

#include "analysis/FormProgreso.h"
#include "app/screens/ScreenKit.h"
#include "platform/controls/InputField.h"
#include "platform/controls/LineChart.h"
#include "records/GlobalConfiguration.h"

namespace Quenda::App {

using namespace Platform;

namespace {

InputField& AddDayField(ScreenObject& parent, const std::string& caption, const std::string& name) {
    ScreenKit::AddLabel(parent, "Texto" + name, caption);
    ScreenObject& object = parent.AddChild(name);
    object.AddComponent<RectBox>().width = 140.0f;
    auto& field = object.AddComponent<InputField>();
    field.placeholder = "dd/mm/aaaa";
    return field;
}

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
    lista.onValueChanged.Add([&form](int index) { form.PickLista(index); });
    form.listaDropdown = lista;
    form.usuarioDropdown = eleccion.AddChild("usuarioDropdown").AddComponent<Dropdown>();
    auto& salto = eleccion.AddChild("saltoDropdown").AddComponent<Dropdown>();
    std::vector<std::string> saltos;
    for (const auto& opcion : Configuration::GlobalConfiguration::Saltos()) saltos.push_back(opcion.name);
    salto.AddOptions(saltos);
    form.saltoDropdown = salto;

    ScreenObject& rango = ScreenKit::AddRow(root, "Rango", 12.0f);
    form.desde = AddDayField(rango, "Desde", "desde");
    form.hasta = AddDayField(rango, "Hasta", "hasta");
    ScreenKit::AddButton(rango, "btnMostrar", "Mostrar").onClick.Add([&form] { form.Mostrar(); });
    form.mensaje = ScreenKit::AddLabel(root, "mensaje", "", Color{0.75f, 0.10f, 0.10f, 1.0f});

    form.chart = AddLineChart(root, "chart", 230.0f);
    form.cambio = ScreenKit::AddLabel(root, "cambio", "");
    form.bateriaChart = AddLineChart(root, "bateriaChart", 170.0f);
    form.bateriaTexto = ScreenKit::AddLabel(root, "bateriaTexto", "");

    ScreenKit::AddBackButton(root, utility, "Inicio");
}

}  // namespace Quenda::App
