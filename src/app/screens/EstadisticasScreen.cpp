#include "app/screens/EstadisticasScreen.h"

#include <string>
#include <vector>

#include "app/screens/CalendarioScreen.h"
#include "platform/controls/BarAnimation.h"
#include "platform/controls/BarChart.h"
#include "platform/controls/Button.h"
#include "platform/controls/Dropdown.h"
#include "platform/controls/Label.h"
#include "platform/controls/RectBox.h"
#include "platform/db/DatabaseComponent.h"
#include "records/GlobalConfiguration.h"
#include "shell/UIUtility.h"
#include "stats/CalendarEstadisticas.h"
#include "stats/FormChart.h"
#include "stats/FormEstadisticas.h"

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

ScreenObject& AddModal(ScreenObject& root, std::string name) {
    ScreenObject& panel = root.AddChild(std::move(name));
    auto& box = panel.AddComponent<RectBox>();
    box.modal = true;
    box.padding = 16.0f;
    box.background = Color::White();
    panel.SetActive(false);
    return panel;
}

// One line of the result panel: a caption and the label the panel fills.
ObjectHandle<Label> AddFigure(ScreenObject& panel, const std::string& name, const std::string& caption) {
    ScreenObject& row = panel.AddChild("Fila " + name);
    row.AddComponent<RectBox>().direction = RectBox::Direction::Horizontal;
    AddLabel(row, "Texto", caption);
    return AddLabel(row, name, "");
}

}  // namespace

void BuildEstadisticasScreen(ScreenObject& root) {
    root.AddComponent<RectBox>().padding = 16.0f;
    root.AddComponent<DatabaseComponent>();
    auto& utility = root.AddComponent<UIUtility>();
    auto& controller = root.AddComponent<CalendarEstadisticas>();

    AddLabel(root, "Titulo", "Estadísticas").fontSize = 28.0f;
    controller.userLabels.emplace_back(AddLabel(root, "userLabel", "Sin deportista"));

    ScreenObject& range = root.AddChild("Rango");
    range.AddComponent<RectBox>().direction = RectBox::Direction::Horizontal;
    ScreenObject& desde = range.AddChild("btnSetFechaDesde");
    auto& desdeText = desde.AddComponent<Label>();
    desdeText.text = "Desde";
    desde.AddComponent<Button>().onClick.Add([&controller] { controller.SetFecha(true); });
    ScreenObject& hasta = range.AddChild("btnSetFechaHasta");
    auto& hastaText = hasta.AddComponent<Label>();
    hastaText.text = "Hasta";
    hasta.AddComponent<Button>().onClick.Add([&controller] { controller.SetFecha(false); });
    controller.onPickDesde.Add([&desdeText](const std::string& fecha) { desdeText.text = "Desde " + fecha; });
    controller.onPickHasta.Add([&hastaText](const std::string& fecha) { hastaText.text = "Hasta " + fecha; });

    Extra::Calendar& calendar = BuildCalendar(root, false);
    controller.calendar = calendar;
    calendar.onSelectedDay.Add([&controller](Extra::DayOfCalendar& day, bool on) { controller.SelectFecha(day, on); });

    auto& picker = root.AddChild("saltoDropdown").AddComponent<Dropdown>();
    std::vector<std::string> saltos;
    for (const auto& salto : Configuration::GlobalConfiguration::Saltos()) saltos.push_back(salto.name);
    picker.AddOptions(saltos);
    picker.onValueChanged.Add([&controller](int index) { controller.PickSalto(index); });

    ScreenObject& actions = root.AddChild("Acciones");
    actions.AddComponent<RectBox>().direction = RectBox::Direction::Horizontal;
    AddButton(actions, "btnBack", "Volver").onClick.Add([&utility] { utility.Back(); });
    AddButton(actions, "btnGetEstadisticas", "Calcular").onClick.Add([&controller] { controller.GetEstadisticas(); });

    ScreenObject& success = AddModal(root, "modalSuccess");
    AddLabel(success, "Titulo", "Resultados").fontSize = 22.0f;
    controller.userLabels.emplace_back(AddLabel(success, "userLabelResultados", "Sin deportista"));
    auto& form = success.AddComponent<FormEstadisticas>();
    form.cantidad = AddFigure(success, "cantidad", "Saltos:");
    form.altura = AddFigure(success, "altura", "Altura:");
    form.velocidad = AddFigure(success, "velocidad", "Velocidad:");
    form.tiempoVuelo = AddFigure(success, "tiempoVuelo", "Tiempo de vuelo:");
    form.tiempoContacto = AddFigure(success, "tiempoContacto", "Tiempo de contacto:");
    form.tiempoTotal = AddFigure(success, "tiempoTotal", "Tiempo total:");
    form.indiceQ = AddFigure(success, "indiceQ", "Índice Q:");
    ScreenObject& chartObject = success.AddChild("chart");
    auto& chart = chartObject.AddComponent<BarChart>();
    chartObject.AddComponent<BarAnimation>();
    auto& formChart = success.AddComponent<FormChart>();
    formChart.chart = chart;
    AddButton(success, "btnCerrarResultados", "Cerrar").onClick.Add([&success] { success.SetActive(false); });
    controller.modalSuccess = form;
    controller.formChart = formChart;

    ScreenObject& error = AddModal(root, "modalError");
    AddLabel(error, "Texto", "No hay saltos de ese tipo en las fechas elegidas.");
    AddButton(error, "btnCerrarError", "Cerrar").onClick.Add([&error] { error.SetActive(false); });
    controller.modalError = error;

    utility.onBack.Add([&utility] { utility.LoadScene("Usuarios"); });
}

}  // namespace Quenda::App
