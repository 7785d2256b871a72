// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/FormEstadisticas.h"

#include <string>

namespace Quenda {

using Models::Entrenamiento;

namespace {

// Fills the statistics panel: the record is rendered to text once and each text goes to its label,
// with the jump count written beside them. A handle that resolves to no label is skipped, so the
// panel also works with only some labels wired.
void SetText(const Platform::ObjectHandle<Platform::Label>& label, const std::string& text) {
    if (Platform::Label* target = label.get()) target->text = text;
}

}  // namespace

// The count is shown as given, zero included; it is not checked against e.
void FormEstadisticas::SetEstadistica(int cant, const Entrenamiento& e) {
    const StringDictionary texts = e.GetValuesToString();
    SetText(altura, texts.Get(Entrenamiento::Keys::Altura));
    SetText(velocidad, texts.Get(Entrenamiento::Keys::Velocidad));
    SetText(tiempoVuelo, texts.Get(Entrenamiento::Keys::TiempoVuelo));
    // A mean over no jump with contact is no figure.
    SetText(tiempoContacto, e.TiempoContacto > 0.0f ? texts.Get(Entrenamiento::Keys::TiempoContacto) : "-");
    SetText(tiempoTotal, texts.Get(Entrenamiento::Keys::TiempoTotal));
    SetText(indiceQ, texts.Get(Entrenamiento::Keys::Q));
    SetText(cantidad, std::to_string(cant));
}

}  // namespace Quenda
