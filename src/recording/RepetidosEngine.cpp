// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/RepetidosEngine.h"

#include <algorithm>

#include "device/LineaMedicion.h"
#include "figures/SaltosRepetidos.h"
#include "lists/RevisionSalto.h"
#include "platform/link/LinkAdapter.h"
#include "platform/log/Log.h"
#include "records/GlobalConfiguration.h"

namespace Quenda {

using Configuration::GlobalConfiguration;
using Figures::FinPrueba;
using Figures::SaltosRepetidos;

namespace {

// Runs the repeated-jump test from mat lines: StartJumps freezes the chosen end in _fin, opens the
// run and arms the mat, and HandleOnDataReceive then takes one line per rebound. A rebound that
// still fits is stored, moves the clock and count on and arms the mat again; the test closes when
// the end is reached or a rebound no longer fits. The screen's queries read that state and the
// stored jumps, so a deleted row changes the figures but neither the clock nor the count.
constexpr int ArmeContactoVuelo = 2;

}  // namespace

void RepetidosEngine::StartJumps() {
    SubscribeDataReceive();
    ClearRun();
    // Copied so that later changes to fin leave the running test alone, and before BeginRun, whose
    // jump kind depends on the mode.
    _fin = fin;
    _fin.incompleto = false;
    BeginRun(std::string(_fin.modo == FinPrueba::Modo::Tiempo ? GlobalConfiguration::RepetidosTiempo
                                                                : GlobalConfiguration::RepetidosCantidad));
    _reloj = 0.0;
    _aceptados = 0;
    _terminada = false;
    _borrado = false;
    if (!_fin.valido()) {
        Platform::Log::Warning("Fin de la prueba no válido: " + _fin.Texto());
        // An invalid end leaves the mat unarmed: the subscription is dropped and _terminada makes
        // any later line be ignored.
        UnsubscribeDataReceive();
        _terminada = true;
        return;
    }
    // Set before the arming message, so the simulated mat is already in rebound mode when it is
    // asked for a jump.
    Platform::LinkAdapter::SetSimulatorRebounds({.on = true});
    SendMessageToBT();
}

void RepetidosEngine::OnEnable() {
    EngineBase::OnEnable();
    Platform::LinkAdapter::SetSimulatorRebounds({.on = true});
}

void RepetidosEngine::OnDisable() {
    EngineBase::OnDisable();
    Platform::LinkAdapter::SetSimulatorRebounds({});
}

// Tries the base parser first and falls back to a flight-only line, so a line with two or more
// fields that the base refuses stays refused.
std::optional<Models::Entrenamiento> RepetidosEngine::GetEntrenamiento(const std::string& data) {
    std::optional<Models::Entrenamiento> e = EngineBase::GetEntrenamiento(data);
    if (e) return e;
    // A line with the flight alone is a rebound whose contact the mat missed: kept, and marked.
    const std::vector<std::string_view> campos = LineaMedicion::Campos(data);
    if (campos.size() != 1) return std::nullopt;
    const std::optional<float> vuelo = LineaMedicion::LeerTiempo(campos.front());
    if (!vuelo || *vuelo < LineaMedicion::TiempoMinimo || *vuelo > LineaMedicion::TiempoMaximo) return std::nullopt;
    // The flight is written twice to give the base parser the two fields it expects: "0.48"
    // becomes "0.48 0.48". The invented contact and what follows from it are then overwritten,
    // leaving contact 0 and total 0.48.
    e = EngineBase::GetEntrenamiento(std::string(campos.front()) + " " + std::string(campos.front()));
    if (!e) return std::nullopt;
    e->TiempoContacto = 0.0f;
    e->TiempoTotal = e->TiempoVuelo;
    e->Q = 0.0f;
    return e;
}

void RepetidosEngine::HandleOnDataReceive(const std::string& s) {
    if (_terminada) return;
    const std::optional<Models::Entrenamiento> e = GetEntrenamiento(s);
    // An unreadable line costs the athlete nothing: the clock and count stay put and the mat is
    // armed again.
    if (!e) {
        SendMessageToBT();
        return;
    }
    const Figures::Rebote rebote{e->TiempoContacto, e->TiempoVuelo};
    // A rebound that does not fit is not stored, yet it still ends the test through the code
    // below.
    if (!SaltosRepetidos::Cabe(_fin, _reloj, _aceptados, rebote)) {
        Platform::Log::Info("Rebote fuera del tiempo de la prueba");
    } else {
        AddNewEntrenamiento(s);
        // The first contact is left out. Lines of 0.9 0.5 and then 0.2 0.5 bring the clock to 0.5
        // and then 1.2.
        _reloj += (_aceptados == 0 ? 0.0 : static_cast<double>(rebote.contacto)) + static_cast<double>(rebote.vuelo);
        ++_aceptados;
        if (!SaltosRepetidos::Terminada(_fin, _reloj, _aceptados)) {
            SendMessageToBT();
            return;
        }
    }
    // Set before onFinish, so listeners already find the test complete.
    _terminada = true;
    UnsubscribeDataReceive();
    onFinish.Emit();
}

bool RepetidosEngine::runComplete() const { return run().has_value() && _terminada; }

int RepetidosEngine::expectedJumps() const { return _fin.modo == FinPrueba::Modo::Cantidad ? _fin.valor : 0; }

std::string RepetidosEngine::CompletePrompt() const {
    return _borrado ? "Prueba incompleta: se borró un rebote" : "Prueba completa";
}

std::string RepetidosEngine::RunLength() const {
    FinPrueba f = finPrueba();
    f.incompleto = false;
    return f.Texto();
}

std::string RepetidosEngine::SavedPrompt() const { return "Prueba guardada"; }

std::string RepetidosEngine::RunComment() const { return finPrueba().Texto(); }

// Before any run this is the end chosen for the next test; from then on it is the frozen one, with
// incompleto worked out from _borrado.
FinPrueba RepetidosEngine::finPrueba() const {
    FinPrueba f = run() ? _fin : fin;
    f.incompleto = run().has_value() && _borrado;
    return f;
}

// By time it stops at zero: an end of 15 with the clock at 14.2 leaves 0.8.
double RepetidosEngine::restante() const {
    if (_fin.modo == FinPrueba::Modo::Cantidad) return static_cast<double>(_fin.valor) - static_cast<double>(_aceptados);
    return std::max(0.0, static_cast<double>(_fin.valor) - _reloj);
}

std::vector<Figures::Rebote> RepetidosEngine::rebotes() const {
    std::vector<Figures::Rebote> r;
    r.reserve(_currentEntrenamientos.size());
    for (const Models::Entrenamiento& e : _currentEntrenamientos) r.push_back({e.TiempoContacto, e.TiempoVuelo});
    return r;
}

std::vector<std::size_t> RepetidosEngine::implausibles() const {
    std::vector<EntrenamientoItem> items;
    items.reserve(_currentEntrenamientos.size());
    for (const Models::Entrenamiento& e : _currentEntrenamientos) items.emplace_back(e);
    std::vector<const EntrenamientoItem*> run;
    // Pointers are taken only once items is filled, because growth of the vector would move the
    // elements.
    for (const EntrenamientoItem& item : items) run.push_back(&item);
    const std::vector<bool> dudosos = RevisionSalto::Revisar(run, RangosSalto::Current());
    std::vector<std::size_t> posiciones;
    for (std::size_t i = 0; i < dudosos.size(); ++i)
        if (dudosos[i]) posiciones.push_back(i);
    return posiciones;
}

Figures::ResultadoRepetidos RepetidosEngine::resultado(std::optional<double> pesoKg) const {
    return SaltosRepetidos::Calcular(rebotes(), finPrueba(), pesoKg);
}

// Stays set until the next StartJumps; accepting more rebounds does not make the test whole again.
void RepetidosEngine::OnJumpRemoved() { _borrado = true; }

}  // namespace Quenda
