// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/EntrenamientoItem.h"

#include "platform/locale/Locale.h"

namespace Quenda {

EntrenamientoItem::EntrenamientoItem(const Models::Entrenamiento& entrenamiento)
    : BasicItem(entrenamiento.ID, Platform::Locale::FormatDateTime(entrenamiento.FechaToDateTime(), "g")),
      UsuarioID(entrenamiento.UsuarioID),
      Timestamp(entrenamiento.Fecha),
      Tipo(entrenamiento.TipoSalto),
      // The standing contact before a repeated-jump test is no part of the row's figures.
      Piso(entrenamiento.ContactoEnFiguras() ? entrenamiento.TiempoContacto : 0.0f),
      Vuelo(entrenamiento.TiempoVuelo),
      Altura(entrenamiento.Altura),
      Velocidad(entrenamiento.Velocidad),
      Q(entrenamiento.ContactoEnFiguras() ? entrenamiento.Q : 0.0f) {}

}  // namespace Quenda
