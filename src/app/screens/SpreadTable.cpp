// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/screens/SpreadTable.h"

#include <array>
#include <string>

#include "app/screens/ScreenKit.h"
#include "platform/controls/Label.h"
#include "platform/controls/RectBox.h"

namespace Quenda::App {

using namespace Platform;

namespace {

// Column widths in pixels: the figure, mean, deviation, variation, best and worst with dates.
constexpr std::array<float, 6> kWidths = {135.0f, 65.0f, 60.0f, 70.0f, 165.0f, 165.0f};

// The lines' names, for scripts, in the order of JumpStatistics::Figures.
constexpr std::array<const char*, 6> kLineNames = {"Altura", "Vuelo", "Contacto", "Q", "RSI", "Potencia"};

// The heading and the figure lines are all made here, so they share the same height and the 2 px
// gap between cells.
ScreenObject& AddTableLine(ScreenObject& parent, const std::string& name) {
    ScreenObject& line = ScreenKit::AddRow(parent, name, 2.0f);
    line.GetComponent<RectBox>()->height = 22.0f;
    return line;
}

Label& AddCell(ScreenObject& line, const std::string& name, std::size_t column, const std::string& text) {
    Label& label = ScreenKit::AddLabel(line, name, text);
    label.gameObject().AddComponent<RectBox>().width = kWidths[column];
    return label;
}

}  // namespace

SpreadPanel& AddSpreadTable(ScreenObject& panel) {
    ScreenObject& table = panel.AddChild("dispersion");
    table.AddComponent<RectBox>().spacing = 2.0f;
    auto& spread = table.AddComponent<SpreadPanel>();
    ScreenObject& heading = AddTableLine(table, "Cabecera");
    const std::array<const char*, 6> titles = {"", "Media", "DE", "CV", "Mejor", "Peor"};
    for (std::size_t c = 0; c < titles.size(); ++c) AddCell(heading, "Titulo" + std::to_string(c), c, titles[c]);
    // One index runs through Figures, kLineNames and spread.filas, so the three must keep the same
    // order, and a new figure needs an entry in each.
    for (std::size_t i = 0; i < Figures::JumpStatistics::Figures.size(); ++i) {
        const Figures::JumpStatistics::Figure figure = Figures::JumpStatistics::Figures[i];
        ScreenObject& line = AddTableLine(table, kLineNames[i]);
        const std::string caption = Figures::JumpStatistics::Caption(figure);
        AddCell(line, "Texto", 0, caption);
        SpreadPanel::Fila& fila = spread.filas[i];
        fila.media = AddCell(line, "media", 1, "-");
        fila.de = AddCell(line, "de", 2, "-");
        fila.cv = AddCell(line, "cv", 3, "-");
        fila.mejor = AddCell(line, "mejor", 4, "-");
        fila.peor = AddCell(line, "peor", 5, "-");
    }
    Label& nota =
        ScreenKit::AddLabel(table, "notaPotencia", "Potencia: estimación de Sayers con el peso actual del deportista");
    // The power line is found again by name, with the enum's numeric value as the index. That
    // value must equal the figure's position in kLineNames, and the lines must exist by now,
    // because the result of Find is dereferenced.
    spread.potencia = {*table.Find(kLineNames[static_cast<std::size_t>(Figures::JumpStatistics::Figure::Potencia)]),
                       nota.gameObject()};
    return spread;
}

// The starting title and caption fit a chart whose valor() is Media; the chart gets the title
// label and the button's object to manage itself.
void AddChartValueSwitch(ScreenObject& panel, FormChart& chart) {
    ScreenObject& line = ScreenKit::AddRow(panel, "ValorGrafico", 12.0f);
    Label& titulo = ScreenKit::AddLabel(line, "chartTitulo", FormChart::Titulo(FormChart::Valor::Media));
    Button& cambiar = ScreenKit::AddButton(line, "btnCambiarValor", "Ver mejor por sesión");
    Label& caption = *cambiar.gameObject().GetComponent<Label>();
    chart.tituloLabel = titulo;
    chart.cambiarValor = cambiar.gameObject();
    cambiar.onClick.Add([&chart, &caption] {
        // Read before SetValor changes it, so media means the old value. From Media the chart goes
        // to Mejor, and the caption then offers "Ver media por sesión", the way back.
        const bool media = chart.valor() == FormChart::Valor::Media;
        chart.SetValor(media ? FormChart::Valor::Mejor : FormChart::Valor::Media);
        caption.text = media ? "Ver media por sesión" : "Ver mejor por sesión";
    });
}

}  // namespace Quenda::App
