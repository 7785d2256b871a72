// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/ScreenRegistry.h"
#include "lists/EntrenamientoItemTemplate.h"
#include "lists/LIEntrenamientosBateria.h"
#include "device/BluetoothReader.h"
#include "platform/controls/Button.h"
#include "platform/controls/Dropdown.h"
#include "platform/controls/InputField.h"
#include "platform/controls/Label.h"
#include "platform/controls/RectBox.h"
#include "platform/controls/ToggleGroupCustom.h"
#include "shell/DatabaseComponent.h"
#include "platform/link/LinkAdapter.h"
#include "platform/runtime/Application.h"
#include "platform/link/LinkDevice.h"
#include "platform/locale/Clock.h"
#include "platform/locale/Locale.h"
#include "platform/locale/TimeZone.h"
#include "platform/runtime/Runtime.h"
#include "platform/settings/SettingsStore.h"
#include "records/Lista.h"
#include "records/EntrenamientoItem.h"
#include "records/GlobalConfiguration.h"
#include "records/Usuario.h"
#include "recording/FormEngineModos.h"
#include "support/ProcessStateTest.h"

namespace Quenda::Testing {

// A device that is always reachable: it records every byte sent to it and reports the lines
// injected into it, through the real link and reader.
class FakeMat : public Platform::LinkDevice {
public:
    static std::shared_ptr<FakeMat> Create() { return std::shared_ptr<FakeMat>(new FakeMat()); }
    void Inject(const std::string& line) {
        _pending.insert(_pending.end(), line.begin(), line.end());
        _pending.push_back('\n');
    }
    // Bytes as the mat sends them, terminator or not.
    void InjectRaw(const std::string& bytes) { _pending.insert(_pending.end(), bytes.begin(), bytes.end()); }
    std::string sent;

protected:
    FakeMat() : LinkDevice("Plataforma de prueba") {}
    Attempt StartConnect() override { return Attempt::Connected; }
    Attempt ContinueConnect(float) override { return Attempt::Connected; }
    Transfer Exchange(float, Platform::Bytes& output, Platform::Bytes& input) override {
        sent.append(output.begin(), output.end());
        output.clear();
        input.insert(input.end(), _pending.begin(), _pending.end());
        _pending.clear();
        return Transfer::Open;
    }
    void Release() override {}

private:
    Platform::Bytes _pending;
};

// A recording screen on a fresh runtime with a database file in a temporary folder, the reader
// and a connected fake mat: the setup form (a series form), the jump list with its template and
// one trailing child, and an engine of type E built by the test.
class RecordingFixture : public ProcessStateTest {
protected:
    RecordingFixture() : ProcessStateTest({.locale = "es_ES", .zone = "UTC"}) {}

    void SetUp() override {
        ProcessStateTest::SetUp();
        BluetoothReader::ResetForTests();
        Platform::LinkAdapter::AttachTo(runtime());
        BluetoothReader::EnsureInstance(runtime());
        folder = std::filesystem::temp_directory_path() /
                 ("quenda-recording-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        ProcessStateTest::TearDown();
        BluetoothReader::ResetForTests();
        DatabaseComponent::ResetLocationForTests();
        std::filesystem::remove_all(folder);
    }

    static Platform::Runtime& runtime() { return Platform::Runtime::Instance(); }
    void Frame() { runtime().Frame(1.0f / 60.0f); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    std::filesystem::path dbPath() const { return folder / "quenda.db"; }

    // The component T of the object at `path` below the runtime's root (the test fails when
    // there is no such object).
    template <class T>
    T& Find(const std::string& path) {
        Platform::ScreenObject* object = runtime().root().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->GetComponent<T>();
    }

    void Connect() {
        mat = FakeMat::Create();
        mat->setTerminator('\n');
        mat->receiveRoutine = &BluetoothReader::ReadingRoutine;
        mat->connect();
        Frames(2);
        ASSERT_EQ(BluetoothReader::CurrentDevice(), mat);
    }
    // The line reaches the subscribers one frame after the link cut it.
    void Line(const std::string& line) {
        mat->Inject(line);
        Frames(3);
    }
    // Commands sent since the last call.
    std::string Sent() {
        Frame();
        std::string s = mat->sent;
        mat->sent.clear();
        return s;
    }

    void Seed(const std::vector<Models::Lista>& listas, const std::vector<Models::Usuario>& usuarios) {
        Platform::Database db(dbPath());
        db.ensureTable<Models::Lista>();
        db.ensureTable<Models::Usuario>();
        for (const auto& l : listas) db.insert(l);
        for (const auto& u : usuarios) db.insert(u);
    }

    // Where a screen test starts: the application's screens on a file holding one athlete,
    // "Pérez, Ana", of `peso` kg (0: none), with the fake mat connected.
    void StartWithAna(float peso = 0.0f) {
        Platform::Application::SetPersistentDataPath(folder.string());
        Models::Usuario ana;
        ana.Apellido = "Pérez";
        ana.Nombre = "Ana";
        ana.Peso = peso;
        Seed({}, {ana});
        Connect();
        App::RegisterScreens(runtime());
    }

    // Builds the screen with an engine of type E wired to the form, the list and the rows.
    template <class E, class L = LIEntrenamientos>
    E& Build(bool withDelete = true) {
        Platform::Runtime::BuildScope scope(runtime());
        root = &runtime().CreateObject("Pantalla");
        root->AddComponent<DatabaseComponent>().Open(store.value_or(Platform::DatabaseLocation::File(dbPath())));
        form = &root->AddComponent<FormEngineModos>();
        form->saltoDropdown = root->AddChild("saltoDropdown").AddComponent<Platform::Dropdown>();
        form->saltoDropdown->AddOptions(FormEngineBase::SaltoOptions());
        form->despegueDropdown = root->AddChild("despegueDropdown").AddComponent<Platform::Dropdown>();
        form->despegueDropdown->AddOptions(std::vector<std::string>{"Ambos pies", "Pie derecho"});
        form->listaDropdown = root->AddChild("listaDropdown").AddComponent<Platform::Dropdown>();
        form->usuarioDropdown = root->AddChild("usuarioDropdown").AddComponent<Platform::Dropdown>();
        form->uiComentario = root->AddChild("Comentario").AddChild("uiComentario").AddComponent<Platform::InputField>();
        form->uiAlturaCaida =
            root->AddChild("AlturaCaida").AddChild("uiAlturaCaida").AddComponent<Platform::InputField>();
        form->btnIniciar = root->AddChild("btnIniciar").AddComponent<Platform::Button>();
        form->repeticionesText = root->AddChild("repeticionesText").AddComponent<Platform::Label>();
        form->repeticionesText->text = "3";

        group = &root->AddChild("toggleGroup").AddComponent<Platform::ToggleGroupCustom>();
        group->allowMultipleSelection = true;
        Platform::ScreenObject& content = root->AddChild("Content");
        auto& rect = content.AddComponent<Platform::RectBox>();
        Platform::ScreenObject& templ = content.AddChild("Item", EntrenamientoItemTemplate::Builder(withDelete));
        content.AddChild("Fin");
        list = &root->AddComponent<L>();
        list->scrollContent = rect;
        list->toggleGroup = *group;
        list->itemToClone = *templ.GetComponent<BasicItemToggle>();
        list->addOffset = 1;

        nombre = &root->AddChild("nombreText").AddComponent<Platform::Label>();
        E& engine = root->AddComponent<E>();
        engine.form = *form;
        engine.lientrenamientos = *list;
        engine.nombreText = *nombre;
        return engine;
    }

    Platform::ScreenObject& content() const { return list->scrollContent->gameObject(); }
    std::vector<std::string> RowNames() const {
        std::vector<std::string> names;
        for (int i = 1; i + 1 < content().childCount(); ++i) names.push_back(content().GetChild(i).name());
        return names;
    }
    template <class T>
    std::vector<T> ReadAll() {
        Platform::Database db(dbPath());
        return db.readAll<T>();
    }

    std::filesystem::path folder;
    // Where the screen keeps its records when not in the file at dbPath().
    std::optional<Platform::DatabaseLocation> store;
    std::shared_ptr<FakeMat> mat;
    Platform::ScreenObject* root = nullptr;
    FormEngineModos* form = nullptr;
    Platform::ToggleGroupCustom* group = nullptr;
    LIEntrenamientos* list = nullptr;
    Platform::Label* nombre = nullptr;
};

}  // namespace Quenda::Testing
