// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/EntrenamientoItemToggle.h"

#include <algorithm>
#include <optional>

#include "figures/PowerEstimate.h"
#include "lists/EntrenamientoItemTemplate.h"
#include "lists/RevisionSalto.h"
#include "platform/locale/Locale.h"
#include "platform/runtime/ScreenObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/WaitForEndOfFrame.h"
#include "platform/runtime/WaitForFrame.h"
#include "records/GlobalConfiguration.h"

namespace Quenda {

using Platform::Locale;

namespace {

// Fills a jump row from its item, sizes it for a layout and animates its time bars. Init runs the
// base set-up and then loads the item, which writes the texts and prepares a BarAnimation for each
// positive time. An active row starts those animations at once, a hidden one when OnEnable runs.
// Item, layout and weight may change separately, so ShowSections and ShowPotencia work from the
// stored values whenever one of them changes. The BarAnimation objects link the row to its running
// routines and carry progress across hiding.
template <class P, class V>
void Set(P& property, V value) {
    if (property.get() != value) property = value;
}

void SetShown(Platform::ScreenObject& object, bool shown) {
    if (object.activeSelf() != shown) object.SetActive(shown);
}

// A label that is not set is skipped, but one that is set must have a RectBox on its own object,
// since the result is used unchecked.
void Size(const Platform::ObjectHandle<Platform::Label>& label, float width, float fontSize) {
    if (!label) return;
    Set(label->gameObject().GetComponent<Platform::RectBox>()->width, width);
    Set(label->fontSize, fontSize);
}

}  // namespace

void EntrenamientoItemToggle::Init(std::shared_ptr<const BasicItem> item, Platform::ToggleGroupCustom* group,
                                   SelectionCallback action, DeleteCallback deleteActionByIndex) {
    // The item is copied here rather than moved because it is read again two lines below.
    BasicItemToggle::Init(item, group, std::move(action), std::move(deleteActionByIndex));
    // Found before loading, which resets the row's height through it.
    _rowRect = GetComponent<Platform::RectBox>();
    LoadFromEntrenamientoItem(*item);
}

void EntrenamientoItemToggle::Init(std::shared_ptr<const BasicItem> item) {
    BasicItemToggle::Init(item);
    _rowRect = GetComponent<Platform::RectBox>();
    LoadFromEntrenamientoItem(*item);
}

void EntrenamientoItemToggle::LoadFromEntrenamientoItem(const BasicItem& basicItem) {
    // The cast is to a reference, so an item of another kind throws std::bad_cast before anything
    // on the row is touched.
    const auto& item = dynamic_cast<const EntrenamientoItem&>(basicItem);
    // Loading again replaces the bars' animations; the old ones must not keep driving the bars.
    StopAllRoutines();

    // The initials are also the key to the bar colours, so a row without this label keeps the
    // colours it has.
    if (tipo) {
        const std::string iniciales = Configuration::GlobalConfiguration::GetIniciales(item.Tipo);
        tipo->text = iniciales;
        ChangeColor(iniciales);
    }
    if (vuelo) {
        const bool shown = item.Vuelo > 0;
        if (sectionVuelo) sectionVuelo->gameObject().SetActive(shown);
        vuelo->text = shown ? Locale::FormatNumber(item.Vuelo * 1000.0f, "0") + " ms" : std::string();
        // The bar's fill is the time in seconds: 0.5 s reads "500 ms" and fills half the bar.
        // Without a time the slot is emptied, so OnEnable finds nothing left to start.
        vueloBarRoutine = shown ? AnimateBar(vueloBar, item.Vuelo) : nullptr;
    }
    // Unlike the flight section, the contact section is not shown or hidden here, because that
    // also depends on the layout; ShowSections decides it.
    if (piso) {
        const bool shown = item.Piso > 0;
        piso->text = shown ? Locale::FormatNumber(item.Piso * 1000.0f, "0") + " ms" : std::string();
        pisoBarRoutine = shown ? AnimateBar(pisoBar, item.Piso) : nullptr;
    }
    // Both calls read the item the row holds, not the argument, so the two must be the same jump.
    ShowSections();
    ShowPotencia();
    // Units stand apart from the figure, as in the large figure above the rows.
    if (altura) altura->text = item.Altura > 0 ? Locale::FormatNumber(item.Altura, "0.00") + " cm" : "-";
    if (velocidad) velocidad->text = item.Velocidad > 0 ? Locale::FormatNumber(item.Velocidad, "0.0") + " m/s" : "-";
    // Q is a ratio of two times, so it carries no unit.
    if (q) q->text = item.Q > 0 ? "Q " + Locale::FormatNumber(item.Q, "0.00") : "-";
    if (rsi) {
        const std::optional<float> value = RevisionSalto::Rsi(item.Altura, item.Piso);
        rsi->text = value ? "RSI " + Locale::FormatNumber(*value, "0.00") : "-";
    }
    // The row is as tall as its shown sections, so rows never cover one another.
    if (_rowRect) _rowRect->height = 0.0f;
    // Repeats the current selection's colours, so a selected row stays marked after loading again.
    if (toggle) ShowSelected(toggle->isOn());
    if (isActiveAndEnabled()) StartShownAnimations();
}

void EntrenamientoItemToggle::ShowSections() {
    const auto* item = basicItemPtr() ? dynamic_cast<const EntrenamientoItem*>(&basicItem()) : nullptr;
    const bool contacto = item != nullptr && item->Piso > 0;
    if (sectionPiso) SetShown(sectionPiso->gameObject(), contacto && !_layout.oneLine);
    // On one line the contact figures stand after the power column, before the warning; a jump
    // without contact leaves their room to the warning.
    if (!sectionVuelo || !sectionPiso || !aviso) return;
    Platform::ScreenObject& line = _layout.oneLine ? sectionVuelo->gameObject() : sectionPiso->gameObject();
    // The order of this list is the order on screen. Each figure moved to the flight line takes
    // the warning's place and pushes it one further: with the warning at index 6, the bar goes to
    // 6, the time to 7, Q to 8 and RSI to 9.
    for (Platform::ScreenObject* figure : {pisoContent ? &pisoContent->gameObject() : nullptr,
                                           piso ? &piso->gameObject() : nullptr, q ? &q->gameObject() : nullptr,
                                           rsi ? &rsi->gameObject() : nullptr}) {
        if (figure == nullptr) continue;
        // Figures already on the right line are not moved again, so repeated calls leave their
        // order alone.
        if (figure->parent() != &line) {
            figure->SetParent(line);
            if (_layout.oneLine) figure->SetSiblingIndex(aviso->gameObject().GetSiblingIndex());
        }
        // On two lines the figures stay active and the whole contact section is hidden instead. On
        // one line they share the flight section, so each has to be hidden by itself.
        SetShown(*figure, contacto || !_layout.oneLine);
    }
}

void EntrenamientoItemToggle::SetLayout(const JumpRowLayout& layout) {
    // The initial layout has a bar width of 0, while the list's layouts have bars of at least 60,
    // so the first one given is never mistaken for the one in place.
    if (layout == _layout) return;
    _layout = layout;
    using T = EntrenamientoItemTemplate;
    const float font = layout.Of(T::FontSize);
    const float line = layout.Of(T::LineHeight);
    for (const auto& section : {sectionVuelo, sectionPiso}) {
        if (section) Set(section->gameObject().GetComponent<Platform::RectBox>()->height, line);
    }
    for (const auto& track : {vueloContent, pisoContent}) {
        if (!track) continue;
        Platform::ScreenObject& object = track->gameObject();
        Set(object.GetComponent<Platform::RectBox>()->width, layout.barWidth);
        // The 6 pixels are not scaled: a line of 34 gives a track of 28, and one of 51 (scale 1.5)
        // gives 45.
        Set(object.GetComponent<Platform::RectBox>()->height, line - 6.0f);
        if (object.childCount() > 0) Set(object.GetChild(0).GetComponent<Platform::RectBox>()->height, line - 6.0f);
    }
    Size(tipo, layout.Of(T::TipoWidth), font);
    // The contact line repeats the flight line's widths (margin as initials, Q as height, RSI as
    // velocity), so the columns stand under one another on two lines.
    Size(margen, layout.Of(T::TipoWidth), font);
    Size(vuelo, layout.Of(T::TimeWidth), font);
    Size(piso, layout.Of(T::TimeWidth), font);
    Size(altura, layout.Of(T::AlturaWidth), font);
    Size(q, layout.Of(T::AlturaWidth), font);
    Size(velocidad, layout.Of(T::VelocidadWidth), font);
    Size(rsi, layout.Of(T::VelocidadWidth), font);
    Size(potencia, layout.Of(T::PotenciaWidth), font);
    // The warning gets no width here, only the font size.
    if (aviso) Set(aviso->fontSize, font);
    if (btnDelete) {
        Platform::ScreenObject& button = btnDelete->gameObject();
        Set(button.GetComponent<Platform::RectBox>()->width, layout.Of(T::DeleteWidth));
        Set(button.GetComponent<Platform::RectBox>()->height, line - 6.0f);
        if (auto* caption = button.GetComponent<Platform::Label>()) Set(caption->fontSize, font);
    }
    if (potencia) SetShown(potencia->gameObject(), layout.potencia);
    // Must follow the storing of _layout, which it reads to choose the line of the contact
    // figures.
    ShowSections();
}

void EntrenamientoItemToggle::SetPeso(float pesoKg) {
    if (pesoKg == _pesoKg) return;
    _pesoKg = pesoKg;
    ShowPotencia();
}

void EntrenamientoItemToggle::ShowPotencia() {
    if (!potencia) return;
    const auto* item = basicItemPtr() ? dynamic_cast<const EntrenamientoItem*>(&basicItem()) : nullptr;
    std::string text;
    // The text stays empty when the weight is unknown, the kind of jump has no equation or the
    // estimate gives no value. Whether the column itself is shown is up to SetLayout.
    if (item != nullptr && Figures::PowerEstimate::HasPeso(_pesoKg)) {
        const std::optional<Figures::PowerEstimate::Equation> equation = Figures::PowerEstimate::SayersFor(item->Tipo);
        const std::optional<double> watts =
            equation ? Figures::PowerEstimate::Watts(*equation, item->Altura, _pesoKg) : std::nullopt;
        if (watts) text = Locale::FormatNumber(*watts, "0") + " W";
    }
    Set(potencia->text, text);
}

void EntrenamientoItemToggle::MarcarDudoso(bool dudosoNow) {
    // Kept even on a row without a warning label, so dudoso() still answers.
    _dudoso = dudosoNow;
    if (aviso) aviso->text = dudosoNow ? AvisoTexto : "";
}

void EntrenamientoItemToggle::ShowSelected(bool selected) {
    BasicItemToggle::ShowSelected(selected);
    for (const auto& section : {sectionVuelo, sectionPiso}) {
        if (section) section->color = selected ? selectedSectionColor : sectionColor;
    }
    if (aviso) aviso->color = selected ? selectedAvisoColor : avisoColor;
}

void EntrenamientoItemToggle::ChangeColor(const std::string& tipoIniciales) {
    // The bars take the kind's colours; their tracks stay as the template has them, so a bar
    // always stands out from its track.
    const Configuration::ColorEntrenamiento* colors = coloresEntrenamientos.Find(tipoIniciales);
    // Initials without an entry leave the bars in their present colours.
    if (colors == nullptr) return;
    if (vueloBar) vueloBar->color = colors->principal;
    if (pisoBar) pisoBar->color = colors->secundario;
}

std::shared_ptr<EntrenamientoItemToggle::BarAnimation> EntrenamientoItemToggle::AnimateBar(
    Platform::ObjectHandle<Platform::Image> img, float value) const {
    auto animation = std::make_shared<BarAnimation>();
    animation->img = img;
    animation->value = value;
    return animation;
}

// The animation is taken by value, so the routine shares its ownership and can finish with it even
// if the row's slot is given another one.
Platform::Routine EntrenamientoItemToggle::RunBar(std::shared_ptr<BarAnimation> animation) {
    // Cleared however the routine ends: finished, stopped by hiding, or destroyed with the row.
    struct RunningFlag {
        BarAnimation& animation;
        explicit RunningFlag(BarAnimation& a) : animation(a) { animation.running = true; }
        ~RunningFlag() { animation.running = false; }
        RunningFlag(const RunningFlag&) = delete;
        RunningFlag& operator=(const RunningFlag&) = delete;
    } running(*animation);

    if (!animation->img) {
        animation->finished = true;
        co_return;
    }
    // Only the first run empties the bar; a later run goes on from the fill it finds.
    if (!animation->begun) {
        animation->begun = true;
        animation->img->SetFillAmount(0.0f);
    }
    // The image is checked again on each pass because it may be gone after the wait for the next
    // frame.
    while (animation->img && animation->img->fillAmount() < animation->value) {
        const float fill = animation->img->fillAmount();
        // Each frame closes a share of the remaining gap. With speedBar 3 and a frame of 1/60 s
        // the share is 0.05, so a bar going from 0 to 0.5 first moves to 0.025. The clamp makes a
        // frame longer than a third of a second land on the value instead of passing it.
        const float t = std::clamp(Platform::Time::deltaTime() * speedBar, 0.0f, 1.0f);
        const float next = fill + (animation->value - fill) * t;
        // The approach never quite arrives; the last invisible steps would keep the window
        // drawing for seconds, so a gap no eye can see ends it.
        animation->img->SetFillAmount(animation->value - next < SettledGap ? animation->value : next);
        co_await Platform::WaitForEndOfFrame{};
    }
    animation->finished = true;
}

// The slot is held by reference, so an animation put in it later is noticed. The caller must pass
// a slot that outlives the routine, such as a member of the row.
Platform::Routine EntrenamientoItemToggle::WaitForNotNull(const std::shared_ptr<BarAnimation>& routine) {
    while (!routine) co_await Platform::NextFrame();
    StartRoutine(RunBar(routine));
}

void EntrenamientoItemToggle::StartShownAnimations() {
    for (const std::shared_ptr<BarAnimation>* slot : {&vueloBarRoutine, &pisoBarRoutine}) {
        const std::shared_ptr<BarAnimation>& animation = *slot;
        // Finished bars are not replayed and running ones are left alone; an empty slot means the
        // jump has no such time.
        if (animation && !animation->finished && !animation->running) StartRoutine(WaitForNotNull(animation));
    }
}

void EntrenamientoItemToggle::OnEnable() {
    StartShownAnimations();
}

}  // namespace Quenda
