/*
 * Fills a jump row from its item and animates its two time bars. Both Init overloads run the base
 * Init, look up the row's RectBox and then load the item, which sets texts, colours, visible
 * sections and row height and prepares an animation for each positive time. Prepared animations
 * start at the end of loading if the row is active, or else from OnEnable. Their progress is kept
 * in shared BarAnimation objects, whose flags prevent double starts and replays.
 */
#include "browser/EntrenamientoItemToggle.h"

#include <algorithm>

#include "platform/locale/Locale.h"
#include "platform/runtime/ScreenObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/WaitForEndOfFrame.h"
#include "platform/runtime/WaitForFrame.h"
#include "records/GlobalConfiguration.h"

namespace Quenda {

using Platform::Locale;

void EntrenamientoItemToggle::Init(std::shared_ptr<const BasicItem> item, Platform::ToggleGroupCustom* group,
                                   SelectionCallback action, DeleteCallback deleteActionByIndex) {
    // The item is passed on as a copy, not moved, because it is loaded below. _rowRect must be set
    // before that, since loading reads and writes the row's size.
    BasicItemToggle::Init(item, group, std::move(action), std::move(deleteActionByIndex));
    _rowRect = GetComponent<Platform::RectBox>();
    LoadFromEntrenamientoItem(*item);
}

void EntrenamientoItemToggle::Init(std::shared_ptr<const BasicItem> item) {
    BasicItemToggle::Init(item);
    _rowRect = GetComponent<Platform::RectBox>();
    LoadFromEntrenamientoItem(*item);
}

void EntrenamientoItemToggle::LoadFromEntrenamientoItem(const BasicItem& basicItem) {
    // The cast throws std::bad_cast for another kind of item, before anything in the row has
    // changed.
    const auto& item = dynamic_cast<const EntrenamientoItem&>(basicItem);
    // Loading again replaces the bars' animations; the old ones must not keep driving the bars.
    StopAllRoutines();
    const float width = _rowRect ? _rowRect->width : 0.0f;
    // h1 is the height taken by the flight section and h2 that of the whole row. Both times
    // positive give 210; flight alone gives h2 = h1 = 105; contact alone sets h1 = 0 and h2 = 105;
    // neither gives 0.
    float h1 = SectionHeight;
    float h2 = 2.0f * SectionHeight;

    if (tipo) {
        const std::string iniciales = Configuration::GlobalConfiguration::GetIniciales(item.Tipo);
        tipo->text = iniciales;
        ChangeColor(iniciales);
    }
    if (vuelo) {
        if (item.Vuelo > 0) {
            if (sectionVuelo) sectionVuelo->gameObject().SetActive(true);
            // A time of 0.512 shows as "512ms", while the bar's target fill is the unscaled 0.512.
            vuelo->text = Locale::FormatNumber(item.Vuelo * 1000.0f, "0") + "ms";
            vueloBarRoutine = AnimateBar(vueloBar, item.Vuelo);
        } else {
            if (sectionVuelo) sectionVuelo->gameObject().SetActive(false);
            h2 = SectionHeight;
            h1 = 0.0f;
        }
    }
    if (piso) {
        if (item.Piso > 0) {
            if (sectionPiso) sectionPiso->gameObject().SetActive(true);
            piso->text = Locale::FormatNumber(item.Piso * 1000.0f, "0") + "ms";
            pisoBarRoutine = AnimateBar(pisoBar, item.Piso);
        } else {
            if (sectionPiso) sectionPiso->gameObject().SetActive(false);
            h2 = h1;
        }
    }
    if (altura) altura->text = item.Altura > 0 ? Locale::FormatNumber(item.Altura, "0.00") + "cm" : "-";
    if (velocidad) velocidad->text = item.Velocidad > 0 ? Locale::FormatNumber(item.Velocidad, "0.0") + "m/s" : "-";
    // Q is a ratio of two times, so it carries no unit.
    if (q) q->text = item.Q > 0 ? "Q " + Locale::FormatNumber(item.Q, "0.00") : "-";
    if (_rowRect) {
        _rowRect->width = width;
        _rowRect->height = h2;
    }
    // In an inactive row the animations stay prepared until OnEnable starts them.
    if (isActiveAndEnabled()) StartShownAnimations();
}

void EntrenamientoItemToggle::ChangeColor(const std::string& tipoIniciales) {
    const Configuration::ColorEntrenamiento* colors = coloresEntrenamientos.Find(tipoIniciales);
    // A kind without an entry keeps the colours the row already has.
    if (colors == nullptr) return;
    if (vueloBar) vueloBar->color = colors->principal;
    if (vueloContent) vueloContent->color = colors->principal;
    if (pisoBar) pisoBar->color = colors->secundario;
    if (pisoContent) pisoContent->color = colors->secundario;
}

std::shared_ptr<EntrenamientoItemToggle::BarAnimation> EntrenamientoItemToggle::AnimateBar(
    Platform::ObjectHandle<Platform::Image> img, float value) const {
    auto animation = std::make_shared<BarAnimation>();
    animation->img = img;
    animation->value = value;
    return animation;
}

// Takes the pointer by value, so the animation stays alive while the coroutine exists even if a
// reload replaces the slot.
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
    // Only the first start empties the bar; a resumed one goes on from its current fill.
    if (!animation->begun) {
        animation->begun = true;
        animation->img->SetFillAmount(0.0f);
    }
    // Each frame closes a fraction of the remaining gap, so the bar slows towards its target. With
    // target 0.5, speed 3 and frames of 0.02 s, t is 0.06 and the fill goes 0, 0.03, 0.0582. The
    // clamp keeps a long frame from overshooting. The image is checked again each round because it
    // may vanish during the wait.
    while (animation->img && animation->img->fillAmount() < animation->value) {
        const float fill = animation->img->fillAmount();
        const float t = std::clamp(Platform::Time::deltaTime() * speedBar, 0.0f, 1.0f);
        animation->img->SetFillAmount(fill + (animation->value - fill) * t);
        co_await Platform::WaitForEndOfFrame{};
    }
    animation->finished = true;
}

// The slot is held by reference so that the wait can see it being filled; it must therefore
// outlive the coroutine.
Platform::Routine EntrenamientoItemToggle::WaitForNotNull(const std::shared_ptr<BarAnimation>& routine) {
    while (!routine) co_await Platform::NextFrame();
    StartRoutine(RunBar(routine));
}

void EntrenamientoItemToggle::StartShownAnimations() {
    // Iterating over pointers hands WaitForNotNull a reference to the member itself; a copy local
    // to the loop would be gone while the coroutine still used it.
    for (const std::shared_ptr<BarAnimation>* slot : {&vueloBarRoutine, &pisoBarRoutine}) {
        const std::shared_ptr<BarAnimation>& animation = *slot;
        if (animation && !animation->finished && !animation->running) StartRoutine(WaitForNotNull(animation));
    }
}

// Hiding the row ends its routines and clears their running flags, so unfinished bars can start
// again here.
void EntrenamientoItemToggle::OnEnable() {
    StartShownAnimations();
}

}  // namespace Quenda
