// SPDX-License-Identifier: GPL-3.0-or-later
// A 10/5 test recorded through the real executable on a real serial line, then read back on
// "Estadisticas", in zones on both sides of UTC.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/QuendaProcess.h"
#include "support/EmulatorProcess.h"

namespace {

using Quenda::Testing::Outcome;
using Quenda::Testing::QuendaProcess;

class RepeatedStatisticsEndToEnd : public ::testing::TestWithParam<const char*> {};

TEST_P(RepeatedStatisticsEndToEnd, TheTestsResultsAndFatigueAreOnTheStatistics) {
    QuendaProcess quenda(GetParam());
    ASSERT_TRUE(quenda.RunAll({{"alta", "2025-03-05T09:00:00Z"}}));
    // The standing contact, then nine rebounds: the rows the recording screen stores.
    const std::vector<std::string> rebotes = {"1.500 0.520", "0.210 0.500", "0.190 0.510", "0.260 0.490",
                                              "0.200 0.505", "0.180 0.480", "0.230 0.470", "0.200 0.470",
                                              "0.240 0.450", "0.220 0.440"};
    std::vector<std::string> options = {"--delay", "0"};
    for (const std::string& r : rebotes) options.insert(options.end(), {"--answer", r});
    Quenda::Testing::EmulatorProcess mat(options);
    const std::filesystem::path scripts = std::filesystem::path(QUENDA_SOURCE_DIR) / "tests" / "e2e" / "scripts";
    // 10:00 UTC is 07:00 in Buenos Aires and 23:00 in Auckland: the same local day, 5 March.
    const Outcome recorded = quenda.RunFile(scripts / "repetidos-tty.script", "2025-03-05T10:00:00Z", mat.slavePath());
    ASSERT_EQ(recorded.status, 0) << recorded.errors;
    const Outcome stats = quenda.Run("estadisticas-repetidos", "2025-03-05T10:20:00Z");
    EXPECT_EQ(stats.status, 0) << stats.errors;
}

INSTANTIATE_TEST_SUITE_P(Zones, RepeatedStatisticsEndToEnd,
                         ::testing::Values("America/Argentina/Buenos_Aires", "Pacific/Auckland"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 if (c == '/') c = '_';
                             }
                             return name;
                         });

}  // namespace
