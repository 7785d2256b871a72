// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/controls/BarChart.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectHandle.h"

namespace Quenda::Platform {

// Grows the bars of the BarChart on the same object from zero to their values, with the value
// axis held at the range of those values so it does not follow the bars while they move.
class BarAnimation : public Component {
public:
    float animationTime = 3.0f;
    BarChart::Curve curve = BarChart::Linear();
    // Animate once when the component first becomes active.
    bool animateOnStart = true;

    // Does nothing until the chart has been found (on the first frame the object is active).
    void Animate();
    BarChart* chart() const { return _chart.get(); }

protected:
    void Start() override;

private:
    ObjectHandle<BarChart> _chart;
};

}  // namespace Quenda::Platform
