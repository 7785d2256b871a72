// SPDX-License-Identifier: GPL-3.0-or-later
// The mat's lines through the real recording screens: a series and a battery are started for
// a stored athlete and every line of the input reaches the reader as the mat would send it
// (any bytes but the terminator, of any length), between frames, with saves, deletes and
// repeats tried along the way. No line may crash, hang or store a jump that is not finite.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzApplication.h"
#include "platform/db/Database.h"
#include "platform/link/LinkAdapter.h"
#include "records/Entrenamiento.h"
#include "records/Lista.h"
#include "records/Usuario.h"

namespace {

using Quenda::Fuzz::FuzzApplication;
using Quenda::Platform::Database;

void WriteAthlete(const std::filesystem::path& file) {
    Database db(file);
    Quenda::Models::Lista lista;
    lista.Nombre = "Grupo";
    db.ensureTable<Quenda::Models::Lista>();
    db.insert(lista);
    Quenda::Models::Usuario usuario;
    usuario.ListaID = static_cast<std::int32_t>(db.LastInsertId());
    usuario.Nombre = "Ana";
    usuario.Apellido = "Pérez";
    db.ensureTable<Quenda::Models::Usuario>();
    db.insert(usuario);
    db.ensureTable<Quenda::Models::Entrenamiento>();
}

// Saved jumps are finite whatever the mat said.
void CheckStored(const std::filesystem::path& file) {
    Database db(file);
    for (const Quenda::Models::Entrenamiento& jump : db.readAll<Quenda::Models::Entrenamiento>()) {
        for (float value : {jump.TiempoVuelo, jump.TiempoContacto, jump.TiempoTotal, jump.Altura, jump.Velocidad, jump.Q})
            if (!std::isfinite(value)) std::abort();
    }
}

const std::vector<std::string> kScreens = {"Saltos", "Test"};
const std::vector<std::string> kActions = {"click btnGuardar", "click 01/btnDelete", "click btnNextStep",
                                           "click 01", "click btnRepetirSaltos", "click btnIniciar"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzApplication::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 20 || size == 0) return -1;
    FuzzApplication& app = FuzzApplication::Instance();
    app.LeaveScreens();
    std::filesystem::remove(app.DatabaseFile());
    WriteAthlete(app.DatabaseFile());

    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string& screen = kScreens[data[0] % kScreens.size()];
    app.Try("screen " + screen);
    app.Try("frames 1");
    app.Try("select listaDropdown 1");
    app.Try("select usuarioDropdown 1");
    app.Try("click btnIniciar");
    std::size_t start = 1;
    std::size_t lineNumber = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        Quenda::Platform::LinkAdapter::InjectLine(text.substr(start, end - start));
        app.Try("frames 2");
        // Every few lines a control a coach would press mid-run.
        if (++lineNumber % 3 == 0) app.Try(kActions[(lineNumber / 3) % kActions.size()]);
        start = end + 1;
    }
    app.Try("click btnGuardar");
    app.LeaveScreens();
    CheckStored(app.DatabaseFile());
    return 0;
}
