// SPDX-License-Identifier: GPL-3.0-or-later
// The presenter in headless mode, driven by the script language as a person would use it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Button.h"
#include "platform/controls/Dropdown.h"
#include "platform/controls/InputField.h"
#include "platform/controls/Label.h"
#include "platform/controls/RectBox.h"
#include "platform/controls/ScrollView.h"
#include "platform/controls/Slider.h"
#include "platform/controls/ToggleCustom.h"
#include "platform/controls/ToggleGroupCustom.h"
#include "platform/gui/BackCounter.h"
#include "platform/gui/HeadlessScreenTest.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Runtime.h"

namespace Quenda::Platform {
namespace {

// Builds one screen with many kinds of control, runs short text scripts against it and checks what
// they caused. The handlers wired in PresenterScript::Build write into Counters, so a script is
// judged both by the result that Run returns and by what the handlers recorded. The screen holds
// two long lists: one has an object for every row, the other has a few objects that VirtualRows
// renames as the list moves. Some tests call Run several times on the same screen, and the later
// scripts start from the state the earlier ones left.
constexpr int kRows = 2000;

// A list of kVirtualRows rows kept as kShownRows objects at a time, as the application's long
// lists keep theirs: a row asked for through scrollToRow becomes an object in the next frame.
constexpr int kVirtualRows = 500;
// Build must create at least this many children under the content object, because
// VirtualRows::Update indexes them from 0 to kShownRows - 1 without checking.
constexpr int kShownRows = 8;

// Gives a fixed set of row objects the names and texts of the rows near the wanted position. Both
// pointers must be set before the first Update, which dereferences them unconditionally.
class VirtualRows : public Component {
public:
    ScrollView* view = nullptr;
    ScreenObject* content = nullptr;

protected:
    void Update() override {
        // A requested row wins over the scroll position; a negative scrollToRow means that none is
        // requested. Without a request, an offset of 400 with rows 40 high gives target 10.
        const int target = view->scrollToRow.get() >= 0 ? view->scrollToRow.get()
                                                  : static_cast<int>(view->scrollOffset / view->rowHeight);
        // Starting two rows early keeps the target off the top edge of the window. The clamp keeps
        // all eight rows inside the list: target 344 gives first 342, while target 499 gives 492
        // instead of 497.
        const int first = std::clamp(target - 2, 0, kVirtualRows - kShownRows);
        view->virtualFirstRow = first;
        for (int k = 0; k < kShownRows; ++k) {
            char name[16];
            // Names count from 1 and have at least two digits, so index 6 becomes "07" and index
            // 344 becomes "345". Scripts must use exactly this form to address a row.
            std::snprintf(name, sizeof name, "%02d", first + k + 1);
            content->GetChild(k).SetName(name);
            content->GetChild(k).GetComponent<Label>()->text = std::string("Fila ") + name;
        }
    }
};

// What the handlers saw, plus pointers to the controls whose values the tests read directly. Build
// sets the pointers again but does not reset the counts, so these add up if the screen is rebuilt
// within one test.
struct Counters {
    int clicks = 0;
    int hiddenClicks = 0;
    int disabledClicks = 0;
    int coveredClicks = 0;
    int rowClicks = 0;
    // -1 means that no row was clicked, since 0 is a real row index.
    int lastRow = -1;
    std::string lastVirtualRow;
    int innerDeletes = 0;
    std::vector<int> choices;
    std::vector<std::string> endEdits;
    BackCounter* back = nullptr;
    InputField* nombre = nullptr;
    InputField* peso = nullptr;
    Dropdown* tipo = nullptr;
    Slider* slider = nullptr;
    ToggleCustom* solo = nullptr;
};

// The label and the button sit on the same object, so one name in a script serves both for
// clicking it and for checking its caption. The Button is returned so that the caller can attach a
// handler or disable it.
Button& AddButton(ScreenObject& parent, const std::string& name, const std::string& caption) {
    ScreenObject& object = parent.AddChild(name);
    object.AddComponent<Label>().text = caption;
    return object.AddComponent<Button>();
}

class PresenterScript : public HeadlessScreenTest {
protected:
    // The screenshot test expects these same two numbers in the PNG header.
    PresenterScript() : HeadlessScreenTest(800, 600) {}

    void RegisterOtherScreens(Runtime& runtime) override {
        // A second screen that shares no object names with the main one, so a path that resolves
        // here proves the switch happened.
        runtime.RegisterScreen("Otra", [](ScreenObject& root) { root.AddChild("Vacia"); });
    }

    void Build(ScreenObject& root) override {
        root.AddComponent<RectBox>().padding = 8.0f;
        c.back = &root.AddComponent<BackCounter>();
        AddButton(root, "btnGuardar", "Guardar").onClick.Add([this] { ++c.clicks; });
        // The hidden and the disabled button have working handlers, so a click that wrongly got
        // through would show up in the counts.
        AddButton(root, "btnOculto", "Oculto").onClick.Add([this] { ++c.hiddenClicks; });
        root.Find("btnOculto")->SetActive(false);
        Button& disabled = AddButton(root, "btnBloqueado", "Bloqueado");
        disabled.interactable = false;
        disabled.onClick.Add([this] { ++c.disabledClicks; });

        ScreenObject& form = root.AddChild("Formulario");
        form.AddComponent<RectBox>().direction = RectBox::Direction::Horizontal;
        c.nombre = &form.AddChild("uiNombre").AddComponent<InputField>();
        // Only uiNombre records its finished edits; text typed into uiPeso never reaches endEdits.
        c.nombre->onEndEdit.Add([this](std::string text) { c.endEdits.push_back(std::move(text)); });
        c.peso = &form.AddChild("uiPeso").AddComponent<InputField>();
        // This content type is what makes typing "12a" fail while "72,5" is accepted.
        c.peso->contentType = InputField::ContentType::DecimalNumber;
        c.tipo = &form.AddChild("tipoDropdown").AddComponent<Dropdown>();
        c.tipo->AddOptions(std::vector<std::string>{"Squat jump", "Counter movement jump", "Abalakov", "Drop jump"});
        c.tipo->onValueChanged.Add([this](int value) { c.choices.push_back(value); });
        c.slider = &root.AddChild("sliderRepeticiones").AddComponent<Slider>();
        c.slider->minValue = 1.0f;
        c.slider->maxValue = 20.0f;
        // With whole numbers, sliding to 7.4 leaves the value at 7.
        c.slider->wholeNumbers = true;

        ScreenObject& grupo = root.AddChild("Grupo");
        grupo.AddComponent<RectBox>().direction = RectBox::Direction::Horizontal;
        auto& group = grupo.AddComponent<ToggleGroupCustom>();
        // Once a toggle of this group is on, it cannot be switched off directly. The script that
        // turns toggleSolo on and then off relies on this to fail at its second line.
        group.allowSwitchOff = false;
        c.solo = &grupo.AddChild("toggleSolo").AddComponent<ToggleCustom>();
        c.solo->SetGroup(&group);
        grupo.Find("toggleSolo")->AddComponent<Label>().text = "Único";

        ScreenObject& lista = root.AddChild("Lista");
        auto& listaBox = lista.AddComponent<RectBox>();
        listaBox.scroll = true;
        listaBox.height = 200.0f;
        for (int i = 0; i < kRows; ++i) {
            // Four digits and the terminator fit in the eight bytes for every index below kRows.
            // The name equals the child index, so "Lista/1500" is GetChild(1500).
            char name[8];
            std::snprintf(name, sizeof name, "%04d", i);
            ScreenObject& row = lista.AddChild(name);
            // At 40 high, about five rows fit in the 200 of the list, so row 1500 is far outside
            // the view until the list scrolls.
            row.AddComponent<RectBox>().height = 40.0f;
            row.AddComponent<Label>().text = std::string("Fila ") + name;
            // The index is captured by value because the loop variable is gone by the time a click
            // arrives.
            row.AddComponent<Button>().onClick.Add([this, i] {
                ++c.rowClicks;
                c.lastRow = i;
            });
        }

        ScreenObject& virtual_ = root.AddChild("Virtual");
        auto& virtualBox = virtual_.AddComponent<RectBox>();
        virtualBox.scroll = true;
        virtualBox.height = 160.0f;
        auto& rows = virtual_.AddComponent<VirtualRows>();
        // The component is added before its pointers are known, so both content and view have to
        // be filled in here, before a frame runs Update.
        rows.content = &virtual_.AddChild("contenido");
        rows.content->AddComponent<RectBox>();
        rows.view = &virtual_.AddComponent<ScrollView>();
        rows.view->content = rows.content;
        // The view is told about 500 rows although only eight objects exist; expect-count on the
        // content checks for this larger number.
        rows.view->virtualRowCount = kVirtualRows;
        rows.view->rowHeight = 40.0f;
        for (int k = 0; k < kShownRows; ++k) {
            // These first names are placeholders that Update replaces. Each row needs a Label,
            // because Update writes to it without a check.
            ScreenObject& row = rows.content->AddChild(std::to_string(k));
            row.AddComponent<Label>();
            // The handler holds the row object and reads its name at the time of the click. Update
            // keeps renaming the object, so a name captured here would be out of date.
            row.AddComponent<Button>().onClick.Add([this, &row] { c.lastVirtualRow = row.name(); });
        }

        ScreenObject& panel = root.AddChild("panelAviso");
        auto& panelBox = panel.AddComponent<RectBox>();
        // While the panel is active, a click on a button outside it is refused as covered, which
        // is why btnDebajo fails after btnAbrir.
        panelBox.modal = true;
        panelBox.padding = 16.0f;
        panel.AddChild("Texto").AddComponent<Label>().text = "Aviso";
        // Closing only deactivates the panel; the object stays in the tree, so btnAbrir can show
        // it again through the same reference.
        AddButton(panel, "btnCerrar", "Cerrar").onClick.Add([&panel] { panel.SetActive(false); });
        AddButton(panel, "btnTapado", "Tapado");
        panel.Find("btnTapado")->SetActive(false);
        panel.SetActive(false);
        AddButton(root, "btnAbrir", "Abrir aviso").onClick.Add([&panel] { panel.SetActive(true); });
        AddButton(root, "btnDebajo", "Debajo").onClick.Add([this] { ++c.coveredClicks; });

        // A scroll area within a shorter one, with rows taller than the outer view: a row's
        // button near its bottom shows only when both areas are scrolled to it.
        ScreenObject& exterior = root.AddChild("Exterior");
        auto& exteriorBox = exterior.AddComponent<RectBox>();
        exteriorBox.scroll = true;
        exteriorBox.height = 150.0f;
        exterior.AddChild("Cabecera").AddComponent<Label>().text = "Cabecera";
        ScreenObject& interior = exterior.AddChild("Interior");
        auto& interiorBox = interior.AddComponent<RectBox>();
        interiorBox.scroll = true;
        // The inner area is 560 high inside a view of 150, and holds six rows of 200. Leaving
        // spacing aside, the button of row "05" starts near 4 * 200 + 150 = 950 in the inner
        // content, so scrolling one area alone is not enough.
        interiorBox.height = 560.0f;
        for (int i = 1; i <= 6; ++i) {
            ScreenObject& fila = interior.AddChild("0" + std::to_string(i));
            fila.AddComponent<RectBox>().height = 200.0f;
            ScreenObject& relleno = fila.AddChild("relleno");
            relleno.AddComponent<RectBox>().height = 150.0f;
            relleno.AddComponent<Label>().text = "Fila " + std::to_string(i);
            AddButton(fila, "btnBorrar", "Borrar").onClick.Add([this] { ++c.innerDeletes; });
        }
    }

    Counters c;
};

TEST_F(PresenterScript, ClickRaisesTheButtonsEventOnce) {
    // The ten extra frames give a repeated click time to appear before the count is read.
    const auto result = Run("click btnGuardar\nframes 10\n");
    ASSERT_TRUE(result.ok) << result.Describe();
    EXPECT_EQ(c.clicks, 1);
}

TEST_F(PresenterScript, ControlsThatCannotBeUsedFailTheScriptAtTheirLine) {
    // Each case names the script line expected to fail, counted from 1, and a fragment of the
    // expected message.
    struct Case {
        const char* script;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"frames 1\n# oculto\nclick btnOculto\nclick btnGuardar\n", 3, "no se muestra"},
        {"click btnBloqueado\n", 1, "no está habilitado"},
        {"click btnAbrir\nclick btnDebajo\n", 2, "tapado por un panel"},
        {"click noExiste\n", 1, "no existe"},
        {"volar btnGuardar\n", 1, "orden desconocida"},
        {"type uiPeso 12a\n", 1, "no admite"},
        {"toggle toggleSolo on\ntoggle toggleSolo off\n", 2, "no lo deja off"},
        {"expect btnGuardar Guardado\n", 1, "se esperaba"},
        {"frames 1e10\n", 1, "demasiado grande"},
        {"seconds 1e300\n", 1, "demasiado grande"},
        {"frames nan\n", 1, "no válida"},
    };
    for (const Case& test : cases) {
        // Rebuilding the screen stops an open panel or a switched toggle from leaking into the
        // next case. TearDown comes first because the framework has already called SetUp, and the
        // last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        const auto result = Run(test.script);
        EXPECT_FALSE(result.ok) << test.script;
        // Comment lines count too: in the first case the click on btnOculto is the third line,
        // after "frames 1" and "# oculto".
        EXPECT_EQ(result.line, test.line) << test.script;
        EXPECT_NE(result.Describe().find("línea " + std::to_string(test.line) + ": "), std::string::npos);
        EXPECT_NE(result.message.find(test.reason), std::string::npos) << test.script << " -> " << result.message;
    }
    // The counts span all the cases. That clicks is also zero shows that a script stops at its
    // failing line, since the first case has a click on btnGuardar after the failure.
    EXPECT_EQ(c.hiddenClicks + c.disabledClicks + c.coveredClicks + c.clicks, 0);
}

TEST_F(PresenterScript, ModalPanelTakesThePointerUntilClosed) {
    // The last click is the one that fails while the panel is open; here it must reach its button
    // once the panel is closed.
    const auto result = Run("click btnAbrir\nclick btnCerrar\nexpect-active panelAviso no\nclick btnDebajo\n");
    ASSERT_TRUE(result.ok) << result.Describe();
    EXPECT_EQ(c.coveredClicks, 1);
}

TEST_F(PresenterScript, TypingReplacesTheTextWithAccentedSpanish) {
    const std::string text = "José Ñúñez ¿Güell? ¡Sí! – 5…";
    const auto result = Run("type uiNombre Ana\ntype uiNombre " + text + "\nexpect uiNombre " + text +
                            "\ntype uiPeso 72,5\n");
    ASSERT_TRUE(result.ok) << result.Describe();
    EXPECT_EQ(c.nombre->text(), text);
    EXPECT_EQ(c.peso->text(), "72,5");
    // One entry per type command, in order. The second entry is the new text alone, so "Ana" was
    // replaced and not extended.
    EXPECT_EQ(c.endEdits, (std::vector<std::string>{"Ana", text}));
}

TEST_F(PresenterScript, ChoosingADropDownOptionSetsItAndNotifiesOnce) {
    const auto result = Run("select tipoDropdown 3\nselect tipoDropdown 1\n");
    ASSERT_TRUE(result.ok) << result.Describe();
    EXPECT_EQ(c.tipo->value(), 1);
    EXPECT_EQ(c.choices, (std::vector<int>{3, 1}));
    // Options are numbered from 0, so the four of them end at 3 and 4 is out of range.
    EXPECT_FALSE(Run("select tipoDropdown 4\n").ok);
}

TEST_F(PresenterScript, SliderAndToggleFollowTheirOwnRules) {
    const auto result = Run("slide sliderRepeticiones 7.4\ntoggle toggleSolo on\nexpect-enabled toggleSolo yes\n");
    ASSERT_TRUE(result.ok) << result.Describe();
    EXPECT_EQ(c.slider->value(), 7.0f);
    EXPECT_TRUE(c.solo->isOn());
}

TEST_F(PresenterScript, LongListDrawsOnlyVisibleRowsAndScrollsToTheClickedOne) {
    // A frame has to run before the presenter can be asked what it drew.
    ASSERT_TRUE(Run("frames 1\n").ok);
    const ScreenObject& lista = *Runtime::Instance().root().Find("Lista");
    EXPECT_TRUE(presenter->Drawn(lista.GetChild(0)).has_value());
    EXPECT_FALSE(presenter->Drawn(lista.GetChild(1500)).has_value());
    const auto result = Run("click Lista/1500\nexpect-count Lista 2000\n");
    ASSERT_TRUE(result.ok) << result.Describe();
    EXPECT_EQ(c.rowClicks, 1);
    EXPECT_EQ(c.lastRow, 1500);
    // Reaching row 1500 moved the list, so the first row, drawn before, is now out of view.
    EXPECT_FALSE(presenter->Drawn(lista.GetChild(0)).has_value());
}

TEST_F(PresenterScript, AFarRowOfAVirtualListIsBroughtInByItsNumberAndTheWholeListCounts) {
    // Row 345 has no object at the start and must be brought in by its number; "07" then moves the
    // list back up. The count stays 500 at either end.
    const auto result = Run("expect-count contenido 500\nclick contenido/345\nexpect Virtual/contenido/345 Fila 345\n"
                            "click contenido/07\nexpect-count Virtual/contenido 500\n");
    ASSERT_TRUE(result.ok) << result.Describe();
    EXPECT_EQ(c.lastVirtualRow, "07");
    // The rows are around "07" now, so 345 has to be fetched again and cannot be found as a
    // leftover.
    EXPECT_EQ(Run("click contenido/345\n").ok, true);
    EXPECT_EQ(c.lastVirtualRow, "345");

    // Only a row name the list uses, within the list, is brought in.
    for (const char* script : {"click contenido/501\n", "click contenido/0345\n", "click contenido/7\n",
                               "click otro/345\n"}) {
        const auto missing = Run(script);
        // 501 lies past the end, 0345 has a zero too many, 7 lacks its leading zero, and otro is
        // not an object on the screen.
        EXPECT_FALSE(missing.ok) << script;
        EXPECT_NE(missing.message.find("no existe"), std::string::npos) << script << " -> " << missing.message;
    }
}

TEST_F(PresenterScript, AButtonInAScrollAreaWithinAnotherIsScrolledIntoBothViews) {
    // The order takes the inner list down, back to the top and then to its last row, so scrolling
    // is needed in both directions.
    const auto result = Run("click Interior/05/btnBorrar\nclick Interior/01/btnBorrar\nclick Interior/06/btnBorrar\n");
    ASSERT_TRUE(result.ok) << result.Describe();
    EXPECT_EQ(c.innerDeletes, 3);
}

TEST_F(PresenterScript, BackKeyGoesDownInOneFrame) {
    // The frames between the two presses let the first one end, so the second counts as a new
    // press.
    const auto result = Run("key escape\nframes 3\nkey escape\n");
    ASSERT_TRUE(result.ok) << result.Describe();
    EXPECT_EQ(c.back->backs, 2);
}

TEST_F(PresenterScript, ScreenshotIsAPngOfTheFrameSize) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "quenda-presenter-test.png";
    // A file left by an earlier run would otherwise let the checks pass without a new screenshot.
    std::filesystem::remove(file);
    const auto result = Run("screenshot " + file.string() + "\n");
    ASSERT_TRUE(result.ok) << result.Describe();
    std::ifstream in(file, std::ios::binary);
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then width and height of 4 bytes each.
    std::vector<unsigned char> head(24);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    ASSERT_TRUE(in.good());
    const std::vector<unsigned char> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), head.begin()));
    // PNG stores its numbers with the high byte first. Each byte is widened before the shift so
    // that a large top byte cannot overflow a signed int. Width 800 arrives as 00 00 03 20, which
    // is 3 * 256 + 32.
    const auto be32 = [&head](std::size_t at) {
        return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
               (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]};
    };
    EXPECT_EQ(be32(16), 800u);
    EXPECT_EQ(be32(20), 600u);
    std::filesystem::remove(file);
}

TEST_F(PresenterScript, ScreenCommandLoadsAndPathsFollowTheNewScreen) {
    // An object of the previous screen counts as not active after the change, so asking about
    // btnGuardar gives "no" and does not fail the script.
    const auto result = Run("screen Otra\nexpect-active Vacia yes\nexpect-active btnGuardar no\n");
    ASSERT_TRUE(result.ok) << result.Describe();
    EXPECT_FALSE(Run("screen NoExiste\n").ok);
}

}  // namespace
}  // namespace Quenda::Platform
