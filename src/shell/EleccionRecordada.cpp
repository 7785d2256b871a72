// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/EleccionRecordada.h"

#include "platform/settings/SettingsStore.h"

namespace Quenda {

using Platform::SettingsStore;

std::int64_t EleccionRecordada::Lista() { return SettingsStore::Current().GetInt64(ListaKey, 0); }

std::int64_t EleccionRecordada::Usuario() { return SettingsStore::Current().GetInt64(UsuarioKey, 0); }

std::string EleccionRecordada::Salto() { return SettingsStore::Current().GetString(SaltoKey); }

// A missing key also reads as 0, so comparing values alone would never store a first choice of
// group 0. The HasKey test lets that choice be written.
void EleccionRecordada::RecordarLista(std::int64_t listaID) {
    // Every change is a write to disk: an unchanged choice writes nothing.
    if (Lista() != listaID || !SettingsStore::Current().HasKey(ListaKey)) SettingsStore::Current().SetInt64(ListaKey, listaID);
}

void EleccionRecordada::RecordarUsuario(std::int64_t usuarioID) {
    // No HasKey test is needed here: 0 is never written, so a missing key always differs from an
    // ID that gets this far.
    if (usuarioID != 0 && Usuario() != usuarioID) SettingsStore::Current().SetInt64(UsuarioKey, usuarioID);
}

void EleccionRecordada::RecordarSalto(const std::string& tipoSalto) {
    if (Salto() != tipoSalto) SettingsStore::Current().SetString(SaltoKey, tipoSalto);
}

}  // namespace Quenda
