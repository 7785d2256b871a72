// SPDX-License-Identifier: GPL-3.0-or-later
// The device picker through the real executable: a panel of the connection screen.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e/QuendaProcess.h"
#include "support/EmulatorProcess.h"

namespace {

using Quenda::Testing::EmulatorProcess;
using Quenda::Testing::Outcome;
using Quenda::Testing::QuendaProcess;

// The script holds the checks: a step that fails shows up here only as a non-zero exit status with
// its error text.
TEST(PickerEndToEnd, CancelAndTheBackKeyKeepTheChoiceAndThePanelGoesWithItsScreen) {
    QuendaProcess quenda;
    const Outcome outcome = quenda.Run("selector", "2025-03-05T10:00:00Z");
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
}

TEST(PickerEndToEnd, APseudoTerminalGivenOnTheCommandLineIsListedAndCanBePickedByItsPath) {
    // Started first because the script and the command line both need its path, and declared first
    // so that it outlives the run.
    EmulatorProcess emulator({"--answer", "0,500"});
    QuendaProcess quenda;
    // Written at run time, since the pseudo-terminal's path is not known before.
    const std::filesystem::path script = quenda.dataDir() / "pts.script";
    // The choice moves to the simulator and back, so the last expectation cannot be met by the
    // starting device alone. The unnamed stream closes at the end of this statement, which puts
    // the whole script on disk before the run.
    std::ofstream(script) << "screen Conexion\n"
                             "expect deviceSelectedText " << emulator.slavePath() << "\n"
                             "click btnShowDevices\n"
                             "click panelDispositivos/Lista/simulator\n"
                             "expect deviceSelectedText Simulador de plataforma\n"
                             "click btnShowDevices\n"
                             "click \"panelDispositivos/Lista/" << emulator.slavePath() << "\"\n"
                             "expect deviceSelectedText " << emulator.slavePath() << "\n";
    const Outcome outcome = quenda.RunFile(script, "2025-03-05T10:00:00Z", emulator.slavePath());
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
}

}  // namespace
