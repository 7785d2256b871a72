// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/screens/EstadisticasScreen.h"

#include <string>
#include <vector>

#include "app/screens/CalendarioScreen.h"
#include "app/screens/ScreenKit.h"
#include "app/screens/SpreadTable.h"
#include "lists/TituloSeleccion.h"
#include "platform/controls/BarAnimation.h"
#include "platform/controls/BarChart.h"
#include "records/GlobalConfiguration.h"
#include "stats/CalendarEstadisticas.h"
#include "stats/FormChart.h"
#include "stats/FormEstadisticas.h"

namespace Quenda::App {

using namespace Platform;

namespace {

// One line of the result panel: a caption and the label the panel fills.
ObjectHandle<Label> AddFigure(ScreenObject& panel, const std::string& name, const std::string& caption) {
    ScreenObject& row = ScreenKit::AddLine(panel, "Fila " + name, caption);
    // As wide as the longest caption, "Tiempo de contacto:", so every caption shows whole.
    ScreenKit::SetCaptionWidth(row, 204.0f);
    return ScreenKit::AddLabel(row, name, "");
}

}  // namespace

void BuildEstadisticasScreen(ScreenObject& root) {
    root.AddComponent<RectBox>().padding = ScreenKit::ScreenPadding;
    root.AddComponent<DatabaseComponent>();
    auto& utility = root.AddComponent<UIUtility>();
    auto& controller = root.AddComponent<CalendarEstadisticas>();

    root.AddComponent<TituloSeleccion>().titulo = ScreenKit::AddTitle(root, "Estadísticas");
    controller.userLabels.emplace_back(ScreenKit::AddLabel(root, "userLabel", "Sin deportista"));

    ScreenObject& range = ScreenKit::AddRow(root, "Rango");
    Button& desde = ScreenKit::AddButton(range, "btnSetFechaDesde", "Desde");
    desde.onClick.Add([&controller] { controller.SetFecha(true); });
    auto& desdeText = *desde.gameObject().GetComponent<Label>();
    Button& hasta = ScreenKit::AddButton(range, "btnSetFechaHasta", "Hasta");
    hasta.onClick.Add([&controller] { controller.SetFecha(false); });
    auto& hastaText = *hasta.gameObject().GetComponent<Label>();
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
    controller.saltoDropdown = picker;

    ScreenObject& actions = ScreenKit::AddRow(root, "Acciones");
    ScreenKit::AddBackButton(actions, utility, "Usuarios");
    ScreenKit::AddButton(actions, "btnGetEstadisticas", "Calcular").onClick.Add([&controller] { controller.GetEstadisticas(); });

    ScreenObject& success = ScreenKit::AddModalPanel(root, "modalSuccess");
    ScreenKit::AddLabel(success, "Titulo", "Resultados").fontSize = 22.0f;
    controller.userLabels.emplace_back(ScreenKit::AddLabel(success, "userLabelResultados", "Sin deportista"));
    auto& form = success.AddComponent<FormEstadisticas>();
    // Two columns of figures, so the spread table and the chart fit under them.
    ScreenObject& cifras = success.AddChild("Cifras");
    auto& cifrasBox = cifras.AddComponent<RectBox>();
    cifrasBox.direction = RectBox::Direction::Grid;
    cifrasBox.columns = 2;
    form.cantidad = AddFigure(cifras, "cantidad", "Saltos:");
    form.altura = AddFigure(cifras, "altura", "Altura:");
    form.velocidad = AddFigure(cifras, "velocidad", "Velocidad:");
    form.tiempoVuelo = AddFigure(cifras, "tiempoVuelo", "Tiempo de vuelo:");
    form.tiempoContacto = AddFigure(cifras, "tiempoContacto", "Tiempo de contacto:");
    form.tiempoTotal = AddFigure(cifras, "tiempoTotal", "Tiempo total:");
    form.indiceQ = AddFigure(cifras, "indiceQ", "Índice Q:");
    controller.dispersion = AddSpreadTable(success);
    controller.asimetria = ScreenKit::AddLabel(success, "asimetria", "", CalendarEstadisticas::ColorAsimetria);
    controller.alturaOptima = ScreenKit::AddLabel(success, "alturaOptima", "");
    // Shown by the statistics for the kinds they concern only.
    controller.asimetria->gameObject().SetActive(false);
    controller.alturaOptima->gameObject().SetActive(false);
    ScreenKit::AddLabel(success, "notaContacto", FormEstadisticas::Nota);
    ScreenObject& chartObject = success.AddChild("chart");
    // The chart takes the panel's room left above "Cerrar", so a small window keeps it readable
    // and the panel whole.
    auto& chartBox = chartObject.AddComponent<RectBox>();
    chartBox.height = 260.0f;
    chartBox.fill = true;
    chartBox.minHeight = 120.0f;
    auto& chart = chartObject.AddComponent<BarChart>();
    chartObject.AddComponent<BarAnimation>();
    auto& formChart = success.AddComponent<FormChart>();
    formChart.chart = chart;
    AddChartValueSwitch(success, formChart);
    success.Find("ValorGrafico")->GetComponent<RectBox>()->footer = true;
    Button& cerrar = ScreenKit::AddButton(success, "btnCerrarResultados", "Cerrar");
    cerrar.onClick.Add([&success] { success.SetActive(false); });
    cerrar.gameObject().AddComponent<RectBox>().footer = true;
    controller.modalSuccess = form;
    controller.formChart = formChart;

    ScreenObject& error = ScreenKit::AddModalPanel(root, "modalError");
    ScreenKit::AddLabel(error, "Texto", "No hay saltos de ese tipo en las fechas elegidas.");
    ScreenKit::AddButton(error, "btnCerrarError", "Cerrar").onClick.Add([&error] { error.SetActive(false); });
    controller.modalError = error;
}

}  // namespace Quenda::App
