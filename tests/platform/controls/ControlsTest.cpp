// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/AudioSource.h"
#include "platform/controls/Button.h"
#include "platform/controls/Dropdown.h"
#include "platform/controls/Image.h"
#include "platform/controls/InputField.h"
#include "platform/controls/Slider.h"
#include "platform/runtime/Runtime.h"
#include "support/ProcessStateTest.h"

namespace Quenda::Platform {
namespace {

// Checks the single controls one by one: what input they accept, how they limit it and when they
// notify listeners. Each test puts a control on a fresh object, hooks a listener that records into
// a local variable, acts on the control and compares the record. The recorded sequence matters as
// much as the final state, since it shows which changes were silent.
class ControlsTest : public Quenda::Testing::ProcessStateTest {
protected:
    ScreenObject& Make(const char* name) { return Runtime::Instance().CreateObject(name); }
};

TEST_F(ControlsTest, ButtonClicksOnlyWhenInteractableAndShown) {
    ScreenObject& panel = Make("panel");
    auto& button = panel.AddChild("btn").AddComponent<Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    EXPECT_TRUE(button.Click());
    button.interactable = false;
    EXPECT_FALSE(button.Click());
    button.interactable = true;
    // Hiding the parent is enough to block the click, although the button's own object was not
    // touched.
    panel.SetActive(false);
    EXPECT_FALSE(button.Click());
    // Only the first of the three clicks counts; a refused one returns false and raises nothing.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, ImageFillStaysWithinZeroAndOne) {
    auto& image = Make("img").AddComponent<Image>();
    // One amount below the range, one inside and one above: -0.5 becomes 0, 0.25 stays, 7 becomes
    // 1.
    for (auto [in, out] : std::vector<std::pair<float, float>>{{-0.5f, 0.0f}, {0.25f, 0.25f}, {7.0f, 1.0f}}) {
        image.SetFillAmount(in);
        EXPECT_EQ(image.fillAmount(), out) << in;
    }
}

TEST_F(ControlsTest, DropdownRaisesOnlyWhenAsked) {
    auto& dropdown = Make("dd").AddComponent<Dropdown>();
    std::vector<int> seen;
    dropdown.onValueChanged.Add([&](int v) { seen.push_back(v); });
    dropdown.AddOptions(std::vector<std::string>{"Uno", "Dos", "Tres"});
    // Without the second argument the value changes silently, so 2 is missing from the record.
    dropdown.SetValue(2);
    dropdown.SetValue(1, true);
    // Asking to notify is not enough: the value is already 1, so nothing is raised again.
    dropdown.SetValue(1, true);
    // 9 is beyond the three options and is pulled back to the last index, 2.
    dropdown.SetValueWithoutNotify(9);
    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_EQ(dropdown.captionText(), "Tres");
    EXPECT_TRUE(dropdown.Choose(0));
    // Choose refuses an index outside the options, where the setter above limits it.
    EXPECT_FALSE(dropdown.Choose(3));
    EXPECT_EQ(seen, (std::vector<int>{1, 0}));
    dropdown.ClearOptions();
    EXPECT_EQ(dropdown.value(), 0);
    EXPECT_EQ(dropdown.captionText(), "");
}

TEST_F(ControlsTest, InputFieldTypingFollowsTheContentType) {
    auto& field = Make("in").AddComponent<InputField>();
    std::vector<std::string> changes, ends;
    field.onValueChanged.Add([&](std::string t) { changes.push_back(t); });
    field.onEndEdit.Add([&](std::string t) { ends.push_back(t); });
    struct Case {
        InputField::ContentType type;
        const char* text;
        bool accepted;
    };
    using T = InputField::ContentType;
    // A decimal number may use a point or a comma, but only one separator, and a minus sign is not
    // taken after a digit.
    for (const Case& c : std::vector<Case>{{T::Standard, "Ana Pérez", true},
                                           {T::IntegerNumber, "-12", true},
                                           {T::IntegerNumber, "1.5", false},
                                           {T::DecimalNumber, "1,5", true},
                                           {T::DecimalNumber, "1.5.2", false},
                                           {T::DecimalNumber, "4-", false}}) {
        field.contentType = c.type;
        EXPECT_EQ(field.Accepts(c.text), c.accepted) << c.text;
    }
    field.contentType = T::IntegerNumber;
    EXPECT_TRUE(field.Type("42"));
    // Refused text changes nothing and raises nothing, so "42" is the only change and also the
    // text that EndEdit reports.
    EXPECT_FALSE(field.Type("4x"));
    field.EndEdit();
    field.SetTextWithoutNotify("7");
    EXPECT_EQ(changes, (std::vector<std::string>{"42"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"42"}));
    EXPECT_EQ(field.text(), "7");
}

TEST_F(ControlsTest, SliderClampsRoundsAndReportsChanges) {
    auto& slider = Make("s").AddComponent<Slider>();
    // The limits and the rounding are set before the listener is added, so the record holds only
    // what SetValue causes.
    slider.minValue = 1.0f;
    slider.maxValue = 5.0f;
    slider.wholeNumbers = true;
    std::vector<float> seen;
    slider.onValueChanged.Add([&](float v) { seen.push_back(v); });
    slider.SetValue(2.6f);
    slider.SetValue(3.4f);
    slider.SetValue(99.0f);
    // 2.6 rounds to 3 and is reported; 3.4 also rounds to 3, which is no change; 99 is limited to
    // 5.
    EXPECT_EQ(seen, (std::vector<float>{3.0f, 5.0f}));
}

TEST_F(ControlsTest, AudioSourceCountsEveryPlay) {
    auto& audio = Make("a").AddComponent<AudioSource>();
    audio.clip = "beep";
    std::vector<std::string> backend;
    const int id = AudioSource::onAnyPlay.Add([&](std::string clip) { backend.push_back(clip); });
    audio.Play();
    audio.Play();
    // onAnyPlay is shared by all sources, while the handler refers to a local vector, so it is
    // removed before that vector goes away.
    AudioSource::onAnyPlay.Remove(id);
    EXPECT_EQ(audio.playCount(), 2);
    EXPECT_EQ(backend, (std::vector<std::string>{"beep", "beep"}));
}

}  // namespace
}  // namespace Quenda::Platform
