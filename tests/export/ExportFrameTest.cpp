// SPDX-License-Identifier: GPL-3.0-or-later
#include <fstream>

#include <gtest/gtest.h>

#include "lists/BasicItemToggle.h"
#include "export/ExportFixture.h"
#include "export/FAExportExcelEntrenamiento.h"
#include "export/FAExportExcelUsuarios.h"
#include "platform/controls/Button.h"
#include "platform/controls/ToggleCustom.h"
#include "shell/DatabaseComponent.h"
#include "platform/locale/Clock.h"
#include "platform/log/LogCapture.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Runtime.h"
#include "platform/settings/SettingsStore.h"
#include "platform/share/RecordingShareSheet.h"
#include "platform/xls/Workbook.h"

namespace Quenda {
namespace {

using nlohmann::json;
using Platform::Runtime;
using Platform::ScreenObject;

// Checks the Excel export from its building blocks up to a button press: the file name, the style
// and title-row helpers, then whole exports run from a small screen. The fixture fixes the clock,
// moves the cache into the reader's folder and installs a share sheet that records, so a test can
// predict the path of the workbook and see what was shared. Records are stored first, the screen
// is then built from their IDs, and Check selects rows before ShareToExcel runs.
constexpr std::int64_t kMarzo5 = 1709653329;  // 2024-03-05 15:42:09 UTC

// Counts the direct entries of the folder, subfolders included. The iterator throws when the
// folder is missing, so a result of 0 also shows that the folder exists.
int FileCount(const std::filesystem::path& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

// Every part is padded to a fixed width with the day first: 5 March 2024 at 15:42:09 becomes
// 05032024 followed by 154209. The afternoon hour tells the 24-hour clock from the 12-hour one,
// and the second sample pads hour, minute and second.
TEST(ExportFileNameTest, DayMonthYearAndThe24HourClock) {
    Platform::Locale::SetCurrent("es_ES");
    EXPECT_EQ(FAExportExcel::FileName("T", {2024, 3, 5, 15, 42, 9}), "T-05032024154209.xls");
    EXPECT_EQ(FAExportExcel::FileName("Saltos", {2024, 11, 25, 3, 4, 5}), "Saltos-25112024030405.xls");
}

TEST(ExportBuildersTest, TitleRowSetsWidthsAndWritesOneRow) {
    Platform::Workbook book;
    Platform::Sheet& sheet = book.CreateSheet("Hoja");
    Platform::CellStyle& style = FAExportExcel::GetCellStyle(book, Platform::HorizontalAlignment::Center);
    Platform::CellStyle& other = FAExportExcel::GetCellStyle(book, Platform::HorizontalAlignment::Left);
    EXPECT_NE(style.index(), other.index()) << "every call adds a style";
    EXPECT_EQ(style.verticalAlignment(), Platform::VerticalAlignment::Center);
    EXPECT_EQ(other.alignment(), Platform::HorizontalAlignment::Left);
    const Platform::Font& bold = FAExportExcel::GetFont(book, true, 9);
    // Both calls pass the same arguments, so the different indices show that equal fonts are not
    // merged into one. The first reference is still read afterwards and has to outlive the second
    // call.
    EXPECT_NE(bold.index(), FAExportExcel::GetFont(book, true, 9).index()) << "every call adds a font";
    EXPECT_TRUE(bold.bold());
    EXPECT_EQ(bold.heightInPoints(), 9);

    // Row 2 is used rather than 0 so that the checks below can show the neighbouring rows on both
    // sides were not created.
    FAExportExcel::DrawTitles(sheet, 2, style, {{"A", 8000}, {"B", 5000}, {"C", 2200}});
    EXPECT_EQ(sheet.GetColumnWidth(0), 8000);
    EXPECT_EQ(sheet.GetColumnWidth(1), 5000);
    EXPECT_EQ(sheet.GetColumnWidth(2), 2200);
    // A column that was given no width reports -1.
    EXPECT_EQ(sheet.GetColumnWidth(3), -1);
    ASSERT_NE(sheet.GetRow(2), nullptr);
    EXPECT_EQ(sheet.GetRow(2)->cells().size(), 3u);
    EXPECT_EQ(sheet.GetRow(2)->GetCell(1)->styleIndex(), style.index());
    EXPECT_EQ(sheet.GetRow(0), nullptr);
    EXPECT_EQ(sheet.GetRow(1), nullptr);
    EXPECT_EQ(sheet.GetRow(3), nullptr);
}

// An export button on a screen with its database and a few rows to select.
class ExportFrameTest : public Testing::ExportFixture {
protected:
    // The base SetUp has to run first because it creates the reader whose folder holds the cache.
    // The clock takes milliseconds, and the extra 250 must not show in the file name. The cache
    // lies two levels down and is not created here, which leaves that to the export.
    void SetUp() override {
        ExportFixture::SetUp();
        Platform::Clock::SetFixed(kMarzo5 * 1000 + 250);
        cache = reader->folder() / "cache" / "quenda";
        Platform::Application::SetTemporaryCachePath(cache.string());
        auto sheet = std::make_unique<Platform::RecordingShareSheet>();
        // The raw pointer is taken before ownership moves to ShareSheet, and is valid only while
        // that sheet stays the current one.
        shared = sheet.get();
        Platform::ShareSheet::SetCurrent(std::move(sheet));
    }
    void TearDown() override {
        ExportFixture::TearDown();
        Platform::ShareSheet::SetCurrent(nullptr);
        Platform::Application::ResetForTests();
    }

    // Builds the database component, the rows and the button before adding the action, so the
    // action finds them in place. toggles[i] belongs to rowIds[i]. A further call refills toggles
    // and button, which then refer to the newest screen only.
    template <class Action>
    Action& BuildScreen(const std::vector<std::int64_t>& rowIds) {
        Runtime::BuildScope scope(Runtime::Instance());
        ScreenObject& root = Runtime::Instance().CreateObject("Pantalla");
        root.AddComponent<DatabaseComponent>().Open(db->Path());
        ScreenObject& content = root.AddChild("Content");
        toggles.clear();
        for (const std::int32_t id : rowIds) {
            ScreenObject& row = content.AddChild(std::to_string(id));
            toggles.push_back(&row.AddChild("toggle").AddComponent<Platform::ToggleCustom>());
            row.AddComponent<BasicItemToggle>().Init(std::make_shared<BasicItem>(id, "fila"));
        }
        ScreenObject& footer = root.AddChild("footer").AddChild("btnExportar");
        button = &footer.AddComponent<Platform::Button>();
        return footer.AddComponent<Action>();
    }

    std::filesystem::path cache;
    Platform::RecordingShareSheet* shared = nullptr;
    std::vector<Platform::ToggleCustom*> toggles;
    Platform::Button* button = nullptr;
};

TEST_F(ExportFrameTest, RosterExportWritesSharesAndOverwritesWithinTheSameSecond) {
    const std::int32_t juveniles = AddLista("Juveniles");
    const std::int32_t cadetes = AddLista("Cadetes");
    AddUsuario(juveniles, "Pérez", "Luis");
    AddUsuario(cadetes, "Pérez", "Ana");
    auto& action = BuildScreen<FAExportExcelUsuarios>({juveniles, cadetes});
    ASSERT_NE(action.dbManager, nullptr) << "found on the screen by its type";
    // Set before Check, because the button's state is read right after it with two rows selected.
    action.numberMaxToBeAvailable = 5;
    action.Check({toggles[0], toggles[1]});
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(action.SelectedIds(), (std::vector<std::int64_t>{juveniles, cadetes}));

    // Without this precondition the export could pass by writing into a folder that was already
    // there.
    ASSERT_FALSE(std::filesystem::exists(cache));
    action.ShareToExcel("Usuarios");
    const auto file = cache / "Usuarios-05032024154209.xls";
    ASSERT_TRUE(std::filesystem::exists(file)) << "the cache folder is created";
    EXPECT_EQ(shared->sharedFiles(), std::vector<std::filesystem::path>{file});
    json view = reader->ReadFile(file, true);
    EXPECT_EQ(view["gnumeric"]["rc"], 0);
    // Luis is stored first and his list is selected first, yet Ana has the first row under the
    // titles, so the rows follow neither storage nor selection order. Two athletes and the title
    // row make 3 rows.
    EXPECT_EQ(Testing::ValueAt(view["sheets"][0], 1, 1), "Ana");
    EXPECT_EQ(view["sheets"][0]["nrows"], 3);

    AddUsuario(cadetes, "Abad", "Eva");
    action.ShareToExcel("Usuarios");
    // The clock has not moved, so the second export gets the same name: the path is shared twice
    // while one file remains on disk.
    EXPECT_EQ(shared->sharedFiles(), (std::vector<std::filesystem::path>{file, file}));
    view = reader->ReadFile(file);
    EXPECT_EQ(view["sheets"][0]["nrows"], 4) << "the second export replaced the first file";
    EXPECT_EQ(FileCount(cache), 1);
}

TEST_F(ExportFrameTest, JumpExportReadsTheCurrentAthlete) {
    const std::int32_t lista = AddLista("Juveniles");
    const std::int32_t ana = AddUsuario(lista, "Pérez", "Ana");
    const std::int32_t run = AddRun(ana, kMarzo5 - 3600, {{"SQUAT JUMP"}, {"SQUAT JUMP"}});
    // The athlete reaches the export through this setting, while the selected rows supply only the
    // run IDs.
    Platform::SettingsStore::Current().SetInt(FAExportExcelEntrenamiento::UsuarioKey, ana);
    auto& action = BuildScreen<FAExportExcelEntrenamiento>({run});
    action.Check({toggles[0]});
    action.ShareToExcel("Saltos");
    const auto file = cache / "Saltos-05032024154209.xls";
    ASSERT_EQ(shared->sharedFiles(), std::vector<std::filesystem::path>{file});
    const json sheet = reader->ReadFile(file)["sheets"][0];
    EXPECT_EQ(sheet["name"], "PÉREZ, ANA");
    // This athlete has just a name and a list, so there are two header lines, the titles are in
    // row 2 and the first jump is in row 3.
    EXPECT_EQ(Testing::ValueAt(sheet, 3, 0), "SQUAT JUMP");
    EXPECT_EQ(Testing::ValueAt(sheet, 3, 7), "05/03/2024");
}

TEST_F(ExportFrameTest, AFailedExportLeavesNoFileAndSharesNothing) {
    Platform::LogCapture log;
    const std::int32_t lista = AddLista("Juveniles");
    const std::int32_t ana = AddUsuario(lista, "Pérez", "Ana");
    const std::int32_t run = AddRun(ana, kMarzo5, {{"SQUAT JUMP"}});

    // No current athlete.
    auto& saltos = BuildScreen<FAExportExcelEntrenamiento>({run});
    saltos.Check({toggles[0]});
    saltos.ShareToExcel("Saltos");
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Saltos"));
    EXPECT_EQ(FileCount(cache), 0);

    // An athlete whose list is gone.
    AddUsuario(77, "Sin", "Lista");
    auto& usuarios = BuildScreen<FAExportExcelUsuarios>({77});
    usuarios.Check({toggles[0]});
    usuarios.ShareToExcel("Usuarios");
    EXPECT_EQ(FileCount(cache), 0);

    // A file where the folder should be: the workbook cannot be written.
    std::filesystem::remove_all(cache);
    // The temporary stream closes at the end of the statement and leaves a regular file at the
    // cache path. The selected list does hold an athlete, so the data can be read and the writing
    // is what fails.
    std::ofstream(cache) << "not a folder";
    auto& blocked = BuildScreen<FAExportExcelUsuarios>({lista});
    blocked.Check({toggles[0]});
    // Cleared so that the message found below must come from this last export and not from the one
    // before it.
    log.Clear();
    blocked.ShareToExcel("Usuarios");
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Usuarios"));
    EXPECT_TRUE(shared->sharedFiles().empty());
}

}  // namespace
}  // namespace Quenda
