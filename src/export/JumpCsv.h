// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "records/Entrenamiento.h"

namespace Quenda {

// The jumps as CSV for analysis tools: a header line, then one line per jump with its group,
// athlete, local date and time (ISO 8601 with the zone's offset, then the date and the time of
// day apart, which spreadsheets read as such), kind, take-off, position in the run (from 1),
// battery flag, flight, contact and total time (s), height (cm), velocity (m/s), Q, RSI and
// comment, then the athlete's weight as stored now and the power estimates from it (Sayers,
// Harman peak and mean, Lewis; W and W/kg, docs/FIGURES.md) for the kinds without contact, and
// for drop jumps the run's stored drop height and the power over the contact from it. Numbers are in the locale's format, unrounded, and empty where not defined
// (contact and Q of a jump without contact, an RSI without contact, an estimate without a weight
// or for a kind with contact); the separator follows the
// locale (CsvWriter).
class JumpCsv {
public:
    JumpCsv() = delete;

    // The saved runs that hold these jump IDs (each run once, in time order).
    static std::string Runs(Platform::Database& db, const std::vector<std::int64_t>& jumpIds);
    // Every jump of the athletes of these groups, athlete by athlete in the locale's order.
    static std::string Groups(Platform::Database& db, const std::vector<std::int64_t>& listaIds);
    // One athlete over several testing days: every run saved from fromUtc to toUtc (both
    // included), series and batteries, in date order.
    static std::string Athlete(Platform::Database& db, std::int64_t usuarioId, std::int64_t fromUtc,
                               std::int64_t toUtc);
    // The jumps of that report: the athlete's jumps saved from fromUtc to toUtc, run after run
    // in date order, each run's in its order.
    static std::vector<Models::Entrenamiento> AthleteJumps(Platform::Database& db, std::int64_t usuarioId,
                                                           std::int64_t fromUtc, std::int64_t toUtc);

    // A stored instant in the current zone.
    struct LocalTime {
        std::string iso8601;  // "2025-03-05T11:00:09+01:00"
        std::string date;     // "2025-03-05"
        std::string time;     // "11:00:09"

        static LocalTime Of(std::int64_t utcSeconds);
    };
};

}  // namespace Quenda
