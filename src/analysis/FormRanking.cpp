// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/FormRanking.h"

#include <algorithm>
#include <optional>

#include "analysis/AnalysisFormKit.h"
#include "figures/AnalysisQueries.h"
#include "figures/DayRange.h"
#include "platform/runtime/Runtime.h"
#include "records/GlobalConfiguration.h"
#include "shell/EleccionRecordada.h"

namespace Quenda::Analysis {

using namespace Platform;
using Figures::AnalysisQueries;
using Figures::DayRange;
using Figures::RankingTable;
using Configuration::GlobalConfiguration;

namespace {

// Pads to two digits only: 7 gives "07", 12 gives "12", and 100 stays "100".
std::string PositionName(std::size_t position) {
    const std::string number = std::to_string(position);
    return number.size() < 2 ? "0" + number : number;
}

const GlobalConfiguration::SaltoOpcion& Kind(const ObjectHandle<Dropdown>& dropdown) {
    const auto& saltos = GlobalConfiguration::Saltos();
    // A missing dropdown counts as position 0, and a value out of range is pulled to the nearest
    // entry. The table must hold at least one kind, or the upper bound would fall below the lower
    // one.
    const int index = std::clamp(dropdown ? dropdown->value() : 0, 0, static_cast<int>(saltos.size()) - 1);
    return saltos[static_cast<std::size_t>(index)];
}

}  // namespace

Platform::Database* FormRanking::Database() { return AnalysisFormKit::Database(dbManager, "Ranking"); }

std::string FormRanking::kindInitials() const {
    return GlobalConfiguration::GetIniciales(Kind(saltoDropdown).name);
}

void FormRanking::Start() {
    AnalysisFormKit::FillLastYear(desde, hasta);
    Platform::Database* db = Database();
    if (db == nullptr) return;
    // The ids come back in dropdown order, so a dropdown position can index _listaIds here, in
    // ElegirLista and in Calcular.
    _listaIds = AnalysisFormKit::FillGroups(*db, listaDropdown);
    const int grupo = AnalysisFormKit::RememberedGroup(_listaIds);
    // A negative position means there is no remembered group to restore. Setting it without
    // notification keeps the restore from being reported as a fresh choice.
    if (Dropdown* listas = listaDropdown.get(); listas != nullptr && grupo >= 0) listas->SetValueWithoutNotify(grupo);
    AnalysisFormKit::ChooseRememberedKind(saltoDropdown);
    // Comes after the kind is restored, because the headings carry that kind's initials.
    ShowTitles();
}

void FormRanking::ElegirLista(int index) {
    if (index >= 0 && index < static_cast<int>(_listaIds.size())) {
        // Stores the group's id, not its position in the dropdown.
        EleccionRecordada::RecordarLista(_listaIds[static_cast<std::size_t>(index)]);
    }
}

void FormRanking::Calcular() {
    AnalysisFormKit::SetText(mensaje, "");
    // _shown holds plain pointers, so it is emptied as soon as its objects are destroyed. Clearing
    // before the checks means that an early return leaves an empty table, not the previous
    // results.
    for (ScreenObject* row : _shown) Runtime::Instance().Destroy(*row);
    _shown.clear();
    _rows.clear();
    const int group = listaDropdown ? listaDropdown->value() : 0;
    if (group < 0 || group >= static_cast<int>(_listaIds.size())) {
        AnalysisFormKit::SetText(mensaje, "No hay listas.");
        return;
    }
    const std::optional<DayRange> range = AnalysisFormKit::ReadRange(desde, hasta, mensaje);
    if (!range) return;
    Platform::Database* db = Database();
    if (db == nullptr) return;
    const std::string tipo = Kind(saltoDropdown).name;
    // Caption and range are kept as they are now, so later changes to the controls do not alter
    // what grupo() and rango() report for these rows.
    _grupo = listaDropdown ? listaDropdown->captionText() : "";
    _rango = *range;
    for (const Models::Usuario& u : AnalysisQueries::GroupAthletes(*db, _listaIds[static_cast<std::size_t>(group)])) {
        _rows.push_back(RankingTable::RowFor(u, AnalysisQueries::TestJumps(*db, u.ID, *range),
                                             AnalysisQueries::JumpsOfKind(*db, u.ID, tipo, *range)));
    }
    if (_rows.empty()) AnalysisFormKit::SetText(mensaje, "La lista no tiene deportistas.");
    if (filas && filaTemplate) {
        for (std::size_t i = 0; i < _rows.size(); ++i) {
            // One clone per row, still without text: Sort fills the cells. The name belongs to the
            // screen position, not to the athlete, so it stays put when the order changes.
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
    // Compares with the old _column, so this must run before the assignment below. A newly chosen
    // column starts in its default direction.
    _descending = chosen == _column ? !_descending : RankingTable::DescendingByDefault(chosen);
    _column = chosen;
    Sort();
}

void FormRanking::MoverColumna(int delta) {
    // Adding ColumnCount before the remainder keeps a step left from going negative: from column
    // 0, a delta of -1 lands on the last column. This holds for deltas down to -ColumnCount.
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
    // Relies on this second sort being stable, so equal values stay in the name order set just
    // before.
    RankingTable::Sort(_rows, _column, _descending);
    // Only _rows is reordered; the clones stay in place and get their text rewritten. The double
    // bound covers _shown being empty when there is no container or template.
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
        // Only the sorted column carries an arrow, and it follows _descending.
        if (column == _column) title += _descending ? " ↓" : " ↑";
        AnalysisFormKit::SetText(titulos[static_cast<std::size_t>(c)], title);
    }
}

}  // namespace Quenda::Analysis
