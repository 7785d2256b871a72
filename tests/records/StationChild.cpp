// SPDX-License-Identifier: GPL-3.0-or-later
// A recording station for the shared-server tests: it saves runs of jumps for one athlete
// on a server, as the recording screens do, and says on its output when each save starts and
// ends, so that a test can check the runs or kill the station in the middle of one.
//
//   station_child CONNECTION ATHLETE FIRST_FECHA RUNS JUMPS   (RUNS 0: until killed)

#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "records/Entrenamiento.h"

int main(int argc, char** argv) {
    if (argc != 6) return 64;
    const std::string connection = argv[1];
    const std::int32_t athlete = std::stoi(argv[2]);
    const std::int64_t first = std::stoll(argv[3]);
    const int runs = std::stoi(argv[4]);
    const int jumps = std::stoi(argv[5]);

    Quenda::Platform::Database db(Quenda::Platform::DatabaseLocation::Server(connection));
    if (!db.ensureTable<Quenda::Models::Entrenamiento>()) return 2;
    std::cout << "ready" << std::endl;
    for (int run = 0; runs == 0 || run < runs; ++run) {
        std::vector<Quenda::Models::Entrenamiento> saltos(static_cast<std::size_t>(jumps));
        for (int i = 0; i < jumps; ++i) {
            auto& e = saltos[static_cast<std::size_t>(i)];
            e.UsuarioID = athlete;
            e.Fecha = first + run;
            e.TipoSalto = "CMJ";
            e.SetMedicion(1, 0, 0.3f + 0.001f * static_cast<float>(i));
            e.Secuencia = i + 1;
        }
        std::cout << "saving " << first + run << std::endl;
        if (!db.insertAll(saltos)) return 3;
        std::cout << "saved " << first + run << std::endl;
    }
    return 0;
}
