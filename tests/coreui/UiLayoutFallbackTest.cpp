// A layout whose main button could not take a press is told apart from one that can, the way
// the event system itself would see the press; a colour a file gets wrong takes the built-in
// copy's colour for that node; and a file that cannot be used gives way to the built-in copy.

#include "UiTestWorld.h"

#include "core/ui/UiLayout.h"
#include "core/ui/UiLayoutCheck.h"
#include "core/ui/UiLayoutReader.h"
#include "engine/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace coreuitest {
namespace {

using curbside::UiLayout;
using curbside::UiLayoutCheck;

// A full-screen root holding the button "Go" (200 x 100 at the centre) and what each case adds.
std::string Layout(const std::string& goFields, const std::string& before = "", const std::string& after = "") {
    // goFields is appended inside Go after its components, so it starts with a comma and may
    // repeat a key already written. The cases count on the later key replacing the first one
    // whole: `"components": []` leaves no button at all. before lands ahead of Holder and must end
    // with a comma; after follows Holder and must start with one. Later siblings are drawn above
    // earlier ones, so after can cover Go and before cannot, unless its canvas is sorted higher.
    return R"({"name": "Page", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0], "children": [)" + before +
           R"({"name": "Holder", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0], "children": [
                {"name": "Go", "size": [200, 100], "image": {"color": "#3DBA4E"},
                 "components": [{"type": "button"}])" +
           goFields + "}]}" + after + "]}";
}
// The 17 is the length of the searched text, `"name": "Holder",`, and has to follow any change to
// it. If Layout spelled that key differently, find would return npos and replace would throw while
// CHECKS is being initialised, before any test runs.
std::string HiddenHolder() {
    std::string text = Layout("");
    text.replace(text.find(R"("name": "Holder",)"), 17, R"("name": "Holder", "active": false,)");
    return text;
}
// An alpha of 01 is all but invisible, yet the cover still takes the press. The leading comma and
// space suit the after slot of Layout; CoverDrawnBelow cuts them off with substr(2) for the before
// slot. It must stay defined above CHECKS, which reads it during initialisation.
const std::string FULL_COVER =
    R"(, {"name": "Cover", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0], "image": {"color": "#00000001"}})";

struct CheckCase {
    const char* name;
    std::string layout;
    // Path of the node the page shows by itself before the button is needed; empty when there is
    // none.
    const char* shownBy;
    // Otherwise a part of the message that must occur in the answer, not the whole of it.
    const char* reason;  // empty: the press reaches Go
};

// Apart from the first entry, the cases change the plain layout in one respect or add one
// neighbour, mostly in pairs: a cover that takes presses against one that doesn't, a sorted canvas
// with a raycaster against one without. Top stands before Holder in the file, so only its sorting
// order of 5 brings it over Go.
const CheckCase CHECKS[] = {
    {"Pressable", Layout(""), "", ""},
    {"NoSuchNode", R"({"name": "Page", "children": [{"name": "Other"}]})", "", "no such node"},
    {"NoButton", Layout(R"(, "components": [])"), "", "has no button"},
    {"NotInteractable", Layout(R"(, "components": [{"type": "button", "interactable": false}])"), "",
     "not interactable"},
    {"HiddenItself", Layout(R"(, "active": false)"), "", "hidden"},
    {"InAHiddenPopUp", HiddenHolder(), "", "hidden"},
    {"InAPopUpThePageShows", HiddenHolder(), "Holder", ""},
    {"OffTheRight", Layout(R"(, "position": [600, 0])"), "", "outside the screen"},
    {"OffTheBottom", Layout(R"(, "position": [0, -1000])"), "", "outside the screen"},
    {"TooSmall", Layout(R"(, "size": [30, 30])"), "", "too small"},
    {"ScaledAway", Layout(R"(, "scale": 0)"), "", "too small"},
    {"NoRaycastTarget", Layout(R"(, "image": {"raycastTarget": false})"), "", "nothing at its centre"},
    {"Covered", Layout("", "", FULL_COVER), "", "goes to Cover"},
    {"CoverThatLetsPressesThrough",
     Layout("", "",
            R"(, {"name": "Cover", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0],
                  "image": {"raycastTarget": false}})"),
     "", ""},
    {"CoverUnderAGroupThatLetsPressesThrough",
     Layout("", "",
            R"(, {"name": "Cover", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0], "image": {},
                  "components": [{"type": "canvasGroup", "blocksRaycasts": false}]})"),
     "", ""},
    {"CoverDrawnBelow", Layout("", FULL_COVER.substr(2) + ", "), "", ""},
    {"AnotherButtonInside", Layout(R"(, "children": [{"name": "Inner", "size": [100, 100], "image": {},
                               "components": [{"type": "button"}]}])"),
     "", "goes to Inner"},
    {"SortedCanvasOverIt",
     Layout("",
            R"({"name": "Top", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0], "image": {},
                "components": [{"type": "canvas", "overrideSorting": true, "sortingOrder": 5},
                               {"type": "graphicRaycaster"}]}, )"),
     "", "goes to Top"},
    {"SortedCanvasOverItThatTakesNoPresses",
     Layout("",
            R"({"name": "Top", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0], "image": {},
                "components": [{"type": "canvas", "overrideSorting": true, "sortingOrder": 5}]}, )"),
     "", ""},
    {"InACanvasWithoutRaycaster", Layout(R"(, "components": [{"type": "button"}, {"type": "canvas"}])"), "",
     "nothing at its centre"},
};

// The parameter comes in through WithParamInterface because UiTestWorld is already a test fixture;
// TestWithParam would add a second ::testing::Test base.
class MainButtonCheck : public UiTestWorld, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(MainButtonCheck, AgreesWithWhereAPressGoes) {
    MakeRoot();
    engine::GameObject* page = UiLayout::BuildFromText(GetParam().layout, "test.json", root->transform());
    ASSERT_NE(page, nullptr);
    // Asked while Holder is still hidden, so for InAPopUpThePageShows the check has to allow for
    // shownBy itself. Showing the node earlier would leave that untested.
    const std::string why = UiLayoutCheck::WhyNotPressable(page, {"Holder/Go", GetParam().shownBy});
    const std::string expected = GetParam().reason;
    if (expected.empty())
        EXPECT_EQ(why, "");
    else
        EXPECT_NE(why.find(expected), std::string::npos) << why;

    // The same judgement from the event system, on the reference screen the check assumes (a
    // pop-up the page shows itself shown).
    if (*GetParam().shownBy) UiLayout::Find(page, GetParam().shownBy)->SetActive(true);
    // NoSuchNode and NoButton end here: with no button there is nothing to compare with the event
    // system, and their reason has been matched above.
    engine::GameObject* go = UiLayout::Find(page, "Holder/Go");
    if (!go || !go->GetComponent<engine::ui::Button>()) return;
    auto* rect = go->GetComponent<engine::ui::RectTransform>();
    // The test has stepped no frame since the build, so the rectangle is worked out here before it
    // is read.
    rect->RecomputeNow();
    const engine::ui::UiRect drawn = rect->WorldRect();
    // The whole rectangle has to fit, not just its centre. OffTheRight has its centre at 540 + 600
    // = 1140 and reaches from 1040 to 1240, past 1080; OffTheBottom has its centre at 960 - 1000 =
    // -40 and starts at -90.
    const bool onScreen = drawn.min.x >= 0 && drawn.min.y >= 0 && drawn.max.x <= 1080 && drawn.max.y <= 1920;
    engine::ui::Graphic* top = engine::ui::EventSystem::RaycastTop(drawn.center());
    bool reachesGo = false;
    // The press belongs to the nearest button at or above the graphic that was hit, so the climb
    // stops at the first one found. In AnotherButtonInside the hit is Inner, a child of Go;
    // climbing on would reach Go and wrongly count the press as its own. With nothing hit,
    // reachesGo stays false.
    for (engine::Transform* t = top ? top->transform() : nullptr; t && !reachesGo; t = t->parent()) {
        auto* button = t->gameObject()->GetComponent<engine::ui::Button>();
        if (button) {
            reachesGo = button->gameObject() == go;
            break;
        }
    }
    const bool pressable = onScreen && reachesGo && drawn.width() >= UiLayoutCheck::MIN_BUTTON_SIZE &&
                           go->GetComponent<engine::ui::Button>()->IsInteractable();
    // Compared both ways: a reason given for a button that works fails just as an empty answer for
    // one that doesn't.
    EXPECT_EQ(why.empty(), pressable) << "the check and the event system disagree";
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MainButtonCheck, ::testing::ValuesIn(CHECKS),
                         [](const auto& info) { return std::string(info.param.name); });

// The game's copy of a layout: the same nodes with their colours.
const char* BUILT_IN = R"({"name": "Page", "children": [
    {"name": "Back", "image": {"color": "#14152099"}},
    {"name": "Pill", "image": {"sprite": "Pill", "color": "#2B2D42"}, "children": [
        {"name": "Label", "text": {"text": "GO", "color": "#F7C531", "outlineColor": "#112233"}}]}]})";

// Starts at -1, which no colour channel can be, so a text that left the value untouched would not
// pass for a real colour.
glm::vec4 Hex(const char* text) {
    glm::vec4 colour(-1.0f);
    curbside::UiLayoutReader::ParseColour(text, colour);
    return colour;
}

class BuiltInColourTest : public UiTestWorld {
protected:
    engine::GameObject* Build(const std::string& text) {
        MakeRoot();
        builtIn = nlohmann::json::parse(BUILT_IN);
        return UiLayout::BuildFromText(text, "test.json", root->transform(), &builtIn);
    }
    // Kept in the fixture because the build is given a pointer to it, which must stay valid
    // throughout the call.
    nlohmann::json builtIn;
};

// The bad values cover a short code, a number, a word, four digits and letters that are not hex.
// Extra has no counterpart in BUILT_IN.
TEST_F(BuiltInColourTest, ABadColourTakesTheSameNodesBuiltInColour) {
    engine::GameObject* page = Build(R"({"name": "Page", "children": [
        {"name": "Back", "image": {"color": "#FFF"}},
        {"name": "Pill", "image": {"sprite": "Pill", "color": 12}, "children": [
            {"name": "Label", "text": {"text": "GO", "color": "white", "outlineColor": "#1122"}}]},
        {"name": "Extra", "image": {"color": "#GGGGGG"}}]})");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(UiLayout::FindComponent<engine::ui::Image>(page, "Back")->color(), Hex("#14152099"));
    EXPECT_EQ(UiLayout::FindComponent<engine::ui::Image>(page, "Pill")->color(), Hex("#2B2D42"));
    auto* label = UiLayout::FindComponent<engine::ui::Text>(page, "Pill/Label");
    EXPECT_EQ(label->color(), Hex("#F7C531"));
    EXPECT_EQ(label->outlineColor, Hex("#112233"));
    EXPECT_EQ(UiLayout::FindComponent<engine::ui::Image>(page, "Extra")->color(), glm::vec4(0.0f))
        << "a node the copy lacks draws nothing rather than an opaque white";
    // The message locates the value by its index in the file, although the replacement is looked
    // up by node name.
    EXPECT_TRUE(log.Contains("test.json: children[0].image.color: expected a colour"));
    EXPECT_TRUE(log.Contains("the built-in #14152099 is used"));
}

// Pill and Back are swapped against BUILT_IN. Matched by place, Back at index 1 would get Pill's
// #2B2D42 instead of its own #14152099.
TEST_F(BuiltInColourTest, AGoodColourIsTheFilesAndNodesAreMatchedByNameNotPlace) {
    engine::GameObject* page = Build(R"({"name": "Page", "children": [
        {"name": "Pill", "image": {"color": "#00FF00"}, "children": [{"name": "Label", "text": {"color": "?"}}]},
        {"name": "Back", "image": {"color": "?"}}]})");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(UiLayout::FindComponent<engine::ui::Image>(page, "Pill")->color(), Hex("#00FF00"));
    EXPECT_EQ(UiLayout::FindComponent<engine::ui::Text>(page, "Pill/Label")->color(), Hex("#F7C531"));
    EXPECT_EQ(UiLayout::FindComponent<engine::ui::Image>(page, "Back")->color(), Hex("#14152099"));
}

// Here the whole image or text value has the wrong type, so the sprite and the wording come from
// the copy along with the colours. Extra, unknown to the copy, still gets an Image, a fully
// transparent one.
TEST_F(BuiltInColourTest, AGraphicThatIsNoObjectIsTheBuiltInGraphic) {
    engine::GameObject* page = Build(R"({"name": "Page", "children": [
        {"name": "Pill", "image": "pill", "children": [{"name": "Label", "text": 5}]},
        {"name": "Extra", "image": []}]})");
    ASSERT_NE(page, nullptr);
    auto* pill = UiLayout::FindComponent<engine::ui::Image>(page, "Pill");
    EXPECT_EQ(pill->color(), Hex("#2B2D42"));
    ASSERT_NE(pill->sprite(), nullptr);
    EXPECT_EQ(pill->sprite()->name, "Pill");
    auto* label = UiLayout::FindComponent<engine::ui::Text>(page, "Pill/Label");
    EXPECT_EQ(label->text(), "GO");
    EXPECT_EQ(label->color(), Hex("#F7C531"));
    EXPECT_EQ(UiLayout::FindComponent<engine::ui::Image>(page, "Extra")->color(), glm::vec4(0.0f));
}

// UiLayout::Build on a content folder of the test's own.
class BuiltInStandInTest : public UiTestWorld {
protected:
    void SetUp() override {
        UiTestWorld::SetUp();
        namespace fs = std::filesystem;
        // mkdtemp writes the unique name over the X's in place, so it needs a modifiable string,
        // and folder is taken from it only afterwards. Test runs side by side thus never share a
        // folder.
        std::string pattern = (fs::temp_directory_path() / "curbside-layouts-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        fs::create_directories(folder / "ui");
        engine::ContentFolder::Set(folder);
        MakeRoot();
    }
    void TearDown() override {
        // The content folder is reset before the directory it points to is deleted.
        engine::ContentFolder::ResetStatics();
        // With an error code, a failed removal doesn't throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        UiTestWorld::TearDown();
    }
    void Write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // build reads it.
        std::ofstream(folder / "ui" / name, std::ios::binary) << text;
    }
    std::filesystem::path folder;
};

constexpr UiLayout::MainButton GAME_OVER_BUTTONS[] = {{"SafeZone/Replay"}};

TEST_F(BuiltInStandInTest, AFileThatCannotBeUsedGivesWayToTheBuiltInCopy) {
    // An empty text means no file is written. 1e400 is well-formed JSON but exceeds the largest
    // double, about 1.8e308. The last file reads without trouble and is turned down only because
    // Replay is inactive.
    const std::pair<const char*, std::string> files[] = {
        {"missing", ""},
        {"truncated", R"({"name": "GameOver", "children": [{"name": "SafeZone", "chil)"},
        {"a number past a double", R"({"name": "GameOver", "scale": 1e400})"},
        {"its main button hidden",
         R"({"name": "GameOver", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0], "children": [
             {"name": "SafeZone", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0], "children": [
                 {"name": "Replay", "active": false, "size": [600, 180], "image": {},
                  "components": [{"type": "button"}]}]}]})"},
    };
    for (const auto& [what, text] : files) {
        SCOPED_TRACE(what);
        // Clears away the file of an earlier round or, in the first, does nothing.
        std::filesystem::remove(folder / "ui" / "gameover.json");
        if (!text.empty()) Write("gameover.json", text);
        // Otherwise the message from the round before would satisfy the check below.
        log.Clear();
        engine::GameObject* page = UiLayout::Build("gameover.json", root->transform(), GAME_OVER_BUTTONS);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(log.Contains("gameover.json: the game's built-in copy of the layout stands in"));
        EXPECT_EQ(UiLayoutCheck::WhyNotPressable(page, GAME_OVER_BUTTONS[0]), "");
        // None of the files above has a Title, so finding its Label shows the page came from the
        // copy.
        EXPECT_NE(UiLayout::Find(page, "SafeZone/Title/Label"), nullptr) << "the whole page, not the button alone";
        EXPECT_FALSE(log.Contains("gameover.json (built-in)")) << "the copy itself reads cleanly";
        engine::Destroy(page);
        Frames(1);
    }
}

TEST_F(BuiltInStandInTest, AUsableFileIsKeptAndAFileWithoutACopyIsNotReplaced) {
    Write("gameover.json",
          R"({"name": "Mine", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0], "children": [
              {"name": "SafeZone", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0], "children": [
                  {"name": "Replay", "size": [600, 180], "image": {}, "components": [{"type": "button"}]}]}]})");
    engine::GameObject* page = UiLayout::Build("gameover.json", root->transform(), GAME_OVER_BUTTONS);
    ASSERT_NE(page, nullptr);
    // The name exists only in the written file, which tells it from the copy.
    EXPECT_EQ(page->name(), "Mine");
    EXPECT_FALSE(log.Contains("stands in"));
    EXPECT_EQ(UiLayout::Build("nothing_like_it.json", root->transform()), nullptr);
    EXPECT_FALSE(log.Contains("nothing_like_it.json: the game's built-in copy"));
}

}  // namespace
}  // namespace coreuitest
