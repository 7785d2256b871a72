// SPDX-License-Identifier: GPL-3.0-or-later
// The layout pass and text fitting, with a font where every character is half its size wide.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/controls/Button.h"
#include "platform/controls/Label.h"
#include "platform/controls/RectBox.h"
#include "platform/controls/ScrollView.h"
#include "platform/gui/LayoutPass.h"
#include "platform/gui/TextFit.h"
#include "platform/runtime/Runtime.h"
#include "support/ProcessStateTest.h"

namespace Quenda::Platform {
namespace {

// Checks how texts are broken into lines and how a tree of screen objects is arranged, with widths
// that can be worked out by hand. The text tests call TextFit directly and pass HalfWidth as the
// measure. The layout tests go through the Layout fixture: Load builds the screen "Prueba", runs
// one frame and hands back the root, then a LayoutPass arranges that root and the test reads the
// resulting nodes. Nodes are looked up by object and addressed by index, so Arrange has to come
// before Find, RectOf and nodes().
std::size_t Characters(std::string_view text) {
    std::size_t count = 0;
    // UTF-8 continuation bytes have 10 as their top bits and are not counted, so "Pérez", six
    // bytes long, counts as five characters.
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// Stands in for a real font, so the expected sizes depend on none: at 20 px a character takes 10
// px. Width and Fit must keep the same step, or a line cut by Fit could measure wider than its
// limit.
class HalfWidth : public TextMetrics {
public:
    float Width(std::string_view text, float size) const override {
        return static_cast<float>(Characters(text)) * size * 0.5f;
    }
    // Returns the number of bytes that fit, moving by whole characters so that a cut cannot split
    // a UTF-8 sequence. At size 20 and width 35, three characters use 30 px and a fourth would
    // need 40, so it stops after three. The result is 0 for an empty text or when the first
    // character is already too wide.
    std::size_t Fit(std::string_view text, float size, float width) const override {
        std::size_t bytes = 0;
        float used = 0.0f;
        while (bytes < text.size()) {
            std::size_t next = bytes + 1;
            while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
            // A character that ends exactly at the width still fits: "Q 1,24" has six characters,
            // 60 px at size 20, and goes whole into 60 px.
            if (used + size * 0.5f > width) break;
            used += size * 0.5f;
            bytes = next;
        }
        return bytes;
    }
};

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        // Without a further separator find_first_of gives npos, which min turns into the end of
        // the text. Two separators in a row give an empty piece, which is dropped, so
        // "tres\n\ncuatro" yields two words.
        const std::size_t end = std::min(text.find_first_of(" \n", at), text.size());
        if (end > at) words.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

bool EndsWithEllipsis(const std::string& line) {
    const std::string ellipsis = TextFit::Ellipsis;
    // The length is compared first: for a line shorter than the ellipsis the unsigned subtraction
    // would wrap round and compare would throw std::out_of_range.
    return line.size() >= ellipsis.size() && line.compare(line.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0;
}

TEST(TextFit, LinesBreakOnlyBetweenWordsAndFitTheirWidth) {
    const HalfWidth metrics;
    struct Case {
        std::string text;
        float width;
        int maxLines;
    };
    // A single word of 170000 px at size 20, far beyond the 300 px of its cases, so it has to be
    // cut. The failure messages print 40 bytes of a text because of words like this.
    const std::string huge(17000, 'x');
    // The cases mix words wider than the limit ("Entrenamientos" needs 140 of 120 px), texts too
    // long for the lines allowed ("marzo de 2025" needs 130 px and has one line of 110), letters
    // of two bytes, and blank lines.
    const Case cases[] = {
        {"Entrenamientos", 120.0f, 3},
        {"Sensibilidad de la plataforma", 150.0f, 3},
        {"marzo de 2025", 110.0f, 1},
        {"Q 1,24", 60.0f, 2},
        {"Pérez Núñez, Ana María", 90.0f, 4},
        {huge, 300.0f, 40},
        {"palabra " + huge + " fin", 300.0f, 2},
        {"uno\ndos tres\n\ncuatro", 500.0f, 10},
    };
    for (const Case& test : cases) {
        const TextFit::Result fit = TextFit::Lines(test.text, 20.0f, test.width, test.maxLines, metrics);
        ASSERT_FALSE(fit.lines.empty()) << test.text.substr(0, 40);
        EXPECT_LE(static_cast<int>(fit.lines.size()), test.maxLines) << test.text.substr(0, 40);
        const std::vector<std::string> words = Words(test.text);
        for (const std::string& line : fit.lines) {
            // The hundredth of a pixel leaves room for rounding in float widths.
            EXPECT_LE(metrics.Width(line, 20.0f), test.width + 0.01f) << line.substr(0, 40);
            // Every word of a line is a whole word of the text, or the line ends where text was left out.
            const std::vector<std::string> parts = Words(line);
            for (std::size_t i = 0; i < parts.size(); ++i) {
                // A word split across two lines would fail here, because neither half is in the
                // text's word list. A cut piece passes just at the end of a line that shows the
                // ellipsis.
                const bool whole = std::find(words.begin(), words.end(), parts[i]) != words.end();
                EXPECT_TRUE(whole || (i + 1 == parts.size() && EndsWithEllipsis(line)))
                    << "«" << parts[i].substr(0, 40) << "» in «" << test.text.substr(0, 40) << "»";
            }
        }
    }
}

// Ten characters at 20 px take 100 of the 200 px, so the width plays no part and the line limit
// alone decides what becomes of the line break.
TEST(TextFit, OnOneLineALineBreakIsASpace) {
    const HalfWidth metrics;
    EXPECT_EQ(TextFit::Lines("MARZO\n2025", 20.0f, 200.0f, 1, metrics).lines, std::vector<std::string>{"MARZO 2025"});
    EXPECT_EQ(TextFit::Lines("MARZO\n2025", 20.0f, 200.0f, 2, metrics).lines,
              (std::vector<std::string>{"MARZO", "2025"}));
}

TEST(TextFit, AWordTooWideIsDrawnSmallerBeforeItIsShortened) {
    const HalfWidth metrics;
    // 14 characters at 20 px need 140 px; at three quarters of the size they need 105.
    const TextFit::Result smaller = TextFit::Shrinking("Entrenamientos", 20.0f, 110.0f, 1, metrics);
    EXPECT_EQ(smaller.lines, std::vector<std::string>{"Entrenamientos"});
    EXPECT_LT(smaller.size, 20.0f);
    // At 80 px even the 105 px of the reduced size is too wide, so the word must lose its end and
    // the result must report it.
    const TextFit::Result shortened = TextFit::Shrinking("Entrenamientos", 20.0f, 80.0f, 1, metrics);
    ASSERT_EQ(shortened.lines.size(), 1u);
    EXPECT_TRUE(EndsWithEllipsis(shortened.lines[0]));
    EXPECT_TRUE(shortened.shortened);
}

class Layout : public Quenda::Testing::ProcessStateTest {
protected:
    // Registers the builder under a fixed name, so one screen is in use at a time. The reference
    // returned belongs to the runtime, not to the test.
    ScreenObject& Load(ScreenObject::Builder build) {
        Runtime& runtime = Runtime::Instance();
        runtime.RegisterScreen("Prueba", std::move(build));
        runtime.LoadScreen("Prueba");
        runtime.Frame(1.0f / 60.0f);
        return runtime.root();
    }

    // Uses EXPECT because ASSERT needs a function that returns void. The test therefore runs on
    // after a failure, and a missing object or node yields an empty rectangle instead of a bad
    // index.
    LayoutPass::Rect RectOf(LayoutPass& layout, const ScreenObject& root, const std::string& path) {
        const ScreenObject* object = root.Find(path);
        EXPECT_NE(object, nullptr) << path;
        const int node = object != nullptr ? layout.Find(*object) : -1;
        EXPECT_GE(node, 0) << path;
        return node >= 0 ? layout.Unscrolled(node) : LayoutPass::Rect{};
    }

    // A member of the fixture, so it outlives the LayoutPass objects that the tests make as
    // locals.
    HalfWidth metrics;
};

void AddButton(ScreenObject& parent, const std::string& name, const std::string& caption) {
    ScreenObject& object = parent.AddChild(name);
    object.AddComponent<Label>().text = caption;
    object.AddComponent<Button>();
}

TEST_F(Layout, AFooterStaysAtTheBottomOfTheWindowAndTheRestScrollsAboveIt) {
    ScreenObject& root = Load([](ScreenObject& screen) {
        screen.AddComponent<RectBox>().padding = 16.0f;
        for (int i = 0; i < 30; ++i) AddButton(screen, "fila" + std::to_string(i), "Fila " + std::to_string(i));
        ScreenObject& footer = screen.AddChild("pie");
        auto& box = footer.AddComponent<RectBox>();
        box.footer = true;
        box.direction = RectBox::Direction::Horizontal;
        AddButton(footer, "btnGuardar", "Guardar");
        AddButton(footer, "btnRepetir", "Repetir");
    });
    for (const auto& [width, height] : {std::pair{800.0f, 600.0f}, {1024.0f, 720.0f}, {1280.0f, 800.0f}}) {
        LayoutPass layout(metrics);
        layout.Arrange(root, width, height);
        const LayoutPass::Rect save = RectOf(layout, root, "pie/btnGuardar");
        // The footer's bottom edge is the window's less the root's padding of 16: 584 in a window
        // 600 high, 704 in one of 720.
        EXPECT_FLOAT_EQ(save.y1, height - 16.0f) << width;
        EXPECT_GE(save.y0, 0.0f);
        const int first = layout.Find(*root.Find("fila0"));
        const int holder = layout.nodes()[static_cast<std::size_t>(first)].parent;
        ASSERT_GE(holder, 0);
        // The other children scroll in a body that ends above the footer.
        EXPECT_TRUE(layout.nodes()[static_cast<std::size_t>(holder)].scroll);
        // The scrolling body is a node that the layout adds by itself, so it has no screen object
        // and is reached through the parent index of a row.
        EXPECT_EQ(layout.nodes()[static_cast<std::size_t>(holder)].object, nullptr);
        EXPECT_LE(layout.nodes()[static_cast<std::size_t>(holder)].rect.y1, save.y0);
    }
}

TEST_F(Layout, AVirtualListStandsItsRowsWhereTheyAreInTheWholeList) {
    ScreenObject& root = Load([](ScreenObject& screen) {
        ScreenObject& list = screen.AddChild("lista");
        list.AddComponent<RectBox>().height = 400.0f;
        ScreenObject& content = list.AddChild("scrollContent");
        auto& view = list.AddComponent<ScrollView>();
        view.content = &content;
        // Twelve row objects stand for rows 5000 to 5011 of 100000. The first must lie at 5000 *
        // 40 = 200000 and the content must be 4000000 high, as if the whole list existed. Floats
        // hold these whole numbers exactly.
        view.virtualRowCount = 100000;
        view.rowHeight = 40.0f;
        view.virtualFirstRow = 5000;
        for (int i = 0; i < 12; ++i) content.AddChild("fila" + std::to_string(i)).AddComponent<Label>().text = "fila";
    });
    LayoutPass layout(metrics);
    layout.Arrange(root, 1024.0f, 720.0f);
    const int list = layout.Find(*root.Find("lista"));
    ASSERT_GE(list, 0);
    const LayoutPass::Node& area = layout.nodes()[static_cast<std::size_t>(list)];
    EXPECT_TRUE(area.scroll);
    EXPECT_FLOAT_EQ(area.contentHeight, 100000 * 40.0f);
    EXPECT_FLOAT_EQ(area.rect.height(), 400.0f);
    for (int i = 0; i < 12; ++i) {
        const int row = layout.Find(*root.Find("lista/scrollContent/fila" + std::to_string(i)));
        ASSERT_GE(row, 0);
        EXPECT_FLOAT_EQ(layout.nodes()[static_cast<std::size_t>(row)].rect.y0, (5000 + i) * 40.0f);
        EXPECT_FLOAT_EQ(layout.nodes()[static_cast<std::size_t>(row)].rect.height(), 40.0f);
    }
}

TEST_F(Layout, APanelTallerThanTheWindowKeepsItsButtonsInView) {
    ScreenObject& root = Load([](ScreenObject& screen) {
        ScreenObject& panel = screen.AddChild("panelDetalle");
        auto& box = panel.AddComponent<RectBox>();
        box.modal = true;
        box.padding = 16.0f;
        for (int i = 0; i < 40; ++i) panel.AddChild("linea" + std::to_string(i)).AddComponent<Label>().text = "Salto";
        ScreenObject& buttons = panel.AddChild("Botones");
        buttons.AddComponent<RectBox>().footer = true;
        AddButton(buttons, "btnCerrar", "Cerrar");
    });
    LayoutPass layout(metrics);
    layout.Arrange(root, 1024.0f, 720.0f);
    // The modal panel opens a second layer above the screen's own, which is why its button is
    // expected in layer 1.
    ASSERT_EQ(layout.layerTops().size(), 2u);
    const LayoutPass::Rect close = RectOf(layout, root, "panelDetalle/Botones/btnCerrar");
    EXPECT_GE(close.y0, 0.0f);
    EXPECT_LE(close.y1, 720.0f);
    EXPECT_EQ(layout.nodes()[static_cast<std::size_t>(layout.Find(*root.Find("panelDetalle/Botones/btnCerrar")))].layer, 1);
}

TEST_F(Layout, RowsOfAFixedHeightNeverOverlapWhateverTheirText) {
    ScreenObject& root = Load([](ScreenObject& screen) {
        for (int i = 0; i < 3; ++i) {
            ScreenObject& row = screen.AddChild("fila" + std::to_string(i));
            row.AddComponent<RectBox>().height = 40.0f;
            std::string text;
            // Makes 21000 characters for a row 40 px high, so most of the text has to be left out
            // and the last line shown must end in an ellipsis.
            for (int w = 0; w < 3000; ++w) text += "nombre ";
            row.AddChild("label").AddComponent<Label>().text = text;
        }
    });
    LayoutPass layout(metrics);
    layout.Arrange(root, 800.0f, 600.0f);
    for (int i = 0; i < 3; ++i) {
        const std::string path = "fila" + std::to_string(i);
        const LayoutPass::Rect row = RectOf(layout, root, path);
        const int label = layout.Find(*root.Find(path + "/label"));
        const LayoutPass::Node& node = layout.nodes()[static_cast<std::size_t>(label)];
        EXPECT_LE(node.rect.y1, row.y1);
        EXPECT_LE(static_cast<float>(node.lines.size()) * node.textSize, row.height());
        EXPECT_TRUE(EndsWithEllipsis(node.lines.back()));
    }
}

TEST_F(Layout, TheArrangementIsKeptUntilTheTreeItsTextsOrTheWindowChange) {
    ScreenObject& root = Load([](ScreenObject& screen) { screen.AddChild("Titulo").AddComponent<Label>().text = "Hola"; });
    LayoutPass layout(metrics);
    layout.Arrange(root, 1024.0f, 720.0f);
    layout.Arrange(root, 1024.0f, 720.0f);
    // The second call had the same tree and size, so it must not count. The same LayoutPass is
    // used throughout, because the count belongs to it.
    EXPECT_EQ(layout.arrangeCount(), 1);
    root.Find("Titulo")->GetComponent<Label>()->text = "Adiós";
    layout.Arrange(root, 1024.0f, 720.0f);
    EXPECT_EQ(layout.arrangeCount(), 2);
    layout.Arrange(root, 800.0f, 600.0f);
    EXPECT_EQ(layout.arrangeCount(), 3);
    // Adding the object, its label and the text are several changes, but they are met by one
    // Arrange and raise the count by one.
    root.AddChild("Nuevo").AddComponent<Label>().text = "x";
    layout.Arrange(root, 800.0f, 600.0f);
    EXPECT_EQ(layout.arrangeCount(), 4);
}

}  // namespace
}  // namespace Quenda::Platform
