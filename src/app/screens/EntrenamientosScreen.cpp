#include "app/screens/EntrenamientosScreen.h"

#include <cstdint>
#include <limits>
#include <string>

#include "app/screens/ScreenKit.h"
#include "browser/DeleteEntrenamiento.h"
#include "browser/EntrenamientoItemToggle.h"
#include "browser/LIDBEntrenamientos.h"
#include "browser/LIEntrenamientos.h"
#include "browser/TituloSeleccion.h"
#include "export/FAExportExcelEntrenamiento.h"
#include "platform/controls/ToggleCustom.h"
#include "records/ColoresEntrenamientos.h"

namespace Quenda::App {

using namespace Platform;

namespace {

// One section of a jump row: a coloured background holding the time, its bar and a figure.
struct JumpSection {
    Image* section;
    Image* content;
    Image* bar;
    Label* time;
    Label* figure;
};

JumpSection AddJumpSection(ScreenObject& row, const std::string& name, const std::string& contentName,
                           const std::string& barName,
                           const std::string& timeName, const std::string& figureName) {
    ScreenObject& object = row.AddChild(name);
    auto& box = object.AddComponent<RectBox>();
    box.direction = RectBox::Direction::Horizontal;
    box.height = EntrenamientoItemToggle::SectionHeight;
    JumpSection section{};
    section.section = &object.AddComponent<Image>();
    section.section->color = Color::White();
    // A stripe in the kind's colour beside the bar.
    ScreenObject& stripe = object.AddChild(contentName);
    auto& stripeBox = stripe.AddComponent<RectBox>();
    stripeBox.width = 8.0f;
    stripeBox.height = EntrenamientoItemToggle::SectionHeight;
    section.content = &stripe.AddComponent<Image>();
    ScreenObject& barObject = object.AddChild(barName);
    auto& barBox = barObject.AddComponent<RectBox>();
    barBox.width = 200.0f;
    barBox.height = 24.0f;
    section.bar = &barObject.AddComponent<Image>();
    section.bar->SetFillAmount(0.0f);
    section.time = &object.AddChild(timeName).AddComponent<Label>();
    section.figure = &object.AddChild(figureName).AddComponent<Label>();
    return section;
}

void BuildJumpRow(ScreenObject& row) {
    row.AddComponent<RectBox>();
    row.AddComponent<ToggleCustom>();
    auto& item = row.AddComponent<EntrenamientoItemToggle>();
    item.coloresEntrenamientos = Configuration::ColoresEntrenamientos::Predeterminados();
    item.tipo = row.AddChild("tipo").AddComponent<Label>();
    const JumpSection vuelo = AddJumpSection(row, "sectionVuelo", "vueloContent", "vueloBar", "vuelo", "altura");
    item.sectionVuelo = vuelo.section;
    item.vueloContent = vuelo.content;
    item.vueloBar = vuelo.bar;
    item.vuelo = vuelo.time;
    item.altura = vuelo.figure;
    const JumpSection piso = AddJumpSection(row, "sectionPiso", "pisoContent", "pisoBar", "piso", "q");
    item.sectionPiso = piso.section;
    item.pisoContent = piso.content;
    item.pisoBar = piso.bar;
    item.piso = piso.time;
    item.q = piso.figure;
    item.velocidad = row.AddChild("velocidad").AddComponent<Label>();
}

}  // namespace

void BuildEntrenamientosScreen(ScreenObject& root) {
    root.AddComponent<RectBox>().padding = ScreenKit::ScreenPadding;
    auto& utility = root.AddComponent<UIUtility>();
    auto& database = root.AddComponent<DatabaseComponent>();

    auto& titulo = root.AddComponent<TituloSeleccion>();
    titulo.titulo = ScreenKit::AddTitle(root, "Entrenamientos");
    ScreenKit::AddDatabaseStatus(root, database);
    titulo.mostrando = ScreenKit::AddLabel(root, "textMostrando", "");

    // Several runs can be chosen for one workbook (Ctrl or Shift with the press).
    auto& list = ScreenKit::AddRecordList<LIDBEntrenamientos>(root, database);
    list.multiSelect = true;

    // Further actions (the workbook export) are added to the footer.
    ScreenObject& footer = ScreenKit::AddFooter(root, list);
    Button& abrir = ScreenKit::AddFooterButton(footer, "btnOpen", "Ver saltos");
    list.openButton = abrir;
    Button& eliminar = ScreenKit::AddFooterButton(footer, "btnEliminar", "Eliminar");
    // The selected run goes to a workbook in the cache folder and the share sheet.
    Button& exportar = ScreenKit::AddButton(footer, "btnExportar", "Saltos");
    exportar.interactable = false;
    auto& exportSaltos = exportar.gameObject().AddComponent<FAExportExcelEntrenamiento>();
    exportSaltos.numberMaxToBeAvailable = std::numeric_limits<std::int32_t>::max();
    exportar.onClick.Add([&exportSaltos] { exportSaltos.ShareToExcel("Saltos"); });

    ScreenKit::AddBackButton(root, utility, "Calendario");

    // The opened run: its label, its test result or take-off, and its jumps as jump rows.
    ScreenObject& runPanel = ScreenKit::AddModalPanel(root, "panelEntrenamiento");
    list.uiFecha = ScreenKit::AddLabel(runPanel, "uiFecha", "");
    list.uiInformacionExtra = ScreenKit::AddLabel(runPanel, "uiInformacionExtra", "");
    const ScreenKit::ScrollList jumpsList =
        ScreenKit::AddScrollList(runPanel, "lientrenamientos", 480.0f, BuildJumpRow, true);
    auto& jumps = jumpsList.object.AddComponent<LIEntrenamientos>();
    ScreenKit::WireList(jumps, jumpsList, *jumpsList.group);
    list.lientrenamientos = jumps;
    ScreenKit::AddButton(runPanel, "btnCerrar", "Cerrar").onClick.Add([&runPanel, &jumps] {
        jumps.Clear();
        runPanel.SetActive(false);
    });
    abrir.onClick.Add([&runPanel, &list] {
        // The panel is reused: a run without test result or take-off shows no stale line.
        list.uiInformacionExtra->text.clear();
        runPanel.SetActive(true);
        list.Open("");
    });

    ScreenKit::AddDeletePanel<DeleteEntrenamiento>(root, database, *list.toggleGroup,
                                                   "¿Eliminar el entrenamiento %name%?", eliminar);
}

}  // namespace Quenda::App
