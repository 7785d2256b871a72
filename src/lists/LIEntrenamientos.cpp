// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/LIEntrenamientos.h"

#include <vector>

#include "figures/PowerEstimate.h"
#include "lists/EntrenamientoItemTemplate.h"
#include "lists/EntrenamientoItemToggle.h"
#include "lists/RevisionSalto.h"
#include "platform/runtime/Screen.h"

namespace Quenda {

// Keeps the rows and headings of a jump list in step with its jumps, the athlete's weight and the
// window's size. A change in any of these leads to RowsChanged, which goes over the whole list
// again: it gathers the rows, has the run checked, works out one layout and applies it to rows and
// headings alike.
void LIEntrenamientos::SelectionAction(bool) {}

void LIEntrenamientos::SetPeso(float pesoKg) {
    // An empty weight differs from 0, so a first call with 0 still counts and brings up the note
    // about the missing weight.
    if (_pesoKg == pesoKg) return;
    _pesoKg = pesoKg;
    RowsChanged();
}

JumpRowLayout LIEntrenamientos::LayoutNow(bool potencia) const {
    const bool withDelete = itemToClone && itemToClone->btnDelete;
    if (followsWindow && Platform::Screen::width() > 0) {
        return JumpRowLayout::For(static_cast<float>(Platform::Screen::width()) - sideRoom, Platform::Screen::height(),
                                  withDelete, potencia);
    }
    return {1.0f, EntrenamientoItemTemplate::BarWidth, false, potencia};
}

void LIEntrenamientos::Update() {
    ListItemsBase::Update();
    if (!followsWindow) return;
    // The stored size starts at 0 by 0, so the first frame with a real window size also lays out
    // the rows.
    if (Platform::Screen::width() == _windowWidth && Platform::Screen::height() == _windowHeight) return;
    _windowWidth = Platform::Screen::width();
    _windowHeight = Platform::Screen::height();
    RowsChanged();
}

void LIEntrenamientos::RowsChanged() {
    if (!scrollContent) return;
    Platform::ScreenObject& container = scrollContent->gameObject();
    std::vector<EntrenamientoItemToggle*> rows;
    std::vector<const EntrenamientoItem*> run;
    for (int i = 1; i < container.childCount(); ++i) {
        Platform::ScreenObject& child = container.GetChild(i);
        // Rows waiting to be destroyed are still children; counting them would let removed jumps
        // affect the check of the run and the headings.
        if (child.isDestroyQueued()) continue;
        auto* row = child.GetComponent<EntrenamientoItemToggle>();
        if (row == nullptr || row->basicItemPtr() == nullptr) continue;
        const auto* item = dynamic_cast<const EntrenamientoItem*>(&row->basicItem());
        if (item == nullptr) continue;
        // The two vectors grow together, so index i means the same jump in rows, run and dudosos.
        rows.push_back(row);
        run.push_back(item);
    }
    const std::vector<bool> dudosos = RevisionSalto::Revisar(run, RangosSalto::Current());
    bool contacto = false;
    bool potencia = false;
    for (const EntrenamientoItem* item : run) {
        contacto = contacto || item->Piso > 0;
        potencia = potencia || Figures::PowerEstimate::SayersFor(item->Tipo).has_value();
    }
    const bool peso = _pesoKg && Figures::PowerEstimate::HasPeso(*_pesoKg);
    // From here potencia means that power concerns this list: some jump has an equation and a
    // weight was given, even if it was 0. The column also needs a usable weight, while the
    // headings' note tells the two cases apart.
    potencia = potencia && _pesoKg.has_value();
    _layout = LayoutNow(potencia && peso);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i]->MarcarDudoso(dudosos[i]);
        rows[i]->SetPeso(_pesoKg.value_or(0.0f));
        rows[i]->SetLayout(_layout);
    }
    // ApplyHeadings works on the whole headings object, which is the parent of the contact line
    // held here.
    if (encabezadoPiso && encabezadoPiso->parent() != nullptr)
        EntrenamientoItemTemplate::ApplyHeadings(*encabezadoPiso->parent(), _layout, contacto,
                                                 !potencia ? ""
                                                 : peso    ? NotaPotencia
                                                           : NotaSinPeso);
}

}  // namespace Quenda
