// SPDX-License-Identifier: GPL-3.0-or-later
// bench_club_database FILE [ATHLETES [JUMPS_PER_ATHLETE]]: writes a club's database of ten
// years (200 athletes x 5,000 jumps by default, a million jumps) with the application's own
// tables and index, to open in the window or to measure.
#include <cstdio>
#include <string>

#include "BenchDatabase.h"
#include "platform/log/Log.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "uso: %s ARCHIVO [DEPORTISTAS [SALTOS_POR_DEPORTISTA]]\n", argv[0]);
        return 2;
    }
    Quenda::Platform::Log::SetStderr(false);
    const int athletes = argc > 2 ? std::stoi(argv[2]) : Quenda::Bench::BenchDatabase::ClubAthletes;
    const int jumps = argc > 3 ? std::stoi(argv[3]) : 5000;
    Quenda::Bench::BenchDatabase::CreateClub(argv[1], athletes, jumps);
    std::printf("%s: %d deportistas, %d saltos\n", argv[1], athletes, athletes * jumps);
    return 0;
}
