#pragma once

#include <memory>

#include "browser/BasicItemToggle.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/RectBox.h"
#include "platform/runtime/ObjectHandle.h"
#include "platform/runtime/Routine.h"
#include "records/ColoresEntrenamientos.h"
#include "records/EntrenamientoItem.h"

namespace Quenda {

// A jump row: the kind's initials, the flight and contact times as texts and as bars that grow
// while the row is shown, the height, the velocity and Q. A section is shown only when its time
// is positive; the row is 105 units tall per shown section.
class EntrenamientoItemToggle : public BasicItemToggle {
public:
    static constexpr float SectionHeight = 105.0f;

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
    float speedBar = 3.0f;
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

    Platform::ObjectHandle<Platform::RectBox> _rowRect;
};

}  // namespace Quenda
