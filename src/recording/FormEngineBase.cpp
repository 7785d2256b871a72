// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/FormEngineBase.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/locale/Locale.h"
#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"
#include "records/AlturaCaida.h"
#include "records/GlobalConfiguration.h"
#include "records/Usuario.h"
#include "records/UsuarioBasic.h"
#include "shell/EleccionRecordada.h"
#include "recording/ScreenDatabase.h"

namespace Quenda {

using Configuration::GlobalConfiguration;
using Platform::Locale;

std::vector<std::string> FormEngineBase::SaltoOptions() {
    std::vector<std::string> names;
    // Repeated-jump kinds have their own screen; they follow the single-jump kinds, so the
    // indices of these options stay the catalogue's.
    for (const auto& salto : GlobalConfiguration::Saltos())
        if (!salto.repetido) names.push_back(salto.name);
    return names;
}

void FormEngineBase::Awake() {
    if (dbManager == nullptr) dbManager = ScreenDatabase(gameObject());
}

void FormEngineBase::Start() {
    std::vector<Models::Lista> listas;
    if (dbManager != nullptr) listas = dbManager->readAll<Models::Lista>();
    std::stable_sort(listas.begin(), listas.end(), [](const Models::Lista& a, const Models::Lista& b) {
        return Locale::Compare(a.Nombre, b.Nombre) < 0;
    });
    // Read before the drop-downs are filled: filling them chooses "TODOS" and no athlete.
    const std::int64_t listaID = EleccionRecordada::Lista();
    // Restoring the group below ends in OnValueChangeUsuario(0), which records athlete 0, so a
    // later read would no longer give the remembered one.
    const std::int64_t usuarioID = EleccionRecordada::Usuario();
    const std::string salto = EleccionRecordada::Salto();
    SetValuesOfLista(listas);
    const auto lista = std::find(idListasDropdown.begin() + 1, idListasDropdown.end(), listaID);
    const int listaIndex = lista != idListasDropdown.end() ? static_cast<int>(lista - idListasDropdown.begin()) : 0;
    if (listaDropdown) listaDropdown->SetValueWithoutNotify(listaIndex);
    OnValueChangeLista(listaIndex);
    // The empty check comes first because begin() + 1 on an empty vector is undefined. An athlete
    // outside the restored group is not found, and the form stays on the placeholder.
    const auto usuario = idUsuariosDropdown.empty()
                             ? idUsuariosDropdown.end()
                             : std::find(idUsuariosDropdown.begin() + 1, idUsuariosDropdown.end(), usuarioID);
    if (usuario != idUsuariosDropdown.end() && usuarioDropdown) {
        const int index = static_cast<int>(usuario - idUsuariosDropdown.begin());
        usuarioDropdown->SetValueWithoutNotify(index);
        OnValueChangeUsuario(index);
    }
    const auto& saltos = GlobalConfiguration::Saltos();
    // The kind is remembered by name, so it is found again even if its place in the catalogue has
    // changed.
    const auto kind = std::find_if(saltos.begin(), saltos.end(), [&salto](const auto& s) { return s.name == salto; });
    if (kind != saltos.end() && saltoDropdown) {
        const int index = static_cast<int>(kind - saltos.begin());
        saltoDropdown->SetValueWithoutNotify(index);
        OnValueChangeSalto(index);
    }
}

void FormEngineBase::SetValuesOfLista(const std::vector<Models::Lista>& listas) {
    std::vector<std::string> options{Todos};
    idListasDropdown.assign(listas.size() + 1, 0);
    for (std::size_t i = 0; i < listas.size(); ++i) {
        options.push_back(listas[i].Nombre);
        idListasDropdown[i + 1] = listas[i].ID;
    }
    if (!listaDropdown) return;
    listaDropdown->ClearOptions();
    listaDropdown->AddOptions(options);
}

void FormEngineBase::OnValueChangeLista(int value) {
    if (value < 0 || static_cast<std::size_t>(value) >= idListasDropdown.size()) {
        Platform::Log::Warning("Lista fuera de las opciones: " + std::to_string(value));
        return;
    }
    // The ID is recorded, not the index, since adding or renaming a group can shift the sorted
    // positions.
    EleccionRecordada::RecordarLista(idListasDropdown[static_cast<std::size_t>(value)]);
    std::vector<Models::Usuario> usuarios;
    if (dbManager != nullptr) usuarios = dbManager->readAll<Models::Usuario>();
    std::vector<Models::UsuarioBasic> basicos;
    std::unordered_map<std::int64_t, float> pesos;
    for (const Models::Usuario& usuario : usuarios) {
        if (value != 0 && usuario.ListaID != idListasDropdown[static_cast<std::size_t>(value)]) continue;
        basicos.push_back(Models::UsuarioBasic::From(usuario));
        // Weights are held by athlete ID because the sort below reorders basicos; the final loop
        // looks them up again in the new order.
        pesos[usuario.ID] = usuario.Peso;
    }
    // Surname decides first and the name breaks ties, both by the locale's order. Athletes equal
    // in both keep the order they were read in.
    std::stable_sort(basicos.begin(), basicos.end(), [](const Models::UsuarioBasic& a, const Models::UsuarioBasic& b) {
        const int apellido = Locale::Compare(a.Apellido, b.Apellido);
        if (apellido != 0) return apellido < 0;
        return Locale::Compare(a.Nombre, b.Nombre) < 0;
    });
    std::vector<std::string> options{Seleccionar};
    // Both vectors are rebuilt together with the options, so one index gives the name, ID and
    // weight of the same athlete.
    idUsuariosDropdown.assign(basicos.size() + 1, 0);
    pesosUsuariosDropdown.assign(basicos.size() + 1, 0.0f);
    for (std::size_t i = 0; i < basicos.size(); ++i) {
        options.push_back(basicos[i].Apellido + ", " + basicos[i].Nombre);
        idUsuariosDropdown[i + 1] = basicos[i].ID;
        pesosUsuariosDropdown[i + 1] = pesos[basicos[i].ID];
    }
    if (!usuarioDropdown) return;
    usuarioDropdown->ClearOptions();
    usuarioDropdown->AddOptions(options);
    // The old index would name another athlete of the new options, or none at all.
    usuarioDropdown->SetValueWithoutNotify(0);
    // Disables the start button and empties the drop height, which belonged to the athlete of the
    // previous group.
    OnValueChangeUsuario(0);
}

void FormEngineBase::OnValueChangeUsuario(int value) {
    // Index 0 is the placeholder, so a run cannot be started from the button without an athlete.
    if (btnIniciar) btnIniciar->interactable = value != 0;
    EleccionRecordada::RecordarUsuario(currentUsuarioID());
    if (uiAlturaCaida) {
        const std::int64_t usuarioId = currentUsuarioID();
        Platform::SettingsStore& settings = Platform::SettingsStore::Current();
        // An athlete with no stored height gets an empty field; leaving the text alone would carry
        // over the height of the athlete before.
        uiAlturaCaida->SetText(usuarioId != 0 && settings.HasKey(AlturaCaidaKey(usuarioId))
                                   ? settings.GetString(AlturaCaidaKey(usuarioId))
                                   : std::string());
    }
}

bool FormEngineBase::MoverDeportista(int step) {
    const int last = deportistasEnGrupo();
    if (!usuarioDropdown || last == 0 || step == 0) return false;
    const int current = posicionDeportista();
    // With no athlete chosen only the sign of step matters: in a group of 5, step 1 goes to 1 and
    // step -1 to 5. From position 5, step 1 gives 6 and is refused below, so the queue does not
    // wrap round.
    const int next = current == 0 ? (step > 0 ? 1 : last) : current + step;
    if (next < 1 || next > last) return false;
    // Not a choice in the drop-down: the message of a save just made stays.
    usuarioDropdown->SetValueWithoutNotify(next);
    OnValueChangeUsuario(next);
    return true;
}

int FormEngineBase::posicionDeportista() const {
    if (!usuarioDropdown) return 0;
    const int value = usuarioDropdown->value();
    return value >= 1 && value <= deportistasEnGrupo() ? value : 0;
}

int FormEngineBase::deportistasEnGrupo() const {
    if (!usuarioDropdown || idUsuariosDropdown.empty()) return 0;
    // The smaller of the two sizes keeps positions valid in both the IDs and the options;
    // subtracting 1 leaves out the placeholder, so 4 entries mean 3 athletes.
    return std::min(static_cast<int>(idUsuariosDropdown.size()), static_cast<int>(usuarioDropdown->options().size())) - 1;
}

std::string FormEngineBase::nombreDeportista(int step) const {
    // With no athlete chosen the position is 0, so step 1 names the first of the group. The range
    // check also covers a missing drop-down, whose group size is 0, before the options are read.
    const int position = posicionDeportista() + step;
    if (position < 1 || position > deportistasEnGrupo()) return std::string();
    return usuarioDropdown->options()[static_cast<std::size_t>(position)].text;
}


std::string FormEngineBase::AlturaCaidaKey(std::int64_t usuarioId) { return "AlturaCaida." + std::to_string(usuarioId); }

std::optional<float> FormEngineBase::currentAlturaCaida() const {
    if (!uiAlturaCaida || !GlobalConfiguration::Of(currentSaltoName()).llevaAltura) return std::nullopt;
    const std::optional<double> cm = Platform::Locale::ParseNumber(uiAlturaCaida->text());
    // Both limits are accepted. Empty or unreadable text and values out of range give no height,
    // and return before anything is stored.
    if (!cm || !std::isfinite(*cm) || *cm < 0.0 || *cm > Models::AlturaCaida::Maxima) return std::nullopt;
    if (const std::int64_t usuarioId = currentUsuarioID(); usuarioId != 0) {
        // Although const, this call writes to the settings. It keeps the text as typed, which
        // OnValueChangeUsuario puts back when the athlete is chosen again.
        Platform::SettingsStore::Current().SetString(AlturaCaidaKey(usuarioId), uiAlturaCaida->text());
    }
    return static_cast<float>(*cm);
}

void FormEngineBase::OnValueChangeSalto(int value) {
    if (value >= 0 && static_cast<std::size_t>(value) < GlobalConfiguration::Saltos().size())
        EleccionRecordada::RecordarSalto(GlobalConfiguration::At(value).name);
    if (value < 0 || static_cast<std::size_t>(value) >= GlobalConfiguration::Saltos().size()) return;
    if (uiAlturaCaida) {
        // The parent object is switched rather than the field alone, so whatever shares that line
        // appears and disappears with it.
        if (Platform::ScreenObject* line = uiAlturaCaida->gameObject().parent()) {
            line->SetActive(GlobalConfiguration::At(value).llevaAltura);
        }
    }
    if (!uiComentario) return;
    Platform::ScreenObject* container = uiComentario->gameObject().parent();
    if (container != nullptr) container->SetActive(GlobalConfiguration::At(value).llevaComentario);
}

std::string FormEngineBase::currentUsuarioName() const {
    if (!usuarioDropdown || usuarioDropdown->options().empty()) return Seleccionar;
    return usuarioDropdown->captionText();
}

std::int64_t FormEngineBase::currentUsuarioID() const {
    if (!usuarioDropdown) return 0;
    const int value = usuarioDropdown->value();
    // Also covers the time before the first group is loaded, when the vector is empty; 0 means no
    // athlete to the callers here.
    if (value < 0 || static_cast<std::size_t>(value) >= idUsuariosDropdown.size()) return 0;
    return idUsuariosDropdown[static_cast<std::size_t>(value)];
}

float FormEngineBase::currentUsuarioPeso() const {
    if (!usuarioDropdown) return 0.0f;
    const int value = usuarioDropdown->value();
    if (value < 0 || static_cast<std::size_t>(value) >= pesosUsuariosDropdown.size()) return 0.0f;
    return pesosUsuariosDropdown[static_cast<std::size_t>(value)];
}

std::string FormEngineBase::currentSaltoName() const {
    const auto& saltos = GlobalConfiguration::Saltos();
    const int value = saltoDropdown ? saltoDropdown->value() : 0;
    // An index outside the catalogue falls back to its first kind, which requires the catalogue to
    // hold at least one.
    if (value < 0 || static_cast<std::size_t>(value) >= saltos.size()) return saltos.front().name;
    return saltos[static_cast<std::size_t>(value)].name;
}

}  // namespace Quenda
