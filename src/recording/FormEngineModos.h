// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/controls/Label.h"
#include "platform/runtime/ObjectHandle.h"
#include "recording/FormEngineBase.h"

namespace Quenda {

// The series form: the setup form with the number of repetitions chosen on a slider.
class FormEngineModos : public FormEngineBase {
public:
    Platform::ObjectHandle<Platform::Label> repeticionesText;

    // The slider's value cut toward zero, in decimal.
    void SetSliderText(float value);
};

}  // namespace Quenda
