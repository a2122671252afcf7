/*
 * Drives one text field with queued input and whole frames, then checks its text, its focus and
 * what it reported. The fixture's constructor builds the field and subscribes two lists, one for
 * value changes and one for ends of editing, so a test can compare the full history at its end.
 * Tap moves focus, while Type and Press queue their input and step one frame, so the effect can be
 * read as soon as they return.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestWorld.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using engine::InputField;
using engine::KeyCode;
using engine::UIRect;

namespace {

class InputFieldTest : public uitest::UIFixture {
protected:
    InputFieldTest() {
        // The field covers x -200 to 200 and y -50 to 50, so a tap at {0, 0} lands on it and one
        // at {0, 600} misses.
        field = ui.CreateInputField(Root(), "Level", UIRect::Centered({0, 0}, {400, 100}), "Level...", 40);
        field->onValueChanged.Subscribe([this](const std::string& v) { changes.push_back(v); });
        field->onEndEdit.Subscribe([this](const std::string& v) { ends.push_back(v); });
    }
    void Type(const std::string& s) {
        world.GetInput().QueueText(s);
        world.StepFrames(1);
    }
    // Down and up go into the same frame, so one call is one stroke and no key stays held for the
    // next.
    void Press(KeyCode k) {
        world.GetInput().QueueKeyDown(k);
        world.GetInput().QueueKeyUp(k);
        world.StepFrames(1);
    }
    engine::Text* Label() { return field->textComponent.Get(); }
    engine::Text* Placeholder() { return field->placeholder.Get(); }

    InputField* field;
    std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, IntegerFieldTypingBackspaceAndReturn) {
    field->contentType = InputField::ContentType::IntegerNumber;
    field->characterLimit = 4;
    Type("12");
    EXPECT_EQ(field->GetText(), "");  // not focused yet
    Tap({0, 0});
    ASSERT_TRUE(field->IsFocused());
    // The letter is dropped, and so is the minus because it does not lead. The whole string
    // arrives as one change, "123", not one per character.
    Type("1a2-3");
    EXPECT_EQ(field->GetText(), "123");
    EXPECT_EQ(Label()->text, "123");
    EXPECT_FALSE(Placeholder()->IsEnabled());
    // Three of the four places are taken, so the 4 fits and the 5 and 6 are cut.
    Type("456");
    EXPECT_EQ(field->GetText(), "1234");
    Press(KeyCode::Backspace);
    EXPECT_EQ(field->GetText(), "123");
    Press(KeyCode::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(changes, (std::vector<std::string>{"123", "1234", "123"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"123"}));
    Type("9");
    EXPECT_EQ(field->GetText(), "123");
}

TEST_F(InputFieldTest, IntegerFieldKeepsOnlyALeadingMinus) {
    field->contentType = InputField::ContentType::IntegerNumber;
    // SetText filters like typing does and needs no focus: the first minus stays, the second and
    // the x go. It also reports the change.
    field->SetText("-4-2x");
    EXPECT_EQ(field->GetText(), "-42");
    field->SetText("7");
    EXPECT_EQ(field->GetText(), "7");
    EXPECT_EQ(changes, (std::vector<std::string>{"-42", "7"}));
}

TEST_F(InputFieldTest, StandardFieldCountsCharactersNotBytes) {
    field->characterLimit = 3;
    Tap({0, 0});
    // The limit of 3 is filled by é (two bytes), t (one) and € (three), six bytes in all. The two
    // bad bytes use up no room, and the ! would be a fourth character.
    Type("\xC3\xA9t\x01\xFF\xE2\x82\xAC!");  // é, t, a control byte, a stray byte, €, !
    EXPECT_EQ(field->GetText(), "\xC3\xA9t\xE2\x82\xAC");
    // Has to remove all three bytes of the €; taking one would leave broken UTF-8.
    Press(KeyCode::Backspace);
    EXPECT_EQ(field->GetText(), "\xC3\xA9t");
    Press(KeyCode::Backspace);
    Press(KeyCode::Backspace);
    Press(KeyCode::Backspace);  // on empty: nothing
    EXPECT_EQ(field->GetText(), "");
    EXPECT_TRUE(Placeholder()->IsEnabled());
}

TEST_F(InputFieldTest, PressElsewhereOrSwitchedOffInputEndsOrStopsEditing) {
    Tap({0, 0});
    Type("ab");
    Tap({0, 600});  // empty canvas
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"ab"}));

    Tap({0, 0});
    UI().SetInputEnabled(false);
    Type("c");
    EXPECT_EQ(field->GetText(), "ab");
    UI().SetInputEnabled(true);

    // Hiding the field drops focus without an end-of-edit.
    field->GetNode()->SetActive(false);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(UI().GetFocusedField(), nullptr);
    // The single entry is still the "ab" from the tap on empty canvas.
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(InputFieldTest, FocusMovesBetweenFields) {
    InputField* other = ui.CreateInputField(Root(), "Other", UIRect::Centered({0, 300}, {400, 100}), "", 40);
    Tap({0, 0});
    Tap({0, 300});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_TRUE(other->IsFocused());
    EXPECT_EQ(UI().GetFocusedField(), other);
    // Just the first field is subscribed, so this counts its end of editing when the other took
    // the focus.
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(InputFieldTest, CaretDrawsAfterTheTextWhileFocused) {
    uitest::RecordingDevice device;
    field->SetText("12");
    UI().Draw(world, device);
    EXPECT_EQ(device.calls.size(), 1u);  // just the value; no caret without focus
    field->ActivateInputField();
    device.calls.clear();
    UI().Draw(world, device);
    // The caret quad adds one call and comes first in the list. The recording device measures "12"
    // at size 40 as 2 * 40 * 0.5 = 40 px, and the canvas centre is at 540, so the caret's left
    // edge is 392.
    ASSERT_EQ(device.calls.size(), 2u);
    EXPECT_EQ(device.calls[0].kind, "quad");
    // Left-aligned text starts at the inner rect's left edge (-190); two glyphs of 20 px, then a 2 px gap.
    EXPECT_NEAR(device.calls[0].corners[0].x, 540 - 190 + 40 + 2, 1e-3f);
}

}  // namespace
