// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "records/Entrenamiento.h"

namespace Quenda::Bench {

// Builds realistic club databases for the benchmarks: tens of athletes in a few lists, runs
// of 3 to 10 jumps of both kinds (series and battery), spread over five years.
struct BenchDatabase {
    // A fresh file at `file` holding `jumps` jumps (and the lists and athletes they belong to).
    static void Create(const std::filesystem::path& file, std::int64_t jumps, std::uint32_t seed = 7);
    // The jumps alone, as a run would save them, without touching a file.
    static std::vector<Models::Entrenamiento> MakeJumps(std::int64_t jumps, std::uint32_t seed = 7);
    // A club's ten years: `athletes` athletes in ten groups, each with `jumpsPerAthlete` jumps in
    // runs of 3 to 10 (a quarter of them nine-jump batteries) spread over 2015-2024, stored
    // through the application's own tables and index. Without batteries every run is a series.
    // In a club of several, the first athlete jumps one kind (counter-movement jumps) in runs
    // of 2 or 3: about 2,000 runs for a ten-year statistics chart.
    static void CreateClub(const std::filesystem::path& file, int athletes, int jumpsPerAthlete, std::uint32_t seed = 11,
                           bool batteries = true);
    // The athletes of a club database.
    static constexpr int ClubAthletes = 200;
    // A temporary folder for one benchmark process.
    static std::filesystem::path Folder();
};

}  // namespace Quenda::Bench
