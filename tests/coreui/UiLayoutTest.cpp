/*
 * Turns JSON text into trees of UI objects through UiLayout, then checks both the objects and the
 * captured log. Text goes through the fixture's Build, which labels it test.json; that label opens
 * the logged messages, followed by the path of the field concerned. Good input is expected to
 * leave no layout message, while each row of the bad-input table pairs a text with the message it
 * must cause and the fallback that must stand. The last tests cover the limits on depth and node
 * count, the file names accepted, and the colour parser, which is called directly without a
 * runtime.
 */
#include "UiTestWorld.h"

#include "core/ui/UiLayout.h"
#include "core/ui/UiLayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <functional>
#include <string>

namespace coreuitest {
namespace {

using curbside::UiLayout;

class UiLayoutTest : public UiTestWorld {
protected:
    // Makes a fresh root on each call, so one test can build twice, but the log is shared and
    // keeps the lines of the earlier build. The text is passed in directly, and test.json serves
    // as the name shown in messages. The result is null when the text is not valid JSON or not a
    // node object.
    engine::GameObject* Build(const std::string& text) {
        MakeRoot();
        return UiLayout::BuildFromText(text, "test.json", root->transform());
    }
};

TEST_F(UiLayoutTest, ATreeIsBuiltWithItsRectanglesGraphicsAndComponents) {
    engine::GameObject* panel = Build(R"({
        "name": "Panel", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-40, -40],
        "image": {"sprite": "Panel", "type": "Sliced", "color": "#2B2D42"},
        "components": [{"type": "canvasGroup", "alpha": 0.5},
                       {"type": "verticalLayout", "spacing": 12, "padding": [10, 10, 20, 20]}],
        "children": [
            {"name": "Title", "size": [600, 100],
             "text": {"text": "Settings", "fontSize": 64, "color": "#FFFFFFCC", "alignment": "UpperLeft",
                      "outline": true},
             "components": [{"type": "layoutElement", "preferredHeight": 120}]},
            {"name": "Row", "children": [
                {"name": "Ok", "position": [5, -6], "pivot": [0, 1], "scale": 0.5, "active": false,
                 "image": {"sprite": "Check"}, "components": [{"type": "button", "interactable": false}]}]}]})");
    ASSERT_NE(panel, nullptr);
    // Comes before the value checks: a message here would mean that a field was refused, and the
    // values below could then be fallbacks.
    EXPECT_FALSE(log.Contains("[UI Layout]"));
    EXPECT_EQ(panel->name(), "Panel");
    EXPECT_EQ(panel->transform()->parent(), root->transform());
    auto* rect = panel->GetComponent<engine::ui::RectTransform>();
    EXPECT_EQ(rect->anchorMax(), glm::vec2(1.0f));
    EXPECT_EQ(rect->sizeDelta(), glm::vec2(-40.0f));
    auto* image = panel->GetComponent<engine::ui::Image>();
    EXPECT_EQ(image->type, engine::ui::Image::Type::Sliced);
    EXPECT_EQ(image->sprite()->name, "Panel");
    // The last pair of #2B2D42 is 0x42, or 66, so blue is 66 / 255, about 0.259. The tolerance
    // absorbs float rounding.
    EXPECT_NEAR(image->color().b, 0x42 / 255.0f, 1e-6f);
    EXPECT_EQ(panel->GetComponent<engine::ui::CanvasGroup>()->alpha, 0.5f);
    auto* layout = panel->GetComponent<engine::ui::VerticalLayoutGroup>();
    EXPECT_EQ(layout->spacing, 12.0f);
    // The list is [10, 10, 20, 20], so 20 shows that top is not taken from the first two entries.
    EXPECT_EQ(layout->padding.top, 20.0f);

    auto* title = UiLayout::FindComponent<engine::ui::Text>(panel, "Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Settings");
    EXPECT_EQ(title->fontSize(), 64);
    EXPECT_EQ(title->alignment(), engine::ui::TextAnchor::UpperLeft);
    EXPECT_TRUE(title->outline);
    // Eight digits carry alpha in the last pair: 0xCC is 204, and 204 / 255 is 0.8.
    EXPECT_NEAR(title->color().a, 0xCC / 255.0f, 1e-6f);
    EXPECT_EQ(UiLayout::FindComponent<engine::ui::LayoutElement>(panel, "Title")->preferredHeight(), 120.0f);

    // Names joined by a slash lead down from the panel. Ok was built inactive, so the search must
    // not skip inactive objects.
    engine::GameObject* ok = UiLayout::Find(panel, "Row/Ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(ok->activeSelf());
    EXPECT_EQ(ok->transform()->localScale().x, 0.5f);
    EXPECT_EQ(ok->GetComponent<engine::ui::RectTransform>()->anchoredPosition(), glm::vec2(5, -6));
    EXPECT_FALSE(ok->GetComponent<engine::ui::Button>()->interactable);
    EXPECT_EQ(UiLayout::Find(panel, ""), panel);
    EXPECT_EQ(UiLayout::Find(panel, "Row/Missing"), nullptr);
}

TEST_F(UiLayoutTest, AToggleFindsItsGraphicAmongItsChildren) {
    // The toggle refers to its graphic by child name, so the reference can only be resolved once
    // the children exist.
    engine::GameObject* node = Build(R"({"name": "Switch", "image": {},
        "children": [{"name": "Mark", "image": {"sprite": "Check"}}],
        "components": [{"type": "toggle", "isOn": true, "graphic": "Mark"}]})");
    auto* toggle = node->GetComponent<engine::ui::Toggle>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isOn());
    // Compares pointers: the node has an Image of its own, and picking that one instead of the
    // child's would fail here.
    EXPECT_EQ(toggle->graphic, UiLayout::FindComponent<engine::ui::Image>(node, "Mark"));
}

TEST_F(UiLayoutTest, AnInputFieldFindsItsTextsAmongItsChildren) {
    // Hint stands before Value among the children, so taking the texts by position rather than by
    // name would swap the two references.
    engine::GameObject* node = Build(R"({"name": "Field", "image": {},
        "children": [{"name": "Hint", "text": {"text": "LEVEL"}}, {"name": "Value", "text": {}}],
        "components": [{"type": "inputField", "textComponent": "Value", "placeholder": "Hint",
                        "contentType": "IntegerNumber", "characterLimit": 4}]})");
    auto* field = node->GetComponent<engine::ui::InputField>();
    ASSERT_NE(field, nullptr);
    // Has to stand before the second build below, whose messages land in the same log.
    EXPECT_FALSE(log.Contains("[UI Layout]"));
    EXPECT_EQ(field->textComponent, UiLayout::FindComponent<engine::ui::Text>(node, "Value"));
    EXPECT_EQ(field->placeholder, UiLayout::FindComponent<engine::ui::Text>(node, "Hint"));
    EXPECT_EQ(field->contentType, engine::ui::InputField::ContentType::IntegerNumber);
    EXPECT_EQ(field->characterLimit, 4u);

    engine::GameObject* bad = Build(R"({"name": "Field", "image": {},
        "components": [{"type": "inputField", "textComponent": "Missing", "contentType": "Letters",
                        "characterLimit": -1}]})");
    field = bad->GetComponent<engine::ui::InputField>();
    ASSERT_NE(field, nullptr) << "the field stands, without what it could not use";
    // The index in components[0] is the position in the JSON array, and the missing child's name
    // is quoted in the message.
    EXPECT_TRUE(log.Contains("test.json: components[0].textComponent: no child text at \"Missing\""));
    EXPECT_TRUE(log.Contains("test.json: components[0].contentType: unknown value"));
    EXPECT_TRUE(log.Contains("test.json: components[0].characterLimit"));
    EXPECT_EQ(field->textComponent, nullptr);
    EXPECT_EQ(field->contentType, engine::ui::InputField::ContentType::Standard);
    // The refused -1 leaves the limit at 0 instead of wrapping round to a huge unsigned number.
    EXPECT_EQ(field->characterLimit, 0u);
}

// One row of the table: the text goes to Build, the log must contain the logged fragment, and
// fallback then inspects what was built.
struct BadInput {
    const char* name;
    const char* text;
    const char* logged;  // the file and the field, as logged
    // Receives the node that Build returned, not the scene root. It is null for the rows whose
    // text is no JSON or no node, and those rows expect exactly that.
    std::function<void(engine::GameObject* root)> fallback;
};

class UiLayoutBadInputTest : public UiLayoutTest, public ::testing::WithParamInterface<BadInput> {};

// The log check is an EXPECT, so the fallback is still checked when the message is missing. An
// ASSERT inside a fallback leaves only that lambda.
TEST_P(UiLayoutBadInputTest, IsLoggedWithFileAndFieldAndFallsBack) {
    const BadInput& c = GetParam();
    engine::GameObject* built = Build(c.text);
    EXPECT_TRUE(log.Contains(c.logged)) << "expected a line with: " << c.logged;
    c.fallback(built);
}

engine::ui::Image* ImageOf(engine::GameObject* root, const char* path = "") {
    return UiLayout::FindComponent<engine::ui::Image>(root, path);
}

// Fallbacks depend on the field. A refused image colour becomes fully transparent, but a refused
// text colour becomes opaque white; as 16777215 is 0xFFFFFF, also white, only the log line shows
// that the number was refused. A bad child is skipped while its siblings stay, so Kept survives
// the 3 before it. A name with a slash is replaced by Node, since the slash separates names in a
// path. The final lambda makes each row's name part of the test name, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, UiLayoutBadInputTest,
    ::testing::Values(
        BadInput{"UnknownField", R"({"name": "A", "colour": "#FFFFFF", "size": [10, 20]})",
                 "test.json: colour: warning: unknown field",
                 [](engine::GameObject* r) {
                     ASSERT_NE(r, nullptr);
                     // The unknown key costs nothing but itself: the size beside it is still read.
                     EXPECT_EQ(r->GetComponent<engine::ui::RectTransform>()->sizeDelta(), glm::vec2(10, 20));
                 }},
        BadInput{"MissingSprite", R"({"children": [{"name": "B", "image": {"sprite": "Rocket", "color": "#FF0000"}}]})",
                 "test.json: children[0].image.sprite: no sprite named \"Rocket\"",
                 [](engine::GameObject* r) {
                     auto* image = ImageOf(r, "B");
                     ASSERT_NE(image, nullptr);
                     EXPECT_EQ(image->sprite(), nullptr) << "a flat fill";
                     EXPECT_EQ(image->color(), glm::vec4(1, 0, 0, 1)) << "the rest of the image still reads";
                 }},
        // Without a built-in copy to take the colour from, nothing is drawn: an opaque white
        // would cover what lies below (the board) or the white text on it.
        BadInput{"BadColour", R"({"image": {"color": "#12345"}})", "test.json: image.color: expected a colour",
                 [](engine::GameObject* r) { EXPECT_EQ(ImageOf(r)->color(), glm::vec4(0.0f)); }},
        BadInput{"ColourNotHex", R"({"image": {"color": "#GG0000"}})", "test.json: image.color",
                 [](engine::GameObject* r) { EXPECT_EQ(ImageOf(r)->color(), glm::vec4(0.0f)); }},
        BadInput{
            "ColourAsNumber", R"({"text": {"color": 16777215, "text": "x"}})", "test.json: text.color",
            [](engine::GameObject* r) { EXPECT_EQ(r->GetComponent<engine::ui::Text>()->color(), glm::vec4(1.0f)); }},
        BadInput{"VectorOfThree", R"({"position": [1, 2, 3]})", "test.json: position: expected [x, y]",
                 [](engine::GameObject* r) {
                     // A list of the wrong length is refused whole: the position stays at (0, 0)
                     // rather than taking (1, 2) from the first two numbers.
                     EXPECT_EQ(r->GetComponent<engine::ui::RectTransform>()->anchoredPosition(), glm::vec2(0.0f));
                 }},
        BadInput{"HugeSize", R"({"size": [1e30, 5]})", "test.json: size[0]",
                 [](engine::GameObject* r) {
                     // One number out of range drops the pair: [1e30, 5] gives (100, 100), not
                     // (100, 5).
                     EXPECT_EQ(r->GetComponent<engine::ui::RectTransform>()->sizeDelta(), glm::vec2(100.0f));
                 }},
        BadInput{"UnknownImageType", R"({"image": {"type": "Tiled"}})", "test.json: image.type: unknown value",
                 [](engine::GameObject* r) { EXPECT_EQ(ImageOf(r)->type, engine::ui::Image::Type::Simple); }},
        BadInput{"UnknownComponent", R"({"components": [{"type": "script", "path": "/bin/sh"}]})",
                 "test.json: components[0].type: unknown value",
                 [](engine::GameObject* r) { EXPECT_EQ(r->Components().size(), 1u) << "the rectangle only"; }},
        BadInput{"ImageAndText", R"({"image": {}, "text": {"text": "x"}})", "test.json: text: a node draws one",
                 [](engine::GameObject* r) { EXPECT_EQ(r->GetComponent<engine::ui::Text>(), nullptr); }},
        BadInput{"SlashInName", R"({"children": [{"name": "a/b"}]})", "test.json: children[0].name",
                 [](engine::GameObject* r) { EXPECT_NE(UiLayout::Find(r, "Node"), nullptr); }},
        BadInput{"FontSizeZero", R"({"text": {"fontSize": 0}})", "test.json: text.fontSize",
                 [](engine::GameObject* r) { EXPECT_EQ(r->GetComponent<engine::ui::Text>()->fontSize(), 40); }},
        BadInput{"ChildNotAnObject", R"({"children": [3, {"name": "Kept"}]})", "test.json: children[0]",
                 [](engine::GameObject* r) { EXPECT_NE(UiLayout::Find(r, "Kept"), nullptr); }},
        BadInput{"NotJson", R"({"name": )", "test.json: not valid JSON",
                 [](engine::GameObject* r) { EXPECT_EQ(r, nullptr); }},
        BadInput{"NotANode", R"([1, 2])", "test.json: expected a node object",
                 [](engine::GameObject* r) { EXPECT_EQ(r, nullptr); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiLayoutTest, DeepNestingIsCutAtTheDepthCap) {
    std::string text;
    // Eight levels over the cap, and the innermost {} adds one more. With a cap of 32, the text
    // would nest 41 nodes.
    const int depth = curbside::UiLayoutReader::MAX_DEPTH + 8;
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    text += "{}";
    for (int i = 0; i < depth; ++i) text += "]}";
    engine::GameObject* built = Build(text);
    ASSERT_NE(built, nullptr);
    EXPECT_TRUE(log.Contains("nested deeper than"));
    int levels = 0;
    // Follows the first child down to the deepest node kept and counts the steps, not the nodes. A
    // chain of MAX_DEPTH nodes therefore gives MAX_DEPTH - 1, for example 31 steps for 32 nodes.
    for (engine::Transform* t = built->transform(); t->childCount() > 0; t = t->GetChild(0)) ++levels;
    EXPECT_EQ(levels, curbside::UiLayoutReader::MAX_DEPTH - 1);
}

TEST_F(UiLayoutTest, TheNodeCountIsCapped) {
    std::string children;
    // Each of the 200 children has six of its own, so the text asks for 1 + 200 * 7 = 1401 nodes.
    // The cap must stay below that for the message to appear; raise the loop count if MAX_NODES
    // grows past it.
    for (int i = 0; i < 200; ++i) children += std::string(i ? "," : "") + R"({"children": [{}, {}, {}, {}, {}, {}]})";
    engine::GameObject* built = Build(R"({"children": [)" + children + "]}");
    ASSERT_NE(built, nullptr);
    EXPECT_TRUE(log.Contains("nodes in the file"));
    // A node gets a rectangle even when its text asks for nothing, so counting rectangles counts
    // the nodes built.
    EXPECT_LE(built->GetComponentsInChildren<engine::ui::RectTransform>(true).size(),
              static_cast<std::size_t>(curbside::UiLayoutReader::MAX_NODES));
}

TEST_F(UiLayoutTest, OnlyAPlainFileNameIsReadFromTheContentFolder) {
    // The fixture's Build is not used here, so the root has to be made by hand before its
    // transform is taken.
    MakeRoot();
    for (const char* name : {"../game.json", "/etc/passwd", "", ".."})
        EXPECT_EQ(UiLayout::Build(name, root->transform()), nullptr) << name;
    // A plain name without a file behind it also gives null, and the log must name the file.
    EXPECT_EQ(UiLayout::Build("no-such-layout.json", root->transform()), nullptr);
    EXPECT_TRUE(log.Contains("no-such-layout.json"));
}

TEST(UiLayoutColourTest, HexColoursReadAsWritten) {
    struct Case {
        const char* text;
        bool ok;
        glm::vec4 colour;
    };
    // Six or eight digits after the # are accepted, in either case: #00ff0080 has alpha 0x80, so
    // 128 / 255, about 0.502. The refused rows lack the #, have four, seven or ten digits, or use
    // letters outside A to F.
    for (const Case& c : {Case{"#FF0000", true, {1, 0, 0, 1}}, Case{"#00ff0080", true, {0, 1, 0, 128 / 255.0f}},
                          Case{"#2B2D42", true, {0x2B / 255.0f, 0x2D / 255.0f, 0x42 / 255.0f, 1}},
                          Case{"FF0000", false, {}}, Case{"#FF00", false, {}}, Case{"#FF00000", false, {}},
                          Case{"#FF0000FFFF", false, {}}, Case{"#XYZXYZ", false, {}}, Case{"", false, {}}}) {
        // Channels read from hex lie between 0 and 1, so -1 cannot come from a parse. It shows
        // below that a refused text leaves the output untouched.
        glm::vec4 out(-1.0f);
        EXPECT_EQ(curbside::UiLayoutReader::ParseColour(c.text, out), c.ok) << c.text;
        if (c.ok) {
            for (int i = 0; i < 4; ++i) EXPECT_NEAR(out[i], c.colour[i], 1e-6f) << c.text;
        } else {
            EXPECT_EQ(out, glm::vec4(-1.0f)) << c.text;
        }
    }
}

}  // namespace
}  // namespace coreuitest
