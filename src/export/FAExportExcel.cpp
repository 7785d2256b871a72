#include "export/FAExportExcel.h"

#include <exception>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "platform/locale/Clock.h"
#include "platform/locale/Locale.h"
#include "platform/log/Log.h"
#include "platform/runtime/Application.h"
#include "platform/share/AtomicFile.h"
#include "platform/share/ShareSheet.h"
#include "records/DateTimeExtend.h"

namespace Quenda {

using Platform::Log;

void FAExportExcel::Awake() {
    FooterActions::Awake();
    // The database component may sit anywhere on the screen, so search from the top.
    Platform::ScreenObject* top = &gameObject();
    while (top->parent() != nullptr) top = top->parent();
    dbManager = top->GetComponentInChildren<Platform::DatabaseComponent>(true);
}

Platform::Database& FAExportExcel::database() const {
    if (dbManager == nullptr) throw std::runtime_error("la pantalla no tiene base de datos");
    return dbManager->database();
}

std::filesystem::path FAExportExcel::tempFolder() const {
    std::filesystem::path folder = Platform::Application::isWindows()
                                       ? std::filesystem::path(Platform::Application::persistentDataPath()) / "Temp"
                                       : std::filesystem::path(Platform::Application::temporaryCachePath());
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) Log::Error("No se pudo crear la carpeta " + folder.string() + ": " + error.message());
    return folder;
}

std::string FAExportExcel::FileName(const std::string& title, const Platform::DateTime& localTime) {
    return title + "-" + Platform::Locale::FormatDateTime(localTime, "ddMMyyyyHHmmss") + ".xls";
}

void FAExportExcel::ShareToExcel(const std::string& title) {
    const Platform::DateTime now = DateTimeExtend::UnixTimestampToDateTime(Platform::Clock::NowUtcSeconds());
    const std::filesystem::path path = tempFolder() / FileName(title, now);
    std::ostringstream bytes;
    try {
        Platform::Workbook workbook;
        CreateSheet(workbook);
        workbook.Write(bytes);
    } catch (const std::exception& failure) {
        Log::Error("Exportación " + title + " cancelada: " + failure.what());
        return;
    }
    if (!Platform::AtomicFile::Write(path, bytes.view())) {
        Log::Error("Exportación " + title + " cancelada: no se pudo escribir el archivo");
        return;
    }
    Log::Info("Libro exportado: " + path.string());
    Platform::ShareSheet::Current().ShareFile(path);
}

Platform::CellStyle& FAExportExcel::GetCellStyle(Platform::Workbook& workbook, Platform::HorizontalAlignment alignment) {
    Platform::CellStyle& style = workbook.CreateCellStyle();
    style.SetAlignment(alignment);
    style.SetVerticalAlignment(Platform::VerticalAlignment::Center);
    return style;
}

Platform::Font& FAExportExcel::GetFont(Platform::Workbook& workbook, bool isBold, short size) {
    Platform::Font& font = workbook.CreateFont();
    font.SetBold(isBold);
    font.SetHeightInPoints(size);
    return font;
}

void FAExportExcel::DrawTitles(Platform::Sheet& sheet, int rowNumber, const Platform::CellStyle& boldStyle,
                               const std::vector<SheetParameters>& titles) {
    Platform::Row& row = sheet.CreateRow(rowNumber);
    for (std::size_t c = 0; c < titles.size(); ++c) {
        const int column = static_cast<int>(c);
        sheet.SetColumnWidth(column, titles[c].width);
        Platform::Cell& cell = row.CreateCell(column);
        cell.SetCellValue(titles[c].title);
        cell.SetCellStyle(boldStyle);
    }
}

std::vector<std::int32_t> FAExportExcel::SelectedIds() const {
    std::vector<std::int32_t> ids;
    for (const auto& item : selectedItems) ids.push_back(item->ID);
    return ids;
}

}  // namespace Quenda
