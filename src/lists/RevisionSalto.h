// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "lists/RangosSalto.h"
#include "records/EntrenamientoItem.h"

namespace Quenda {

// The figures a jump row derives, and whether a jump looks wrong.
class RevisionSalto {
public:
    RevisionSalto() = delete;

    // Reactive strength: height in metres over contact time in seconds; nothing without a
    // contact time or a height.
    static std::optional<float> Rsi(float alturaCm, float contactoSegundos);
    // Whether the kind is measured with a contact phase (a drop jump).
    static bool ConContacto(const std::string& tipo);
    // The fewest positive heights of one kind a median is taken of.
    static constexpr std::size_t MinimoParaMediana = 3;

    // The median of the positive heights; nothing with fewer than MinimoParaMediana of them.
    static std::optional<float> Mediana(std::vector<float> alturas);
    // Whether the jump falls outside the ranges: its flight time, its contact time for a kind
    // with contact (unless its contact is not part of the jump), or its height against the
    // median (when there is one).
    static bool Dudoso(const EntrenamientoItem& salto, std::optional<float> mediana, const RangosSalto& rangos,
                       bool contactoCuenta = true);
    // For each jump of a run, whether it looks wrong; the median is that of the run's jumps of
    // the same kind. The first jump of a repeated-jump kind starts from standing on the mat:
    // its contact is not looked at.
    static std::vector<bool> Revisar(const std::vector<const EntrenamientoItem*>& run, const RangosSalto& rangos);
};

}  // namespace Quenda
