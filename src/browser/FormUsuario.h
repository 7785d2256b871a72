// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <any>

#include "browser/FormBase.h"
#include "platform/controls/Dropdown.h"
#include "platform/controls/InputField.h"
#include "platform/controls/Label.h"

namespace Quenda {

// The form of an athlete. Sexo's options are 0 = not given, 1 = "M", 2 = "F"; the birth
// date is three fields joined by "/" as typed. A new athlete joins the list chosen in the
// browser (settings key "Lista"). A height (whole centimetres, 50 to 250) or a weight (kg, 10
// to 300, with "," or "." as the decimal mark) that cannot be used is named beside its field,
// and the form keeps what was typed; an empty field stores 0.
class FormUsuario : public FormBase {
public:
    static constexpr int AlturaMinima = 50;
    static constexpr int AlturaMaxima = 250;
    static constexpr float PesoMinimo = 10.0f;
    static constexpr float PesoMaximo = 300.0f;

    Platform::ObjectHandle<Platform::InputField> Nombre;
    Platform::ObjectHandle<Platform::InputField> Apellido;
    Platform::ObjectHandle<Platform::Dropdown> Sexo;
    Platform::ObjectHandle<Platform::InputField> Dia;
    Platform::ObjectHandle<Platform::InputField> Mes;
    Platform::ObjectHandle<Platform::InputField> Anio;
    Platform::ObjectHandle<Platform::InputField> Altura;
    Platform::ObjectHandle<Platform::InputField> Peso;
    Platform::ObjectHandle<Platform::InputField> Equipo;
    Platform::ObjectHandle<Platform::InputField> Observacion;
    // The problems beside the height and the weight; empty while there is none.
    Platform::ObjectHandle<Platform::Label> AlturaProblema;
    Platform::ObjectHandle<Platform::Label> PesoProblema;

    // Fills the fields from the selected athlete's stored record; no change when it is gone.
    void Load() override;
    void SaveNew() override;
    void SaveEdit() override;
    // A Models::Usuario; empty when the height or the weight cannot be used (each problem is
    // then shown beside its field).
    std::any GetModelObject() override;
    bool IsValid() override;
    // Empties the problems (when the form is opened again).
    void ClearProblems();
};

}  // namespace Quenda
