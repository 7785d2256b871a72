// SPDX-License-Identifier: GPL-3.0-or-later
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/log/LogCapture.h"
#include "platform/settings/SettingsStore.h"

namespace Quenda::Platform {
namespace {

// Checks that a settings store keeps its values in a JSON file, survives damaged files and failed
// writes, and can also work in memory alone. Every test gets its own empty folder from SetUp, and
// TearDown deletes it. Tests usually write through one store and read through a second one on the
// same file, which proves that the value reached the disk and not just the first store's memory.
// Write and Read bypass the store to plant damaged content and to inspect what was set aside.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        folder = std::filesystem::temp_directory_path() /
                 ("quenda-settings-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same name may have left, so the test starts
        // without a settings file.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        file = folder / "settings.json";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    void Write(const std::filesystem::path& path, const std::string& text) {
        // Binary mode keeps the bytes exactly as given, which the comparison with the set-aside
        // copy depends on.
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder;
    std::filesystem::path file;
};

TEST_F(SettingsStoreTest, ValuesSurviveReopening) {
    const std::string dias = "1709596800|1709683200";
    // Holds the characters that JSON has to escape, along with a character outside the basic
    // Unicode plane. It is used both as a key and as a value.
    const std::string odd = "línea 1\nlínea 2 | \"comillas\" \\ 🏃 \t";
    {
        SettingsStore store(file);
        EXPECT_FALSE(std::filesystem::exists(file));  // nothing written until a change
        store.SetInt("Lista", 3);
        // The lowest int is written as a subtraction because 2147483648 does not fit in an int, so
        // negating that literal would give a wider type.
        store.SetInt("Usuario", -2147483647 - 1);
        store.SetString("Dias", dias);
        store.SetString(odd, odd);
        store.SetString("vacío", "");
        store.SetInt("borrada", 1);
        // The key is set and then removed, so its absence after reopening shows that the deletion
        // was saved too.
        store.DeleteKey("borrada");
    }
    SettingsStore store(file);
    EXPECT_EQ(store.GetInt("Lista"), 3);
    EXPECT_EQ(store.GetInt("Usuario"), -2147483647 - 1);
    EXPECT_EQ(store.GetString("Dias"), dias);
    EXPECT_EQ(store.GetString(odd), odd);
    EXPECT_TRUE(store.HasKey("vacío"));
    EXPECT_EQ(store.GetString("vacío", "x"), "");
    EXPECT_FALSE(store.HasKey("borrada"));
}

TEST_F(SettingsStoreTest, DefaultsWhenAbsentOrOfTheOtherKind) {
    // Without a path the store works in memory, so this test touches no file.
    SettingsStore store;
    EXPECT_EQ(store.GetInt("Usuario"), 0);
    EXPECT_EQ(store.GetInt("Usuario", 7), 7);
    EXPECT_EQ(store.GetString("Dias"), "");
    store.SetString("Lista", "3");
    // The text "3" is not converted to a number: a value of the other kind counts as absent and
    // the default is returned. A later SetInt on the same key replaces the text.
    EXPECT_EQ(store.GetInt("Lista", -1), -1);
    store.SetInt("Lista", 3);
    EXPECT_EQ(store.GetString("Lista", "no"), "no");
    EXPECT_EQ(store.GetInt("Lista"), 3);
}

TEST_F(SettingsStoreTest, LeftoverTemporaryFileIsIgnored) {
    {
        SettingsStore store(file);
        store.SetInt("Lista", 3);
    }
    // A crash during the next write leaves a torn temporary file beside the real one.
    Write(folder / "settings.json.tmp", "{\"Lista\": 9, \"Usu");
    SettingsStore store(file);
    // The torn file says 9, so reading 3 proves that the value came from the real file.
    EXPECT_EQ(store.GetInt("Lista"), 3);
    store.SetInt("Usuario", 5);
    EXPECT_FALSE(std::filesystem::exists(folder / "settings.json.tmp"));
    // The first store is still alive here, so the value must have been written by SetInt itself
    // and not on destruction.
    EXPECT_EQ(SettingsStore(file).GetInt("Usuario"), 5);
}

TEST_F(SettingsStoreTest, UnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    // The binary case passes its length explicitly because it begins with a zero byte, which would
    // otherwise end the string at once.
    const std::string cases[] = {
        "{\"Lista\": 3, \"Usu",               // torn
        "Lista=3\n",                          // not our format
        "[1, 2]",                             // not an object
        "{\"Lista\": 3.5}",                   // wrong type
        "{\"Lista\": 99999999999999999999}",  // out of the 64-bit range
        "{\"Lista\": [3]}",                   // wrong type
        std::string("\x00\xff\xfe", 3),       // binary
        "",                                   // empty
    };
    for (const auto& content : cases) {
        // The folder is emptied for each case so that the name settings.json.corrupt is free; if
        // it were taken, the copy would get a numbered name.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Write(file, content);
        // The capture has to exist before the store, because the file is read and the error logged
        // during construction.
        LogCapture capture;
        SettingsStore store(file);
        EXPECT_FALSE(store.HasKey("Lista")) << content;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "settings.json.corrupt")) << content;
        EXPECT_EQ(Read(folder / "settings.json.corrupt"), content);
        EXPECT_FALSE(std::filesystem::exists(file));
        // After setting the bad file aside, the store must still be able to save to the original
        // path.
        store.SetInt("Lista", 4);
        EXPECT_EQ(SettingsStore(file).GetInt("Lista"), 4);
    }
}

TEST_F(SettingsStoreTest, EarlierCorruptCopiesAreNeverOverwritten) {
    Write(file, "roto 1");
    // Constructing the store is enough to move the bad file away, which frees the path for the
    // second one. The copies are then named .corrupt and .corrupt.1 in order of arrival.
    SettingsStore first(file);
    Write(file, "roto 2");
    SettingsStore second(file);
    EXPECT_EQ(Read(folder / "settings.json.corrupt"), "roto 1");
    EXPECT_EQ(Read(folder / "settings.json.corrupt.1"), "roto 2");
}

TEST_F(SettingsStoreTest, FailedWriteIsLoggedAndKeepsTheValue) {
    SettingsStore store(file);
    store.SetInt("Lista", 1);
    // A folder where the file should be makes the final rename fail, also for root.
    std::filesystem::remove(file);
    std::filesystem::create_directories(file / "ocupado");
    LogCapture capture;
    store.SetInt("Lista", 2);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Ajustes"));
    // Memory and disk may differ after a failed write: the running program goes on with the new
    // value.
    EXPECT_EQ(store.GetInt("Lista"), 2);
    EXPECT_TRUE(std::filesystem::is_directory(file / "ocupado"));
    EXPECT_FALSE(std::filesystem::exists(folder / "settings.json.tmp"));
}

TEST_F(SettingsStoreTest, WriteIntoAMissingFolderFailsSoftly) {
    SettingsStore store(folder / "no-existe" / "settings.json");
    // The capture starts after construction, so the error it finds comes from the write and not
    // from opening a store in a missing folder.
    LogCapture capture;
    store.SetString("Dias", "1");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Ajustes"));
    EXPECT_EQ(store.GetString("Dias"), "1");
}

TEST_F(SettingsStoreTest, CurrentIsInMemoryUntilReplaced) {
    SettingsStore::Current().SetInt("Lista", 8);
    EXPECT_EQ(SettingsStore::Current().GetInt("Lista"), 8);
    SettingsStore::SetCurrent(std::make_unique<SettingsStore>(file));
    // The replacement reads its own file and takes over nothing from the store before it, so the 8
    // is gone.
    EXPECT_FALSE(SettingsStore::Current().HasKey("Lista"));
    SettingsStore::Current().SetInt("Lista", 9);
    EXPECT_EQ(SettingsStore(file).GetInt("Lista"), 9);
    // Null brings back an empty store without a file. It also keeps later tests in the same
    // process from writing into this test's folder.
    SettingsStore::SetCurrent(nullptr);
    EXPECT_FALSE(SettingsStore::Current().HasKey("Lista"));
    EXPECT_FALSE(SettingsStore::Current().file().has_value());
}

}  // namespace
}  // namespace Quenda::Platform
