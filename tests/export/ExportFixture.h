// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "export/WorkbookReader.h"
#include "platform/db/Database.h"
#include "platform/locale/Locale.h"
#include "platform/locale/TimeZone.h"
#include "records/Entrenamiento.h"
#include "records/Lista.h"
#include "records/StoredRoster.h"
#include "records/Usuario.h"
#include "support/ProcessStateTest.h"

namespace Quenda::Testing {

// A real database file in a folder of its own, with helpers that store lists, athletes and
// runs, and the readers that open the written workbooks. Spanish locale, UTC zone.
class ExportFixture : public ProcessStateTest {
protected:
    ExportFixture() : ProcessStateTest({.locale = "es_ES", .zone = "UTC"}) {}

    // One jump of a run to store: its kind and height; the other figures follow from them.
    struct Salto {
        std::string tipo;
        float altura = 30.0f;
        float piso = 0.0f;
        std::int32_t secuencia = 0;  // 0: its position in the run, from 1
    };

    void SetUp() override {
        ProcessStateTest::SetUp();
        reader = std::make_unique<WorkbookReader>(::testing::UnitTest::GetInstance()->current_test_info()->name());
        db = std::make_unique<Platform::Database>(reader->folder() / "quenda.db");
        db->ensureTable<Models::Lista>();
        db->ensureTable<Models::Usuario>();
        db->ensureTable<Models::Entrenamiento>();
    }

    std::int32_t AddLista(const std::string& nombre) { return StoredRoster::AddLista(*db, nombre); }
    std::int32_t AddUsuario(const Models::Usuario& usuario) { return StoredRoster::AddUsuario(*db, usuario); }
    std::int32_t AddUsuario(std::int32_t listaId, const std::string& apellido, const std::string& nombre) {
        return StoredRoster::AddUsuario(*db, listaId, apellido, nombre);
    }

    // Stores a run saved at `fecha` and returns the ID of its first stored jump.
    std::int32_t AddRun(std::int32_t usuarioId, std::int64_t fecha, const std::vector<Salto>& saltos, bool isTest = false,
                        std::optional<std::string> despegue = std::nullopt, std::string comentario = "") {
        std::vector<Models::Entrenamiento> run;
        for (std::size_t i = 0; i < saltos.size(); ++i) {
            Models::Entrenamiento e;
            e.UsuarioID = usuarioId;
            e.Fecha = fecha;
            e.TipoSalto = saltos[i].tipo;
            e.TiempoContacto = saltos[i].piso;
            e.TiempoVuelo = 0.5f;
            e.TiempoTotal = e.TiempoContacto + e.TiempoVuelo;
            e.Altura = saltos[i].altura;
            e.Velocidad = 2.45f;
            e.Q = e.TiempoContacto > 0 ? e.TiempoVuelo / e.TiempoContacto : 0.0f;
            e.Secuencia = saltos[i].secuencia != 0 ? saltos[i].secuencia : static_cast<std::int32_t>(i + 1);
            e.IsTest = isTest;
            e.Despegue = despegue;
            e.Comentario = comentario;
            run.push_back(e);
        }
        const auto before = db->readAll<Models::Entrenamiento>().size();
        EXPECT_TRUE(db->insertAll(run));
        return db->readAll<Models::Entrenamiento>().at(before).ID;
    }

    // xlrd's description of font index `index`.
    static nlohmann::json Font(const nlohmann::json& view, int index) {
        for (const auto& font : view["fonts"]) {
            if (font["index"] == index) return font;
        }
        return nullptr;
    }
    // The cell format of the cell at (row, col) of the first sheet.
    static nlohmann::json FormatAt(const nlohmann::json& view, int row, int col) {
        return view["xfs"][CellAt(view["sheets"][0], row, col)["xf"].get<int>()];
    }

    std::unique_ptr<WorkbookReader> reader;
    std::unique_ptr<Platform::Database> db;
};

}  // namespace Quenda::Testing
