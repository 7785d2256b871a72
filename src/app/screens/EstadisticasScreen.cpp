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

// Room for the longest caption of the figures ("Tiempo de contacto:") at the panel's size; the
// value takes the rest of its column.
constexpr float CaptionWidth = 215.0f;
// The footnotes under the spread table, in smaller type so the chart keeps its room.
constexpr float NoteFontSize = 16.0f;

// One line of the result panel: a caption and the label the panel fills.
ObjectHandle<Label> AddFigure(ScreenObject& panel, const std::string& name, const std::string& caption,
                              float captionWidth = CaptionWidth) {
    ScreenObject& row = ScreenKit::AddLine(panel, "Fila " + name, caption);
    ScreenKit::SetCaptionWidth(row, captionWidth);
    return ScreenKit::AddLabel(row, name, "");
}

// The tests of a repeated-jump kind: the picker of the test and its figures in two columns,
// shown in place of the jump means.
void AddRepetidos(ScreenObject& panel, CalendarEstadisticas& controller) {
    ScreenObject& block = panel.AddChild("repetidos");
    block.AddComponent<RectBox>().spacing = 4.0f;
    Dropdown& picker = ScreenKit::AddDropdown(block, "Fila prueba", "Prueba:", "pruebaDropdown");
    // A short caption, so the test's date and end are whole in the picker.
    block.Find("Fila prueba/Texto")->AddComponent<RectBox>().width = 100.0f;
    picker.onValueChanged.Add([&controller](int index) { controller.PickPrueba(index); });
    controller.pruebaDropdown = picker;
    ScreenObject& columns = block.AddChild("Resultado");
    auto& box = columns.AddComponent<RectBox>();
    box.direction = RectBox::Direction::Grid;
    box.columns = 2;
    for (std::size_t i = 0; i < controller.resultadoPrueba.size(); ++i) {
        controller.resultadoPrueba[i] = ScreenKit::AddLabel(columns, "resultado" + std::to_string(i + 1), "");
    }
    controller.repetidos = block;
    block.SetActive(false);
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
    // The title, the athlete and the number of jumps on one line, so the chart keeps its room.
    ScreenObject& encabezado = ScreenKit::AddRow(success, "Encabezado", 12.0f);
    Label& titulo = ScreenKit::AddLabel(encabezado, "Titulo", "Resultados");
    titulo.fontSize = 22.0f;
    titulo.gameObject().AddComponent<RectBox>().width = 130.0f;
    controller.userLabels.emplace_back(ScreenKit::AddLabel(encabezado, "userLabelResultados", "Sin deportista"));
    auto& form = success.AddComponent<FormEstadisticas>();
    form.cantidad = AddFigure(encabezado, "cantidad", "Saltos:", 80.0f);
    encabezado.Find("Fila cantidad")->GetComponent<RectBox>()->width = 170.0f;
    // Two columns of figures, so the spread table and the chart fit under them.
    ScreenObject& cifras = success.AddChild("Cifras");
    auto& cifrasBox = cifras.AddComponent<RectBox>();
    cifrasBox.direction = RectBox::Direction::Grid;
    cifrasBox.columns = 2;
    form.altura = AddFigure(cifras, "altura", "Altura:");
    form.velocidad = AddFigure(cifras, "velocidad", "Velocidad:");
    form.tiempoVuelo = AddFigure(cifras, "tiempoVuelo", "Tiempo de vuelo:");
    form.tiempoContacto = AddFigure(cifras, "tiempoContacto", "Tiempo de contacto:");
    form.tiempoTotal = AddFigure(cifras, "tiempoTotal", "Tiempo total:");
    form.indiceQ = AddFigure(cifras, "indiceQ", "Índice Q:");
    controller.cifras = cifras;
    AddRepetidos(success, controller);
    controller.dispersion = AddSpreadTable(success);
    success.Find("dispersion/notaPotencia")->GetComponent<Label>()->fontSize = NoteFontSize;
    controller.asimetria = ScreenKit::AddLabel(success, "asimetria", "", CalendarEstadisticas::ColorAsimetria);
    controller.alturaOptima = ScreenKit::AddLabel(success, "alturaOptima", "");
    // Shown by the statistics for the kinds they concern only.
    controller.asimetria->gameObject().SetActive(false);
    controller.alturaOptima->gameObject().SetActive(false);
    ScreenKit::AddLabel(success, "notaContacto", FormEstadisticas::Nota).fontSize = NoteFontSize;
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
