// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordingFixture.h"
#include "recording/ModoEngine.h"

using namespace Quenda;
using namespace Quenda::Platform;

namespace {

// Checks how the setup form fills its list and athlete dropdowns from the database, and how
// choices in them drive the start control, the comment field and the slider text. Tests that need
// records seed them before Build() and run a frame before reading the dropdowns. Texts() reduces a
// dropdown to its captions, so a whole list is compared at once, placeholder and order included.
class FormEngineTest : public Quenda::Testing::RecordingFixture {
protected:
    static Models::Usuario Athlete(std::int32_t lista, std::string apellido, std::string nombre) {
        Models::Usuario u;
        u.ListaID = lista;
        u.Apellido = std::move(apellido);
        u.Nombre = std::move(nombre);
        return u;
    }
    static std::vector<std::string> Texts(const Dropdown& d) {
        std::vector<std::string> texts;
        for (const auto& o : d.options()) texts.push_back(o.text);
        return texts;
    }
};

}  // namespace

TEST_F(FormEngineTest, ListsByCollationAndAthletesBySurnameThenName) {
    // IDs follow the order of insertion: Benjamines is 1 and Alevines 2, the athletes are 1 to 4.
    // Neither is seeded in alphabetical order, so a form that kept the database order would fail.
    Seed({{0, "Benjamines"}, {0, "Alevines"}},
         {Athlete(1, "Ruiz", "Ana"), Athlete(2, "Gómez", "Luis"), Athlete(1, "Gómez", "Ana"), Athlete(2, "Zapata", "Eva")});
    Build<ModoEngine>();
    Frame();
    EXPECT_EQ(Texts(*form->listaDropdown), (std::vector<std::string>{"TODOS", "Alevines", "Benjamines"}));
    // The ID vector runs parallel to the options: index 0 is the entry without a filter, index 1
    // is Alevines with ID 2.
    EXPECT_EQ(form->idListasDropdown, (std::vector<std::int64_t>{0, 2, 1}));
    EXPECT_EQ(Texts(*form->usuarioDropdown),
              (std::vector<std::string>{"SELECCIONAR", "Gómez, Ana", "Gómez, Luis", "Ruiz, Ana", "Zapata, Eva"}));
    // Both Gómez share a surname, so the first name decides: Ana (ID 3) comes before Luis (ID 2).
    EXPECT_EQ(form->idUsuariosDropdown, (std::vector<std::int64_t>{0, 3, 2, 1, 4}));

    form->OnValueChangeLista(1);  // Alevines, ID 2
    EXPECT_EQ(Texts(*form->usuarioDropdown), (std::vector<std::string>{"SELECCIONAR", "Gómez, Luis", "Zapata, Eva"}));
    EXPECT_EQ(form->idUsuariosDropdown, (std::vector<std::int64_t>{0, 2, 4}));
}

TEST_F(FormEngineTest, WithoutListsEveryAthleteIsOffered) {
    Seed({}, {Athlete(7, "Pérez", "Juan")});
    Build<ModoEngine>();
    Frame();
    EXPECT_EQ(Texts(*form->listaDropdown), (std::vector<std::string>{"TODOS"}));
    EXPECT_EQ(Texts(*form->usuarioDropdown), (std::vector<std::string>{"SELECCIONAR", "Pérez, Juan"}));
}

TEST_F(FormEngineTest, StartControlFollowsTheAthleteAndAListChangeResetsIt) {
    Seed({{0, "A"}}, {Athlete(1, "Ruiz", "Ana"), Athlete(0, "Vidal", "Sara")});
    Build<ModoEngine>();
    Frame();
    EXPECT_EQ(form->currentUsuarioID(), 0);
    EXPECT_EQ(form->currentUsuarioName(), "SELECCIONAR");

    form->usuarioDropdown->Choose(2);
    form->OnValueChangeUsuario(2);
    EXPECT_TRUE(form->btnIniciar->interactable);
    EXPECT_EQ(form->currentUsuarioID(), 2);
    EXPECT_EQ(form->currentUsuarioName(), "Vidal, Sara");
    // Option 0 is not chosen in the dropdown first, so the start control has to follow the index
    // passed to the handler.
    form->OnValueChangeUsuario(0);
    EXPECT_FALSE(form->btnIniciar->interactable);

    // Index 2 does not exist among list A's athletes: the choice goes back to SELECCIONAR.
    form->OnValueChangeUsuario(2);
    form->OnValueChangeLista(1);
    EXPECT_EQ(form->usuarioDropdown->value(), 0);
    EXPECT_EQ(form->currentUsuarioID(), 0);
    EXPECT_FALSE(form->btnIniciar->interactable);
}

TEST_F(FormEngineTest, CommentFieldIsShownForDropJumpsOnly) {
    Build<ModoEngine>();
    Frame();
    // Visibility is read on the field's parent, the object the form switches on and off, and not
    // on the input field itself.
    ScreenObject& container = *form->uiComentario->gameObject().parent();
    const auto& saltos = Configuration::GlobalConfiguration::Saltos();
    for (std::size_t i = 0; i < saltos.size(); ++i) {
        form->OnValueChangeSalto(static_cast<int>(i));
        // The trailing space matters: a one-legged variant needs something after "PIERNA ", and
        // any other name that merely begins with DROP JUMP is expected to hide the field.
        const bool drop = saltos[i].name == "DROP JUMP" || saltos[i].name.starts_with("DROP JUMP PIERNA ");
        EXPECT_EQ(container.activeSelf(), drop) << saltos[i].name;
    }
}

TEST_F(FormEngineTest, SliderTextIsTheValueCutToAWholeNumber) {
    Build<ModoEngine>();
    // 7.9 tells cutting from rounding, which would give 8, and 0.2 shows that the text is not held
    // at a minimum of 1.
    const std::vector<std::pair<float, std::string>> cases = {{7.9f, "7"}, {1.0f, "1"}, {0.2f, "0"}, {12.5f, "12"}};
    for (const auto& [value, text] : cases) {
        form->SetSliderText(value);
        EXPECT_EQ(form->repeticionesText->text, text) << value;
    }
}
