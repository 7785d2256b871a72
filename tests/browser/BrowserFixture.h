// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lists/BasicItemToggle.h"
#include "lists/FooterActions.h"
#include "lists/ListItemsBase.h"
#include "platform/controls/Button.h"
#include "platform/controls/Label.h"
#include "platform/controls/RectBox.h"
#include "platform/controls/ToggleCustom.h"
#include "platform/controls/ToggleGroupCustom.h"
#include "platform/db/Database.h"
#include "shell/DatabaseComponent.h"
#include "platform/locale/Locale.h"
#include "platform/locale/TimeZone.h"
#include "platform/runtime/Runtime.h"
#include "platform/settings/SettingsStore.h"
#include "records/Entrenamiento.h"
#include "records/Lista.h"
#include "records/Usuario.h"
#include "support/ProcessStateTest.h"

namespace Quenda::Testing {

// A real database file in a fresh folder, a fresh runtime and settings store, es_ES in UTC.
// Each case lays out its screen "Prueba" with `layout`; the fixture adds the database
// component (on the file) and a list frame: a toggle group and a content container whose
// first child is a plain row template.
class BrowserTest : public ProcessStateTest {
protected:
    BrowserTest() : ProcessStateTest({.locale = "es_ES", .zone = "UTC"}) {}

    void SetUp() override {
        ProcessStateTest::SetUp();
        // A fresh folder of its own, so that two suites running at once never share a file.
        std::string pattern = (std::filesystem::temp_directory_path() / "quenda-browser-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        dbFile = folder / "quenda.db";
        db = std::make_unique<Platform::Database>(StoreLocation());
        runtime().RegisterScreen("Prueba", [this](Platform::ScreenObject& root) { BuildScreen(root); });
    }

    void TearDown() override {
        ProcessStateTest::TearDown();
        db.reset();
        std::filesystem::remove_all(folder);
    }

    // Where the screen's records live: the file, unless a case keeps them on a server.
    virtual Platform::DatabaseLocation StoreLocation() const { return Platform::DatabaseLocation::File(dbFile); }

    Platform::Runtime& runtime() { return Platform::Runtime::Instance(); }
    Platform::SettingsStore& settings() { return Platform::SettingsStore::Current(); }

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) runtime().Frame(1.0f / 60.0f);
    }

    // Loads "Prueba" and runs a frame, so that the list components have started.
    void Show() {
        runtime().LoadScreen("Prueba");
        Frames();
    }

    template <class T>
    T& Find() {
        T* found = runtime().root().GetComponentInChildren<T>(true);
        if (found == nullptr) throw std::logic_error("component missing from the test screen");
        return *found;
    }

    // The names of the list's rows, in display order.
    std::vector<std::string> RowNames() {
        std::vector<std::string> names;
        Platform::ScreenObject& content = *contentObject;
        for (int i = 1; i < content.childCount(); ++i) {
            const auto* row = content.GetChild(i).GetComponent<BasicItemToggle>();
            if (row != nullptr && !content.GetChild(i).isDestroyQueued()) names.push_back(row->basicItem().Name);
        }
        return names;
    }

    // Selects row number `number` (1-based) by pressing its toggle.
    void Select(int number) {
        auto* row = contentObject->GetChild(number).GetComponent<BasicItemToggle>();
        ASSERT_NE(row, nullptr);
        row->toggle->SetIsOn(true);
    }

    // Wires the list frame into any list widget.
    void WireList(ListItemsBase& list) {
        list.scrollContent = *content;
        list.toggleGroup = *group;
        list.itemToClone = *rowTemplate;
    }

    // Adds a footer button with a FooterActions of the given limits.
    static FooterActions& AddFooterAction(Platform::ScreenObject& footer, const std::string& name, int min, int max) {
        Platform::ScreenObject& object = footer.AddChild(name);
        object.AddComponent<Platform::Button>();
        auto& action = object.AddComponent<FooterActions>();
        action.numberMinToBeAvailable = min;
        action.numberMaxToBeAvailable = max;
        return action;
    }

    int InsertLista(const std::string& nombre) {
        Models::Lista lista;
        lista.Nombre = nombre;
        db->ensureTable<Models::Lista>();
        EXPECT_TRUE(db->insert(lista));
        return static_cast<int>(db->LastInsertId());
    }

    int InsertUsuario(int listaId, const std::string& nombre, const std::string& apellido) {
        Models::Usuario usuario;
        usuario.ListaID = listaId;
        usuario.Nombre = nombre;
        usuario.Apellido = apellido;
        db->ensureTable<Models::Usuario>();
        EXPECT_TRUE(db->insert(usuario));
        return static_cast<int>(db->LastInsertId());
    }

    // Saves a run of `count` jumps as the recording screens do: one Fecha, Secuencia 1..count.
    void InsertRun(int usuarioId, std::int64_t fecha, int count, bool isTest = false) {
        std::vector<Models::Entrenamiento> run;
        for (int i = 1; i <= count; ++i) {
            Models::Entrenamiento jump;
            jump.UsuarioID = usuarioId;
            jump.Fecha = fecha;
            jump.TipoSalto = "SQUAT JUMP";
            jump.SetMedicion(1, 0.0f, 0.4f + 0.01f * static_cast<float>(i));
            jump.Secuencia = i;
            jump.IsTest = isTest;
            run.push_back(jump);
        }
        db->ensureTable<Models::Entrenamiento>();
        EXPECT_TRUE(db->insertAll(run));
    }

    std::function<void(Platform::ScreenObject&)> layout;
    std::unique_ptr<Platform::Database> db;
    std::filesystem::path folder;
    std::filesystem::path dbFile;
    DatabaseComponent* dbComponent = nullptr;
    Platform::ToggleGroupCustom* group = nullptr;
    Platform::RectBox* content = nullptr;
    Platform::ScreenObject* contentObject = nullptr;
    BasicItemToggle* rowTemplate = nullptr;

private:
    void BuildScreen(Platform::ScreenObject& root) {
        dbComponent = &root.AddComponent<DatabaseComponent>();
        dbComponent->Open(StoreLocation());
        group = &root.AddChild("toggleGroup").AddComponent<Platform::ToggleGroupCustom>();
        contentObject = &root.AddChild("scrollContent");
        content = &contentObject->AddComponent<Platform::RectBox>();
        Platform::ScreenObject& row = contentObject->AddChild("itemToClone", [](Platform::ScreenObject& r) {
            auto& item = r.AddComponent<BasicItemToggle>();
            r.AddComponent<Platform::ToggleCustom>();
            item.label = r.AddChild("label").AddComponent<Platform::Label>();
        });
        rowTemplate = row.GetComponent<BasicItemToggle>();
        if (layout) layout(root);
    }

};

}  // namespace Quenda::Testing
