// A text field as a keyboard and a finger use it: a press starts the editing, typed text goes in
// as the field's content type allows, backspace and return edit and submit, a press elsewhere
// ends the editing.
#include "UiTestWorld.h"

#include "engine/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;
using curbside::test::UiTestWorld;

namespace {

// Each test builds its own world and a Field in it, then acts through two channels: Tap for the
// finger, and QueueText followed by Step for the keyboard. Queued text reaches the field only
// during the next step, so each check of typed text comes after one. What happened is read in
// three places: the text the field holds, the labels that display it, and the submissions its
// listener recorded.
const glm::vec2 ON_THE_FIELD{150, 130};
const glm::vec2 ELSEWHERE{800, 800};
static_assert(Input::RETURN == '\n' && Input::BACKSPACE == '\b', "the tests type them as escapes");

// The components belong to objects in the world, and Field only points at them. The submit
// listener captures this, so a Field must stay where it was constructed and not be copied or moved
// while the input field can still submit.
struct Field {
    explicit Field(UiTestWorld& world) {
        auto* box = UiTestWorld::Box("Field", world.root, {100, 100}, {200, 60});
        text = UiTestWorld::Rect("Text", box->gameObject(), {0, 0}, {200, 60})->AddComponent<Text>();
        placeholder = UiTestWorld::Rect("Placeholder", box->gameObject(), {0, 0}, {200, 60})->AddComponent<Text>();
        // Both labels cover the whole box, so they are taken out of hit testing to let a press
        // reach the box that carries the InputField.
        text->raycastTarget = false;
        placeholder->raycastTarget = false;
        placeholder->SetText("LEVEL");
        field = box->gameObject()->AddComponent<InputField>();
        field->textComponent = text;
        field->placeholder = placeholder;
        field->AddSubmitListener([this](const std::string& submitted) { submits.push_back(submitted); });
    }
    InputField* field;
    Text* text;
    Text* placeholder;
    std::vector<std::string> submits;
};

// A limit of 0 sets no limit. An empty submitted means that the listener must not have been called
// at all.
struct TypingCase {
    const char* name;
    InputField::ContentType type;
    std::size_t limit;
    bool pressFirst;
    std::vector<std::string> frames;  // typed text, one entry a frame
    const char* text;
    std::optional<std::string> submitted;
};

TEST(InputField, TakesWhatIsTypedWhileItIsBeingEdited) {
    // Strings rather than characters, so they can be joined with typed text into a single frame,
    // as in "2" + R.
    const std::string B(1, Input::BACKSPACE), R(1, Input::RETURN);
    const InputField::ContentType DIGITS = InputField::ContentType::IntegerNumber;
    const InputField::ContentType ANY = InputField::ContentType::Standard;
    // In the return case, "4" then "2" and return submit "42" and end the editing, so the "9" of
    // the third frame is dropped. Characters are counted whole, not in bytes: backspace takes both
    // bytes of é off "hé", and a limit of 3 keeps three é, six bytes. Tab and escape are left out
    // of the one-line text. The escape's literal is split because c would be read as another hex
    // digit.
    const TypingCase cases[] = {
        {"digits only", DIGITS, 0, true, {"1", "2a-", "3"}, "123", std::nullopt},
        {"backspace takes the last one off", DIGITS, 0, true, {"12", B, "5"}, "15", std::nullopt},
        {"backspace on nothing", DIGITS, 0, true, {B + B + "7"}, "7", std::nullopt},
        {"return submits and ends the editing", DIGITS, 0, true, {"4", "2" + R, "9"}, "42", "42"},
        {"the limit", DIGITS, 2, true, {"12345"}, "12", std::nullopt},
        {"nothing without a press on the field", DIGITS, 0, false, {"12" + R}, "", std::nullopt},
        {"any text, one line",
         ANY,
         0,
         true,
         {"a\tb",
          "\x1b"
          "c"},
         "abc",
         std::nullopt},
        {"backspace takes a whole character", ANY, 0, true, {"h\xC3\xA9", B, "e"}, "he", std::nullopt},
        {"the limit counts characters",
         ANY,
         3,
         true,
         {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
         "\xC3\xA9\xC3\xA9\xC3\xA9",
         std::nullopt},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so neither focus nor text carries over from the one before.
        UiTestWorld world;
        Field f(world);
        f.field->contentType = c.type;
        f.field->characterLimit = c.limit;
        world.Step();
        if (c.pressFirst) world.Tap(ON_THE_FIELD);
        EXPECT_EQ(f.field->IsFocused(), c.pressFirst);
        for (const std::string& typed : c.frames) {
            Input::QueueText(typed);
            world.Step();
        }
        EXPECT_EQ(f.field->text(), c.text);
        if (c.submitted) {
            EXPECT_EQ(f.submits, std::vector<std::string>{*c.submitted});
            EXPECT_FALSE(f.field->IsFocused());
        } else {
            EXPECT_TRUE(f.submits.empty());
        }
    }
}

TEST(InputField, APressElsewhereEndsTheEditingWithoutSubmitting) {
    UiTestWorld world;
    Field f(world);
    world.Step();
    world.Tap(ON_THE_FIELD);
    Input::QueueText("5");
    world.Step();
    world.Tap(ELSEWHERE);
    EXPECT_FALSE(f.field->IsFocused());
    // Typed with the editing over, so neither the 6 nor the return may have an effect.
    Input::QueueText("6\n");
    world.Step();
    EXPECT_EQ(f.field->text(), "5");
    EXPECT_TRUE(f.submits.empty());
    // A second press on the field goes on from what it holds.
    world.Tap(ON_THE_FIELD);
    Input::QueueText("6\n");
    world.Step();
    // The 5 survived the lost focus, and the new 6 is added behind it. A single entry also shows
    // that the earlier return submitted nothing.
    EXPECT_EQ(f.submits, std::vector<std::string>{"56"});
}

TEST(InputField, ShowsItsTextWithACaretWhileEditedAndThePlaceholderWhileEmpty) {
    UiTestWorld world;
    Field f(world);
    world.Step();
    EXPECT_EQ(f.text->text(), "");
    EXPECT_TRUE(f.placeholder->enabled());
    world.Tap(ON_THE_FIELD);
    // The caret is part of the displayed label only, never of the field's own text. Editing alone
    // hides the placeholder, even while the field is still empty.
    EXPECT_EQ(f.text->text(), "|");
    EXPECT_FALSE(f.placeholder->enabled());
    Input::QueueText("8");
    world.Step();
    EXPECT_EQ(f.text->text(), "8|");
    Input::QueueText(std::string(1, Input::RETURN));
    world.Step();
    EXPECT_EQ(f.text->text(), "8");
    EXPECT_FALSE(f.placeholder->enabled());
    // Set from code with no step after it: the placeholder must come back at once.
    f.field->SetText("");
    EXPECT_TRUE(f.placeholder->enabled());
}

TEST(InputField, ANonInteractableOrHiddenFieldTakesNoEditing) {
    UiTestWorld world;
    Field f(world);
    f.field->interactable = false;
    world.Step();
    world.Tap(ON_THE_FIELD);
    EXPECT_FALSE(f.field->IsFocused());
    f.field->interactable = true;
    world.Tap(ON_THE_FIELD);
    ASSERT_TRUE(f.field->IsFocused());
    // Hiding the object must end the editing immediately, before any step, so the text queued next
    // finds no field to go to.
    f.field->gameObject()->SetActive(false);
    EXPECT_FALSE(f.field->IsFocused());
    Input::QueueText("3\n");
    world.Step();
    EXPECT_EQ(f.field->text(), "");
    EXPECT_TRUE(f.submits.empty());
}

// No field is needed here: queued text stays invisible until a step makes it that frame's input,
// and the following step clears it.
TEST(InputField, TypedTextIsTheNextFramesAndOnlyItsOwn) {
    UiTestWorld world;
    Input::QueueText("ab");
    EXPECT_EQ(Input::inputString(), "");
    world.Step();
    EXPECT_EQ(Input::inputString(), "ab");
    world.Step();
    EXPECT_EQ(Input::inputString(), "");
}

}  // namespace
