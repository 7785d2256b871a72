#include "recording/EngineBase.h"

#include <algorithm>
#include <memory>

#include "device/BluetoothReader.h"
#include "device/LineaMedicion.h"
#include "platform/link/Bytes.h"
#include "platform/link/LinkDevice.h"
#include "platform/locale/Clock.h"
#include "platform/locale/DateTime.h"
#include "platform/log/Log.h"
#include "records/DateTimeExtend.h"
#include "records/EntrenamientoItem.h"
#include "records/GlobalConfiguration.h"
#include "recording/ScreenDatabase.h"

namespace Quenda {

using Configuration::GlobalConfiguration;

void EngineBase::Awake() {
    if (dbManager == nullptr) dbManager = ScreenDatabase(gameObject());
}

void EngineBase::Start() {
    if (dbManager != nullptr) dbManager->ensureTable<Models::Entrenamiento>();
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
    // The reader's event outlives the screen; a listener left behind would call a dead engine.
    UnsubscribeDataReceive();
}

void EngineBase::ClearRun() {
    _currentEntrenamientos.clear();
    if (lientrenamientos && !lientrenamientos->isDestroyQueued()) lientrenamientos->Clear();
}

std::int32_t EngineBase::currentCount() const {
    if (!parentJumps) return -1;
    return parentJumps->childCount() - limInferior - limSuperior;
}

std::int32_t EngineBase::tipoSaltoValue() const {
    return GlobalConfiguration::GetValue(GetTipoSalto()).value_or(1);
}

std::string EngineBase::GetTipoSalto() const {
    return form ? form->currentSaltoName() : GlobalConfiguration::Saltos().front().name;
}

void EngineBase::SubscribeDataReceive() {
    if (_subscription != 0) return;
    _subscription = BluetoothReader::OnDataReceive.Add([this](std::string s) { HandleOnDataReceive(s); });
}

void EngineBase::UnsubscribeDataReceive() {
    if (_subscription == 0) return;
    BluetoothReader::OnDataReceive.Remove(_subscription);
    _subscription = 0;
}

void EngineBase::SendMessageToBT() const {
    const std::shared_ptr<Platform::LinkDevice> device = BluetoothReader::CurrentDevice();
    if (!device) return;
    const std::string command = std::to_string(tipoSaltoValue()) + "\n";
    device->send(Platform::Bytes(command.begin(), command.end()));
}

std::optional<Models::Entrenamiento> EngineBase::GetEntrenamiento(const std::string& data) {
    Models::Entrenamiento e;
    e.UsuarioID = form ? form->currentUsuarioID() : 0;
    e.TipoSalto = GetTipoSalto();
    if (form && form->despegueDropdown) e.Despegue = form->despegueDropdown->captionText();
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
    _currentEntrenamientos.back().Secuencia = static_cast<std::int32_t>(_currentEntrenamientos.size());
    e->Secuencia = _currentEntrenamientos.back().Secuencia;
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
    if (lientrenamientos) lientrenamientos->Insert(std::make_shared<EntrenamientoItem>(*e), index);
    return e;
}

void EngineBase::RemoveEntrenamiento(int index) {
    if (index < 1 || index > static_cast<int>(_currentEntrenamientos.size())) {
        Platform::Log::Warning("No hay salto en la fila " + std::to_string(index));
        return;
    }
    _currentEntrenamientos.erase(_currentEntrenamientos.begin() + (index - 1));
    if (lientrenamientos) lientrenamientos->RemoveAt(index);
    const int length = static_cast<int>(_currentEntrenamientos.size());
    for (int i = index; i <= length; ++i) {
        _currentEntrenamientos[static_cast<std::size_t>(i - 1)].Secuencia = i;
        // The removed row keeps its position until the end of the frame, so the row that
        // becomes number i is still at position i + 1.
        if (lientrenamientos && i + 1 < lientrenamientos->scrollContent->gameObject().childCount())
            lientrenamientos->Get(i + 1).SetName(ListItemsBase::PositionName(i));
    }
}

bool EngineBase::Guardar() {
    if (_currentEntrenamientos.empty()) return false;
    if (dbManager == nullptr) {
        Platform::Log::Error("No hay base de datos para guardar los saltos");
        return false;
    }
    const Platform::DateTime now = Platform::DateTime::FromSecondsSinceEpochAsIfUtc(Platform::Clock::NowUtcSeconds());
    const std::int64_t fecha = DateTimeExtend::ToUnixTimestamp(now);
    std::string comentario;
    if (form && form->uiComentario && form->currentSaltoName() == "DROP JUMP") comentario = form->uiComentario->text();
    for (Models::Entrenamiento& e : _currentEntrenamientos) {
        e.Fecha = fecha;
        e.Comentario = comentario;
    }
    if (!dbManager->insertAll(_currentEntrenamientos)) {
        Platform::Log::Error("No se pudieron guardar los saltos");
        return false;
    }
    Platform::Log::Info("Saltos guardados: " + std::to_string(_currentEntrenamientos.size()));
    return true;
}

}  // namespace Quenda
