// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/db/PgErrorText.h"

#include <array>
#include <utility>

namespace Quenda::Platform {

// Turns an English message into one Spanish sentence by looking for known fragments,
// case-sensitively, and the first match wins. Missing roles and databases come first, then the
// table, then a missing socket and a lost connection, and last a general answer. The order matters
// within the table too: "does not support SSL" has to stand before the bare "SSL", which the same
// message also contains.
std::string PgErrorText::ForCoach(std::string_view message) {
    // In the order of the checks: a message may name several things (a refused TLS link also
    // says "connection to server ... failed").
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 15> Causes{{
        {"password authentication failed", "el usuario o la contraseña no son correctos"},
        {"no password supplied", "el servidor pide una contraseña y no se escribió ninguna"},
        {"does not support SSL", "el servidor no admite conexiones cifradas; agregue sslmode=disable solo si la red es de confianza"},
        {"certificate", "hay un problema con el certificado del servidor"},
        {"SSL", "no se pudo establecer la conexión cifrada con el servidor"},
        {"no pg_hba.conf entry", "el servidor no acepta conexiones de este equipo con ese usuario"},
        {"Connection refused", "el servidor rechazó la conexión: no está en marcha o no escucha en ese puerto"},
        {"could not translate host name", "no se encuentra ningún equipo con ese nombre"},
        {"Name or service not known", "no se encuentra ningún equipo con ese nombre"},
        {"No route to host", "no se llega al servidor por la red"},
        {"Network is unreachable", "no se llega al servidor por la red"},
        {"timeout expired", "el servidor no respondió a tiempo"},
        {"timed out", "el servidor no respondió a tiempo"},
        {"lock timeout", "otra estación está usando los mismos registros"},
        {"statement timeout", "el servidor tardó demasiado en responder"},
    }};
    // Tested before the table because the message quotes a name that could itself match there,
    // such as a role called "SSL". Other missing things, such as a relation, go on to the checks
    // below.
    if (message.find("does not exist") != std::string_view::npos) {
        if (message.find("role \"") != std::string_view::npos) return "el usuario no existe en el servidor";
        if (message.find("database \"") != std::string_view::npos) return "la base de datos no existe en el servidor";
    }
    // The array's size has to equal its number of rows: a row left unfilled would hold an empty
    // fragment, which is found in every message and would return an empty text.
    for (const auto& [english, spanish] : Causes) {
        if (message.find(english) != std::string_view::npos) return std::string(spanish);
    }
    // After the table, so that a certificate file that cannot be opened is reported as a
    // certificate problem and not as an absent server.
    if (message.find("No such file or directory") != std::string_view::npos) {
        return "no hay ningún servidor en este equipo en esa dirección";
    }
    if (message.find("server closed the connection") != std::string_view::npos ||
        message.find("terminating connection") != std::string_view::npos ||
        message.find("no connection to the server") != std::string_view::npos) {
        return "se perdió la conexión con el servidor";
    }
    // Also the answer to an empty or translated message. Nothing is logged here, so the caller has
    // to log the raw text for this sentence to hold.
    return "el servidor no se pudo usar (el detalle está en el registro)";
}

}  // namespace Quenda::Platform
