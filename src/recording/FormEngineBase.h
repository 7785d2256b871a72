// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls/Button.h"
#include "platform/controls/Dropdown.h"
#include "platform/controls/InputField.h"
#include "platform/db/Database.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectHandle.h"
#include "records/Lista.h"

namespace Quenda {

// The setup form of a recording screen: the list and athlete drop-downs filled from the
// database, the jump kind, the optional take-off choice and drop-jump comment, and the start
// control, enabled only while an athlete is chosen. The group's athletes are the queue of a
// session: the form moves to the next or previous one, and opens on the group, athlete and
// kind chosen last (EleccionRecordada).
class FormEngineBase : public Platform::Component {
public:
    static constexpr const char* Todos = "TODOS";
    static constexpr const char* Seleccionar = "SELECCIONAR";

    // Found on the screen (its DatabaseComponent) when the layout leaves it unset.
    Platform::Database* dbManager = nullptr;
    Platform::ObjectHandle<Platform::Dropdown> saltoDropdown;
    Platform::ObjectHandle<Platform::Dropdown> despegueDropdown;
    Platform::ObjectHandle<Platform::Dropdown> listaDropdown;
    Platform::ObjectHandle<Platform::Dropdown> usuarioDropdown;
    Platform::ObjectHandle<Platform::InputField> uiComentario;
    // "Altura de caída (cm)" for the kinds that take a drop height, remembered per athlete.
    Platform::ObjectHandle<Platform::InputField> uiAlturaCaida;
    Platform::ObjectHandle<Platform::Button> btnIniciar;
    std::vector<std::int64_t> idListasDropdown;
    std::vector<std::int64_t> idUsuariosDropdown;
    // The weight (kg, 0 when not entered) of each athlete of the drop-down, as read with the group.
    std::vector<float> pesosUsuariosDropdown;

    std::string currentUsuarioName() const;
    std::int64_t currentUsuarioID() const;
    float currentUsuarioPeso() const;
    std::string currentSaltoName() const;
    // The typed drop height when the chosen kind takes one and it reads as 0–150 cm; stores it
    // as the athlete's last one.
    std::optional<float> currentAlturaCaida() const;
    // The settings key of an athlete's last drop height.
    static std::string AlturaCaidaKey(std::int64_t usuarioId);

    void SetValuesOfLista(const std::vector<Models::Lista>& listas);
    void OnValueChangeLista(int value);
    void OnValueChangeUsuario(int value);
    void OnValueChangeSalto(int value);
    // Chooses the athlete `step` places after (or before) the current one in the group; false
    // at either end of the queue, where nothing changes. With no athlete chosen the first (or
    // the last) is next.
    bool MoverDeportista(int step);
    // Position of the chosen athlete in the group (from 1) and the group's size; 0 for none.
    int posicionDeportista() const;
    int deportistasEnGrupo() const;
    // The name of the athlete `step` places away, or empty past the ends.
    std::string nombreDeportista(int step) const;

    // The catalogue names in catalogue order: the options of the jump-kind drop-down.
    static std::vector<std::string> SaltoOptions();

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace Quenda
