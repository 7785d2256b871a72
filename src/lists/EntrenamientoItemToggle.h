// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "lists/BasicItemToggle.h"
#include "lists/JumpRowLayout.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/RectBox.h"
#include "platform/runtime/ObjectHandle.h"
#include "platform/runtime/Routine.h"
#include "records/ColoresEntrenamientos.h"
#include "records/EntrenamientoItem.h"

namespace Quenda {

// A jump row: the kind's initials, the flight time with its bar, the height and the velocity,
// and, once the athlete's weight is given, the Sayers peak power of a jump without contact;
// for a jump with a contact time also the contact time with its bar, Q and the reactive
// strength index (RSI), on a line of their own or, on a one-line layout, on the flight line. A bar's length is the time in seconds (a full bar is one second) and it
// grows while the row is shown. A section is shown only when its time is positive, and the row
// is as tall as what it shows. A jump that looks wrong carries a warning.
class EntrenamientoItemToggle : public BasicItemToggle {
public:
    static constexpr const char* AvisoTexto = "¿Salto válido?";

    // The animation of one bar. Its progress lives here and in the bar's fill, so a row hidden
    // mid-animation resumes where it stopped and a finished animation is not replayed.
    struct BarAnimation {
        Platform::ObjectHandle<Platform::Image> img;
        float value = 0.0f;
        bool begun = false;
        bool running = false;
        bool finished = false;
    };

    Configuration::ColoresEntrenamientos coloresEntrenamientos;
    Platform::ObjectHandle<Platform::Image> sectionVuelo;
    Platform::ObjectHandle<Platform::Label> tipo;
    Platform::ObjectHandle<Platform::Image> vueloBar;
    Platform::ObjectHandle<Platform::Label> vuelo;
    Platform::ObjectHandle<Platform::Label> altura;
    Platform::ObjectHandle<Platform::Image> sectionPiso;
    Platform::ObjectHandle<Platform::Label> q;
    Platform::ObjectHandle<Platform::Image> pisoBar;
    Platform::ObjectHandle<Platform::Label> piso;
    Platform::ObjectHandle<Platform::Label> velocidad;
    Platform::ObjectHandle<Platform::Label> rsi;
    Platform::ObjectHandle<Platform::Label> potencia;
    // The empty column under the initials on the contact line.
    Platform::ObjectHandle<Platform::Label> margen;
    Platform::ObjectHandle<Platform::Label> aviso;
    Platform::Color sectionColor{0.16f, 0.17f, 0.20f, 1.0f};
    Platform::Color selectedSectionColor{0.80f, 0.45f, 0.0f, 1.0f};
    // The warning is amber on a plain row and near-black on a selected (orange) one, where
    // amber would vanish.
    Platform::Color avisoColor{1.0f, 0.62f, 0.10f, 1.0f};
    Platform::Color selectedAvisoColor{0.08f, 0.04f, 0.0f, 1.0f};
    float speedBar = 3.0f;
    // A bar this close to its value (a fraction of the full bar) is drawn at it.
    static constexpr float SettledGap = 0.002f;
    Platform::ObjectHandle<Platform::Image> vueloContent;
    Platform::ObjectHandle<Platform::Image> pisoContent;
    std::shared_ptr<BarAnimation> vueloBarRoutine;
    std::shared_ptr<BarAnimation> pisoBarRoutine;

    using BasicItemToggle::Init;
    void Init(std::shared_ptr<const BasicItem> item, Platform::ToggleGroupCustom* group, SelectionCallback action,
              DeleteCallback deleteActionByIndex) override;
    void Init(std::shared_ptr<const BasicItem> item) override;

    // Fills the row; the item must be an EntrenamientoItem.
    void LoadFromEntrenamientoItem(const BasicItem& basicItem);
    void ChangeColor(const std::string& tipoIniciales);
    // Sizes the row by `layout` and puts its contact figures on the flight line or on their own.
    void SetLayout(const JumpRowLayout& layout);
    // The athlete's weight now (kg; 0 or less: not known), from which the power is estimated.
    void SetPeso(float pesoKg);
    // Shows or clears the warning of a jump that looks wrong.
    void MarcarDudoso(bool dudoso);
    bool dudoso() const { return _dudoso; }
    // A selected row (one chosen for repeating) has sections in the selection colour and its
    // warning in a colour readable on it.
    void ShowSelected(bool selected) override;
    // Creates, without starting, the animation that grows img's fill to value.
    std::shared_ptr<BarAnimation> AnimateBar(Platform::ObjectHandle<Platform::Image> img, float value) const;
    // Waits, a frame at a time, until the routine slot holds an animation, then starts it.
    Platform::Routine WaitForNotNull(const std::shared_ptr<BarAnimation>& routine);

    Platform::RectBox* rowRect() const { return _rowRect.get(); }

protected:
    void OnEnable() override;

private:
    Platform::Routine RunBar(std::shared_ptr<BarAnimation> animation);
    void StartShownAnimations();
    void ShowSections();
    void ShowPotencia();

    Platform::ObjectHandle<Platform::RectBox> _rowRect;
    bool _dudoso = false;
    JumpRowLayout _layout{1.0f, 0.0f, false, false};
    float _pesoKg = 0.0f;
};

}  // namespace Quenda
