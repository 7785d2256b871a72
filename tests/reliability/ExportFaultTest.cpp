// SPDX-License-Identifier: GPL-3.0-or-later
// An export that cannot write its workbook, because the cache folder is not writable or the
// disk is full, leaves no file, shares nothing, logs an error, and the next export works.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "records/Lista.h"
#include "records/Usuario.h"
#include "reliability/ReliabilityFixture.h"

namespace Quenda::Testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    if (!fs::exists(folder)) return names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

class ExportFaultTest : public ReliabilityTest {
protected:
    void SetUp() override {
        ReliabilityTest::SetUp();
        Platform::Database db(database);
        ASSERT_TRUE(db.ensureTable<Models::Lista>() && db.ensureTable<Models::Usuario>());
        Models::Lista lista;
        lista.Nombre = "Juveniles";
        ASSERT_TRUE(db.insert(lista));
        Models::Usuario usuario;
        usuario.ListaID = 1;
        usuario.Apellido = "Pérez";
        usuario.Nombre = "Ana";
        ASSERT_TRUE(db.insert(usuario));
    }

    // Runs the helper and returns its output: one "shared=N error=B" line per export.
    std::string RunChild(const std::vector<std::string>& args) {
        std::vector<std::string> argv{RELIABILITY_EXPORT_CHILD};
        argv.insert(argv.end(), args.begin(), args.end());
        ChildProcess child(argv, {.captureStderr = true});
        const std::string output = child.ReadRest();
        EXPECT_EQ(ChildProcess::ExitCode(child.Wait()), 0) << output;
        return output;
    }

    // The first export failed with an error logged and shared nothing; the second one shared.
    static void ExpectFailedThenShared(const std::string& output) {
        const auto failed = output.find("shared=0 error=1\n");
        ASSERT_NE(failed, std::string::npos) << output;
        EXPECT_NE(output.find("shared=1 error=0\n", failed), std::string::npos) << output;
    }

    static constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::path database = folder / "quenda.db";
    const std::string fileName = "Usuarios-05032024154209.xls";
};

TEST_F(ExportFaultTest, AFolderTheUserCannotWriteGetsNoFileAndTheNextExportWorks) {
    const fs::path writable = folder / "otra";
    fs::create_directories(writable);
    fs::permissions(writable, fs::perms::all);
    struct Case {
        const char* name;
        fs::path cache;      // where the export goes
        fs::path readOnly;   // the folder made read-only
    };
    const std::vector<Case> cases = {
        {"read-only cache folder", folder / "cache1" / "quenda", folder / "cache1" / "quenda"},
        {"missing cache folder under a read-only one", folder / "cache2" / "quenda", folder / "cache2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(c.readOnly);
        fs::permissions(c.readOnly, kReadOnly);
        const std::string output = RunChild({"readonly", database.string(), c.cache.string(), writable.string()});
        ExpectFailedThenShared(output);
        EXPECT_TRUE(Entries(c.cache).empty());
        EXPECT_EQ(Entries(writable), std::vector<std::string>{fileName});
        fs::remove(writable / fileName);
        fs::permissions(c.readOnly, fs::perms::owner_all);
    }
}

TEST_F(ExportFaultTest, AFullDiskLeavesNothingHalfWrittenAndTheNextExportWorks) {
    const fs::path cache = folder / "cache" / "quenda";
    // The workbook stream alone is padded to 4096 bytes, so no workbook fits.
    const std::string output = RunChild({"full", database.string(), cache.string(), "2048"});
    ExpectFailedThenShared(output);
    EXPECT_EQ(Entries(cache), std::vector<std::string>{fileName}) << "no temporary file is left beside it";
    EXPECT_GT(fs::file_size(cache / fileName), 4096u);
}

}  // namespace
}  // namespace Quenda::Testing
