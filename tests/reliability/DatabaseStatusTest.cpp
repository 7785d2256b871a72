// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen shows about its database file: nothing while all is well; that another
// program holds the file, until a retry in the background finds it free, without any frame
// waiting for the lock.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/controls/Label.h"
#include "shell/DatabaseComponent.h"
#include "platform/runtime/Runtime.h"
#include "records/Entrenamiento.h"
#include "reliability/FaultData.h"
#include "reliability/ReliabilityFixture.h"

namespace {

using namespace std::chrono_literals;
using Quenda::Models::Entrenamiento;
using Quenda::Platform::Database;
using Quenda::DatabaseComponent;
using Quenda::Platform::Label;
using Quenda::Platform::Runtime;
using Quenda::Platform::ScreenObject;
using Quenda::Testing::ChildProcess;
using Quenda::Testing::RunOfNine;

class DatabaseStatusTest : public Quenda::Testing::ReliabilityTest {
protected:
    void SetUp() override {
        ReliabilityTest::SetUp();
        {
            Database db(file);
            ASSERT_TRUE(db.ensureTable<Entrenamiento>());
            ASSERT_TRUE(db.insertAll(RunOfNine(1)));
        }
        Runtime::ResetForTests();
        Runtime::Instance().RegisterScreen("Prueba", [this](ScreenObject& root) {
            database = &root.AddComponent<DatabaseComponent>();
            database->Open(file);
            status = &root.AddChild("estadoBaseDatos").AddComponent<Label>();
            status->gameObject().SetActive(false);
            database->statusLabel = *status;
        });
        Runtime::Instance().LoadScreen("Prueba");
        Frames(1);
    }

    void TearDown() override { Runtime::ResetForTests(); }

    // Frames of 1/60 s; the longest one, as seen from outside.
    std::chrono::steady_clock::duration Frames(int count) {
        std::chrono::steady_clock::duration longest{};
        for (int i = 0; i < count; ++i) {
            const auto start = std::chrono::steady_clock::now();
            Runtime::Instance().Frame(1.0f / 60.0f);
            longest = std::max(longest, std::chrono::steady_clock::now() - start);
        }
        return longest;
    }

    std::filesystem::path file = folder / "quenda.db";
    DatabaseComponent* database = nullptr;
    Label* status = nullptr;
};

TEST_F(DatabaseStatusTest, ALockHeldByAnotherProgramIsShownUntilABackgroundRetryFindsTheFileFree) {
    EXPECT_FALSE(status->gameObject().activeSelf()) << "nothing to say";

    ChildProcess locker({"sqlite3", file.string()}, {.pipeStdin = true});
    ASSERT_TRUE(locker.WriteStdin("BEGIN EXCLUSIVE;\nSELECT 'locked';\n"));
    ASSERT_EQ(locker.ReadLine(10s), "locked");
    // A save on the screen fails as busy; the run stays with the caller.
    EXPECT_FALSE(database->database().insertAll(RunOfNine(2)));
    EXPECT_TRUE(database->database().LastFailureWasBusy());
    // Two seconds of frames: the retries never hold a frame up for a lock.
    EXPECT_LT(Frames(120), 1s);
    EXPECT_TRUE(status->gameObject().activeSelf());
    EXPECT_NE(status->text.find("Otro programa está usando la base de datos"), std::string::npos) << status->text;

    ASSERT_TRUE(locker.WriteStdin("ROLLBACK;\n.quit\n"));
    locker.CloseStdin();
    EXPECT_EQ(ChildProcess::ExitCode(locker.Wait()), 0);
    Frames(90);
    EXPECT_FALSE(status->gameObject().activeSelf()) << status->text;
    EXPECT_EQ(status->text, "");
    EXPECT_TRUE(database->database().insertAll(RunOfNine(2)));
}

}  // namespace
