#include "records/EntrenamientoItem.h"

#include "platform/locale/Locale.h"

namespace Quenda {

EntrenamientoItem::EntrenamientoItem(const Models::Entrenamiento& entrenamiento)
    : BasicItem(entrenamiento.ID, Platform::Locale::FormatDateTime(entrenamiento.FechaToDateTime(), "g")),
      UsuarioID(entrenamiento.UsuarioID),
      Timestamp(entrenamiento.Fecha),
      Tipo(entrenamiento.TipoSalto),
      Piso(entrenamiento.TiempoContacto),
      Vuelo(entrenamiento.TiempoVuelo),
      Altura(entrenamiento.Altura),
      Velocidad(entrenamiento.Velocidad),
      Q(entrenamiento.Q) {}

}  // namespace Quenda
