// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/db/Database.h"
#include "platform/locale/Locale.h"
#include "platform/locale/TimeZone.h"
#include "records/Entrenamiento.h"
#include "records/Lista.h"
#include "records/StoredRoster.h"
#include "records/Usuario.h"
#include "support/ProcessStateTest.h"

namespace Quenda::Testing {

// A real database file in a temporary folder, the Spanish locale and a zone chosen per test.
class FiguresFixture : public ProcessStateTest {
protected:
    // Gives a test its own database file and helpers for filling it. SetUp prepares the process
    // state first, then the folder, the database and its tables; TearDown undoes this in reverse.
    // AddLista, AddUsuario and AddBattery write to the database, while Jump only builds a record
    // that a test can pass on directly.
    FiguresFixture() : ProcessStateTest({.locale = "es_ES", .zone = "Europe/Madrid"}) {}

    void SetUp() override {
        ProcessStateTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "quenda-figures-XXXXXX").string();
        // mkdtemp replaces the X's in place, so `pattern` holds the real path afterwards. On
        // failure gtest skips the test body but still runs TearDown, with `db` null.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        db = std::make_unique<Platform::Database>(folder / "quenda.db");
        db->ensureTable<Models::Lista>();
        db->ensureTable<Models::Usuario>();
        db->ensureTable<Models::Entrenamiento>();
    }
    void TearDown() override {
        // The database is released before its file is deleted.
        db.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        ProcessStateTest::TearDown();
    }

    std::int32_t AddLista(const std::string& nombre) { return StoredRoster::AddLista(*db, nombre); }
    std::int32_t AddUsuario(std::int32_t listaId, const std::string& apellido, const std::string& nombre) {
        return StoredRoster::AddUsuario(*db, listaId, apellido, nombre);
    }

    // A jump as the recording engine stores it: the figures follow from the times.
    static Models::Entrenamiento Jump(std::int32_t usuarioId, std::int64_t fecha, const std::string& tipo,
                                      float altura, float contacto = 0.0f, std::int32_t secuencia = 1,
                                      bool isTest = false) {
        Models::Entrenamiento e;
        e.UsuarioID = usuarioId;
        e.Fecha = fecha;
        e.TipoSalto = tipo;
        e.Altura = altura;
        // Flight time is fixed and not derived from altura, so tests see 500 ms whatever the
        // height.
        e.TiempoVuelo = 0.5f;
        e.TiempoContacto = contacto;
        e.TiempoTotal = contacto + e.TiempoVuelo;
        // With a contact of 0.2 s this gives 0.5 / 0.2 = 2.5; zero contact stands for a jump
        // without one and must not be divided by.
        e.Q = contacto > 0.0f ? e.TiempoVuelo / contacto : 0.0f;
        e.Velocidad = 4.9f;
        e.Secuencia = secuencia;
        e.IsTest = isTest;
        return e;
    }

    // A nine-jump battery saved at fecha with the heights in battery order.
    void AddBattery(std::int32_t usuarioId, std::int64_t fecha, const std::vector<float>& alturas) {
        static const char* const kTipos[] = {"SQUAT JUMP", "COUNTER MOVEMENT JUMP", "ABALAKOK"};
        // The jumps share one fecha and are numbered from 0 in Secuencia, in the order of the
        // heights.
        std::vector<Models::Entrenamiento> run;
        for (std::size_t i = 0; i < alturas.size(); ++i) {
            // Three jumps go to each kind: i = 0 to 2 squat, 3 to 5 counter movement, 6 to 8 the
            // last. The minimum keeps the index inside the array, so a tenth height (9 / 3 = 3)
            // would still take the last kind.
            run.push_back(Jump(usuarioId, fecha, kTipos[std::min<std::size_t>(i / 3, 2)], alturas[i], 0.0f,
                               static_cast<std::int32_t>(i), true));
        }
        // A failed assertion returns from this helper only; the calling test carries on.
        ASSERT_TRUE(db->insertAll(run));
    }

    std::filesystem::path folder;
    std::unique_ptr<Platform::Database> db;
};

}  // namespace Quenda::Testing
