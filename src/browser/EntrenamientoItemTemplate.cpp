/*
 * Builds the object tree of one jump row and wires it to an EntrenamientoItemToggle on the same
 * row. Each section is a horizontal strip whose children are added in reading order: a label, the
 * bar, then two more labels. The toggle's handles are pointed at the images and labels created
 * here, and through them it later writes texts, colours and bar fills. Builder wraps the same
 * layout in a callable for use on a template object.
 */
#include "browser/EntrenamientoItemTemplate.h"

#include "browser/EntrenamientoItemToggle.h"
#include "platform/controls/Button.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/RectBox.h"
#include "platform/controls/ToggleCustom.h"

namespace Quenda {

using namespace Platform;

namespace {

constexpr Color SectionColor{0.16f, 0.17f, 0.20f, 1.0f};
constexpr Color TemplateBarColor{0.75f, 0.75f, 0.75f, 1.0f};
constexpr Color TextColor{0.95f, 0.95f, 0.95f, 1.0f};

Label& AddLabel(ScreenObject& parent, const char* name, float width) {
    ScreenObject& object = parent.AddChild(name);
    object.AddComponent<RectBox>().width = width;
    auto& label = object.AddComponent<Label>();
    label.color = TextColor;
    return label;
}

// A section: a coloured strip holding the bar's background with the bar inside it.
struct Section {
    Image* section;
    Image* content;
    Image* bar;
};

// Returns with content and bar still null; AddBar must fill them before Build dereferences them.
Section AddSection(ScreenObject& row, const char* name) {
    ScreenObject& object = row.AddChild(name);
    auto& box = object.AddComponent<RectBox>();
    box.direction = RectBox::Direction::Horizontal;
    box.height = EntrenamientoItemToggle::SectionHeight;
    box.padding = 6.0f;
    box.background = SectionColor;
    auto& section = object.AddComponent<Image>();
    section.color = SectionColor;
    return {&section, nullptr, nullptr};
}

// The bar is a child of its background, and both start in the same grey until the toggle's
// ChangeColor recolours them by jump kind. The background has a fixed size of 220 by 28.
void AddBar(ScreenObject& sectionObject, Section& section, const char* contentName, const char* barName) {
    ScreenObject& content = sectionObject.AddChild(contentName);
    auto& contentBox = content.AddComponent<RectBox>();
    contentBox.width = 220.0f;
    contentBox.height = 28.0f;
    section.content = &content.AddComponent<Image>();
    section.content->color = TemplateBarColor;
    ScreenObject& bar = content.AddChild(barName);
    bar.AddComponent<RectBox>().height = 28.0f;
    section.bar = &bar.AddComponent<Image>();
    section.bar->color = TemplateBarColor;
}

}  // namespace

void EntrenamientoItemTemplate::Build(ScreenObject& row, bool withDelete) {
    auto& rowBox = row.AddComponent<RectBox>();
    rowBox.spacing = 0.0f;
    row.AddComponent<ToggleCustom>();
    auto& item = row.AddComponent<EntrenamientoItemToggle>();
    // The toggle looks up a jump's colours in this table by the kind's initials, so a row needs it
    // before an item is loaded.
    item.coloresEntrenamientos = Configuration::ColoresEntrenamientos::Predeterminados();

    Section vuelo = AddSection(row, "sectionVuelo");
    ScreenObject& vueloObject = vuelo.section->gameObject();
    // Added before the bar so that it comes first in the strip; the time and height labels follow
    // the bar.
    item.tipo = AddLabel(vueloObject, "tipo", 60.0f);
    AddBar(vueloObject, vuelo, "vueloContent", "vueloBar");
    item.vuelo = AddLabel(vueloObject, "vuelo", 80.0f);
    item.altura = AddLabel(vueloObject, "altura", 100.0f);

    Section piso = AddSection(row, "sectionPiso");
    ScreenObject& pisoObject = piso.section->gameObject();
    item.q = AddLabel(pisoObject, "q", 60.0f);
    AddBar(pisoObject, piso, "pisoContent", "pisoBar");
    item.piso = AddLabel(pisoObject, "piso", 80.0f);
    item.velocidad = AddLabel(pisoObject, "velocidad", 100.0f);

    item.sectionVuelo = *vuelo.section;
    item.vueloContent = *vuelo.content;
    item.vueloBar = *vuelo.bar;
    item.sectionPiso = *piso.section;
    item.pisoContent = *piso.content;
    item.pisoBar = *piso.bar;

    // Without the button, item.btnDelete is left unassigned.
    if (withDelete) {
        ScreenObject& button = row.AddChild("btnDelete");
        button.AddComponent<Label>().text = "Borrar";
        item.btnDelete = button.AddComponent<Button>();
    }
}

ScreenObject::Builder EntrenamientoItemTemplate::Builder(bool withDelete) {
    // withDelete is captured by value because the callable outlives this call.
    return [withDelete](ScreenObject& row) { Build(row, withDelete); };
}

}  // namespace Quenda
