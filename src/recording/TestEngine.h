// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls/Label.h"
#include "platform/controls/RectBox.h"
#include "platform/controls/ToggleGroupCustom.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/ObjectHandle.h"
#include "recording/EngineBase.h"
#include "recording/TestStep.h"

namespace Quenda {

// The nine-jump test battery: three blocks (squat, counter-movement, Abalakov jumps) of three
// steps. A step's jump stands at its global index in the run list and in row number index + 1,
// so the run is always in battery order. The engine pauses between blocks (onStepFinish) until
// NextStep, lets selected jumps be recorded again (RepetirSaltos), and shows the battery result
// at the end (onFinish) with the Sayers power estimate of each block's best jump, from the
// athlete's weight as stored now. Every jump carries its global index as Secuencia. A saved
// battery is closed: nothing of it is repeated.
class TestEngine : public EngineBase {
public:
    using TestStep = Quenda::TestStep;

    Platform::Event<> onStepFinish;
    Platform::ObjectHandle<Platform::Label> uiResultsText;
    Platform::ObjectHandle<Platform::Label> uiPotenciaText;
    // The result's panel, shown in place of the last jump's figure (ultimo) while the result is.
    Platform::ObjectHandle<Platform::RectBox> resultado;
    Platform::ObjectHandle<Platform::RectBox> ultimo;
    Platform::ObjectHandle<Platform::Label> uiSaltoText;
    std::vector<std::vector<TestStep>> testSteps;
    Platform::ObjectHandle<Platform::ToggleGroupCustom> toggleGroup;

    TestEngine();

    void StartJumps() override;
    void NextStep();
    void RepetirSaltos();

    void HandleOnDataReceive(const std::string& s) override;
    bool runComplete() const override;
    int expectedJumps() const override;
    // Rows of an open battery selected for a repeat: 1 to 9 of them.
    bool CanRepeat() const;
    // A block is complete and the next one waits for NextStep.
    bool betweenBlocks() const;
    std::string GetTipoSalto() const override;
    std::optional<Models::Entrenamiento> GetEntrenamiento(const std::string& data) override;
    std::int32_t CalculateIndex() const;
    void GetIndexAndSubindex(int indexGral, int& index, int& subindex) const;
    void FinishTest();
    void ShowResults();

    std::int32_t currentIndex() const { return _currentIndex; }
    std::int32_t currentSubIndex() const { return _currentSubIndex; }
    bool isSendMsgBT() const { return _isSendMsgBT; }

protected:
    void OnEnable() override;
    void OnDiscarded() override { ClearResults(); }

private:
    // Number of steps before the current one that hold a jump: where the current step's jump
    // goes in the run list.
    int FilledBefore(int index, int subindex) const;
    // Row numbers of the selected rows that hold a battery jump, from the last up.
    std::vector<int> SelectedRows() const;
    // The first block at or after `from` with an empty step, or the number of blocks.
    int NextOpenBlock(int from) const;
    int FirstEmptyStep(int block) const;
    // Gives every jump of the run its step's global index.
    void SecuenciaEnOrdenDeBateria();
    void EndOfBlock();
    void ClearResults();
    void ShowResultPanel(bool shown);
    // The athlete's weight as stored now (kg); 0 without one.
    double PesoActual() const;

    std::int32_t _currentIndex = 0;
    std::int32_t _currentSubIndex = 0;
    bool _isSendMsgBT = false;
};

}  // namespace Quenda
