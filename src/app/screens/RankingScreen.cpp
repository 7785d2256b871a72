// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/screens/RankingScreen.h"

#include <array>
#include <functional>
#include <string>

#include "analysis/FormRanking.h"
#include "app/screens/AnalysisScreenKit.h"
#include "app/screens/ExportPanelLayout.h"
#include "app/screens/ScreenKit.h"
#include "export/RankingSheet.h"
#include "platform/controls/KeyShortcut.h"

namespace Quenda::App {

using namespace Platform;
using Figures::RankingTable;
using Analysis::FormRanking;

namespace {

// Column widths in pixels, in column order.
constexpr std::array<float, RankingTable::ColumnCount> kWidths = {240.0f, 90.0f, 90.0f, 90.0f,
                                                                 90.0f,  90.0f, 170.0f, 130.0f};
// Heading button names in column order. The index runs in step with kWidths and
// FormRanking::CellNames, so a column added or moved must change in all three. Too many entries
// would not compile, but too few would, leaving a null name at the end.
constexpr std::array<const char*, RankingTable::ColumnCount> kOrden = {
    "btnOrdenDeportista", "btnOrdenSJ", "btnOrdenCMJ", "btnOrdenABK", "btnOrdenIE", "btnOrdenIUB", "btnOrdenMejor",
    "btnOrdenPotencia"};

// Builds the pattern line of the list. The 6 px gap is the one the heading row is given too, which
// keeps the cells under their headings: the widths add up to 990 px and seven gaps of 6 px make it
// 1032 px.
void BuildRankingRow(ScreenObject& row) {
    auto& box = row.AddComponent<RectBox>();
    box.direction = RectBox::Direction::Horizontal;
    box.spacing = 6.0f;
    box.height = 26.0f;
    for (int c = 0; c < RankingTable::ColumnCount; ++c) {
        ScreenObject& cell = row.AddChild(FormRanking::CellNames[c]);
        cell.AddComponent<RectBox>().width = kWidths[static_cast<std::size_t>(c)];
        // Assigned by count: GCC 12 inlines the literal assignment here into a false -Wrestrict warning.
        cell.AddComponent<Label>().text.assign(1, '-');
    }
}

// Puts each shortcut on a child object of its own, so that one screen can hold several and each
// has a name.
void AddKey(ScreenObject& root, const std::string& name, Key key, std::function<void()> action) {
    auto& shortcut = root.AddChild(name).AddComponent<KeyShortcut>();
    shortcut.key = key;
    shortcut.onPressed.Add(std::move(action));
}

}  // namespace

// The handlers below keep plain references to form, a component of root, so they count on it
// staying in place for as long as the controls can fire.
void BuildRankingScreen(ScreenObject& root) {
    root.AddComponent<RectBox>().padding = ScreenKit::ScreenPadding;
    root.AddComponent<DatabaseComponent>();
    auto& utility = root.AddComponent<UIUtility>();
    auto& form = root.AddComponent<FormRanking>();

    ScreenKit::AddTitle(root, "Ranking");
    ScreenObject& eleccion = ScreenKit::AddRow(root, "Eleccion", 12.0f);
    auto& grupo = eleccion.AddChild("listaDropdown").AddComponent<Dropdown>();
    grupo.onValueChanged.Add([&form](int index) { form.ElegirLista(index); });
    form.listaDropdown = grupo;
    form.saltoDropdown = AnalysisScreenKit::AddKindDropdown(eleccion);
    const AnalysisScreenKit::Range rango = AnalysisScreenKit::AddRange(root, "btnCalcular", "Calcular");
    form.desde = rango.desde;
    form.hasta = rango.hasta;
    // Changing the group calls ElegirLista at once, while Calcular runs from here only when the
    // button is pressed.
    rango.button.onClick.Add([&form] { form.Calcular(); });
    form.mensaje = rango.mensaje;

    // The headings sort by their column; the sorted one carries its arrow.
    ScreenObject& cabecera = ScreenKit::AddRow(root, "Cabecera", 6.0f);
    for (int c = 0; c < RankingTable::ColumnCount; ++c) {
        Button& button = ScreenKit::AddButton(cabecera, kOrden[static_cast<std::size_t>(c)], "");
        button.gameObject().AddComponent<RectBox>().width = kWidths[static_cast<std::size_t>(c)];
        // The heading's text is the label on the button's own object. The caption starts empty and
        // form gets the label to write it; the dereference needs AddButton to have put a Label
        // there.
        form.titulos[static_cast<std::size_t>(c)] = *button.gameObject().GetComponent<Label>();
        // The column is captured by value: a reference to c would outlive the loop, and the
        // headings could not tell their columns apart.
        button.onClick.Add([&form, c] { form.OrdenarPor(c); });
    }
    const ScreenKit::ScrollList lista = ScreenKit::AddScrollList(root, "lista", 330.0f, BuildRankingRow, false);
    form.filas = lista.content;
    form.filaTemplate = lista.itemTemplate;
    // The pattern line holds only dashes, and left active it would show as a line of the ranking.
    lista.itemTemplate.SetActive(false);
    ScreenKit::AddLabel(root, "notaPotencia",
                        "Potencia W/kg: mejor estimación de Sayers del tipo elegido, con el peso actual del deportista");

    // Left and Right pass a step of one column, -1 or 1; Up and Down pass true or false for the
    // direction.
    AddKey(root, "teclaIzquierda", Key::Left, [&form] { form.MoverColumna(-1); });
    AddKey(root, "teclaDerecha", Key::Right, [&form] { form.MoverColumna(1); });
    AddKey(root, "teclaArriba", Key::Up, [&form] { form.Direccion(true); });
    AddKey(root, "teclaAbajo", Key::Down, [&form] { form.Direccion(false); });

    ScreenObject& acciones = ScreenKit::AddRow(root, "Acciones", 12.0f);
    ScreenKit::AddBackButton(acciones, utility, "Inicio");
    // Made before the export button, whose handler captures it by reference.
    ExportPanel& panel = AddExportPanel(root);
    // The rows, initials, group and range are asked for inside the handler, so the export takes
    // what form holds at the click and not what it held when the screen was built.
    ScreenKit::AddButton(acciones, "btnExportar", "Exportar ranking").onClick.Add([&form, &panel] {
        RankingSheet::Share(form.rows(), form.kindInitials(), form.grupo(), form.rango(), &panel);
    });
}

}  // namespace Quenda::App
