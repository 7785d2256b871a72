// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/ColoresEntrenamientos.h"

namespace Quenda::Configuration {

const ColorEntrenamiento* ColoresEntrenamientos::Find(std::string_view iniciales) const {
    const auto found = colores.find(iniciales);
    return found != colores.end() ? &found->second : nullptr;
}

ColoresEntrenamientos ColoresEntrenamientos::Predeterminados() {
    // A strong and a light shade of one hue per kind, readable on a dark background. Orange is
    // the selection's colour, so no kind takes it: a bar on a selected row must still show.
    ColoresEntrenamientos c;
    c.colores["ABK"] = {{0.85f, 0.28f, 0.65f, 1.0f}, {0.97f, 0.68f, 0.86f, 1.0f}};
    c.colores["SJ"] = {{0.20f, 0.52f, 0.89f, 1.0f}, {0.62f, 0.79f, 0.98f, 1.0f}};
    c.colores["RJ"] = {{0.58f, 0.31f, 0.82f, 1.0f}, {0.82f, 0.68f, 0.95f, 1.0f}};
    c.colores["CMJ"] = {{0.18f, 0.68f, 0.38f, 1.0f}, {0.62f, 0.88f, 0.70f, 1.0f}};
    c.colores["DJ"] = {{0.86f, 0.24f, 0.27f, 1.0f}, {0.97f, 0.66f, 0.66f, 1.0f}};
    // The kinds after the five: colours apart from theirs, from one another and from the selection's orange.
    c.colores["SRT"] = {{0.50f, 0.05f, 0.65f, 1.0f}, {0.78f, 0.57f, 0.84f, 1.0f}};
    c.colores["SRC"] = {{0.50f, 0.80f, 0.35f, 1.0f}, {0.78f, 0.91f, 0.71f, 1.0f}};
    c.colores["CMJ-I"] = {{0.05f, 0.20f, 0.65f, 1.0f}, {0.57f, 0.64f, 0.84f, 1.0f}};
    c.colores["CMJ-D"] = {{0.20f, 0.95f, 0.20f, 1.0f}, {0.64f, 0.98f, 0.64f, 1.0f}};
    c.colores["DJ-I"] = {{0.65f, 0.80f, 0.05f, 1.0f}, {0.84f, 0.91f, 0.57f, 1.0f}};
    c.colores["DJ-D"] = {{0.95f, 0.05f, 0.95f, 1.0f}, {0.98f, 0.57f, 0.98f, 1.0f}};
    return c;
}

}  // namespace Quenda::Configuration
