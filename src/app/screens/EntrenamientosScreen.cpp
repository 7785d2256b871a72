#include "app/screens/EntrenamientosScreen.h"

#include <string>

#include "browser/BasicItemToggle.h"
#include "browser/DeleteEntrenamiento.h"
#include "browser/EntrenamientoItemToggle.h"
#include "browser/FooterActions.h"
#include "browser/LIDBEntrenamientos.h"
#include "browser/LIEntrenamientos.h"
#include "export/FAExportExcelEntrenamiento.h"
#include "platform/controls/Button.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/RectBox.h"
#include "platform/controls/ScrollView.h"
#include "platform/controls/ToggleCustom.h"
#include "platform/controls/ToggleGroupCustom.h"
#include "platform/db/DatabaseComponent.h"
#include "records/ColoresEntrenamientos.h"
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

// A footer button enabled while exactly one row is selected; it starts disabled.
Button& AddFooterButton(ScreenObject& footer, std::string name, std::string caption) {
    Button& button = AddButton(footer, std::move(name), std::move(caption));
    button.interactable = false;
    button.gameObject().AddComponent<FooterActions>();
    return button;
}

ScreenObject& AddModalPanel(ScreenObject& root, std::string name) {
    ScreenObject& panel = root.AddChild(std::move(name));
    auto& box = panel.AddComponent<RectBox>();
    box.modal = true;
    box.padding = 16.0f;
    box.background = Color::White();
    panel.SetActive(false);
    return panel;
}

ScreenObject& AddRow(ScreenObject& parent, std::string name) {
    ScreenObject& row = parent.AddChild(std::move(name));
    row.AddComponent<RectBox>().direction = RectBox::Direction::Horizontal;
    return row;
}

void BuildNameRow(ScreenObject& row) {
    row.AddComponent<RectBox>().height = 40.0f;
    row.AddComponent<ToggleCustom>();
    auto& item = row.AddComponent<BasicItemToggle>();
    item.label = row.AddChild("label").AddComponent<Label>();
}

}  // namespace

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
    root.AddComponent<RectBox>().padding = 16.0f;
    auto& utility = root.AddComponent<UIUtility>();
    auto& database = root.AddComponent<DatabaseComponent>();

    AddLabel(root, "Titulo", "Entrenamientos").fontSize = 28.0f;

    ScreenObject& listObject = root.AddChild("lista");
    auto& listBox = listObject.AddComponent<RectBox>();
    listBox.scroll = true;
    listBox.height = 420.0f;
    auto& group = listObject.AddComponent<ToggleGroupCustom>();
    ScreenObject& content = listObject.AddChild("scrollContent");
    auto& contentBox = content.AddComponent<RectBox>();
    listObject.AddComponent<ScrollView>().content = &content;
    ScreenObject& rowTemplate = content.AddChild("itemToClone", BuildNameRow);
    auto& list = listObject.AddComponent<LIDBEntrenamientos>();
    list.dbManager = database;
    list.scrollContent = contentBox;
    list.toggleGroup = group;
    list.itemToClone = rowTemplate.GetComponent<BasicItemToggle>();

    // The footer row: each action with a FooterActions is enabled by the selection count.
    // Further actions (the workbook export) are added to this container.
    ScreenObject& footer = AddRow(root, "footer");
    list.footerContent = footer;
    Button& abrir = AddFooterButton(footer, "btnOpen", "Ver saltos");
    Button& eliminar = AddFooterButton(footer, "btnEliminar", "Eliminar");
    // The selected run goes to a workbook in the cache folder and the share sheet.
    Button& exportar = AddButton(footer, "btnExportar", "Saltos");
    exportar.interactable = false;
    auto& exportSaltos = exportar.gameObject().AddComponent<FAExportExcelEntrenamiento>();
    exportar.onClick.Add([&exportSaltos] { exportSaltos.ShareToExcel("Saltos"); });

    AddButton(root, "btnBack", "Volver").onClick.Add([&utility] { utility.Back(); });
    utility.onBack.Add([&utility] { utility.LoadScene("Calendario"); });

    // The opened run: its label, its test result or take-off, and its jumps as jump rows.
    ScreenObject& runPanel = AddModalPanel(root, "panelEntrenamiento");
    list.uiFecha = AddLabel(runPanel, "uiFecha", "");
    list.uiInformacionExtra = AddLabel(runPanel, "uiInformacionExtra", "");
    ScreenObject& jumpsObject = runPanel.AddChild("lientrenamientos");
    auto& jumpsBox = jumpsObject.AddComponent<RectBox>();
    jumpsBox.scroll = true;
    jumpsBox.height = 480.0f;
    auto& jumpsGroup = jumpsObject.AddComponent<ToggleGroupCustom>();
    ScreenObject& jumpsContent = jumpsObject.AddChild("scrollContent");
    auto& jumpsContentBox = jumpsContent.AddComponent<RectBox>();
    jumpsObject.AddComponent<ScrollView>().content = &jumpsContent;
    ScreenObject& jumpTemplate = jumpsContent.AddChild("itemToClone", BuildJumpRow);
    auto& jumps = jumpsObject.AddComponent<LIEntrenamientos>();
    jumps.scrollContent = jumpsContentBox;
    jumps.toggleGroup = jumpsGroup;
    jumps.itemToClone = jumpTemplate.GetComponent<EntrenamientoItemToggle>();
    list.lientrenamientos = jumps;
    AddButton(runPanel, "btnCerrar", "Cerrar").onClick.Add([&runPanel, &jumps] {
        jumps.Clear();
        runPanel.SetActive(false);
    });
    abrir.onClick.Add([&runPanel, &list] {
        // The panel is reused: a run without test result or take-off shows no stale line.
        list.uiInformacionExtra->text.clear();
        runPanel.SetActive(true);
        list.Open("");
    });

    ScreenObject& deletePanel = AddModalPanel(root, "panelEliminar");
    Label& warning = AddLabel(deletePanel, "msjAdvertencia", "¿Eliminar el entrenamiento %name%?");
    auto& deleter = deletePanel.AddComponent<DeleteEntrenamiento>();
    deleter.dbManager = database;
    deleter.toggleGroup = group;
    deleter.msjAdvertencia = warning;
    ScreenObject& deleteButtons = AddRow(deletePanel, "Botones");
    AddButton(deleteButtons, "btnDelete", "Eliminar").onClick.Add([&deleter] { deleter.Delete(); });
    AddButton(deleteButtons, "btnCancelar", "Cancelar").onClick.Add([&deletePanel] { deletePanel.SetActive(false); });
    eliminar.onClick.Add([&deletePanel] { deletePanel.SetActive(true); });
}

}  // namespace Quenda::App
