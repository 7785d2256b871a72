#include "analysis/FormRanking.h"

#include <algorithm>
#include <optional>

#include "analysis/AnalysisQueries.h"
#include "analysis/DayRange.h"
#include "platform/locale/Clock.h"
#include "platform/locale/Locale.h"
#include "platform/locale/TimeZone.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "records/GlobalConfiguration.h"

namespace Quenda::Analysis {

using namespace Platform;
using Configuration::GlobalConfiguration;

namespace {

void SetText(const ObjectHandle<Label>& label, std::string text) {
    if (Label* target = label.get()) target->text = std::move(text);
}

std::string PositionName(std::size_t position) {
    const std::string number = std::to_string(position);
    return number.size() < 2 ? "0" + number : number;
}

const GlobalConfiguration::SaltoOpcion& Kind(const ObjectHandle<Dropdown>& dropdown) {
    const auto& saltos = GlobalConfiguration::Saltos();
    const int index = std::clamp(dropdown ? dropdown->value() : 0, 0, static_cast<int>(saltos.size()) - 1);
    return saltos[static_cast<std::size_t>(index)];
}

}  // namespace

Platform::Database* FormRanking::Database() {
    if (!dbManager) {
        dbManager = ObjectHandle<DatabaseComponent>(Runtime::Instance().root().GetComponentInChildren<DatabaseComponent>(true));
    }
    if (!dbManager) {
        Log::Error("Ranking: la pantalla no tiene base de datos");
        return nullptr;
    }
    return &dbManager->database();
}

std::string FormRanking::kindInitials() const {
    return GlobalConfiguration::GetIniciales(Kind(saltoDropdown).name);
}

void FormRanking::Start() {
    const DateTime today = TimeZone::ToLocal(Clock::NowUtcSeconds()).Date();
    if (InputField* field = desde.get()) field->SetTextWithoutNotify(Locale::FormatDateTime(today.AddYears(-1), "dd/MM/yyyy"));
    if (InputField* field = hasta.get()) field->SetTextWithoutNotify(Locale::FormatDateTime(today, "dd/MM/yyyy"));
    Platform::Database* db = Database();
    if (db == nullptr) return;
    std::vector<std::string> nombres;
    for (const Models::Lista& lista : AnalysisQueries::Groups(*db)) {
        _listaIds.push_back(lista.ID);
        nombres.push_back(lista.Nombre);
    }
    if (Dropdown* listas = listaDropdown.get()) {
        listas->ClearOptions();
        listas->AddOptions(nombres);
    }
    ShowTitles();
}

void FormRanking::Calcular() {
    SetText(mensaje, "");
    for (ScreenObject* row : _shown) Runtime::Instance().Destroy(*row);
    _shown.clear();
    _rows.clear();
    const int group = listaDropdown ? listaDropdown->value() : 0;
    if (group < 0 || group >= static_cast<int>(_listaIds.size())) {
        SetText(mensaje, "No hay listas.");
        return;
    }
    const std::optional<DateTime> first = DayRange::ParseDay(desde ? desde->text() : "");
    const std::optional<DateTime> last = DayRange::ParseDay(hasta ? hasta->text() : "");
    if (!first || !last) {
        SetText(mensaje, "Escriba las fechas como dd/mm/aaaa.");
        return;
    }
    if (*last < *first) {
        SetText(mensaje, "La fecha «Desde» es posterior a «Hasta».");
        return;
    }
    Platform::Database* db = Database();
    if (db == nullptr) return;
    const DayRange range{*first, *last};
    const std::string tipo = Kind(saltoDropdown).name;
    for (const Models::Usuario& u : AnalysisQueries::GroupAthletes(*db, _listaIds[static_cast<std::size_t>(group)])) {
        _rows.push_back(RankingTable::RowFor(u, AnalysisQueries::TestJumps(*db, u.ID, range),
                                             AnalysisQueries::JumpsOfKind(*db, u.ID, tipo, range)));
    }
    if (_rows.empty()) SetText(mensaje, "La lista no tiene deportistas.");
    if (filas && filaTemplate) {
        for (std::size_t i = 0; i < _rows.size(); ++i) {
            ScreenObject& row = Runtime::Instance().Instantiate(*filaTemplate, *filas);
            row.SetName(PositionName(i + 1));
            row.SetActive(true);
            _shown.push_back(&row);
        }
    }
    Sort();
}

void FormRanking::OrdenarPor(int column) {
    const auto chosen = static_cast<RankingTable::Column>(std::clamp(column, 0, RankingTable::ColumnCount - 1));
    _descending = chosen == _column ? !_descending : RankingTable::DescendingByDefault(chosen);
    _column = chosen;
    Sort();
}

void FormRanking::MoverColumna(int delta) {
    const int next = (static_cast<int>(_column) + delta + RankingTable::ColumnCount) % RankingTable::ColumnCount;
    _column = static_cast<RankingTable::Column>(next);
    _descending = RankingTable::DescendingByDefault(_column);
    Sort();
}

void FormRanking::Direccion(bool descending) {
    // "Up" always means the best first: names from A, figures from the highest.
    _descending = _column == RankingTable::Column::Deportista ? !descending : descending;
    Sort();
}

void FormRanking::Sort() {
    // Ties keep the athletes' order by name.
    RankingTable::Sort(_rows, RankingTable::Column::Deportista, false);
    RankingTable::Sort(_rows, _column, _descending);
    for (std::size_t i = 0; i < _rows.size() && i < _shown.size(); ++i) {
        for (int c = 0; c < RankingTable::ColumnCount; ++c) {
            ScreenObject* cell = _shown[i]->Find(CellNames[c]);
            Label* label = cell != nullptr ? cell->GetComponent<Label>() : nullptr;
            if (label != nullptr) label->text = RankingTable::CellText(_rows[i], static_cast<RankingTable::Column>(c));
        }
    }
    ShowTitles();
}

void FormRanking::ShowTitles() {
    const std::string initials = kindInitials();
    for (int c = 0; c < RankingTable::ColumnCount; ++c) {
        const auto column = static_cast<RankingTable::Column>(c);
        std::string title = RankingTable::Title(column, initials);
        if (column == _column) title += _descending ? " ↓" : " ↑";
        SetText(titulos[static_cast<std::size_t>(c)], title);
    }
}

}  // namespace Quenda::Analysis
