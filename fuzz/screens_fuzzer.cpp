// SPDX-License-Identifier: GPL-3.0-or-later
// The real screens over a database of hostile stored data: names and comments of any length
// (up to tens of thousands of characters), control bytes, mixed-direction text, keys and
// numbers of every kind a foreign or damaged file may hold (huge, negative, fractional, text,
// NULL). Each input writes a fresh database, then walks every screen that shows stored data
// through the headless presenter as a person would: no input may crash a frame or hang.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzApplication.h"
#include "FuzzInput.h"
#include "platform/db/Database.h"
#include "records/Entrenamiento.h"
#include "records/Lista.h"
#include "records/Usuario.h"

namespace {

using Quenda::Fuzz::FuzzApplication;
using Quenda::Fuzz::FuzzInput;
using Quenda::Platform::Database;
using Quenda::Platform::DbValue;

void WriteDatabase(FuzzInput& input, const std::filesystem::path& file) {
    Database db(file);
    if (!db.IsOpen()) return;
    db.ensureTable<Quenda::Models::Lista>();
    db.ensureTable<Quenda::Models::Usuario>();
    db.ensureTable<Quenda::Models::Entrenamiento>();

    const int groups = 1 + input.Small(3);
    for (int i = 0; i < groups; ++i)
        db.execute("insert into \"Lista\"(\"ID\", \"Nombre\") values (?, ?)", {input.Key(i + 1), input.Text()});

    const int athletes = 1 + input.Small(4);
    for (int i = 0; i < athletes; ++i) {
        db.execute("insert into \"Usuario\"(\"ID\", \"ListaID\", \"Nombre\", \"Apellido\", \"FechaNac\", \"Sexo\", "
                   "\"Altura\", \"Peso\", \"Equipo\", \"Observacion\") values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {input.Key(i + 1), input.Key(1 + i % groups), input.Text(), input.Text(), input.Value(), input.Value(),
                    input.Value(), input.Value(), input.Value(), input.Value()});
    }

    // A run is a set of jumps of one athlete saved with one instant; some runs are batteries.
    const int runs = input.Small(6);
    for (int run = 0; run < runs; ++run) {
        const DbValue athlete = input.Key(1 + run % athletes);
        const DbValue fecha = input.Instant();
        const bool test = input.Flag();
        const int jumps = test ? 9 : 1 + input.Small(5);
        for (int jump = 0; jump < jumps; ++jump) {
            db.execute("insert into \"Entrenamiento\"(\"UsuarioID\", \"Fecha\", \"TipoSalto\", \"TiempoTotal\", "
                       "\"TiempoContacto\", \"TiempoVuelo\", \"Altura\", \"Velocidad\", \"Q\", \"Secuencia\", "
                       "\"IsTest\", \"Despegue\", \"Comentario\") values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {athlete, fecha, input.Kind(), input.Number(), input.Number(), input.Number(), input.Number(),
                        input.Number(), input.Number(), test ? DbValue{std::int64_t{jump}} : input.Value(),
                        DbValue{std::int64_t{test ? 1 : 0}}, input.Value(), input.Value()});
        }
    }
}

// Each step is tried on its own, so a control that is missing or disabled with this data does
// not end the walk.
const std::vector<std::vector<std::string>> kWalks = {
    {"screen Listas", "frames 2", "click 01", "click footer/btnLoad", "frames 2", "click formLista/Botones/btnCancelar", "click 02",
     "click footer/btnOpen", "frames 2", "click 01", "click footer/btnLoad", "frames 2", "click formUsuario/Botones/btnCancelar",
     "click 01", "click footer/btnOpenEntrenamientos", "frames 2", "click 01", "click footer/btnOpen", "frames 3",
     "click panelEntrenamiento/btnCerrar", "click 02", "frames 2"},
    {"screen Listas", "frames 2", "click 01", "click footer/btnOpen", "frames 2", "click 01", "click footer/btnOpen", "frames 2",
     "click calendar/Cabecera/btnAddMonthMenos", "frames 1", "click calendar/Cabecera/btnAddYearMenos", "frames 1"},
    {"screen Listas", "frames 2", "click 01", "click footer/btnOpen", "frames 2", "click 01", "click footer/btnOpenEstadisticas", "frames 2",
     "select saltoDropdown 1", "click Acciones/btnGetEstadisticas", "frames 4", "select saltoDropdown 2",
     "click Acciones/btnGetEstadisticas", "frames 4"},
    {"screen Saltos", "frames 2", "select listaDropdown 1", "frames 1", "select usuarioDropdown 1", "frames 1",
     "select listaDropdown 2", "select usuarioDropdown 2", "frames 2"},
    {"screen Test", "frames 2", "select listaDropdown 1", "frames 1", "select usuarioDropdown 1", "frames 2"},
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzApplication::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16) return -1;
    FuzzApplication& app = FuzzApplication::Instance();
    app.LeaveScreens();
    std::filesystem::remove(app.DatabaseFile());
    FuzzInput input(data, size);
    WriteDatabase(input, app.DatabaseFile());
    for (const std::vector<std::string>& walk : kWalks)
        for (const std::string& step : walk) app.Try(step);
    return 0;
}
