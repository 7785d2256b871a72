// SPDX-License-Identifier: GPL-3.0-or-later
// The workbook writer on the jump-history workbook: the sheet the saved-runs export makes, one
// block of rows per run with its merges, over a club's jumps. The texts are formatted before
// the clock starts, so the figure is the writer's own cost (what xlwt is compared against).
//
//   bench_workbook                      Google Benchmark (BM_WorkbookHistory/N)
//   bench_workbook --emit FILE [--jumps N] [--repeat K]
//                                       times K writes to memory, then writes FILE once and
//                                       prints "seconds S bytes B ..." (S the fastest write),
//                                       for bench/xlwt_compare.py and peak-memory runs
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "BenchDatabase.h"
#include "platform/xls/CellRangeAddress.h"
#include "platform/xls/RichTextString.h"
#include "platform/xls/Workbook.h"

namespace {

using Quenda::Bench::BenchDatabase;
using Quenda::Models::Entrenamiento;
namespace Xls = Quenda::Platform;

struct Salto {
    std::string tipo;
    std::array<std::string, 5> numbers;  // contact, flight, height, speed, Q as the sheet shows them
};

struct Corrida {
    std::vector<Salto> saltos;
    std::vector<std::string> values;  // date, time and the run's own values, merged down the run
};

struct History {
    std::vector<Corrida> corridas;
    std::size_t jumps = 0;
};

std::string Number(float value, const char* format) {
    char text[32];
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    std::string result(text);
    std::replace(result.begin(), result.end(), '.', ',');
    return result;
}

std::string Stamp(std::int64_t seconds, const char* format) {
    const std::time_t when = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&when, &parts);
    char text[32];
    std::strftime(text, sizeof text, format, &parts);
    return text;
}

// The club's jumps in the order the export writes them: by date, athlete and sequence, one
// run per athlete and moment.
History MakeHistory(std::int64_t jumps) {
    std::vector<Entrenamiento> all = BenchDatabase::MakeJumps(jumps);
    std::stable_sort(all.begin(), all.end(), [](const Entrenamiento& a, const Entrenamiento& b) {
        if (a.Fecha != b.Fecha) return a.Fecha < b.Fecha;
        if (a.UsuarioID != b.UsuarioID) return a.UsuarioID < b.UsuarioID;
        return a.Secuencia < b.Secuencia;
    });
    History history;
    history.jumps = all.size();
    for (std::size_t i = 0; i < all.size();) {
        std::size_t end = i;
        while (end < all.size() && all[end].Fecha == all[i].Fecha && all[end].UsuarioID == all[i].UsuarioID) ++end;
        Corrida corrida;
        for (std::size_t j = i; j < end; ++j) {
            const Entrenamiento& e = all[j];
            corrida.saltos.push_back({e.TipoSalto,
                                      {Number(e.TiempoContacto * 1000.0f, "%.0f"), Number(e.TiempoVuelo * 1000.0f, "%.0f"),
                                       Number(e.Altura, "%.2f"), Number(e.Velocidad, "%.2f"), Number(e.Q, "%.2f")}});
        }
        corrida.values = {Stamp(all[i].Fecha, "%d/%m/%Y"), Stamp(all[i].Fecha, "%I:%M %p")};
        if (all[i].IsTest) {
            for (const float v : {31.25f, 35.5f, 40.75f}) corrida.values.push_back(Number(v, "%.2f"));
            for (const float v : {4.0f, 13.0f, 5.0f, 15.0f}) corrida.values.push_back(Number(v, "%.0f"));
        } else {
            corrida.values.push_back(all[i].Despegue.value_or("-"));
        }
        history.corridas.push_back(std::move(corrida));
        i = end;
    }
    return history;
}

const std::vector<std::pair<const char*, int>>& Titles() {
    static const std::vector<std::pair<const char*, int>> titles{
        {"TIPO DE SALTO", 8000},
        {"SECUENCIA", 5000},
        {"PISO", 2200},
        {"VUELO", 3000},
        {"ALTURA", 3000},
        {"VELOCIDAD", 3000},
        {"Q", 3000},
        {"FECHA", 5000},
        {"HORA", 5000},
        {"MEJOR SJ", 5000},
        {"MEJOR CMJ", 5000},
        {"MEJOR ABK", 5000},
        {"INDICE DE ELASTICIDAD", 8000},
        {"INDICE DE ELASTICIDAD (%)", 8000},
        {"INDICE DE UTILIZACION DE BRAZO", 8000},
        {"INDICE DE UTILIZACION DE BRAZO (%)", 8000},
    };
    return titles;
}

void Text(Xls::Row& row, int column, const std::string& text, const Xls::CellStyle& style) {
    Xls::Cell& cell = row.CreateCell(column);
    cell.SetCellValue(text);
    cell.SetCellStyle(style);
}

// The same sheet the saved-runs export lays out: header lines in rich text merged across the
// columns, a bold title row, then the runs with the jump kind merged over each stretch of one
// kind and the run's values merged down the run.
void WriteHistory(const History& history, std::ostream& out) {
    Xls::Workbook book;
    Xls::Font& regular12 = book.CreateFont();
    regular12.SetHeightInPoints(12);
    Xls::Font& bold12 = book.CreateFont();
    bold12.SetBold(true);
    bold12.SetHeightInPoints(12);
    Xls::Font& bold9 = book.CreateFont();
    bold9.SetBold(true);
    bold9.SetHeightInPoints(9);
    Xls::Font& regular9 = book.CreateFont();
    regular9.SetHeightInPoints(9);
    Xls::CellStyle& headerStyle = book.CreateCellStyle();
    headerStyle.SetAlignment(Xls::HorizontalAlignment::Left);
    headerStyle.SetVerticalAlignment(Xls::VerticalAlignment::Center);
    Xls::CellStyle& titleStyle = book.CreateCellStyle();
    titleStyle.SetAlignment(Xls::HorizontalAlignment::Center);
    titleStyle.SetVerticalAlignment(Xls::VerticalAlignment::Center);
    titleStyle.SetFont(bold9);
    Xls::CellStyle& dataStyle = book.CreateCellStyle();
    dataStyle.SetAlignment(Xls::HorizontalAlignment::Center);
    dataStyle.SetVerticalAlignment(Xls::VerticalAlignment::Center);
    dataStyle.SetFont(regular9);

    Xls::Sheet& sheet = book.CreateSheet("APELLIDO1, NOMBRE1");
    const int columns = static_cast<int>(Titles().size());
    const std::vector<std::pair<std::string, std::string>> header{
        {"USUARIO:", "APELLIDO1, NOMBRE1"}, {"LISTA:", "GRUPO 1"}, {"SEXO:", "Masculino"},
        {"ALTURA:", "178 cm"},          {"PESO:", "72,5 kg"}};
    for (std::size_t i = 0; i < header.size(); ++i) {
        const int rowIndex = static_cast<int>(i);
        Xls::RichTextString text(header[i].first + " " + header[i].second);
        const int label = static_cast<int>(header[i].first.size());
        text.ApplyFont(0, label, bold12);
        text.ApplyFont(label + 1, text.length(), regular12);
        Xls::Cell& cell = sheet.CreateRow(rowIndex).CreateCell(0);
        cell.SetCellValue(text);
        cell.SetCellStyle(headerStyle);
        sheet.AddMergedRegion({rowIndex, rowIndex, 0, columns - 1});
    }
    const int titleRow = static_cast<int>(header.size());
    Xls::Row& titles = sheet.CreateRow(titleRow);
    for (int c = 0; c < columns; ++c) {
        sheet.SetColumnWidth(c, Titles()[static_cast<std::size_t>(c)].second);
        Text(titles, c, Titles()[static_cast<std::size_t>(c)].first, titleStyle);
    }
    int firstRow = titleRow + 1;
    for (const Corrida& corrida : history.corridas) {
        const int n = static_cast<int>(corrida.saltos.size());
        int stretch = firstRow;
        for (int j = 0; j < n; ++j) {
            const Salto& salto = corrida.saltos[static_cast<std::size_t>(j)];
            const int rowIndex = firstRow + j;
            Xls::Row& row = sheet.CreateRow(rowIndex);
            if (j == 0 || corrida.saltos[static_cast<std::size_t>(j - 1)].tipo != salto.tipo) {
                Text(row, 0, salto.tipo, dataStyle);
                stretch = rowIndex;
            }
            if (j + 1 == n || corrida.saltos[static_cast<std::size_t>(j + 1)].tipo != salto.tipo) {
                sheet.AddMergedRegion({stretch, rowIndex, 0, 0});
            }
            Xls::Cell& position = row.CreateCell(1);
            position.SetCellValue(static_cast<double>(j + 1));
            position.SetCellStyle(dataStyle);
            for (int k = 0; k < 5; ++k) Text(row, 2 + k, salto.numbers[static_cast<std::size_t>(k)], dataStyle);
        }
        Xls::Row& first = *sheet.GetRow(firstRow);
        for (std::size_t k = 0; k < corrida.values.size(); ++k) {
            const int column = 7 + static_cast<int>(k);
            Text(first, column, corrida.values[k], dataStyle);
            sheet.AddMergedRegion({firstRow, firstRow + n - 1, column, column});
        }
        firstRow += n;
    }
    book.Write(out);
}

void BM_WorkbookHistory(benchmark::State& state) {
    const History history = MakeHistory(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::ostringstream out;
        WriteHistory(history, out);
        bytes = out.view().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["runs"] = static_cast<double>(history.corridas.size());
    state.counters["file_bytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

int Emit(const std::string& file, std::int64_t jumps, int repeat) {
    const History history = MakeHistory(jumps);
    // The timed writes go to memory, as xlwt's do; the kept one goes straight to the file so a
    // peak-memory run (--repeat 0) sees the writer alone, without a second copy of the bytes.
    double fastest = 0.0;
    for (int i = 0; i < repeat; ++i) {
        const auto start = std::chrono::steady_clock::now();
        std::ostringstream out;
        WriteHistory(history, out);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        fastest = i == 0 ? took.count() : std::min(fastest, took.count());
    }
    std::ofstream out(file, std::ios::binary);
    WriteHistory(history, out);
    out.close();
    std::cout << "seconds " << fastest << " bytes " << std::filesystem::file_size(file) << " runs "
              << history.corridas.size() << " jumps " << history.jumps << "\n";
    return out ? 0 : 1;
}

}  // namespace

BENCHMARK(BM_WorkbookHistory)->Arg(20000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto emit = std::find(args.begin(), args.end(), "--emit");
    if (emit != args.end() && emit + 1 != args.end()) {
        std::int64_t jumps = 20000;
        int repeat = 0;
        for (auto a = args.begin(); a != args.end(); ++a) {
            if (*a == "--jumps" && a + 1 != args.end()) jumps = std::stoll(*(a + 1));
            if (*a == "--repeat" && a + 1 != args.end()) repeat = std::stoi(*(a + 1));
        }
        return Emit(*(emit + 1), jumps, repeat);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
