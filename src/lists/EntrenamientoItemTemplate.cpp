// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/EntrenamientoItemTemplate.h"

#include "lists/EntrenamientoItemToggle.h"
#include "platform/controls/Button.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/RectBox.h"
#include "platform/controls/ToggleCustom.h"

namespace Quenda {

using namespace Platform;

namespace {

constexpr Color SectionColor{0.16f, 0.17f, 0.20f, 1.0f};
// The track is lighter than the section and darker than any kind's bar colour.
constexpr Color TrackColor{0.36f, 0.37f, 0.40f, 1.0f};
constexpr Color TemplateBarColor{0.75f, 0.75f, 0.75f, 1.0f};
constexpr Color TextColor{0.95f, 0.95f, 0.95f, 1.0f};
constexpr Color WarningColor{1.0f, 0.62f, 0.10f, 1.0f};
constexpr Color HeadingColor{0.35f, 0.35f, 0.38f, 1.0f};
constexpr float HeadingFontSize = 17.0f;

Label& AddLabel(ScreenObject& parent, const char* name, float width, Color color = TextColor) {
    ScreenObject& object = parent.AddChild(name);
    object.AddComponent<RectBox>().width = width;
    auto& label = object.AddComponent<Label>();
    label.color = color;
    return label;
}

// A line of the row: a strip in the section colour.
Image& AddSection(ScreenObject& row, const char* name) {
    ScreenObject& object = row.AddChild(name);
    auto& box = object.AddComponent<RectBox>();
    box.direction = RectBox::Direction::Horizontal;
    box.height = EntrenamientoItemTemplate::LineHeight;
    box.padding = 3.0f;
    box.spacing = 4.0f;
    auto& section = object.AddComponent<Image>();
    section.color = SectionColor;
    return section;
}

// The bar's track, full width for one second, with the bar inside it.
struct Bar {
    Image* track;
    Image* bar;
};

Bar AddBar(ScreenObject& section, const char* trackName, const char* barName) {
    ScreenObject& track = section.AddChild(trackName);
    auto& trackBox = track.AddComponent<RectBox>();
    trackBox.width = EntrenamientoItemTemplate::BarWidth;
    trackBox.height = EntrenamientoItemTemplate::LineHeight - 6.0f;
    trackBox.padding = 0.0f;
    auto& trackImage = track.AddComponent<Image>();
    trackImage.color = TrackColor;
    ScreenObject& bar = track.AddChild(barName);
    bar.AddComponent<RectBox>().height = EntrenamientoItemTemplate::LineHeight - 6.0f;
    auto& barImage = bar.AddComponent<Image>();
    barImage.color = TemplateBarColor;
    barImage.SetFillAmount(0.0f);
    return {&trackImage, &barImage};
}

// A heading line laid out like a row's section, so each heading stands over its figure.
ScreenObject& AddHeadingLine(ScreenObject& parent, const char* name, const char* time, const char* figure,
                             const char* third) {
    ScreenObject& line = parent.AddChild(name);
    auto& box = line.AddComponent<RectBox>();
    box.direction = RectBox::Direction::Horizontal;
    box.padding = 3.0f;
    box.spacing = 4.0f;
    using T = EntrenamientoItemTemplate;
    AddLabel(line, "tipo", T::TipoWidth, HeadingColor).fontSize = HeadingFontSize;
    AddLabel(line, "barra", T::BarWidth, HeadingColor).fontSize = HeadingFontSize;
    Label& timeLabel = AddLabel(line, "tiempo", T::TimeWidth, HeadingColor);
    timeLabel.text = time;
    timeLabel.fontSize = HeadingFontSize;
    Label& figureLabel = AddLabel(line, "cifra", T::AlturaWidth, HeadingColor);
    figureLabel.text = figure;
    figureLabel.fontSize = HeadingFontSize;
    Label& thirdLabel = AddLabel(line, "cifra2", T::VelocidadWidth, HeadingColor);
    thirdLabel.text = third;
    thirdLabel.fontSize = HeadingFontSize;
    return line;
}

}  // namespace

void EntrenamientoItemTemplate::Build(ScreenObject& row, bool withDelete) {
    auto& rowBox = row.AddComponent<RectBox>();
    rowBox.spacing = 2.0f;
    rowBox.padding = 3.0f;
    row.AddComponent<ToggleCustom>();
    auto& item = row.AddComponent<EntrenamientoItemToggle>();
    item.coloresEntrenamientos = Configuration::ColoresEntrenamientos::Predeterminados();
    item.sectionColor = SectionColor;
    item.avisoColor = WarningColor;

    Image& vuelo = AddSection(row, "sectionVuelo");
    ScreenObject& vueloObject = vuelo.gameObject();
    item.tipo = AddLabel(vueloObject, "tipo", TipoWidth);
    const Bar vueloBar = AddBar(vueloObject, "vueloContent", "vueloBar");
    item.vuelo = AddLabel(vueloObject, "vuelo", TimeWidth);
    item.altura = AddLabel(vueloObject, "altura", AlturaWidth);
    item.velocidad = AddLabel(vueloObject, "velocidad", VelocidadWidth);
    item.aviso = AddLabel(vueloObject, "aviso", 0.0f, WarningColor);
    // The delete action ends the row's own line: a row of the run takes one line, not two.
    if (withDelete) {
        ScreenObject& button = vueloObject.AddChild("btnDelete");
        auto& box = button.AddComponent<RectBox>();
        box.width = DeleteWidth;
        box.height = LineHeight - 6.0f;
        button.AddComponent<Label>().text = "Borrar";
        item.btnDelete = button.AddComponent<Button>();
    }

    Image& piso = AddSection(row, "sectionPiso");
    ScreenObject& pisoObject = piso.gameObject();
    AddLabel(pisoObject, "margen", TipoWidth);
    const Bar pisoBar = AddBar(pisoObject, "pisoContent", "pisoBar");
    item.piso = AddLabel(pisoObject, "piso", TimeWidth);
    item.q = AddLabel(pisoObject, "q", AlturaWidth);
    item.rsi = AddLabel(pisoObject, "rsi", VelocidadWidth);

    item.sectionVuelo = vuelo;
    item.vueloContent = *vueloBar.track;
    item.vueloBar = *vueloBar.bar;
    item.sectionPiso = piso;
    item.pisoContent = *pisoBar.track;
    item.pisoBar = *pisoBar.bar;
}

ScreenObject::Builder EntrenamientoItemTemplate::Builder(bool withDelete) {
    return [withDelete](ScreenObject& row) { Build(row, withDelete); };
}

ScreenObject& EntrenamientoItemTemplate::AddHeadings(ScreenObject& parent) {
    ScreenObject& headings = parent.AddChild("encabezados");
    auto& box = headings.AddComponent<RectBox>();
    box.spacing = 0.0f;
    box.padding = 3.0f;
    AddHeadingLine(headings, "encabezadoVuelo", "vuelo", "altura", "velocidad");
    AddHeadingLine(headings, "encabezadoPiso", "contacto", "Q", "RSI").SetActive(false);
    return headings;
}

}  // namespace Quenda
