// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lists/LIEntrenamientos.h"
#include "platform/controls/Label.h"
#include "platform/db/Database.h"
#include "platform/link/LinkDevice.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/ObjectHandle.h"
#include "platform/runtime/ScreenObject.h"
#include "records/Entrenamiento.h"
#include "recording/FormEngineBase.h"
#include "recording/RunSetup.h"

namespace Quenda {

// The engine behind a recording screen: listens for the reader's measurement lines, arms the
// device before each expected jump, turns accepted lines into the jumps of the run (list and
// rows kept in step), renumbers the run when a jump is removed, and saves the run in one go.
// The modes decide when lines are accepted and when the run is complete.
//
// A run is fixed when it starts: its athlete, kind, take-off and comment are read from the form
// once (RunSetup) and every jump carries them until the run is saved, discarded or started
// again. A saved run is closed: it cannot be saved again and no jump of it can be removed.
// A save that meets another program's lock on the database keeps the run on screen, closed to
// changes, and is tried again in the background every SaveRetrySeconds until it goes through:
// the save is one transaction, so the run is stored once, whole.
class EngineBase : public Platform::Component {
public:
    // Found on the screen (its DatabaseComponent) when the layout leaves it unset.
    Platform::Database* dbManager = nullptr;
    Platform::ObjectHandle<FormEngineBase> form;
    Platform::ObjectHandle<LIEntrenamientos> lientrenamientos;
    Platform::ObjectHandle<Platform::Label> nombreText;
    // Seconds of the frame clock a run waits for a jump before it says so.
    float esperaMaxima = 30.0f;
    static constexpr float SaveRetrySeconds = 1.0f;
    static constexpr const char* SavePendingText =
        "La base de datos está ocupada por otro programa; la serie se guardará en cuanto quede libre";
    static constexpr const char* SaveFailedText =
        "No se pudo guardar la serie; los saltos siguen en pantalla para guardarlos de nuevo";
    // Events
    Platform::Event<> onFinish;

    std::int32_t tipoSaltoValue() const;
    const std::vector<Models::Entrenamiento>& currentEntrenamientos() const { return _currentEntrenamientos; }
    bool isSubscribed() const { return _subscription != 0; }

    // The values of the run, from its start until it is discarded or another starts.
    const std::optional<RunSetup>& run() const { return _run; }
    // Started and neither saved nor discarded: the form stays locked.
    bool runOpen() const { return _run.has_value() && !_saved; }
    bool runSaved() const { return _run.has_value() && _saved; }
    // Every jump of the run is recorded.
    virtual bool runComplete() const = 0;
    // How many jumps the run takes in all.
    virtual int expectedJumps() const = 0;
    // The prompt once the run took its last jump, and once it is saved, in the mode's words.
    virtual std::string CompletePrompt() const { return "Serie completa"; }
    virtual std::string SavedPrompt() const { return "Serie guardada"; }
    // The run's length as the folded form sums it up ("5 saltos").
    virtual std::string RunLength() const;
    // The contact of the jump at list position `position` (from 0) is one of the run's.
    virtual bool ContactCounts([[maybe_unused]] int position) const { return true; }
    // The save met another program's lock and waits for it to go.
    bool savePending() const { return _savePending; }
    // Jumps of an open run that a save would store; 0 once saved.
    int unsavedJumps() const { return runOpen() ? static_cast<int>(_currentEntrenamientos.size()) : 0; }
    // The last jump measured in this run, if it is still part of it.
    const std::optional<Models::Entrenamiento>& lastJump() const { return _lastJump; }
    // The list position of the jump measured last, or -1.
    int lastJumpPosition() const { return _lastJumpPosition; }
    // The device went away while the open run still expected jumps; cleared once it reads again.
    bool linkLost() const { return _linkLost; }
    // Armed and waiting for a jump for at least esperaMaxima seconds.
    bool waitTooLong() const;
    // "9 saltos guardados para Pérez, Ana" after a save, until the next run or a discard.
    const std::string& savedMessage() const { return _savedMessage; }
    // The coach did something else: the message of the last save goes.
    void ForgetSavedMessage() { _savedMessage.clear(); }
    // The last save failed for another reason than a wait (SaveFailedText): the run stays
    // open and "Guardar" may be pressed again. Cleared by the next save, run or discard.
    bool saveFailed() const { return _saveFailed; }
    // Jumps measured since the engine was created; it grows with every new jump.
    std::int64_t measuredCount() const { return _measured; }

    // One subscription at most, so that a line is never handled twice.
    void SubscribeDataReceive();
    void UnsubscribeDataReceive();
    // Saves the run: one Fecha (UTC seconds now) for every jump, the run's comment, all inserted
    // in one transaction. False when nothing was saved: an empty run, a run already saved or
    // waiting to be saved, a jump without an athlete, or a database locked by another program
    // (then the save waits, see savePending).
    bool Guardar();
    // Forgets the run: rows, jumps, a waiting save and the lock on the form.
    void Descartar();
    // Arms the device again for the jump the run waits for (after a long wait).
    void Rearmar();

    virtual void HandleOnDataReceive(const std::string& s) = 0;
    virtual void StartJumps() = 0;
    // The jump a line describes; nothing when the line is not a measurement.
    virtual std::optional<Models::Entrenamiento> GetEntrenamiento(const std::string& data);
    virtual std::string GetTipoSalto() const;

    std::optional<Models::Entrenamiento> AddNewEntrenamiento(const std::string& s);
    std::optional<Models::Entrenamiento> InsertNewEtrenamiento(const std::string& s, int index);
    // Removes the jump of row number index (from 1) and renumbers the jumps and rows after it.
    // Refused once the run is saved.
    void RemoveEntrenamiento(int index);
    void SendMessageToBT();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Empties the run list and the rows.
    void ClearRun();
    // Fixes the run's values from the form: called by the modes when a run starts. A mode with
    // its own kind names it instead of the form's.
    void BeginRun(const std::optional<std::string>& tipoSalto = std::nullopt);
    // The comment every jump of the run is saved with.
    virtual std::string RunComment() const;
    // A jump was removed from an open run: the mode expects it again.
    virtual void OnJumpRemoved() {}
    // The run was discarded: whatever the mode shows of it goes.
    virtual void OnDiscarded() {}
    // The reader dropped a line (unreadable, overlong, unterminated) while this engine waits.
    void HandleLineDropped();

    std::vector<Models::Entrenamiento> _currentEntrenamientos;

private:
    void HandleReadingStarted();
    void HandleDisconnected(const Platform::LinkDevice* device);
    // Writes the run's jumps, already dated; on success the run is closed.
    bool StoreRun();

    int _subscription = 0;
    int _droppedSubscription = 0;
    int _readingStartedId = 0;
    int _disconnectedId = 0;
    std::optional<RunSetup> _run;
    bool _saved = false;
    bool _savePending = false;
    bool _saveFailed = false;
    float _nextSaveRetry = 0.0f;
    bool _linkLost = false;
    std::string _savedMessage;
    std::optional<Models::Entrenamiento> _lastJump;
    int _lastJumpPosition = -1;
    double _armedAt = 0.0;
    std::int64_t _measured = 0;
};

}  // namespace Quenda
