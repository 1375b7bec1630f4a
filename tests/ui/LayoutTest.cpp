/*
 * Checks where layout groups put their children and how large they say they want to be. The tests
 * build a group, fill it through Item() and read the result through Placed(), which refreshes the
 * UI first, so a change made just before is already laid out. Expected values are written from the
 * group's upper-left corner downwards, while world rectangles have y pointing up. Some tests
 * change a group after it has been laid out, to see that it notices.
 */
#include "UiTestWorld.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using namespace engine::ui;
using curbside::test::UiTestWorld;

namespace {

// The children's rectangles relative to the group's upper-left corner, y down: (x, y, w, h).
std::vector<glm::vec4> Placed(GameObject* group) {
    UiSystem::Refresh();
    const UiRect g = group->GetComponent<RectTransform>()->WorldRect();
    std::vector<glm::vec4> out;
    for (Transform* t : group->transform()->Children()) {
        // Inactive children are left out, so the indexes of the result can differ from the child
        // indexes. A child that merely ignores the layout is still listed.
        if (!t->gameObject()->activeSelf()) continue;
        const UiRect r = t->gameObject()->GetComponent<RectTransform>()->WorldRect();
        // Turns y round by measuring from top edge to top edge: in a group whose top is at 900, a
        // child whose top is at 880 gets y 20.
        out.push_back({r.min.x - g.min.x, g.max.y - r.max.y, r.width(), r.height()});
    }
    return out;
}

GameObject* Item(GameObject* group, float preferredHeight) {
    auto* object = UiTestWorld::Rect("Item", group, {0, 0}, {50, 30});
    // A negative height means no layout element at all, so the item has only its own size of 50 x
    // 30. Zero would still be a preferred height.
    if (preferredHeight >= 0) object->AddComponent<LayoutElement>()->SetPreferredHeight(preferredHeight);
    return object;
}

}  // namespace

TEST(VerticalLayoutGroup, StacksFromTheTopWithSpacingAndPadding) {
    struct Case {
        const char* name;
        void (*setup)(VerticalLayoutGroup&);
        std::vector<glm::vec4> expected;
        float preferredHeight;
    };
    // Width: 500 - 30 - 30 = 440. Tops: 20, then 20 + 100 + 10 = 130, then 130 + 200 + 10 = 340.
    // Preferred height: 20 + 100 + 10 + 200 + 10 + 30 + 20 = 390. When expanding, the last child
    // counts as 0, which gives 360; the spare 900 - 360 = 540 is split into three shares of 180.
    const Case cases[] = {
        {"preferred heights, full width",
         [](VerticalLayoutGroup&) {},
         {{30, 20, 440, 100}, {30, 130, 440, 200}, {30, 340, 440, 30}},
         390},
        {"the spare height shared out (the child without a preferred height has only its share)",
         [](VerticalLayoutGroup& g) { g.childForceExpandHeight = true; },
         {{30, 20, 440, 100 + 180}, {30, 310, 440, 200 + 180}, {30, 700, 440, 180}},
         360},
        {"children keep their width, centred in the middle",
         [](VerticalLayoutGroup& g) {
             g.childControlWidth = false;
             // The items and gaps take 350 of the 860 between the paddings, so the first starts at
             // 20 + (860 - 350) / 2 = 275. Across, it is 30 + (440 - 50) / 2 = 225.
             g.childAlignment = TextAnchor::MiddleCenter;
         },
         {{225, 275, 50, 100}, {225, 385, 50, 200}, {225, 595, 50, 30}},
         390},
    };
    for (const Case& c : cases) {
        UiTestWorld world;
        auto* object = UiTestWorld::Rect("List", world.root, {0, 0}, {500, 900});
        auto* group = object->AddComponent<VerticalLayoutGroup>();
        // In the order left, right, top, bottom.
        group->padding = {30, 30, 20, 20};
        group->spacing = 10;
        Item(object, 100);
        Item(object, 200);
        Item(object, -1);  // keeps its own 30
        c.setup(*group);
        EXPECT_EQ(Placed(object), c.expected) << c.name;
        EXPECT_EQ(group->PreferredSize().y, c.preferredHeight) << c.name;
        // The first pass has already written its sizes into the children, such as 180 for the last
        // one when expanding. A second pass that took those as wishes would give a different
        // result.
        group->MarkDirty();  // laid out again, nothing grows
        EXPECT_EQ(Placed(object), c.expected) << c.name << ", again";
    }
}

TEST(VerticalLayoutGroup, LaysOutAgainWhenAChildChanges) {
    UiTestWorld world;
    auto* object = UiTestWorld::Rect("List", world.root, {0, 0}, {500, 900});
    object->AddComponent<VerticalLayoutGroup>();
    auto* first = Item(object, 100);
    Item(object, 50);
    EXPECT_EQ(Placed(object)[1].y, 100);
    first->GetComponent<LayoutElement>()->SetPreferredHeight(150);
    EXPECT_EQ(Placed(object)[1].y, 150) << "a preferred height";
    first->SetActive(false);
    EXPECT_EQ(Placed(object)[0].y, 0) << "a child deactivated";
    Item(object, 70);
    EXPECT_EQ(Placed(object).size(), 2u);
    EXPECT_EQ(Placed(object)[1].y, 50) << "a child added";
    // Child indexes count the inactive first item, so child 1 is the one of height 50. Moved to
    // the end, it leaves the one of height 70 on top.
    object->transform()->GetChild(1)->SetAsLastSibling();
    EXPECT_EQ(Placed(object)[0].w, 70) << "children reordered";
    first->SetActive(true);
    first->GetComponent<LayoutElement>()->ignoreLayout = true;
    first->GetComponent<LayoutElement>()->SetPreferredHeight(1);
    // The ignored item is active again and is entry 0, so entry 1 is the first one placed. It
    // starts at 0: neither the item nor its new height takes up room.
    EXPECT_EQ(Placed(object)[1].y, 0) << "an ignored child is not placed";
}

TEST(GridLayoutGroup, CellsRowByRowFromTheUpperLeft) {
    struct Case {
        const char* name;
        GridLayoutGroup::Constraint constraint;
        int count;
        int columns;
        glm::vec2 preferred;
    };
    using C = GridLayoutGroup::Constraint;
    // For the flexible grid, 350 is left after the padding: three columns need 3 * 100 + 2 * 20 =
    // 340, a fourth would need 460. Five cells then make two rows. The single row wants 590 and
    // keeps its five columns although the grid is only 360 wide.
    const Case cases[] = {
        {"as many columns as fit", C::Flexible, 3, 3, {10 + 3 * 100 + 2 * 20, 10 + 2 * 100 + 1 * 30}},
        {"two columns", C::FixedColumnCount, 2, 2, {10 + 2 * 100 + 20, 10 + 3 * 100 + 2 * 30}},
        {"one row", C::FixedRowCount, 1, 5, {10 + 5 * 100 + 4 * 20, 10 + 100}},
    };
    for (const Case& c : cases) {
        UiTestWorld world;
        auto* object = UiTestWorld::Rect("Grid", world.root, {0, 0}, {360, 900});
        auto* grid = object->AddComponent<GridLayoutGroup>();
        grid->padding = {10, 0, 10, 0};
        grid->cellSize = {100, 100};
        grid->spacing = {20, 30};
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        for (int i = 0; i < 5; ++i) Item(object, -1);
        EXPECT_EQ(grid->ColumnCount(), c.columns) << c.name;
        const auto placed = Placed(object);
        for (int i = 0; i < 5; ++i) {
            // A step is the cell plus its spacing, 120 across and 130 down. Cell 4 of three
            // columns is in column 1, row 1, at (130, 140). The items' own 50 x 30 is replaced by
            // the cell size.
            const glm::vec4 expected{10 + (i % c.columns) * 120, 10 + (i / c.columns) * 130, 100, 100};
            EXPECT_EQ(placed[static_cast<std::size_t>(i)], expected) << c.name << " cell " << i;
        }
        EXPECT_EQ(grid->PreferredSize(), c.preferred) << c.name;
    }
}

TEST(ContentSizeFitter, ContentGrowsWithItsList) {
    UiTestWorld world;
    auto* content = UiTestWorld::Rect("Content", world.root, {0, 0}, {400, 10});
    content->AddComponent<VerticalLayoutGroup>()->spacing = 5;
    content->AddComponent<ContentSizeFitter>();
    Item(content, 100);
    Item(content, 100);
    UiSystem::Refresh();
    // 100 + 5 + 100. The fitter overrides the height of 10 given above.
    EXPECT_EQ(content->GetComponent<RectTransform>()->size().y, 205);
    Item(content, 40);
    UiSystem::Refresh();
    EXPECT_EQ(content->GetComponent<RectTransform>()->size().y, 250);
    // The new item starts below 205 plus a gap of 5. The width of 400 stays as it was set, and the
    // items fill it.
    EXPECT_EQ(Placed(content)[2], glm::vec4(0, 210, 400, 40));
}
