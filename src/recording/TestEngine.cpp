// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/TestEngine.h"

#include <algorithm>
#include <functional>

#include "figures/RunPower.h"
#include "platform/log/Log.h"
#include "platform/runtime/ScreenObject.h"
#include "records/Consultas.h"
#include "records/TestResultText.h"

namespace Quenda {

// Steps through a battery of three jump kinds with three steps each, filling one step per accepted
// mat line. _currentIndex and _currentSubIndex point at the waiting step, while the base's run
// list holds just the filled ones, in battery order. HandleOnDataReceive stores a jump and arms
// the next step; at a block's end EndOfBlock pauses until NextStep, or FinishTest shows the
// results. RepetirSaltos empties selected steps and sends the same loop back to them, so the steps
// and the run list must change together.
TestEngine::TestEngine() {
    for (const char* tipo : {"SQUAT JUMP", "COUNTER MOVEMENT JUMP", "ABALAKOK"}) {
        testSteps.push_back({TestStep(tipo, std::nullopt), TestStep(tipo, std::nullopt), TestStep(tipo, std::nullopt)});
    }
}

// Returns the position and the texts to the start but leaves the steps' jumps alone; StartJumps is
// what empties them all.
void TestEngine::OnEnable() {
    EngineBase::OnEnable();
    ClearResults();
    if (uiSaltoText) uiSaltoText->text.clear();
    _currentIndex = 0;
    _currentSubIndex = 0;
}

void TestEngine::StartJumps() {
    SubscribeDataReceive();
    ClearResults();
    if (uiSaltoText) uiSaltoText->text = "SQUAT JUMP";
    _currentIndex = 0;
    _currentSubIndex = 0;
    for (auto& block : testSteps)
        for (TestStep& step : block) step.entrenamiento.reset();
    ClearRun();
    BeginRun();
    // Records that the waiting step is armed. Were it false, HandleOnDataReceive would spend the
    // first line on arming and drop its jump.
    _isSendMsgBT = true;
    SendMessageToBT();
}

// Looks at the steps themselves rather than the position, so a battery with an emptied step is not
// complete.
bool TestEngine::runComplete() const {
    if (!run()) return false;
    for (const auto& block : testSteps)
        for (const TestStep& step : block)
            if (!step.entrenamiento) return false;
    return true;
}

int TestEngine::expectedJumps() const {
    int steps = 0;
    for (const auto& block : testSteps) steps += static_cast<int>(block.size());
    return steps;
}

// Relies on EndOfBlock dropping the subscription and NextStep taking it up again; that is what
// tells a pause from a step waiting for its jump.
bool TestEngine::betweenBlocks() const {
    return runOpen() && !savePending() && !isSubscribed() && !runComplete() &&
           _currentIndex < static_cast<int>(testSteps.size());
}

bool TestEngine::CanRepeat() const {
    // A battery whose save waits for the database is closed to changes.
    if (!runOpen() || savePending()) return false;
    const std::size_t selected = SelectedRows().size();
    return selected >= 1 && selected <= 9;
}

void TestEngine::NextStep() {
    // After the last block there is nothing to arm the device for.
    if (_currentIndex >= static_cast<int>(testSteps.size()) || savePending()) return;
    SubscribeDataReceive();
    if (uiSaltoText) uiSaltoText->text = GetTipoSalto();
    _isSendMsgBT = true;
    SendMessageToBT();
}

// Clamped because the position passes the last block when the battery ends: (3, 0) then reads as
// the first step of the last block.
std::string TestEngine::GetTipoSalto() const {
    const int blocks = static_cast<int>(testSteps.size());
    const int index = std::clamp(_currentIndex, 0, blocks - 1);
    const auto& block = testSteps[static_cast<std::size_t>(index)];
    const int subindex = std::clamp(_currentSubIndex, 0, static_cast<int>(block.size()) - 1);
    return block[static_cast<std::size_t>(subindex)].tipoSalto;
}

std::optional<Models::Entrenamiento> TestEngine::GetEntrenamiento(const std::string& data) {
    std::optional<Models::Entrenamiento> e = EngineBase::GetEntrenamiento(data);
    // Marks the jump as part of a battery; a refused line stays empty.
    if (e) e->IsTest = true;
    return e;
}

// Counts every step before the current one, filled or not: block 2, step 1 gives 3 + 3 + 1 = 7.
std::int32_t TestEngine::CalculateIndex() const {
    std::int32_t index = 0;
    for (int i = 0; i < _currentIndex && i < static_cast<int>(testSteps.size()); ++i)
        index += static_cast<std::int32_t>(testSteps[static_cast<std::size_t>(i)].size());
    return index + _currentSubIndex;
}

// The inverse of CalculateIndex: 7 gives block 2, step 1. An index outside the battery gives the
// position just past the end, (3, 0).
void TestEngine::GetIndexAndSubindex(int indexGral, int& index, int& subindex) const {
    int global = 0;
    for (std::size_t i = 0; i < testSteps.size(); ++i) {
        for (std::size_t j = 0; j < testSteps[i].size(); ++j, ++global) {
            if (global == indexGral) {
                index = static_cast<int>(i);
                subindex = static_cast<int>(j);
                return;
            }
        }
    }
    index = static_cast<int>(testSteps.size());
    subindex = 0;
}

// Differs from the global index when earlier steps are empty: with steps 0 and 2 of the first
// block filled, (0, 1) gives 1 and (1, 0) gives 2, not 3.
int TestEngine::FilledBefore(int index, int subindex) const {
    int filled = 0;
    for (int i = 0; i < static_cast<int>(testSteps.size()); ++i) {
        const auto& block = testSteps[static_cast<std::size_t>(i)];
        for (int j = 0; j < static_cast<int>(block.size()); ++j) {
            if (i > index || (i == index && j >= subindex)) return filled;
            if (block[static_cast<std::size_t>(j)].entrenamiento) ++filled;
        }
    }
    return filled;
}

// Returns -1 for a full block. The block number is used unchecked, so it must be a valid one.
int TestEngine::FirstEmptyStep(int block) const {
    const auto& steps = testSteps[static_cast<std::size_t>(block)];
    for (int j = 0; j < static_cast<int>(steps.size()); ++j)
        if (!steps[static_cast<std::size_t>(j)].entrenamiento) return j;
    return -1;
}

int TestEngine::NextOpenBlock(int from) const {
    for (int i = std::max(from, 0); i < static_cast<int>(testSteps.size()); ++i)
        if (FirstEmptyStep(i) >= 0) return i;
    return static_cast<int>(testSteps.size());
}

// Pairs the n-th filled step with the n-th jump of the list, so the list must already be in
// battery order. With step 1 emptied, the jump now second in the list gets 2.
void TestEngine::SecuenciaEnOrdenDeBateria() {
    std::size_t position = 0;
    int global = 0;
    for (const auto& block : testSteps) {
        for (const TestStep& step : block) {
            if (step.entrenamiento && position < _currentEntrenamientos.size())
                _currentEntrenamientos[position++].Secuencia = global;
            ++global;
        }
    }
}

// One line can pass several steps: after storing its jump the loop goes on over filled steps until
// it arms an empty one or reaches the block's end. The last jump of a block therefore closes it at
// once, without waiting for another line.
void TestEngine::HandleOnDataReceive(const std::string& s) {
    while (true) {
        if (_currentIndex >= static_cast<int>(testSteps.size())) return;
        auto& block = testSteps[static_cast<std::size_t>(_currentIndex)];
        if (_currentSubIndex >= static_cast<int>(block.size())) {
            EndOfBlock();
            return;
        }
        TestStep& step = block[static_cast<std::size_t>(_currentSubIndex)];
        if (!step.entrenamiento) {
            // Reached in the same call that filled the step before: the next step is armed and the
            // line, already used, is not stored twice.
            if (!_isSendMsgBT) {
                _isSendMsgBT = true;
                SendMessageToBT();
                return;
            }
            // Worked out before the step is filled; a repeated jump goes back between its
            // neighbours instead of to the end of the list.
            const int position = FilledBefore(_currentIndex, _currentSubIndex);
            std::optional<Models::Entrenamiento> e = InsertNewEtrenamiento(s, position);
            if (!e) {
                // Not a measurement: the step still waits, and the device is armed again.
                SendMessageToBT();
                return;
            }
            const int global = CalculateIndex();
            _currentEntrenamientos[static_cast<std::size_t>(position)].Secuencia = global;
            // The list entry and the step's jump are separate objects, so both need the index.
            e->Secuencia = global;
            step.entrenamiento = std::move(e);
            // The next empty step has not been armed yet.
            _isSendMsgBT = false;
        }
        ++_currentSubIndex;
    }
}

void TestEngine::EndOfBlock() {
    // Blocks whose steps all hold jumps (after a repeat) are passed over, so every later line
    // fills an emptied step.
    _currentIndex = NextOpenBlock(_currentIndex + 1);
    _currentSubIndex = 0;
    if (_currentIndex >= static_cast<int>(testSteps.size())) {
        FinishTest();
        return;
    }
    // NextOpenBlock stops at a block with an empty step, so this cannot be -1.
    _currentSubIndex = FirstEmptyStep(_currentIndex);
    // The position is set and the subscription dropped before the event, so a listener sees
    // betweenBlocks as true and may call NextStep straight away.
    UnsubscribeDataReceive();
    onStepFinish.Emit();
}

// The results are on screen before onFinish tells listeners.
void TestEngine::FinishTest() {
    UnsubscribeDataReceive();
    ShowResults();
    onFinish.Emit();
}

void TestEngine::ShowResults() {
    if (uiResultsText) {
        Models::TestResult result;
        Models::Entrenamiento::GetTestResult(_currentEntrenamientos, result);
        uiResultsText->text = Models::TestResultText::OnScreen(result);
    }
    if (uiPotenciaText) uiPotenciaText->text = Figures::RunPower::BatteryText(_currentEntrenamientos, PesoActual());
    ShowResultPanel(true);
}

void TestEngine::ClearResults() {
    if (uiResultsText) uiResultsText->text.clear();
    if (uiPotenciaText) uiPotenciaText->text.clear();
    ShowResultPanel(false);
}

// The two panels exclude each other; each is switched only when its state differs.
void TestEngine::ShowResultPanel(bool shown) {
    if (resultado && resultado->gameObject().activeSelf() != shown) resultado->gameObject().SetActive(shown);
    if (ultimo && ultimo->gameObject().activeSelf() == shown) ultimo->gameObject().SetActive(!shown);
}

// Read from the database at each call, so a weight edited during the run counts in the power text.
double TestEngine::PesoActual() const {
    if (dbManager == nullptr || !run()) return 0.0;
    const std::optional<Models::Usuario> usuario = Models::Consultas::UsuarioPorID(*dbManager, run()->usuarioID);
    return usuario ? usuario->Peso : 0.0;
}

// Climbs from each active toggle to the direct child of the list that holds it, whose sibling
// index is the row number. Child 0 is not counted as a jump row.
std::vector<int> TestEngine::SelectedRows() const {
    std::vector<int> rows;
    if (!toggleGroup || !lientrenamientos || !lientrenamientos->scrollContent) return rows;
    const Platform::ScreenObject& container = lientrenamientos->scrollContent->gameObject();
    const int filled = static_cast<int>(_currentEntrenamientos.size());
    for (Platform::ToggleCustom* toggle : toggleGroup->ActiveToggles()) {
        const Platform::ScreenObject* row = &toggle->gameObject();
        while (row != nullptr && row->parent() != &container) row = row->parent();
        // A row waiting to be destroyed is still in the tree, but its jump is gone.
        if (row == nullptr || row->isDestroyQueued()) continue;
        const int number = row->GetSiblingIndex();
        if (number >= 1 && number <= filled) rows.push_back(number);
    }
    // Sorting puts equal numbers side by side, which unique needs to drop a row found through more
    // than one toggle.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// With a full battery and rows 5 and 2 selected, steps (1, 1) and (0, 1) are emptied and recording
// resumes at (0, 1). CanRepeat guarantees at least one selected row, which rows.back() below
// depends on.
void TestEngine::RepetirSaltos() {
    if (!CanRepeat()) return;
    const std::vector<int> rows = SelectedRows();

    // The filled steps in battery order: row number p shows the jump of the p-th of them.
    std::vector<std::pair<int, int>> filled;
    for (int i = 0; i < static_cast<int>(testSteps.size()); ++i)
        for (int j = 0; j < static_cast<int>(testSteps[static_cast<std::size_t>(i)].size()); ++j)
            if (testSteps[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)].entrenamiento) filled.emplace_back(i, j);

    // From the last row up, so the rows still to be removed keep their numbers.
    for (int number : rows) {
        if (number > static_cast<int>(filled.size())) continue;
        // Row numbers start at 1 and filled at 0. The list of steps was taken before any removal,
        // so it stays valid for the remaining rows.
        const auto [index, subindex] = filled[static_cast<std::size_t>(number - 1)];
        testSteps[static_cast<std::size_t>(index)][static_cast<std::size_t>(subindex)].entrenamiento.reset();
        RemoveEntrenamiento(number);
    }
    // Rewrites the order numbers from the steps once the removals are done.
    SecuenciaEnOrdenDeBateria();
    // The rows run from high to low, so the last one is the earliest step emptied here.
    std::tie(_currentIndex, _currentSubIndex) = filled[static_cast<std::size_t>(rows.back() - 1)];
    toggleGroup->SetAllTogglesOff();
    ClearResults();
    // Subscribes again if the battery was paused or finished, and arms the device for the emptied
    // step.
    NextStep();
}

}  // namespace Quenda
