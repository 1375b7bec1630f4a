// Text: line breaking, the nine alignments, preferred sizes, truncation, and the glyph cache that
// keeps a steady frame free of glyph work.

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Font.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace engine::ui;

namespace {

// Starts inside out, so the first vertex sets both corners. With no vertices, min stays greater
// than max.
struct Box {
    glm::vec2 min{1e9f}, max{-1e9f};
    glm::vec2 centre() const { return (min + max) * 0.5f; }
};

// A layout group that only records being marked.
class ProbeGroup final : public LayoutGroup {
public:
    // Clearing the mark is all this does, so a test calls it by hand to start from an unmarked
    // group.
    void Layout() override { dirty = false; }
    glm::vec2 PreferredSize() override { return {}; }
};

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test measures text
        // without a font.
        ASSERT_TRUE(Font::Default().IsLoaded()) << "install fonts-dejavu-core";
        object = engine::GameObject::Create("Label");
        rect = object->AddComponent<RectTransform>();
        text = object->AddComponent<Text>();
        text->SetFontSize(48);  // one reference unit a baked pixel
    }

    // Draws the text at scale 1 (reference units are pixels) into a rectangle at the origin.
    const UiDrawList& Draw(glm::vec2 size, float scale = 1.0f) {
        // The rectangle's lower-left corner is at (100, 50) times the scale. Both the rectangle
        // and the scale passed on grow together, so the size in reference units stays the same:
        // 400 by 100 at 0.94 is 376 by 94 pixels, which is still 400 by 100 units. The result
        // refers to the fixture's one list, so the next Draw overwrites it.
        rect->SetSizeDelta(size);
        list.Clear();
        text->Populate(list, UiRect{{100.0f * scale, 50.0f * scale}, (glm::vec2(100, 50) + size) * scale}, 1.0f, scale);
        return list;
    }
    Box Bounds() const {
        Box box;
        for (const UiVertex& v : list.Vertices())
            box.min = glm::min(box.min, v.position), box.max = glm::max(box.max, v.position);
        return box;
    }
    // Lines of a text made of one letter: each line's quads share one bottom edge.
    std::size_t Lines() const {
        // A quad is four vertices and its first one stands for the row. Rounding to whole pixels
        // merges tiny float differences; letters of different heights would count as separate
        // rows, which is why the callers use a single letter.
        std::set<long> rows;
        for (std::size_t i = 0; i < list.Vertices().size(); i += 4)
            rows.insert(std::lround(list.Vertices()[i].position.y));
        return rows.size();
    }
    // Leaves s as the label's text, so a caller sets the text it wants to draw after measuring.
    float WidthOf(const std::string& s) {
        text->SetText(s);
        return text->preferredWidth();
    }

    engine::Runtime runtime;
    engine::GameObject* object = nullptr;
    RectTransform* rect = nullptr;
    Text* text = nullptr;
    UiDrawList list;
};

TEST_F(TextTest, BreaksLinesAtSpacesNewlinesAndInsideLongWords) {
    // Measured with the font in use, so the cases hold whatever its letter widths are. The extra
    // unit added to a width below keeps rounding from breaking a line that should just fit.
    const float word = WidthOf("aaa"), two = WidthOf("aaa aaa");
    // At half the width of "aaa" there is room for one and a half letters, so each line takes one
    // and the word needs three lines. With room for two words, the third goes to a second line.
    struct Case {
        const char* name;
        std::string value;
        float width;
        Text::HorizontalOverflow overflow;
        std::size_t lines;
    } cases[] = {
        {"everything fits", "aaa aaa aaa", 10000.0f, Text::HorizontalOverflow::Wrap, 1},
        {"two words a line", "aaa aaa aaa", two + 1.0f, Text::HorizontalOverflow::Wrap, 2},
        {"a word a line", "aaa aaa aaa", word + 1.0f, Text::HorizontalOverflow::Wrap, 3},
        {"a long word is split", "aaa", word * 0.5f, Text::HorizontalOverflow::Wrap, 3},
        {"spaces hang past the edge", "aaa      aaa", word + 1.0f, Text::HorizontalOverflow::Wrap, 2},
        {"newlines", "aaa\naaa\naaa", 10000.0f, Text::HorizontalOverflow::Wrap, 3},
        {"overflow does not wrap", "aaa aaa aaa", word + 1.0f, Text::HorizontalOverflow::Overflow, 1},
        {"overflow keeps newlines", "aaa aaa\naaa", word + 1.0f, Text::HorizontalOverflow::Overflow, 2},
    };
    for (const Case& c : cases) {
        text->SetText(c.value);
        text->SetHorizontalOverflow(c.overflow);
        Draw({c.width, 2000.0f});
        EXPECT_EQ(Lines(), c.lines) << c.name;
        // Each letter makes one quad, while spaces and newlines make none: "aaa aaa aaa" gives 9
        // quads, or 36 vertices, however it is broken. This catches letters lost or doubled at a
        // break.
        EXPECT_EQ(list.Vertices().size(), 4 * std::count(c.value.begin(), c.value.end(), 'a')) << c.name;
    }
}

TEST_F(TextTest, NineAlignmentsPlaceTheBlockInTheRectangle) {
    text->SetText("Hi\nthere");
    const glm::vec2 size{600.0f, 400.0f};
    const UiRect area{{100, 50}, glm::vec2(100, 50) + size};
    Box boxes[9];
    for (int a = 0; a < 9; ++a) {
        // Relies on the enum running from 0 to 8, row by row from the upper left to the lower
        // right. The checks below pick their boxes by row * 3 + column, so another order would
        // compare the wrong ones.
        text->SetAlignment(static_cast<TextAnchor>(a));
        Draw(size);
        // Kept by value, since the next Draw clears the list it was measured from.
        boxes[a] = Bounds();
    }
    const float pad = Font::SDF_PADDING + 8.0f;  // the field's padding and a letter's side bearing
    for (int row = 0; row < 3; ++row) {
        const Box &left = boxes[row * 3], &centre = boxes[row * 3 + 1], &right = boxes[row * 3 + 2];
        EXPECT_NEAR(left.min.x, area.min.x, pad) << "row " << row;
        EXPECT_NEAR(right.max.x, area.max.x, pad) << "row " << row;
        EXPECT_NEAR(centre.centre().x, area.center().x, 2.0f) << "row " << row;
        // The three boxes carry the same padding, which cancels out here and allows a tighter
        // tolerance than the checks against the rectangle's edges.
        EXPECT_NEAR(centre.centre().x, 0.5f * (left.centre().x + right.centre().x), 0.5f) << "row " << row;
        EXPECT_NEAR(left.min.y, right.min.y, 0.01f) << "one row, one height";
    }
    for (int column = 0; column < 3; ++column) {
        const Box &upper = boxes[column], &middle = boxes[3 + column], &lower = boxes[6 + column];
        // The y axis points up, so the upper row meets the rectangle's max.y and the lower row its
        // min.y.
        EXPECT_NEAR(upper.max.y, area.max.y, pad) << "column " << column;
        EXPECT_NEAR(lower.min.y, area.min.y, Font::SDF_PADDING + 12.0f)
            << "column " << column;  // 'e' sits on the baseline
        EXPECT_NEAR(middle.centre().y, 0.5f * (upper.centre().y + lower.centre().y), 0.5f) << "column " << column;
        EXPECT_GT(upper.min.y, middle.min.y);
        EXPECT_GT(middle.min.y, lower.min.y);
    }
}

TEST_F(TextTest, PreferredHeightGrowsALineAtATime) {
    const Font& font = Font::Default();
    rect->SetSizeDelta({10000.0f, 100.0f});
    text->SetFontSize(40);
    // The first line counts as the bare font size, and each further line adds a step that includes
    // the font's line gap. The descent lies below the baseline and is negative, so subtracting it
    // gives the full height that the gap is measured against.
    const float one = 40.0f, step = 40.0f * (1.0f + font.LineGap() / (font.Ascent() - font.Descent()));
    // For n lines the height is one + (n - 1) * spacing * step, so two lines at a spacing of 2 are
    // as tall as three at 1. Empty text has no first line either and takes no height.
    struct Case {
        const char* value;
        float spacing;
        float expected;
    } cases[] = {
        {"", 1.0f, 0.0f},
        {"a", 1.0f, one},
        {"a\nb", 1.0f, one + step},
        {"a\nb\nc", 1.0f, one + 2 * step},
        {"a\n\nc", 1.0f, one + 2 * step},  // an empty line still takes its place
        {"a\nb", 2.0f, one + 2 * step},
    };
    for (const auto& c : cases) {
        text->SetText(c.value);
        text->SetLineSpacing(c.spacing);
        EXPECT_NEAR(text->preferredHeight(), c.expected, 0.01f) << c.value << " at " << c.spacing;
    }
}

TEST_F(TextTest, PreferredHeightWrapsAtTheRectangleWidth) {
    const float word = WidthOf("aaa");
    text->SetText("aaa aaa aaa");
    rect->SetSizeDelta({10000.0f, 100.0f});
    const float oneLine = text->preferredHeight();
    // Just wide enough for one word, so the three words need a line each. Only the rectangle
    // changes here, so the height must follow its width without the text being set again.
    rect->SetSizeDelta({word + 1.0f, 100.0f});
    const float threeLines = text->preferredHeight();
    EXPECT_GT(threeLines, 2.5f * oneLine);
    EXPECT_NEAR(text->preferredWidth(), WidthOf("aaa aaa aaa"), 0.01f) << "the preferred width never wraps";
}

TEST_F(TextTest, TruncateKeepsOnlyTheLinesThatFit) {
    text->SetText("aa\naa\naa");
    text->SetVerticalOverflow(Text::VerticalOverflow::Truncate);
    // Measures with the label under test, which leaves the two-line text in it; the three lines
    // are set again before drawing.
    const float twoLines = [&] {
        text->SetText("aa\naa");
        return text->preferredHeight();
    }();
    text->SetText("aa\naa\naa");
    // One unit more than two lines need, so rounding cannot drop the second, yet far too little
    // for a third. The same rectangle shows all three once truncation is off.
    Draw({500.0f, twoLines + 1.0f});
    EXPECT_EQ(Lines(), 2u);
    text->SetVerticalOverflow(Text::VerticalOverflow::Overflow);
    Draw({500.0f, twoLines + 1.0f});
    EXPECT_EQ(Lines(), 3u);
}

TEST_F(TextTest, SteadyFramesPlaceNoGlyphs) {
    text->SetText("Level 12");
    Draw({400, 100});
    // Read after the first draw, which has to place the glyphs, so that any later increase comes
    // from work a steady frame should not do.
    const std::uint64_t after = Text::LayoutCount();
    const std::size_t vertices = list.Vertices().size();
    text->SetColor({1, 0, 0, 1});
    for (int frame = 0; frame < 5; ++frame) Draw({400, 100});
    Draw({400, 100}, 0.94f);  // a pressed button's scale: the same reference size
    // Setting the value it already has must not throw away the placed glyphs.
    text->SetText("Level 12");
    Draw({400, 100});
    EXPECT_EQ(Text::LayoutCount(), after);
    EXPECT_EQ(list.Vertices().size(), vertices);
    EXPECT_EQ(list.Vertices().front().color, glm::vec4(1, 0, 0, 1)) << "the colour is applied without a layout";
}

TEST_F(TextTest, ChangesThatMovedGlyphsPlaceThemAgain) {
    const float word = WidthOf("aaa");
    text->SetText("aaa aaa");
    Draw({10000, 100});
    ASSERT_EQ(Lines(), 1u);
    // The changes are applied in turn to one label and build up, so their order matters. Each must
    // differ from the state the one before it left, or no new layout would be due.
    struct Change {
        const char* name;
        std::function<void()> apply;
    } changes[] = {
        {"narrower",
         [&] {
             Draw({word + 1.0f, 100});
         }},
        {"text",
         [&] {
             text->SetText("bbb"), Draw({10000, 100});
         }},
        {"size",
         [&] {
             text->SetFontSize(30), Draw({10000, 100});
         }},
        {"alignment",
         [&] {
             text->SetAlignment(TextAnchor::LowerRight), Draw({10000, 100});
         }},
        {"overflow",
         [&] {
             text->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow), Draw({10000, 100});
         }},
        {"spacing",
         [&] {
             text->SetLineSpacing(1.5f), Draw({10000, 100});
         }},
        {"atlas packed afresh",
         [&] {
             // Nothing on the label itself changes here, yet glyphs placed against the old atlas
             // cannot be kept once the font's shared state has been reset.
             Font::ResetStatics(), Draw({10000, 100});
         }},
    };
    for (const Change& c : changes) {
        const std::uint64_t before = Text::LayoutCount();
        c.apply();
        // Exactly one layout: the "text" step changes both the words and the rectangle's width,
        // and the two must share a single pass at the draw.
        EXPECT_EQ(Text::LayoutCount(), before + 1) << c.name;
    }
    // Undoes the size, text and overflow changes that would affect wrapping. The alignment and
    // line spacing stay as the steps left them, since neither alters the number of lines.
    text->SetFontSize(48);
    text->SetText("aaa aaa");
    text->SetHorizontalOverflow(Text::HorizontalOverflow::Wrap);
    Draw({word + 1.0f, 100});
    EXPECT_EQ(Lines(), 2u) << "a narrower rectangle wraps";
}

TEST_F(TextTest, SettersMarkTheLayoutGroupAbove) {
    auto* grand = engine::GameObject::Create("Column");
    grand->AddComponent<RectTransform>();
    auto* group = grand->AddComponent<ProbeGroup>();
    auto* parent = engine::GameObject::Create("Row", grand->transform());
    parent->AddComponent<RectTransform>();
    // The label now sits two levels below the group, with a plain row between them, so a mark has
    // to climb past a parent that has no group of its own.
    object->transform()->SetParent(parent->transform());
    struct Setter {
        const char* name;
        std::function<void()> apply;
    } setters[] = {
        {"text", [&] { text->SetText("new"); }},
        {"size", [&] { text->SetFontSize(20); }},
        {"overflow", [&] { text->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow); }},
        {"spacing", [&] { text->SetLineSpacing(2.0f); }},
    };
    for (const Setter& s : setters) {
        // Clears the marks left by the reparenting or by the setter before, so the check sees only
        // this setter's effect.
        group->Layout();
        s.apply();
        EXPECT_TRUE(group->IsDirty()) << s.name;
        group->Layout();
        s.apply();  // the same value again
        EXPECT_FALSE(group->IsDirty()) << s.name << " unchanged";
    }
}

TEST_F(TextTest, BadBytesDrawTheReplacementMark) {
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one: "\xFFb" would be read as a single escape. The byte FF never occurs in valid UTF-8.
    text->SetText(
        "a\xFF"
        "b");
    Draw({1000, 100});
    // Three quads of four vertices: a, one mark for the single bad byte, and b. The letter after
    // the bad byte must survive.
    EXPECT_EQ(list.Vertices().size(), 12u);
}

TEST_F(TextTest, QuadsCarryTheOutlineAndTheGroupAlpha) {
    text->SetText("Ok");
    text->outline = true;
    text->outlineWidth = 0.2f;
    text->outlineColor = {0, 0, 0, 0.5f};
    rect->SetSizeDelta({400, 100});
    list.Clear();
    // Calls Populate directly, because Draw passes a group alpha of 1 and this needs 0.5.
    text->Populate(list, {{0, 0}, {400, 100}}, 0.5f, 1.0f);
    ASSERT_FALSE(list.Vertices().empty());
    for (const UiVertex& v : list.Vertices()) {
        EXPECT_EQ(v.params.x, UiVertex::MODE_TEXT);
        EXPECT_FLOAT_EQ(v.params.y, 0.2f);
        EXPECT_GT(v.params.z, 0.0f);
        EXPECT_FLOAT_EQ(v.color.a, 0.5f);
        // The group alpha multiplies the outline's own: 0.5 * 0.5 is 0.25, while the opaque
        // letters end at 0.5.
        EXPECT_FLOAT_EQ(v.outlineColor.a, 0.25f);
    }
    text->outline = false;
    list.Clear();
    text->Populate(list, {{0, 0}, {400, 100}}, 1.0f, 1.0f);
    // The width is still 0.2 on the label; with the outline switched off, the quads must carry 0
    // instead.
    EXPECT_EQ(list.Vertices().front().params.y, 0.0f);
    // Bigger on screen, softer edges in distance units would blur it: the softness shrinks.
    const float soft = list.Vertices().front().params.z;
    list.Clear();
    // Rectangle and scale are both doubled, so the text is the same in reference units and only
    // its size in pixels grows.
    text->Populate(list, {{0, 0}, {800, 200}}, 1.0f, 2.0f);
    EXPECT_LT(list.Vertices().front().params.z, soft);
}

TEST_F(TextTest, NothingToDrawForEmptyTextOrNoAlpha) {
    text->SetText("");
    EXPECT_TRUE(Draw({100, 100}).Empty());
    text->SetText("x");
    // The text is not empty this time, so the alpha alone must stop the quads.
    text->SetAlpha(0.0f);
    EXPECT_TRUE(Draw({100, 100}).Empty());
}

}  // namespace
