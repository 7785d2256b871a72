// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/EntrenamientoItemTemplate.h"

#include <string>
#include <string_view>
#include <tuple>

#include "lists/EntrenamientoItemToggle.h"
#include "platform/controls/Button.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/RectBox.h"
#include "platform/controls/ToggleCustom.h"

namespace Quenda {

using namespace Platform;

namespace {

using T = EntrenamientoItemTemplate;

constexpr Color SectionColor{0.16f, 0.17f, 0.20f, 1.0f};
// The track is lighter than the section and darker than any kind's bar colour.
constexpr Color TrackColor{0.36f, 0.37f, 0.40f, 1.0f};
constexpr Color TemplateBarColor{0.75f, 0.75f, 0.75f, 1.0f};
constexpr Color TextColor{0.95f, 0.95f, 0.95f, 1.0f};
constexpr Color WarningColor{1.0f, 0.62f, 0.10f, 1.0f};
constexpr Color HeadingColor{0.35f, 0.35f, 0.38f, 1.0f};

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
    box.height = T::LineHeight;
    box.padding = T::SectionPadding;
    box.spacing = T::Spacing;
    auto& section = object.AddComponent<Image>();
    section.color = SectionColor;
    return section;
}

// The bar's track, full width for one second, with the bar inside it.
struct Bar {
    // Both point to components that live in the row's object tree; the struct does not own them.
    Image* track;
    Image* bar;
};

Bar AddBar(ScreenObject& section, const char* trackName, const char* barName) {
    ScreenObject& track = section.AddChild(trackName);
    auto& trackBox = track.AddComponent<RectBox>();
    trackBox.width = T::BarWidth;
    // The bar below gets this same height and the track has no padding, so the two line up
    // vertically. Change both together.
    trackBox.height = T::LineHeight - 6.0f;
    trackBox.padding = 0.0f;
    auto& trackImage = track.AddComponent<Image>();
    trackImage.color = TrackColor;
    ScreenObject& bar = track.AddChild(barName);
    bar.AddComponent<RectBox>().height = T::LineHeight - 6.0f;
    auto& barImage = bar.AddComponent<Image>();
    barImage.color = TemplateBarColor;
    // The bar starts empty, so a row that has not been given a jump yet shows only its track.
    barImage.SetFillAmount(0.0f);
    return {&trackImage, &barImage};
}

Label& AddHeading(ScreenObject& line, const char* name, float width, const char* text) {
    Label& label = AddLabel(line, name, width, HeadingColor);
    label.text = text;
    label.fontSize = T::HeadingFontSize;
    return label;
}

// A heading line laid out like a row's section, so each heading stands over its figure.
ScreenObject& AddHeadingLine(ScreenObject& parent, const char* name, const char* time, const char* figure,
                             const char* third) {
    ScreenObject& line = parent.AddChild(name);
    auto& box = line.AddComponent<RectBox>();
    box.direction = RectBox::Direction::Horizontal;
    box.padding = T::SectionPadding;
    box.spacing = T::Spacing;
    // The first two headings have no text, but their widths hold the place of the kind and the
    // bar, so that the time heading stands over the time column.
    AddHeading(line, "tipo", T::TipoWidth, "");
    AddHeading(line, "barra", T::BarWidth, "");
    AddHeading(line, "tiempo", T::TimeWidth, time);
    AddHeading(line, "cifra", T::AlturaWidth, figure);
    AddHeading(line, "cifra2", T::VelocidadWidth, third);
    return line;
}

// The width at scale 1 of a heading by its name ("barra": the bar's, given apart).
float HeadingWidth(std::string_view name) {
    // The names are those given by AddHeadingLine and AddHeadings, so a heading renamed there must
    // be renamed here. Names without a fixed column, such as "nota", get 0.
    if (name == "tipo") return T::TipoWidth;
    if (name == "tiempo" || name == "contacto") return T::TimeWidth;
    if (name == "cifra" || name == "q") return T::AlturaWidth;
    if (name == "cifra2" || name == "rsi") return T::VelocidadWidth;
    if (name == "potencia") return T::PotenciaWidth;
    return 0.0f;
}

template <class P, class V>
void Set(P& property, V value) {
    // Writes only when the value differs, so applying the same layout again assigns nothing.
    if (property.get() != value) property = value;
}

void SizeHeadingLine(ScreenObject& line, const JumpRowLayout& layout) {
    for (int i = 0; i < line.childCount(); ++i) {
        ScreenObject& heading = line.GetChild(i);
        // Bar widths come ready from the layout, whereas the other widths are given at scale 1 and
        // scaled by layout.Of. Each child needs a RectBox and a Label, which AddHeading provides;
        // neither is checked for null here.
        const bool bar = heading.name() == "barra" || heading.name() == "barraPiso";
        Set(heading.GetComponent<RectBox>()->width, bar ? layout.barWidth : layout.Of(HeadingWidth(heading.name())));
        Set(heading.GetComponent<Label>()->fontSize, layout.Of(T::HeadingFontSize));
    }
}

}  // namespace

// The order in which children are added is the order of the columns, and AddHeadings repeats it. A
// column added, moved or resized here needs the same change there and in HeadingWidth.
void EntrenamientoItemTemplate::Build(ScreenObject& row, bool withDelete) {
    auto& rowBox = row.AddComponent<RectBox>();
    rowBox.spacing = 2.0f;
    rowBox.padding = RowPadding;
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
    item.potencia = AddLabel(vueloObject, "potencia", PotenciaWidth);
    // The power column starts hidden, like its heading in AddHeadings, so the columns and headings
    // agree before a layout is applied.
    item.potencia->gameObject().SetActive(false);
    item.aviso = AddLabel(vueloObject, "aviso", 0.0f, WarningColor);
    // The delete action ends the row's own line: a row of the run takes one line, not two.
    if (withDelete) {
        ScreenObject& button = vueloObject.AddChild("btnDelete");
        auto& box = button.AddComponent<RectBox>();
        box.width = DeleteWidth;
        box.height = LineHeight - 6.0f;
        button.AddComponent<Label>().text = "Borrar";
        // Without withDelete this handle stays unset, and BasicItemToggle::Init then attaches no
        // delete handler.
        item.btnDelete = button.AddComponent<Button>();
    }

    Image& piso = AddSection(row, "sectionPiso");
    ScreenObject& pisoObject = piso.gameObject();
    // The margin takes the width of the kind label above it, so the contact bar starts directly
    // under the flight bar. The labels after it likewise reuse the time, height and velocity
    // widths of the first line.
    item.margen = AddLabel(pisoObject, "margen", TipoWidth);
    const Bar pisoBar = AddBar(pisoObject, "pisoContent", "pisoBar");
    item.piso = AddLabel(pisoObject, "piso", TimeWidth);
    item.q = AddLabel(pisoObject, "q", AlturaWidth);
    item.rsi = AddLabel(pisoObject, "rsi", VelocidadWidth);

    // The item receives handles to the sections, tracks and bars built above, so later code can
    // reach them through the item instead of searching the tree by name.
    item.sectionVuelo = vuelo;
    item.vueloContent = *vueloBar.track;
    item.vueloBar = *vueloBar.bar;
    item.sectionPiso = piso;
    item.pisoContent = *pisoBar.track;
    item.pisoBar = *pisoBar.bar;
}

ScreenObject::Builder EntrenamientoItemTemplate::Builder(bool withDelete) {
    // The flag is captured by value, so the builder can be kept and run after this call has
    // returned.
    return [withDelete](ScreenObject& row) { Build(row, withDelete); };
}

ScreenObject& EntrenamientoItemTemplate::AddHeadings(ScreenObject& parent) {
    ScreenObject& headings = parent.AddChild("encabezados");
    auto& box = headings.AddComponent<RectBox>();
    box.spacing = 0.0f;
    box.padding = RowPadding;
    ScreenObject& vuelo = AddHeadingLine(headings, "encabezadoVuelo", "vuelo", "altura", "velocidad");
    // Created hidden; ApplyHeadings shows it when the layout has a power column.
    AddHeading(vuelo, "potencia", PotenciaWidth, "potencia").gameObject().SetActive(false);
    // The contact headings of one-line rows, after the power column as the rows have them.
    for (const auto& [name, width, text] : {std::tuple{"barraPiso", BarWidth, ""},
                                            std::tuple{"contacto", TimeWidth, "contacto"},
                                            std::tuple{"q", AlturaWidth, "Q"}, std::tuple{"rsi", VelocidadWidth, "RSI"}}) {
        // These four start hidden and are the one-line counterpart of the second heading line
        // below. ApplyHeadings finds them by name, so the names must match in both places.
        AddHeading(vuelo, name, width, text).gameObject().SetActive(false);
    }
    AddHeading(vuelo, "nota", 0.0f, "");
    // This line must stay the second child of `headings`, because ApplyHeadings takes the flight
    // line from index 0 and the contact line from index 1.
    AddHeadingLine(headings, "encabezadoPiso", "contacto", "Q", "RSI").SetActive(false);
    return headings;
}

void EntrenamientoItemTemplate::ApplyHeadings(ScreenObject& headings, const JumpRowLayout& layout, bool contacto,
                                              const std::string& nota) {
    // Without both heading lines there is nothing to lay out, and the two GetChild calls below
    // would have no line to return.
    if (headings.childCount() < 2) return;
    ScreenObject& vuelo = headings.GetChild(0);
    ScreenObject& piso = headings.GetChild(1);
    // Both lines are sized even while one is hidden, so a line shown later already has the right
    // widths.
    SizeHeadingLine(vuelo, layout);
    SizeHeadingLine(piso, layout);
    for (int i = 0; i < vuelo.childCount(); ++i) {
        ScreenObject& heading = vuelo.GetChild(i);
        const std::string& name = heading.name();
        // Starting from the present state leaves headings that no rule below names, such as
        // "tiempo" and "cifra", as they are.
        bool shown = heading.activeSelf();
        if (name == "potencia") shown = layout.potencia;
        // The contact headings appear in one place at most: in this line when rows take one line,
        // in the second line when they take two, and in neither when `contacto` is false.
        if (name == "barraPiso" || name == "contacto" || name == "q" || name == "rsi") shown = layout.oneLine && contacto;
        if (name == "nota") Set(heading.GetComponent<Label>()->text, nota);
        // The state is set only when it changes, so repeated calls with the same layout leave the
        // headings untouched.
        if (heading.activeSelf() != shown) heading.SetActive(shown);
    }
    const bool pisoShown = contacto && !layout.oneLine;
    if (piso.activeSelf() != pisoShown) piso.SetActive(pisoShown);
}

}  // namespace Quenda
