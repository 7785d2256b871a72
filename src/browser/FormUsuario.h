#pragma once

#include <any>

#include "browser/FormBase.h"
#include "platform/controls/Dropdown.h"
#include "platform/controls/InputField.h"

namespace Quenda {

// The form of an athlete. Sexo's options are 0 = not given, 1 = "M", 2 = "F"; the birth
// date is three fields joined by "/" as typed. A new athlete joins the list chosen in the
// browser (settings key "Lista").
class FormUsuario : public FormBase {
public:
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

    // Fills the fields from the selected athlete's stored record; no change when it is gone.
    void Load() override;
    void SaveNew() override;
    void SaveEdit() override;
    // A Models::Usuario; empty when Altura is not an integer or Peso not a number.
    std::any GetModelObject() override;
    bool IsValid() override;
};

}  // namespace Quenda
