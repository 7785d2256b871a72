#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "browser/LIEntrenamientos.h"
#include "platform/controls/Label.h"
#include "platform/db/Database.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/ObjectHandle.h"
#include "platform/runtime/ScreenObject.h"
#include "records/Entrenamiento.h"
#include "recording/FormEngineBase.h"

namespace Quenda {

// The engine behind a recording screen: listens for the reader's measurement lines, arms the
// device before each expected jump, turns accepted lines into the jumps of the run (list and
// rows kept in step), renumbers the run when a jump is removed, and saves the run in one go.
// The modes decide when lines are accepted and when the run is complete.
class EngineBase : public Platform::Component {
public:
    // Found on the screen (its DatabaseComponent) when the layout leaves it unset.
    Platform::Database* dbManager = nullptr;
    Platform::ObjectHandle<FormEngineBase> form;
    Platform::ObjectHandle<LIEntrenamientos> lientrenamientos;
    Platform::ObjectHandle<Platform::Label> nombreText;
    // Contenedor de Saltos: the container of the rows, with the non-row children before and
    // after them.
    Platform::ObjectHandle<Platform::ScreenObject> parentJumps;
    std::int32_t limInferior = 0;
    std::int32_t limSuperior = 0;
    // Events
    Platform::Event<> onFinish;

    // The rows on screen as the row container counts them; -1 without a container.
    std::int32_t currentCount() const;
    std::int32_t tipoSaltoValue() const;
    const std::vector<Models::Entrenamiento>& currentEntrenamientos() const { return _currentEntrenamientos; }
    bool isSubscribed() const { return _subscription != 0; }

    // One subscription at most, so that a line is never handled twice.
    void SubscribeDataReceive();
    void UnsubscribeDataReceive();
    // Saves the run: one Fecha (UTC seconds now) for every jump, the comment for drop jumps, all
    // inserted in one transaction. False when nothing was saved.
    bool Guardar();

    virtual void HandleOnDataReceive(const std::string& s) = 0;
    virtual void StartJumps() = 0;
    // The jump a line describes; nothing when the line is not a measurement.
    virtual std::optional<Models::Entrenamiento> GetEntrenamiento(const std::string& data);
    virtual std::string GetTipoSalto() const;

    std::optional<Models::Entrenamiento> AddNewEntrenamiento(const std::string& s);
    std::optional<Models::Entrenamiento> InsertNewEtrenamiento(const std::string& s, int index);
    // Removes the jump of row number index (from 1) and renumbers the jumps and rows after it.
    void RemoveEntrenamiento(int index);
    void SendMessageToBT() const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Empties the run list and the rows.
    void ClearRun();

    std::vector<Models::Entrenamiento> _currentEntrenamientos;

private:
    int _subscription = 0;
};

}  // namespace Quenda
