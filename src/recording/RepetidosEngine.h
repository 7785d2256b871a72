// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "figures/FinPrueba.h"
#include "figures/Rebote.h"
#include "figures/ResultadoRepetidos.h"
#include "recording/EngineBase.h"

namespace Quenda {

// The repeated-jump mode: the mat is armed as for a drop jump and armed again as soon as a
// line is accepted; each line is one rebound, "contact flight". The test runs on the mat's
// clock from the first take-off (the first line's contact is the athlete standing on the mat):
// by time it ends when a landing reaches the chosen duration, and a rebound that would land
// after it is not part of the test; by count it ends at the chosen number of jumps. Nothing of
// the frame clock enters, so the same lines give the same test however they arrive.
//
// While the screen shows, the built-in simulated mat answers as an athlete rebounding, each
// test from standing, so a test can be run without a mat.
//
// A rebound whose times fall outside the plausible ranges, or that came without a contact, is
// kept and marked; the coach may delete it. A test with a deleted rebound is over but not whole:
// it can be saved, and is saved marked so (FinPrueba::incompleto), or repeated.
class RepetidosEngine : public EngineBase {
public:
    // The end of the next test; read when the test starts.
    Figures::FinPrueba fin;

    void StartJumps() override;
    void HandleOnDataReceive(const std::string& s) override;
    // The test took its last rebound (whole or not: see borrado).
    bool runComplete() const override;
    // The count of a test by count; 0 by time, where the mat's clock decides.
    int expectedJumps() const override;
    // "Prueba completa", or "Prueba incompleta: …" once a rebound was deleted; "Prueba guardada".
    std::string CompletePrompt() const override;
    std::string SavedPrompt() const override;
    // The first jump's contact is the athlete standing on the mat before the test.
    // The end: "15 s", "10 saltos".
    std::string RunLength() const override;
    bool ContactCounts(int position) const override { return position > 0; }
    std::optional<Models::Entrenamiento> GetEntrenamiento(const std::string& data) override;
    std::string RunComment() const override;

    // The end the open or last test was started with, marked incomplete after a deletion.
    Figures::FinPrueba finPrueba() const;
    // The test took its last rebound.
    bool terminada() const { return _terminada; }
    // A rebound of the test was deleted.
    bool borrado() const { return _borrado; }
    // Seconds of the mat's clock since the first take-off.
    double reloj() const { return _reloj; }
    // Seconds (by time) or jumps (by count) the test still takes.
    double restante() const;
    // The rebounds of the test as they are on screen.
    std::vector<Figures::Rebote> rebotes() const;
    // Row positions (from 0) of the rebounds that cannot be one, by the ranges of
    // "Preferencias", as their rows are marked.
    std::vector<std::size_t> implausibles() const;
    Figures::ResultadoRepetidos resultado(std::optional<double> pesoKg = std::nullopt) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnJumpRemoved() override;

private:
    // The test's clock and count run over every rebound accepted, deleted or not: deleting a
    // row does not give the athlete time back.
    double _reloj = 0.0;
    std::size_t _aceptados = 0;
    bool _terminada = false;
    bool _borrado = false;
    Figures::FinPrueba _fin;
};

}  // namespace Quenda
