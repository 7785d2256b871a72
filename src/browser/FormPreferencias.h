// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lists/RangosSalto.h"
#include "platform/controls/InputField.h"
#include "platform/controls/Label.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectHandle.h"

namespace Quenda {

// The preferences form: the ranges of plausible jumps, times in seconds and the difference
// from the run's median in percent, and the threshold of a marked left-right asymmetry. It shows the stored ranges when its screen starts; Guardar
// stores them when every field reads and they make sense, and otherwise says what is wrong and
// keeps what was typed.
class FormPreferencias : public Platform::Component {
public:
    Platform::ObjectHandle<Platform::InputField> vueloMin;
    Platform::ObjectHandle<Platform::InputField> vueloMax;
    Platform::ObjectHandle<Platform::InputField> contactoMin;
    Platform::ObjectHandle<Platform::InputField> contactoMax;
    Platform::ObjectHandle<Platform::InputField> desvioMediana;
    // The asymmetry above which a day is marked in orange, whole per cent from 1 to 100.
    Platform::ObjectHandle<Platform::InputField> umbralAsimetria;
    Platform::ObjectHandle<Platform::Label> mensaje;

    void Cargar();
    // True when the ranges were stored.
    bool Guardar();
    void Restablecer();

protected:
    void Start() override;

private:
    void Mostrar(const RangosSalto& rangos);
};

}  // namespace Quenda
