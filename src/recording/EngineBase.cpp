// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/EngineBase.h"

#include <algorithm>
#include <memory>

#include "device/BluetoothReader.h"
#include "device/LineaMedicion.h"
#include "platform/link/Bytes.h"
#include "platform/link/LinkAdapter.h"
#include "platform/locale/Clock.h"
#include "platform/locale/DateTime.h"
#include "platform/log/Log.h"
#include "platform/runtime/Time.h"
#include "records/AlturaCaida.h"
#include "records/DateTimeExtend.h"
#include "records/EntrenamientoItem.h"
#include "records/GlobalConfiguration.h"
#include "recording/ScreenDatabase.h"

namespace Quenda {

using Configuration::GlobalConfiguration;

// Takes a run of jumps from its setup to the database. BeginRun fixes the athlete and jump type;
// while subscribed, lines from the reader go to HandleOnDataReceive, and the add and insert
// methods turn a line into a jump kept both in _currentEntrenamientos and in the list on screen.
// Guardar stamps the jumps and stores them through StoreRun; if the database is busy, _savePending
// leaves the retries to Update. The reader and link listeners added here stay until OnDestroy,
// while the data listeners come and go with SubscribeDataReceive and UnsubscribeDataReceive.
void EngineBase::Awake() {
    if (dbManager == nullptr) dbManager = ScreenDatabase(gameObject());
    _readingStartedId = BluetoothReader::OnReadingStarted.Add([this] { HandleReadingStarted(); });
    _disconnectedId = Platform::LinkAdapter::disconnected.Add(
        [this](std::shared_ptr<Platform::LinkDevice> device) { HandleDisconnected(device.get()); });
}

void EngineBase::Start() {
    if (dbManager != nullptr) dbManager->ensureTable<Models::Entrenamiento>();
}

void EngineBase::Update() {
    if (!_savePending || Platform::Time::time() < _nextSaveRetry) return;
    // Set before the attempt, so one that fails also waits SaveRetrySeconds before the next.
    _nextSaveRetry = Platform::Time::time() + SaveRetrySeconds;
    // The check does not wait for the lock; the write is tried only once it is gone, so no
    // frame waits for another program.
    if (dbManager->state() == Platform::Database::State::Busy && !dbManager->Retry()) return;
    StoreRun();
}

void EngineBase::OnEnable() {
    if (nombreText && form) nombreText->text = form->currentUsuarioName();
}

void EngineBase::OnDisable() {
    // Also called while the screen is torn down, when the rows are going anyway and the list
    // may be gone already: only a panel that is really hidden empties its run.
    if (gameObject().activeInHierarchy()) return;
    ClearRun();
}

void EngineBase::OnDestroy() {
    // The reader's and the link's events outlive the screen; a listener left behind would call
    // a dead engine.
    UnsubscribeDataReceive();
    BluetoothReader::OnReadingStarted.Remove(_readingStartedId);
    Platform::LinkAdapter::disconnected.Remove(_disconnectedId);
}

// Empties the jumps, the list and any waiting save, but leaves _run and the data subscription as
// they are; Descartar ends those too.
void EngineBase::ClearRun() {
    // The jumps of a waiting save go with the rows: the coach left or discarded the run.
    if (_savePending) Platform::Log::Warning("Serie sin guardar descartada mientras esperaba la base de datos");
    _savePending = false;
    _currentEntrenamientos.clear();
    _lastJump.reset();
    _lastJumpPosition = -1;
    if (lientrenamientos && !lientrenamientos->isDestroyQueued()) lientrenamientos->Clear();
}

// Copies the form's choices into _run, so a later change on the form does not alter the jumps
// still to come. It neither clears earlier jumps nor subscribes to data.
void EngineBase::BeginRun(const std::optional<std::string>& tipoSalto) {
    RunSetup setup;
    if (form) {
        setup.usuarioID = form->currentUsuarioID();
        setup.usuarioName = form->currentUsuarioName();
        setup.tipoSalto = form->currentSaltoName();
        if (form->despegueDropdown) setup.despegue = form->despegueDropdown->captionText();
        if (form->uiComentario && GlobalConfiguration::Of(setup.tipoSalto).llevaComentario) setup.comentario = form->uiComentario->text();
        setup.alturaCaida = form->currentAlturaCaida();
        setup.pesoKg = form->currentUsuarioPeso();
    } else {
        setup.tipoSalto = GlobalConfiguration::Saltos().front().name;
    }
    // A type given by the caller replaces the form's, and the comment goes because it was read for
    // the form's type.
    if (tipoSalto) {
        setup.tipoSalto = *tipoSalto;
        setup.comentario.clear();
    }
    if (lientrenamientos) lientrenamientos->SetPeso(setup.pesoKg);
    _run = std::move(setup);
    _saved = false;
    _saveFailed = false;
    _linkLost = false;
    _savedMessage.clear();
}

// Listening stops first, so no new line reaches a run being taken apart. OnDiscarded comes last
// and finds the state already reset.
void EngineBase::Descartar() {
    UnsubscribeDataReceive();
    ClearRun();
    _run.reset();
    _saved = false;
    _saveFailed = false;
    _linkLost = false;
    _savedMessage.clear();
    OnDiscarded();
}

std::int32_t EngineBase::tipoSaltoValue() const {
    return GlobalConfiguration::GetValue(GetTipoSalto()).value_or(1);
}

std::string EngineBase::GetTipoSalto() const {
    if (_run) return _run->tipoSalto;
    return form ? form->currentSaltoName() : GlobalConfiguration::Saltos().front().name;
}

void EngineBase::SubscribeDataReceive() {
    // An id of 0 means not subscribed. A second call returns here, since a second listener would
    // handle each line twice.
    if (_subscription != 0) return;
    _subscription = BluetoothReader::OnDataReceive.Add([this](std::string s) { HandleOnDataReceive(s); });
    _droppedSubscription = BluetoothReader::OnLineDropped.Add([this] { HandleLineDropped(); });
}

void EngineBase::UnsubscribeDataReceive() {
    if (_subscription == 0) return;
    BluetoothReader::OnDataReceive.Remove(_subscription);
    BluetoothReader::OnLineDropped.Remove(_droppedSubscription);
    _subscription = 0;
    _droppedSubscription = 0;
}

// Arms the device by sending the jump type's number and a newline, so type 1 goes out as "1\n".
// The wait is timed from here even when no device is connected, because _armedAt is set before
// that check.
void EngineBase::SendMessageToBT() {
    _armedAt = Platform::Time::timeAsDouble();
    const std::shared_ptr<Platform::LinkDevice> device = BluetoothReader::CurrentDevice();
    if (!device) return;
    const std::string command = std::to_string(tipoSaltoValue()) + "\n";
    device->send(Platform::Bytes(command.begin(), command.end()));
}

bool EngineBase::waitTooLong() const {
    // A lost link does not count as waiting too long; it has its own flag, _linkLost.
    return runOpen() && isSubscribed() && !_linkLost && Platform::Time::timeAsDouble() - _armedAt >= esperaMaxima;
}

void EngineBase::Rearmar() {
    if (!runOpen() || !isSubscribed()) return;
    // Logged before sending, because SendMessageToBT resets _armedAt and the elapsed time would
    // read 0.
    Platform::Log::Info("Plataforma armada de nuevo tras " + std::to_string(static_cast<int>(Platform::Time::timeAsDouble() - _armedAt)) +
                        " s sin salto");
    SendMessageToBT();
}

void EngineBase::HandleLineDropped() {
    if (!isSubscribed()) return;
    Platform::Log::Info("Línea descartada: la plataforma se arma de nuevo");
    SendMessageToBT();
}

void EngineBase::HandleReadingStarted() {
    if (!runOpen()) return;
    _linkLost = false;
    // A device that has just connected knows nothing of the jump the run waits for.
    if (isSubscribed()) SendMessageToBT();
}

void EngineBase::HandleDisconnected(const Platform::LinkDevice* device) {
    // Only the reader's current device matters to the run. Null is ruled out first, as it would
    // otherwise equal the null pointer of a reader without a device.
    if (device == nullptr || device != BluetoothReader::CurrentDevice().get()) return;
    if (runOpen() && !runComplete() && !_savePending) {
        _linkLost = true;
        Platform::Log::Warning("Conexión perdida con " + device->name() + " con " +
                               std::to_string(_currentEntrenamientos.size()) + " saltos medidos");
    }
}

// Builds a jump from one line, or returns nothing when the line cannot be read. The same type
// value k decides how the line is read and how its times are stored. Without a run or a form the
// athlete is 0, which Guardar refuses.
std::optional<Models::Entrenamiento> EngineBase::GetEntrenamiento(const std::string& data) {
    Models::Entrenamiento e;
    if (_run) {
        e.UsuarioID = _run->usuarioID;
        e.Despegue = _run->despegue;
    } else {
        e.UsuarioID = form ? form->currentUsuarioID() : 0;
        if (form && form->despegueDropdown) e.Despegue = form->despegueDropdown->captionText();
    }
    e.TipoSalto = GetTipoSalto();
    const std::int32_t k = tipoSaltoValue();
    const std::optional<Medicion> medicion = LineaMedicion::Leer(data, k);
    if (!medicion) {
        Platform::Log::Warning("Línea de medición no válida: " + data);
        return std::nullopt;
    }
    e.SetMedicion(k, medicion->tiempoContacto, medicion->tiempoVuelo);
    e.Comentario = std::nullopt;
    return e;
}

std::optional<Models::Entrenamiento> EngineBase::AddNewEntrenamiento(const std::string& s) {
    std::optional<Models::Entrenamiento> e = GetEntrenamiento(s);
    if (!e) return std::nullopt;
    _currentEntrenamientos.push_back(*e);
    // Numbered from 1 by the size after the push: the third jump gets Secuencia 3, while
    // _lastJumpPosition, counted from 0, becomes 2.
    _currentEntrenamientos.back().Secuencia = static_cast<std::int32_t>(_currentEntrenamientos.size());
    e->Secuencia = _currentEntrenamientos.back().Secuencia;
    _lastJump = e;
    _lastJumpPosition = static_cast<int>(_currentEntrenamientos.size()) - 1;
    ++_measured;
    if (lientrenamientos) lientrenamientos->Add(std::make_shared<EntrenamientoItem>(*e), [this](int i) { RemoveEntrenamiento(i); });
    return e;
}

std::optional<Models::Entrenamiento> EngineBase::InsertNewEtrenamiento(const std::string& s, int index) {
    std::optional<Models::Entrenamiento> e = GetEntrenamiento(s);
    if (!e) return std::nullopt;
    // The list and the rows must stay in step, so an index past the end appends.
    index = std::clamp(index, 0, static_cast<int>(_currentEntrenamientos.size()));
    e->Secuencia = index;
    _currentEntrenamientos.insert(_currentEntrenamientos.begin() + index, *e);
    _lastJump = e;
    _lastJumpPosition = index;
    ++_measured;
    if (lientrenamientos) lientrenamientos->Insert(std::make_shared<EntrenamientoItem>(*e), index);
    return e;
}

std::string EngineBase::RunLength() const {
    const int n = expectedJumps();
    return std::to_string(n) + (n == 1 ? " salto" : " saltos");
}

// Takes the row number counted from 1, so the jump is at index - 1 in the vector. Jumps already
// stored or waiting to be stored stay, so the screen keeps matching the database.
void EngineBase::RemoveEntrenamiento(int index) {
    if (index < 1 || index > static_cast<int>(_currentEntrenamientos.size())) {
        Platform::Log::Warning("No hay salto en la fila " + std::to_string(index));
        return;
    }
    if (runSaved() || _savePending) {
        Platform::Log::Warning("La serie ya está guardada o esperando a guardarse; sus saltos no se pueden quitar");
        return;
    }
    _currentEntrenamientos.erase(_currentEntrenamientos.begin() + (index - 1));
    if (lientrenamientos) lientrenamientos->RemoveAt(index);
    const int length = static_cast<int>(_currentEntrenamientos.size());
    // Closes the gap in the numbering. Removing row 2 of 4 leaves three jumps; those now at vector
    // positions 1 and 2 get Secuencia 2 and 3, and their rows, still at 3 and 4, are renamed to
    // match.
    for (int i = index; i <= length; ++i) {
        _currentEntrenamientos[static_cast<std::size_t>(i - 1)].Secuencia = i;
        // The removed row keeps its position until the end of the frame, so the row that
        // becomes number i is still at position i + 1.
        if (lientrenamientos && i + 1 < lientrenamientos->scrollContent->gameObject().childCount())
            lientrenamientos->Get(i + 1).SetName(ListItemsBase::PositionName(i));
    }
    // If the last jump itself was removed it is forgotten; if an earlier one was, its position
    // moves down by one, from 2 to 1 for example.
    if (_lastJumpPosition == index - 1) {
        _lastJump.reset();
        _lastJumpPosition = -1;
    } else if (_lastJumpPosition > index - 1) {
        --_lastJumpPosition;
    }
    if (runOpen()) OnJumpRemoved();
}

// Returns true only when the jumps were stored during this call. False can also mean the save is
// waiting, which _savePending tells apart from a refusal or a failure.
bool EngineBase::Guardar() {
    if (_currentEntrenamientos.empty()) return false;
    if (runSaved()) {
        Platform::Log::Warning("La serie ya está guardada; no se guarda otra vez");
        return false;
    }
    if (_savePending) {
        Platform::Log::Warning("La serie ya espera a guardarse; no se guarda otra vez");
        return false;
    }
    if (dbManager == nullptr) {
        Platform::Log::Error("No hay base de datos para guardar los saltos");
        return false;
    }
    if (std::any_of(_currentEntrenamientos.begin(), _currentEntrenamientos.end(),
                    [](const Models::Entrenamiento& e) { return e.UsuarioID == 0; })) {
        Platform::Log::Error("Hay saltos sin deportista; no se guardan");
        return false;
    }
    // The whole run shares one date and comment, set once here; a retry from Update therefore
    // stores the moment of saving, not that of the later write.
    const Platform::DateTime now = Platform::DateTime::FromSecondsSinceEpochAsIfUtc(Platform::Clock::NowUtcSeconds());
    const std::int64_t fecha = DateTimeExtend::ToUnixTimestamp(now);
    const std::string comentario = RunComment();
    for (Models::Entrenamiento& e : _currentEntrenamientos) {
        e.Fecha = fecha;
        e.Comentario = comentario;
    }
    if (StoreRun()) return true;
    if (!_savePending) return false;
    // The run no longer takes jumps: what is on screen is what will be stored.
    UnsubscribeDataReceive();
    _nextSaveRetry = Platform::Time::time() + SaveRetrySeconds;
    return false;
}

// Uses the comment fixed by BeginRun. Without a run it reads the form, and only if the selected
// jump type takes a comment.
std::string EngineBase::RunComment() const {
    if (_run) return _run->comentario;
    if (form && form->uiComentario && GlobalConfiguration::Of(form->currentSaltoName()).llevaComentario)
        return form->uiComentario->text();
    return std::string();
}

// Shared by Guardar and the retries in Update. It needs a non-null dbManager and at least one
// jump, both checked by Guardar before a save can become pending.
bool EngineBase::StoreRun() {
    // The table may still be missing: the screen's own creation of it can have met the lock.
    if (!dbManager->ensureTable<Models::Entrenamiento>() || !dbManager->insertAll(_currentEntrenamientos)) {
        // A busy database leaves the save pending for Update. Other failures set _saveFailed and
        // are not retried by themselves, but Guardar may be called again.
        _savePending = dbManager->LastFailureWasBusy();
        _saveFailed = !_savePending;
        if (_savePending) {
            Platform::Log::Warning("La base de datos está ocupada por otro programa; " +
                                   std::to_string(_currentEntrenamientos.size()) +
                                   " saltos esperan a guardarse");
        } else {
            Platform::Log::Error("No se pudieron guardar los saltos");
        }
        return false;
    }
    _savePending = false;
    _saveFailed = false;
    if (_run && _run->alturaCaida) {
        const Models::Entrenamiento& first = _currentEntrenamientos.front();
        // Filed under the first jump's athlete and date. The jumps are already stored by now, so a
        // failure here is logged and the run still counts as saved.
        if (!Models::AlturaCaida::Guardar(*dbManager, first.UsuarioID, first.Fecha, *_run->alturaCaida)) {
            Platform::Log::Error("No se pudo guardar la altura de caída de la serie");
        }
    }
    const std::size_t count = _currentEntrenamientos.size();
    Platform::Log::Info("Saltos guardados: " + std::to_string(count));
    // A run saved short (the device went away) is closed too: it no longer waits for jumps.
    UnsubscribeDataReceive();
    // Jumps can be saved without BeginRun; a run is then made with just the athlete's name, which
    // the message below reads from _run.
    if (!_run) {
        RunSetup setup;
        setup.usuarioName = form ? form->currentUsuarioName() : std::string();
        _run = std::move(setup);
    }
    _saved = true;
    _linkLost = false;
    _savedMessage = std::to_string(count) + (count == 1 ? " salto guardado para " : " saltos guardados para ") +
                    _run->usuarioName;
    return true;
}

}  // namespace Quenda
