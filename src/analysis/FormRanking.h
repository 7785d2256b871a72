// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "figures/DayRange.h"
#include "figures/RankingTable.h"
#include "platform/controls/Dropdown.h"
#include "platform/controls/InputField.h"
#include "platform/controls/Label.h"
#include "shell/DatabaseComponent.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectHandle.h"
#include "platform/runtime/ScreenObject.h"

namespace Quenda::Analysis {

// The ranking screen: one line per athlete of a group over a range of days (RankingTable),
// sorted by any column. Choosing the sorted column again turns its direction; the keys move
// the sort column (left, right) and set its direction (up: best first, down: the other way).
class FormRanking : public Platform::Component {
public:
    static constexpr const char* CellNames[Figures::RankingTable::ColumnCount] = {
        "deportista", "sj", "cmj", "abk", "ie", "iub", "mejor", "potencia"};

    Platform::ObjectHandle<DatabaseComponent> dbManager;
    Platform::ObjectHandle<Platform::Dropdown> listaDropdown;
    Platform::ObjectHandle<Platform::Dropdown> saltoDropdown;
    Platform::ObjectHandle<Platform::InputField> desde;
    Platform::ObjectHandle<Platform::InputField> hasta;
    Platform::ObjectHandle<Platform::Label> mensaje;
    // The captions of the column headings, in column order.
    std::array<Platform::ObjectHandle<Platform::Label>, Figures::RankingTable::ColumnCount> titulos;
    // Rows are clones of the template, named "01", "02", ... under the container; the template
    // holds one Label per column, named as CellNames.
    Platform::ObjectHandle<Platform::ScreenObject> filas;
    Platform::ObjectHandle<Platform::ScreenObject> filaTemplate;

    void Calcular();
    // The coach's group here is remembered for every recording and figures screen.
    void ElegirLista(int index);
    void OrdenarPor(int column);
    void MoverColumna(int delta);
    void Direccion(bool descending);

    const std::vector<Figures::RankingTable::Row>& rows() const { return _rows; }
    Figures::RankingTable::Column column() const { return _column; }
    bool descending() const { return _descending; }
    // The initials of the chosen kind ("CMJ").
    std::string kindInitials() const;
    // The group and the days of the rows shown, as chosen when they were worked out.
    const std::string& grupo() const { return _grupo; }
    const Figures::DayRange& rango() const { return _rango; }

protected:
    void Start() override;

private:
    Platform::Database* Database();
    void Sort();
    void ShowTitles();

    std::vector<std::int64_t> _listaIds;
    std::vector<Figures::RankingTable::Row> _rows;
    std::string _grupo;
    Figures::DayRange _rango{};
    std::vector<Platform::ScreenObject*> _shown;
    Figures::RankingTable::Column _column = Figures::RankingTable::Column::Mejor;
    bool _descending = true;
};

}  // namespace Quenda::Analysis
