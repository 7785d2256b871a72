// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BrowserFixture.h"
#include "browser/FormLista.h"
#include "browser/FormUsuario.h"
#include "browser/LIDBListas.h"
#include "browser/LIDBUsuarios.h"
#include "platform/controls/Dropdown.h"
#include "platform/controls/InputField.h"

namespace Quenda::Testing {
namespace {

// A test picks one of the two forms before Show, because the layout set here describes the screen
// that Show puts up. The assertions read the records back from the database, so they check what
// was stored and not what the form holds.
class FormsTest : public BrowserTest {
protected:
    void UseListaForm() {
        layout = [this](Platform::ScreenObject& root) {
            auto& list = root.AddComponent<LIDBListas>();
            WireList(list);
            list.dbManager = *dbComponent;
            auto& form = root.AddChild("formLista").AddComponent<FormLista>();
            form.dbManager = *dbComponent;
            // Load and SaveEdit take no argument, so the form depends on this group, in which the
            // tests select rows, to know which record is meant.
            form.toggleGroup = *group;
            form.inputNombre = form.gameObject().AddChild("inputNombre").AddComponent<Platform::InputField>();
        };
    }

    void UseUsuarioForm() {
        layout = [this](Platform::ScreenObject& root) {
            auto& list = root.AddComponent<LIDBUsuarios>();
            WireList(list);
            list.dbManager = *dbComponent;
            Platform::ScreenObject& panel = root.AddChild("formUsuario");
            auto& form = panel.AddComponent<FormUsuario>();
            form.dbManager = *dbComponent;
            form.toggleGroup = *group;
            // The helper holds the panel by reference, which is sound because it is used only
            // while the layout runs.
            auto input = [&panel](const char* name) -> Platform::InputField& {
                return panel.AddChild(name).AddComponent<Platform::InputField>();
            };
            form.Nombre = input("Nombre");
            form.Apellido = input("Apellido");
            auto& sexo = panel.AddChild("Sexo").AddComponent<Platform::Dropdown>();
            // The order matters, since the tests and the form work with the option's index: 0 is
            // no sex given, 1 is stored as M and 2 as F.
            sexo.AddOptions(std::vector<std::string>{"-", "Masculino", "Femenino"});
            form.Sexo = sexo;
            form.Dia = input("Dia");
            form.Mes = input("Mes");
            form.Anio = input("Anio");
            form.Altura = input("Altura");
            form.Peso = input("Peso");
            form.Equipo = input("Equipo");
            form.Observacion = input("Observacion");
            form.AlturaProblema = panel.AddChild("AlturaProblema").AddComponent<Platform::Label>();
            form.PesoProblema = panel.AddChild("PesoProblema").AddComponent<Platform::Label>();
        };
    }

    // Looks the form up on each call, so a test keeps no reference from one step to the next.
    FormUsuario& Form() { return Find<FormUsuario>(); }

    std::vector<Models::Usuario> Usuarios() { return db->readAll<Models::Usuario>(); }
};

// Renaming a list must update its record in place. A new record with a new ID would leave the
// athlete's ListaID pointing at the old one.
TEST_F(FormsTest, ListaNewEditKeepsTheIdSoItsAthletesStay) {
    UseListaForm();
    Show();
    auto& form = Find<FormLista>();
    form.SaveNew();
    EXPECT_TRUE(db->readAll<Models::Lista>().empty()) << "a list needs a name";

    form.inputNombre->SetText("Juveniles");
    form.SaveNew();
    Frames();
    // The ID is given by the database, so it is read back before an athlete can be attached to it.
    const int juveniles = static_cast<int>(db->readAll<Models::Lista>().at(0).ID);
    InsertUsuario(juveniles, "Ana", "Pérez");
    InsertLista("Alevines");
    Show();
    ASSERT_EQ(RowNames(), (std::vector<std::string>{"Alevines", "Juveniles"}));

    // Selection counts rows from 1, and the rows are sorted by name, so Juveniles is the second
    // although it was stored first.
    Select(2);
    auto& edit = Find<FormLista>();
    edit.Load();
    EXPECT_EQ(edit.inputNombre->text(), "Juveniles");
    edit.inputNombre->SetText("Cadetes");
    edit.SaveEdit();
    Frames();
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Alevines", "Cadetes"}));
    const auto listas = db->readAll<Models::Lista>();
    // Two records, as before the edit, show that SaveEdit added none. They are read in the order
    // they were stored, so the renamed list is still at index 0.
    ASSERT_EQ(listas.size(), 2u);
    EXPECT_EQ(listas[0].ID, juveniles);
    EXPECT_EQ(listas[0].Nombre, "Cadetes");
    EXPECT_EQ(Usuarios().at(0).ListaID, juveniles);
}

TEST_F(FormsTest, AthleteNeedsNameAndSurname) {
    // A new athlete takes its ListaID from this setting. The test inserts no list with ID 4, so
    // the save does not depend on finding one.
    settings().SetInt("Lista", 4);
    UseUsuarioForm();
    Show();
    Form().Nombre->SetText("Ana");
    Form().SaveNew();
    EXPECT_TRUE(Usuarios().empty());
    EXPECT_EQ(Form().Nombre->text(), "Ana") << "the form keeps its contents";
    Form().Apellido->SetText("Pérez");
    Form().SaveNew();
    ASSERT_EQ(Usuarios().size(), 1u);
    EXPECT_EQ(Usuarios()[0].ListaID, 4);
    // The record is in the database at once, but the rows are read only after some frames have let
    // the list catch up.
    Frames();
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Pérez, Ana"}));
}

TEST_F(FormsTest, NewAthleteRecordFromTheFields) {
    settings().SetInt("Lista", 2);
    UseUsuarioForm();
    Show();
    auto& form = Form();
    form.Nombre->SetText("Ana");
    form.Apellido->SetText("Pérez");
    form.Sexo->SetValue(2);
    form.Dia->SetText("05");
    form.Mes->SetText("03");
    form.Anio->SetText("2001");
    form.Altura->SetText("172");
    form.Peso->SetText("61,5");
    form.Equipo->SetText("Club Atlético");
    form.SaveNew();
    const auto usuarios = Usuarios();
    ASSERT_EQ(usuarios.size(), 1u);
    const auto& u = usuarios[0];
    // The three date fields are joined with slashes just as typed, so the leading zeros of 05 and
    // 03 are kept.
    EXPECT_EQ(u.FechaNac, "05/03/2001");
    EXPECT_EQ(u.Sexo, "F");
    EXPECT_EQ(u.Altura, 172);
    EXPECT_FLOAT_EQ(u.Peso, 61.5f);
    EXPECT_EQ(u.Equipo, "Club Atlético");
    // A field nobody filled in is stored as absent, not as an empty string.
    EXPECT_FALSE(u.Observacion.has_value());
}

// A day and a month without a year make no date: the athlete is still saved, with FechaNac absent.
TEST_F(FormsTest, PartialBirthDateIsNotStoredAndLoadsEmpty) {
    settings().SetInt("Lista", 1);
    UseUsuarioForm();
    Show();
    Form().Nombre->SetText("Ana");
    Form().Apellido->SetText("Pérez");
    Form().Dia->SetText("5");
    Form().Mes->SetText("3");
    Form().SaveNew();
    Frames();
    ASSERT_EQ(Usuarios().size(), 1u);
    EXPECT_FALSE(Usuarios()[0].FechaNac.has_value());

    Select(1);
    // Puts junk in the field first, so that an empty field after Load shows that Load cleared it
    // and did not merely leave it alone.
    Form().Dia->SetText("basura");
    Form().Load();
    EXPECT_EQ(Form().Dia->text(), "");
    EXPECT_EQ(Form().Mes->text(), "");
    EXPECT_EQ(Form().Anio->text(), "");
}

TEST_F(FormsTest, LoadSplitsTheBirthDateAndMapsSex) {
    struct Case {
        std::optional<std::string> fechaNac;
        std::optional<std::string> sexo;
        std::vector<std::string> fecha;
        int option;
    };
    // The date is split at its slashes and the parts are shown as stored: 05 stays 05, and 5/3
    // leaves the year empty. For the sex, M gives option 1, absent or empty gives 0, and any other
    // text, such as X, gives 2 just as F does.
    const std::vector<Case> cases = {
        {"5/3/2001", "F", {"5", "3", "2001"}, 2},
        {"05/03/2001", "M", {"05", "03", "2001"}, 1},
        {std::nullopt, std::nullopt, {"", "", ""}, 0},
        {"", "", {"", "", ""}, 0},
        {"5/3", "X", {"5", "3", ""}, 2},
    };
    settings().SetInt("Lista", 1);
    // The records go in before a screen is shown, so the test has to create the table itself.
    db->ensureTable<Models::Usuario>();
    for (const auto& c : cases) {
        Models::Usuario u;
        u.ListaID = 1;
        // The pointer difference is the index of the case, giving names N0 to N4. With one shared
        // surname the rows sort in table order, so row i + 1 shows case i.
        u.Nombre = "N" + std::to_string(&c - cases.data());
        u.Apellido = "A";
        u.FechaNac = c.fechaNac;
        u.Sexo = c.sexo;
        ASSERT_TRUE(db->insert(u));
    }
    UseUsuarioForm();
    Show();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Clears the choice of the previous round, so that Load finds just this case's row
        // selected.
        group->SetAllTogglesOff();
        Select(static_cast<int>(i) + 1);
        Form().Load();
        const auto& c = cases[i];
        EXPECT_EQ((std::vector<std::string>{Form().Dia->text(), Form().Mes->text(), Form().Anio->text()}), c.fecha)
            << "case " << i;
        EXPECT_EQ(Form().Sexo->value(), c.option) << "case " << i;
    }
}

// X loads as option 2, and the option is what gets saved, so an edit that never touches the sex
// still turns X into F. A height or weight of 0 loads as an empty field, and an empty field saves
// as 0 again.
TEST_F(FormsTest, UnknownSexSavesBackAsFemaleAndZeroNumbersRoundTrip) {
    settings().SetInt("Lista", 1);
    db->ensureTable<Models::Usuario>();
    Models::Usuario u;
    u.ListaID = 1;
    u.Nombre = "Ana";
    u.Apellido = "Pérez";
    u.Sexo = "X";
    u.Equipo = "Club";
    ASSERT_TRUE(db->insert(u));
    UseUsuarioForm();
    Show();
    Select(1);
    Form().Load();
    EXPECT_EQ(Form().Altura->text(), "");
    EXPECT_EQ(Form().Peso->text(), "");
    Form().Equipo->SetText("");
    Form().SaveEdit();
    const auto saved = Usuarios().at(0);
    // The ID is unchanged, so the edit wrote over the same record.
    EXPECT_EQ(saved.ID, 1);
    EXPECT_EQ(saved.Sexo, "F");
    EXPECT_EQ(saved.Altura, 0);
    EXPECT_EQ(saved.Peso, 0.0f);
    EXPECT_FALSE(saved.Equipo.has_value()) << "a cleared field is stored as absent";
}

TEST_F(FormsTest, WeightUsesTheLocaleFormatBothWays) {
    settings().SetInt("Lista", 1);
    db->ensureTable<Models::Usuario>();
    Models::Usuario u;
    u.ListaID = 1;
    u.Nombre = "Ana";
    u.Apellido = "Pérez";
    u.Altura = 165;
    u.Peso = 58.5f;
    ASSERT_TRUE(db->insert(u));
    UseUsuarioForm();
    Show();
    Select(1);
    Form().Load();
    EXPECT_EQ(Form().Altura->text(), "165");
    EXPECT_EQ(Form().Peso->text(), "58,5");

    // The locale changes while the form is open. Load writes the weight again with the new
    // separator, and SaveEdit then reads the typed point by the same locale.
    Platform::Locale::SetCurrent("en_US");
    Form().Load();
    EXPECT_EQ(Form().Peso->text(), "58.5");
    Form().Peso->SetText("60.25");
    Form().SaveEdit();
    EXPECT_FLOAT_EQ(Usuarios().at(0).Peso, 60.25f);
}

TEST_F(FormsTest, NumbersThatDoNotReadAbandonTheSave) {
    settings().SetInt("Lista", 1);
    UseUsuarioForm();
    Show();
    struct Case {
        std::string altura;
        std::string peso;
    };
    // Each case spoils one field and leaves the other empty, which is allowed, so the refusal can
    // only come from the spoilt one. The long height is a run of digits but does not fit a 32-bit
    // integer.
    const std::vector<Case> cases = {{"17a", ""}, {"1.70", ""}, {"99999999999", ""}, {"", "60.5.1"}, {"", "abc"}};
    for (const auto& c : cases) {
        Form().Nombre->SetText("Ana");
        Form().Apellido->SetText("Pérez");
        Form().Altura->SetText(c.altura);
        Form().Peso->SetText(c.peso);
        Form().SaveNew();
        EXPECT_TRUE(Usuarios().empty()) << c.altura << " / " << c.peso;
        // The same input yields no record here either, so a caller has to test the result before
        // using it.
        EXPECT_FALSE(Form().GetModelObject().has_value());
    }
    // Shows that a failed attempt leaves nothing behind: once the numbers are put right, the same
    // form gives a record.
    Form().Altura->SetText("170");
    Form().Peso->SetText("");
    EXPECT_TRUE(Form().GetModelObject().has_value());
}

TEST_F(FormsTest, AWeightOrHeightThatCannotBeUsedIsNamedBesideItsFieldAndKeptAsTyped) {
    settings().SetInt("Lista", 1);
    UseUsuarioForm();
    Show();
    struct Case {
        std::string altura, peso;
        std::string alturaProblema, pesoProblema;
        // Stored when both are usable.
        int alturaGuardada;
        float pesoGuardado;
    };
    // Both limits are inclusive: 50 and 250 cm, 10 and 300 kg are stored, while 49, 251, 9,9 and
    // 300.5 are refused. Text that is no number is quoted back, whereas -72 does read as a number
    // and so gets the range message. One point or one comma is a decimal mark; 1.000,5 has both
    // and is refused. The last case expects both messages, so a bad height must not cut short the
    // check of the weight.
    const std::vector<Case> cases = {
        // es_ES writes "72,5"; the point is read as the decimal mark too.
        {"", "72.5", "", "", 0, 72.5f},
        {"", "72,5", "", "", 0, 72.5f},
        {"175", "", "", "", 175, 0.0f},
        {"50", "10", "", "", 50, 10.0f},
        {"250", "300", "", "", 250, 300.0f},
        {"", "72.5.1", "", "«72.5.1» no es un peso: escriba los kg, p. ej. 72,5", 0, 0.0f},
        {"", "1.000,5", "", "«1.000,5» no es un peso: escriba los kg, p. ej. 72,5", 0, 0.0f},
        {"", "-72", "", "El peso debe estar entre 10 y 300 kg", 0, 0.0f},
        {"", "9,9", "", "El peso debe estar entre 10 y 300 kg", 0, 0.0f},
        {"", "300.5", "", "El peso debe estar entre 10 y 300 kg", 0, 0.0f},
        {"49", "", "La altura debe estar entre 50 y 250 cm", "", 0, 0.0f},
        {"-170", "", "La altura debe estar entre 50 y 250 cm", "", 0, 0.0f},
        {"251", "", "La altura debe estar entre 50 y 250 cm", "", 0, 0.0f},
        {"1,75", "", "«1,75» no es una altura: escriba los cm sin decimales, p. ej. 175", "", 0, 0.0f},
        {"17", "500", "La altura debe estar entre 50 y 250 cm", "El peso debe estar entre 10 y 300 kg", 0, 0.0f},
    };
    for (const Case& c : cases) {
        // Empties the table, so the count and the first record below belong to this case alone.
        db->execute("DELETE FROM Usuario");
        const std::string what = c.altura + " / " + c.peso;
        Form().Nombre->SetText("Ana");
        Form().Apellido->SetText("Pérez");
        Form().Altura->SetText(c.altura);
        Form().Peso->SetText(c.peso);
        Form().SaveNew();
        // The messages are compared even when none is expected, so one left over from an earlier
        // case would fail here.
        EXPECT_EQ(Form().AlturaProblema->text, c.alturaProblema) << what;
        EXPECT_EQ(Form().PesoProblema->text, c.pesoProblema) << what;
        const std::vector<Models::Usuario> stored = Usuarios();
        // The expected messages decide the branch: a problem in either field must keep the whole
        // record out, even if the other field is fine.
        if (c.alturaProblema.empty() && c.pesoProblema.empty()) {
            ASSERT_EQ(stored.size(), 1u) << what;
            EXPECT_EQ(stored[0].Altura, c.alturaGuardada) << what;
            EXPECT_FLOAT_EQ(stored[0].Peso, c.pesoGuardado) << what;
            Frames();
        } else {
            EXPECT_TRUE(stored.empty()) << what;
            // The form keeps what was typed, so the coach corrects it in place.
            EXPECT_EQ(Form().Altura->text(), c.altura) << what;
            EXPECT_EQ(Form().Peso->text(), c.peso) << what;
        }
    }
}

}  // namespace
}  // namespace Quenda::Testing
