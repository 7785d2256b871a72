// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace Quenda::Testing {

// Texts a user might type, by accident or on purpose, into any field.
inline std::vector<std::string> HostileTexts() {
    std::string longText;
    for (int i = 0; longText.size() < 10000; ++i) longText += "Pérez" + std::to_string(i) + " ";
    longText.resize(10000);
    return {
        "O'Brien",
        "\"entre comillas\"",
        "'; DROP TABLE Usuario; --",
        "\"); DELETE FROM Entrenamiento; --",
        "%name%",
        "%s%s%s%n",
        "{0} {1:ddMMyyyy}",
        "1|2|3",
        "línea uno\nlínea dos\r\nlínea tres",
        "tab\tseparado",
        "Saltador 🏃‍♀️🦘 👍🏽",
        "עברית مرحبا",
        "\u202Eevil\u202C",
        "?",
        " ",
        "",
        "ÁÉÍÓÚ ñ ü ¿¡",
        "../../etc/passwd",
        "$(rm -rf /) `uname` ; | &",
        longText,
    };
}

}  // namespace Quenda::Testing
