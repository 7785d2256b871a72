// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/screens/ProgresoScreen.h"

#include <filesystem>
#include <optional>
#include <string>

#include "analysis/AnalysisFormKit.h"
#include "analysis/FormProgreso.h"
#include "app/screens/AnalysisScreenKit.h"
#include "app/screens/ExportPanelLayout.h"
#include "app/screens/ScreenKit.h"
#include "export/AthleteReportSheet.h"
#include "export/ExportFile.h"
#include "export/JumpCsv.h"
#include "platform/controls/LineChart.h"

namespace Quenda::App {

using namespace Platform;

namespace {

// Builds the progress screen, where an athlete, a jump kind and a range of days feed two charts,
// text lines and two report exports. The form component holds the controls and does the work; the
// handlers here mostly forward to it. The reports read the form anew at each press through one
// shared check, so they follow the current choice even if the charts were not redrawn.
LineChart& AddLineChart(ScreenObject& parent, const std::string& name, float height) {
    ScreenObject& object = parent.AddChild(name);
    object.AddComponent<RectBox>().height = height;
    auto& chart = object.AddComponent<LineChart>();
    // The height goes to both the layout box and the chart, so the two agree.
    chart.height = height;
    return chart;
}

// What the one-athlete report is asked for: the chosen athlete and range on the screen's
// database; none (told on the screen) when one of them is missing.
struct Informe {
    // Not null in a returned request, because ReadInforme gives none without a database; callers
    // dereference it directly.
    Platform::Database* db;
    std::int64_t usuario;
    Figures::DayRange range;
};

std::optional<Informe> ReadInforme(Analysis::FormProgreso& form) {
    const std::int64_t usuario = form.usuarioId();
    // Zero stands for no athlete chosen. This is checked first, so the range is not read and its
    // message cannot replace this one.
    if (usuario == 0) {
        Analysis::AnalysisFormKit::SetText(form.mensaje, "Elija un deportista.");
        return std::nullopt;
    }
    const std::optional<Figures::DayRange> range =
        Analysis::AnalysisFormKit::ReadRange(form.desde, form.hasta, form.mensaje);
    // The database is asked for only when the range is valid. A bad range and a missing database
    // both end as null, so the single test below covers them, and the range can then be
    // dereferenced.
    Platform::Database* db = range ? Analysis::AnalysisFormKit::Database(form.dbManager, "Progreso") : nullptr;
    if (db == nullptr) return std::nullopt;
    return Informe{db, usuario, *range};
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
    // The index is ignored: the form holds the drop-down and can read the choice from it.
    usuario.onValueChanged.Add([&form](int) { form.ElegirUsuario(); });
    form.usuarioDropdown = usuario;
    auto& salto = AnalysisScreenKit::AddKindDropdown(eleccion);
    salto.onValueChanged.Add([&form](int) { form.ElegirSalto(); });
    form.saltoDropdown = salto;

    const AnalysisScreenKit::Range rango = AnalysisScreenKit::AddRange(root, "btnMostrar", "Mostrar");
    form.desde = rango.desde;
    form.hasta = rango.hasta;
    rango.button.onClick.Add([&form] { form.Mostrar(); });
    form.mensaje = rango.mensaje;

    // The figure the chart shows; choosing another draws it at once once a range is shown.
    auto& figura = ScreenKit::AddDropdown(root, "Figura", "Figura:", "figuraDropdown");
    figura.onValueChanged.Add([&form](int) { form.ElegirFigura(); });
    form.figuraDropdown = figura;

    form.chart = AddLineChart(root, "chart", 230.0f);
    form.cambio = ScreenKit::AddLabel(root, "cambio", "");
    form.cambioReal = ScreenKit::AddLabel(root, "cambioReal", "");
    ScreenObject& asimetria = root.AddChild("asimetria");
    // The form keeps the box of this row, which starts empty and hidden.
    form.asimetria = asimetria.AddComponent<RectBox>();
    asimetria.SetActive(false);
    form.bateriaChart = AddLineChart(root, "bateriaChart", 170.0f);
    form.bateriaTexto = ScreenKit::AddLabel(root, "bateriaTexto", "");

    // One athlete, many sessions: every run of the chosen athlete in the range as one CSV or
    // one workbook.
    ExportPanel& panel = AddExportPanel(root);
    ScreenObject& informe = ScreenKit::AddRow(root, "Informe", 12.0f);
    // Captures the form and the panel by reference; the export panel is created before this row so
    // that it exists to be captured.
    ScreenKit::AddButton(informe, "btnInforme", "Informe del deportista (CSV)").onClick.Add([&form, &panel] {
        const std::optional<Informe> pedido = ReadInforme(form);
        if (!pedido) return;
        // The CSV query takes the two ends of the range as separate UTC values, while the workbook
        // export below takes the day range whole.
        const std::string text =
            JumpCsv::Athlete(*pedido->db, pedido->usuario, pedido->range.FromUtc(), pedido->range.ToUtc());
        const std::optional<std::filesystem::path> path = ExportFile::Write(ExportFile::Folder(), "Informe", "csv", text);
        // Without a path there is no file to deliver, so the panel is left untouched.
        if (path) ExportFile::Deliver(*path, &panel);
    });
    ScreenKit::AddButton(informe, "btnInformeExcel", "Informe del deportista (Excel)").onClick.Add([&form, &panel] {
        if (const std::optional<Informe> pedido = ReadInforme(form)) {
            // Unlike the CSV button, which writes and delivers in two steps here, this hands
            // everything, panel included, to one call.
            AthleteReportSheet::Share(*pedido->db, pedido->usuario, pedido->range, &panel);
        }
    });

    ScreenKit::AddBackButton(root, utility, "Inicio");
}

}  // namespace Quenda::App
