// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lists/SpreadPanel.h"
#include "platform/runtime/ScreenObject.h"
#include "stats/FormChart.h"

namespace Quenda::App {

// The statistics' "dispersion" table: a heading line and one line per figure ("Altura",
// "Vuelo", "Contacto", "Q", "RSI", "Potencia"), each holding its caption with the unit and "media", "de",
// "cv", "mejor" and "peor"; "notaPotencia" says the power is an estimate from the weight now (the
// power line and the note show only for the kinds the estimate holds for).
SpreadPanel& AddSpreadTable(Platform::ScreenObject& panel);

// "btnCambiarValor": switches the chart between the per-run mean and the per-run best; its
// caption names the other choice and "chartTitulo" names what the bars show. The chart keeps
// both in step (the switch hidden while it shows a test's fatigue).
void AddChartValueSwitch(Platform::ScreenObject& panel, FormChart& chart);

}  // namespace Quenda::App
