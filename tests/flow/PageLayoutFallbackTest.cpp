// Whatever a page's layout file holds (nothing, half a file, a number no reader takes, a bad
// colour, its main button moved off the screen, hidden, covered or stripped of its button), the
// player can go on from every page: the main button is there, on the screen, a real press at its
// centre reaches it and the game moves on; a bad colour gives the element its built-in colour.

#include "PagesWorld.h"
#include "core/ui/SettingsPanel.h"
#include "core/ui/UIRoot.h"
#include "core/ui/UiBuiltInLayouts.h"
#include "core/ui/UiLayout.h"
#include "core/ui/UiLayoutReader.h"
#include "economy/AddLivesPanel.h"
#include "economy/CurrencyUIPanelSimple.h"
#include "economy/LivesIndicator.h"
#include "economy/LivesManager.h"
#include "economy/UIIAPStore.h"
#include "economy/UISkinStore.h"
#include "economy/UILevelQuitPopUp.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/PagePresser.h"
#include "flow/UIComplete.h"
#include "flow/UIGame.h"
#include "flow/UIGameOver.h"
#include "flow/UIMainMenu.h"
#include "flow/UINoAdsPopUp.h"
#include "publisher/AdCard.h"
#include "publisher/AdCardView.h"
#include "publisher/AdViews.h"
#include "publisher/LocalAdNetwork.h"
#include "publisher/ManagerAds.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace curbside {
namespace {

using engine::ui::Button;
using nlohmann::json;

// The reward is the only thing that differs between these levels, and it does not change how they
// are won.
std::string WinnableLevel(int reward) {
    return R"({"width": 3, "height": 2, "grid": ["R.R", ".R."], "busSpawnQueue": ["Block_Red"], "coinsReward": )" +
           std::to_string(reward) + "}";
}
// Every occupied cell of the grid in WinnableLevel. The two have to be changed together.
const std::vector<ElementPosition> WINNING_LINE = {{0, 0}, {2, 0}, {1, 1}};
// The first bus takes red, but seven blue cars fill the front row. Tapping those seven, as
// LOSING_LINE does, sends out cars the waiting bus cannot take, so the level is lost.
const std::string LOSING_LEVEL =
    R"({"width": 7, "height": 2, "grid": ["BBBBBBB", "RRR####"], "busSpawnQueue": ["Block_Red", "Block_Blue"]})";
const std::vector<ElementPosition> LOSING_LINE = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}};

template <typename Page>
Page* PageOf() {
    return UIController::GetPage<Page>();
}
// A page that does not exist counts as not shown, so this can be polled while the game is still
// getting there.
template <typename Page>
bool Shown() {
    Page* page = PageOf<Page>();
    return page && page->IsPageDisplayed();
}
UIMainMenu* Menu() {
    return UIMainMenu::Instance();
}
// Null when the game page is missing, so callers can test the result before they use it.
UILevelQuitPopUp* QuitPopUp() {
    UIGame* hud = PageOf<UIGame>();
    return hud ? hud->exitPopUp : nullptr;
}

// Read in binary so that line ends stay as they are; the built-in copies are later compared with
// this text character by character. A file that cannot be opened gives an empty string.
std::string ShippedText(const std::string& file) {
    std::ifstream in(std::string(CURBSIDE_TEST_CONTENT_DIR) + "/ui/" + file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The node at a '/' path of names below a layout document's root (null when there is none).
json* NodeAt(json& root, const std::string& path) {
    // Goes down one name at a time: for "SafeZone/Play" it finds SafeZone among the root's
    // children, then Play among SafeZone's. An empty path gives the root itself. If siblings share
    // a name the last one is taken. The result points into root, so adding to a children array on
    // the way can leave it dangling.
    json* node = &root;
    std::stringstream names(path);
    for (std::string name; std::getline(names, name, '/');) {
        json* next = nullptr;
        if (node->contains("children"))
            for (json& child : (*node)["children"])
                if (child.value("name", "") == name) next = &child;
        if (!next) return nullptr;
        node = next;
    }
    return node;
}

// The colour the game's own copy of the layout gives a node's image or text.
glm::vec4 BuiltInColour(const std::string& file, const std::string& path, const char* graphic) {
    // Parsing is told not to throw. A text that does not parse is then no object, no node is
    // looked up, and the colour stays at -1, which no real colour has, so callers can tell that
    // nothing was found.
    json layout = json::parse(UiBuiltInLayouts::Find(file), nullptr, false);
    json* node = layout.is_object() ? NodeAt(layout, path) : nullptr;
    glm::vec4 colour(-1.0f);
    if (node && node->contains(graphic))
        UiLayoutReader::ParseColour((*node)[graphic].value("color", std::string()), colour);
    return colour;
}

// What the file is turned into.
enum class Damage { Missing, Truncated, HugeNumber, BadColour, OffScreen, Hidden, Covered, NoButton };

// These words become part of test names, so they have to be made of letters and digits. A new
// damage needs a case here and a place in DAMAGES.
const char* DamageName(Damage damage) {
    switch (damage) {
        case Damage::Missing:
            return "Missing";
        case Damage::Truncated:
            return "Truncated";
        case Damage::HugeNumber:
            return "HugeNumber";
        case Damage::BadColour:
            return "BadColour";
        case Damage::OffScreen:
            return "OffScreen";
        case Damage::Hidden:
            return "Hidden";
        case Damage::Covered:
            return "Covered";
        case Damage::NoButton:
            return "NoButton";
    }
    return "?";
}

// The shipped file with its damage; false when there is no file to write (Missing).
bool Damaged(const std::string& file, const std::string& buttonPath, Damage damage, std::string& text) {
    // The text is filled in even for Missing. What counts there is the false result, on which
    // callers remove the file.
    text = ShippedText(file);
    if (damage == Damage::Missing) return false;
    if (damage == Damage::Truncated) {
        // Half of the file loses at least the root's closing brace, so it can no longer be read as
        // JSON.
        text.resize(text.size() / 2);
        return true;
    }
    json layout = json::parse(text);
    json* button = NodeAt(layout, buttonPath);
    EXPECT_NE(button, nullptr) << file << " has no " << buttonPath;
    // The failure is already recorded, so the unharmed text goes back.
    if (!button) return true;
    switch (damage) {
        // A double cannot hold the wanted number, so a JSON value cannot carry it. A marker string
        // is stored instead and swapped in the finished text: its 6 characters, quotes included,
        // become 1e400.
        case Damage::HugeNumber:
            (*button)["scale"] = "HUGE";
            break;
        // Only the colour is spoiled here. The rest of the file can still be read, so the button
        // keeps its place and just its colour has to be replaced.
        case Damage::BadColour:
            (*button)["image"]["color"] = "#12345";
            break;
        case Damage::OffScreen:
            (*button)["position"] = {5000, -5000};
            break;
        case Damage::Hidden:
            (*button)["active"] = false;
            break;
        // The node is still there and still drawn, but without the component that takes presses.
        case Damage::NoButton:
            button->erase("components");
            break;
        case Damage::Covered:
            // Anchors from 0 to 1 with no extra size stretch the cover over the whole page. As the
            // last child of the root it lies on top, and it is almost invisible. The push may move
            // the other children in memory, so button must not be used after it.
            layout["children"].push_back(json::parse(
                R"({"name": "Cover", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0],
                    "image": {"color": "#00000001"}})"));
            break;
        // Missing and Truncated have returned before the switch.
        default:
            break;
    }
    text = layout.dump(1);
    // A number past what a double holds: the reader refuses the whole file.
    if (damage == Damage::HugeNumber) text.replace(text.find("\"HUGE\""), 6, "1e400");
    return true;
}

// A finger can only press what is on the screen (a tap queued off it would still hit).
void ExpectOnScreen(Button* button) {
    auto* rect = button->GetComponent<engine::ui::RectTransform>();
    ASSERT_NE(rect, nullptr);
    // The position has to be current before it is measured. The whole rectangle has to fit the
    // screen, not just the centre where the press lands.
    rect->RecomputeNow();
    const engine::ui::UiRect drawn = rect->WorldRect();
    EXPECT_GE(drawn.min.x, 0.0f);
    EXPECT_GE(drawn.min.y, 0.0f);
    EXPECT_LE(drawn.max.x, static_cast<float>(engine::Screen::width()));
    EXPECT_LE(drawn.max.y, static_cast<float>(engine::Screen::height()));
}

// One page, the layout file it is built from and the button that leads on from it. The damaged
// file has to be written before reach runs, because reach launches the game that reads it.
struct PageCase {
    const char* name;
    const char* file;
    const char* buttonPath;  // in the file
    // Brings the game to where the button is the way on; the button, or null on failure.
    std::function<Button*(test::PagesWorld&)> reach;
    // After the press (and settleSeconds): the game went on.
    std::function<bool()> wentOn;
    // Time for the page to open or close before wentOn is asked.
    double settleSeconds;
};

// Has to run before Launch, which needs levels to load.
void WriteWinnableLevels(test::PagesWorld& world) {
    world.WriteLevels({WinnableLevel(10), WinnableLevel(40), WinnableLevel(25)});
}

// Starts level index 1 from the menu and hands back the HUD's replay button, or null if the game
// did not start. The quit pop-up's case builds on this one.
Button* InTheGame(test::PagesWorld& world) {
    WriteWinnableLevels(world);
    if (!world.Launch(1) || !Menu()) return nullptr;
    world.Press(Menu()->playButton);
    world.Seconds(2.5);
    UIGame* hud = PageOf<UIGame>();
    return GameController::IsGameActive() && hud ? hud->replayButton : nullptr;
}

// Launches at index 1 because a launch at index 0 starts playing at once and does not stop at the
// menu.
Button* OnTheMenu(test::PagesWorld& world) {
    WriteWinnableLevels(world);
    if (!world.Launch(1) || !Shown<UIMainMenu>()) return nullptr;
    world.Seconds(1.0);
    return Menu()->playButton;
}

// Each reach goes through the game's own steps and returns null as soon as one fails, so a page
// that cannot be reached is reported as such and not as a missed press.
const PageCase PAGES[] = {
    {"Menu", "main_menu.json", "SafeZone/Play", OnTheMenu, [] { return GameController::IsGameActive(); }, 0.1},
    {"NoAdsPopUp", "main_menu.json", "NoAdsPopUp/Panel/CloseSmall",
     [](test::PagesWorld& world) -> Button* {
         if (!OnTheMenu(world) || !Menu()->NoAdsPopUp()) return nullptr;
         Menu()->NoAdButton();
         world.Seconds(1.0);
         return Menu()->NoAdsPopUp()->IsOpened() ? Menu()->NoAdsPopUp()->smallCloseButton : nullptr;
     },
     [] { return !Menu()->NoAdsPopUp()->IsOpened(); }, 1.0},
    {"Game", "game.json", "SafeZone/Replay", InTheGame,
     [] { return QuitPopUp() && QuitPopUp()->gameObject()->activeSelf(); }, 0.1},
    {"QuitPopUp", "level_quit.json", "Card/Confirm",
     [](test::PagesWorld& world) -> Button* {
         Button* replay = InTheGame(world);
         if (!replay || !QuitPopUp()) return nullptr;
         world.Press(replay);
         world.Seconds(0.5);
         return QuitPopUp()->gameObject()->activeSelf() ? QuitPopUp()->confirmButton : nullptr;
     },
     [] { return !QuitPopUp()->gameObject()->activeSelf() && !GameController::IsGameActive(); }, 1.0},
    {"Complete", "complete.json", "SafeZone/NoThanks",
     [](test::PagesWorld& world) -> Button* {
         WriteWinnableLevels(world);
         if (!world.Launch(1) || !Menu()) return nullptr;
         world.Press(Menu()->playButton);
         if (!world.Play(WINNING_LINE) || !world.StepUntil([] { return Shown<UIComplete>(); }, 300)) return nullptr;
         UIComplete* complete = PageOf<UIComplete>();
         // The button may be missing or refuse presses at first, so the wait lasts until it can be
         // pressed, for at most 900 frames.
         if (!world.StepUntil([&] { return complete->noThanksButton && complete->noThanksButton->interactable; }, 900))
             return nullptr;
         return complete->noThanksButton;
     },
     [] { return LevelController::DisplayLevelNumber() == 2 && !Shown<UIComplete>(); }, 1.0},
    {"GameOver", "gameover.json", "SafeZone/Replay",
     [](test::PagesWorld& world) -> Button* {
         // Level index 0 starts by itself, so this case presses no play button and waits for the
         // start instead.
         world.WriteLevels({LOSING_LEVEL, WinnableLevel(40)});
         if (!world.Launch(0)) return nullptr;
         world.Seconds(2.5);
         if (!world.Play(LOSING_LINE) || !world.StepUntil([] { return Shown<UIGameOver>(); }, 300)) return nullptr;
         world.Seconds(1.0);
         return PageOf<UIGameOver>()->replayButton;
     },
     [] { return !Shown<UIGameOver>() && Shown<UIMainMenu>(); }, 1.0},
    {"AddLivesPanel", "add_lives.json", "Card/Close",
     [](test::PagesWorld& world) -> Button* {
         if (!OnTheMenu(world) || !Menu()->LivesPanel()) return nullptr;
         // With no lives left, Play opens the add-lives panel in place of a game.
         LivesManager::SetLifes(0);
         world.Press(Menu()->playButton);
         world.Seconds(1.0);
         return AddLivesPanel::IsPanelOpened() ? Menu()->LivesPanel()->closeButton : nullptr;
     },
     [] { return !AddLivesPanel::IsPanelOpened(); }, 1.0},
    {"Settings", "settings.json", "Main/Gear",
     [](test::PagesWorld& world) -> Button* {
         if (!OnTheMenu(world) || !SettingsPanel::Instance()) return nullptr;
         // The gear is looked up by the same path the file uses.
         return UiLayout::FindComponent<Button>(SettingsPanel::Instance()->gameObject(), "Main/Gear");
     },
     [] { return SettingsPanel::Instance()->IsActiveSettingsButton(); }, 1.0},
    {"LivesIndicator", "lives_indicator.json", "AddButton",
     [](test::PagesWorld& world) -> Button* {
         if (!OnTheMenu(world) || !Menu()->livesIndicator) return nullptr;
         LivesManager::SetLifes(3);  // the button shows only while lives are missing
         world.Seconds(0.2);
         return Menu()->livesIndicator->addButton;
     },
     [] { return AddLivesPanel::IsPanelOpened(); }, 1.0},
    {"SkinStore", "skins.json", "SafeZone/SkinsClose",
     [](test::PagesWorld& world) -> Button* {
         if (!OnTheMenu(world)) return nullptr;
         world.Press(Menu()->skinsButton.Button());
         world.Seconds(1.0);
         UISkinStore* store = PageOf<UISkinStore>();
         return store && store->IsPageDisplayed() ? store->closeButton : nullptr;
     },
     [] { return !Shown<UISkinStore>() && Shown<UIMainMenu>(); }, 1.5},
    {"CoinsPanel", "coins_panel.json", "AddButton",
     [](test::PagesWorld& world) -> Button* {
         // This button sits on the menu itself, so being on the menu is enough. A press on it has
         // to open the store.
         return OnTheMenu(world) && Menu()->coinsPanel ? Menu()->coinsPanel->AddButton() : nullptr;
     },
     [] { return Shown<UIIAPStore>(); }, 1.0},
    {"Store", "store.json", "SafeArea/Header/StoreClose",
     [](test::PagesWorld& world) -> Button* {
         if (!OnTheMenu(world)) return nullptr;
         world.Press(Menu()->iapStoreButton.Button());
         world.Seconds(1.0);
         return Shown<UIIAPStore>() ? PageOf<UIIAPStore>()->closeButton : nullptr;
     },
     [] { return !Shown<UIIAPStore>() && Shown<UIMainMenu>(); }, 1.0},
};

// Every page meets all eight damages: 12 pages make 96 cases.
const Damage DAMAGES[] = {Damage::Missing,   Damage::Truncated, Damage::HugeNumber, Damage::BadColour,
                          Damage::OffScreen, Damage::Hidden,    Damage::Covered,    Damage::NoButton};

struct Case {
    // Points into PAGES, which lives as long as the program, so a case can be copied freely.
    const PageCase* page;
    Damage damage;
};

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const PageCase& page : PAGES)
        for (Damage damage : DAMAGES) cases.push_back({&page, damage});
    return cases;
}

class DamagedLayout : public ::testing::TestWithParam<Case> {
protected:
    test::PagesWorld world;
};

TEST_P(DamagedLayout, StillLetsThePlayerGoOn) {
    const PageCase& page = *GetParam().page;
    const Damage damage = GetParam().damage;
    const std::string file = std::string("ui/") + page.file;
    std::string text;
    // The file is changed before the game is launched; a change made afterwards would not reach a
    // page that is already built.
    if (Damaged(page.file, page.buttonPath, damage, text))
        world.Write(file, text);
    else
        world.Remove(file);

    Button* button = page.reach(world);
    ASSERT_NE(button, nullptr) << "the game could not be brought to the page";
    // These checks come before the press, so that a failure tells a hidden or disabled button
    // apart from one that something else covers.
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_TRUE(button->gameObject()->activeInHierarchy());
    ExpectOnScreen(button);
    if (damage == Damage::BadColour) {
        auto* image = button->GetComponent<engine::ui::Image>();
        ASSERT_NE(image, nullptr);
        // The other damages either leave the colour alone or replace more than the colour, so only
        // this one compares it.
        EXPECT_EQ(image->color(), BuiltInColour(page.file, page.buttonPath, "image")) << "the built-in colour";
    }

    int clicks = 0;
    // Added after reach, so presses made on the way to the page are not counted. Exactly one click
    // is wanted: 0 means the press went elsewhere, 2 that it was taken twice.
    button->AddListener([&clicks] { ++clicks; });
    world.Press(button);
    world.Seconds(page.settleSeconds);
    EXPECT_EQ(clicks, 1) << "a press at the button's centre reaches it";
    EXPECT_TRUE(page.wentOn()) << "the game went on from the page";
}

// Gives names such as Menu_Missing. GoogleTest accepts only letters, digits and underscores here.
INSTANTIATE_TEST_SUITE_P(EveryPage, DamagedLayout, ::testing::ValuesIn(AllCases()), [](const auto& info) {
    return std::string(info.param.page->name) + "_" + DamageName(info.param.damage);
});

// A colour a file gets wrong is the element's own, not a white that hides the board or the
// white text on a pill.
struct ColourCase {
    const char* name;
    const char* file;
    // From the root of the file; an empty path means the root node itself.
    const char* path;
    const char* graphic;  // "image" or "text"
    // The object that the file's root became. It is a function because the pages exist only after
    // the launch.
    std::function<engine::GameObject*()> layoutRoot;
};

// A node belongs here only if its built-in colour is set and is not plain white, which the test
// asserts before it compares.
const ColourCase COLOURS[] = {
    {"CompleteBackground", "complete.json", "Background", "image", [] { return PageOf<UIComplete>()->gameObject(); }},
    {"CompleteTitleText", "complete.json", "SafeZone/Title/Label", "text",
     [] { return PageOf<UIComplete>()->gameObject(); }},
    {"GameOverBackground", "gameover.json", "Background", "image", [] { return PageOf<UIGameOver>()->gameObject(); }},
    {"GameLevelPill", "game.json", "SafeZone/Level", "image", [] { return PageOf<UIGame>()->gameObject(); }},
    {"MenuPlayPill", "main_menu.json", "SafeZone/Play", "image", [] { return Menu()->gameObject(); }},
    {"NoAdsBack", "main_menu.json", "NoAdsPopUp/Back", "image", [] { return Menu()->gameObject(); }},
    {"AddLivesBackground", "add_lives.json", "Background", "image", [] { return Menu()->LivesPanel()->gameObject(); }},
    {"QuitBackground", "level_quit.json", "Background", "image", [] { return QuitPopUp()->gameObject(); }},
    {"SettingsGear", "settings.json", "Main/Gear", "image", [] { return SettingsPanel::Instance()->gameObject(); }},
    {"CoinsPanelFace", "coins_panel.json", "", "image", [] { return Menu()->coinsPanel->gameObject(); }},
};

class BadColour : public ::testing::TestWithParam<ColourCase> {
protected:
    test::PagesWorld world;
};

TEST_P(BadColour, TakesTheBuiltInColour) {
    const ColourCase& c = GetParam();
    // One colour in an otherwise whole file is spoiled, so the rest of the page still comes from
    // that file.
    json layout = json::parse(ShippedText(c.file));
    json* node = NodeAt(layout, c.path);
    ASSERT_NE(node, nullptr);
    (*node)[c.graphic]["color"] = "not a colour";
    world.Write(std::string("ui/") + c.file, layout.dump(1));
    WriteWinnableLevels(world);
    ASSERT_TRUE(world.Launch(1));
    engine::GameObject* root = c.layoutRoot();
    ASSERT_NE(root, nullptr);
    engine::GameObject* drawn = UiLayout::Find(root, c.path);
    ASSERT_NE(drawn, nullptr);
    const glm::vec4 builtIn = BuiltInColour(c.file, c.path, c.graphic);
    // The value -1 is what BuiltInColour returns when it finds no colour, and comparing against it
    // would say nothing about the page.
    ASSERT_NE(builtIn, glm::vec4(-1.0f)) << "the built-in layout gives the node a colour";
    ASSERT_NE(builtIn, glm::vec4(1.0f)) << "a case that tells the built-in colour from the white of old";
    if (std::string(c.graphic) == "image")
        EXPECT_EQ(drawn->GetComponent<engine::ui::Image>()->color(), builtIn);
    else
        EXPECT_EQ(drawn->GetComponent<engine::ui::Text>()->color(), builtIn);
}

INSTANTIATE_TEST_SUITE_P(Nodes, BadColour, ::testing::ValuesIn(COLOURS),
                         [](const auto& info) { return std::string(info.param.name); });

// With no layout file at all, a player who only presses what the pages ask for (as the headless
// autoplay does) goes from level to level: the complete page's "NO, THANKS" is there to press.
TEST(NoLayoutsAtAll, TheGameStillGoesFromLevelToLevel) {
    test::PagesWorld world;
    WriteWinnableLevels(world);
    // Removes the whole folder, so every page has to come from its built-in copy.
    world.Remove("ui");
    ASSERT_TRUE(world.Launch(0));
    int won = 0;
    // Three wins take the display number from 0 to 3, which ends the loop. The limit on turns
    // keeps a game that is stuck on some page from running for ever.
    for (int frame = 0; frame < 6000 && LevelController::DisplayLevelNumber() < 3; ++frame) {
        // A level is played once it is active, undecided and its board is at rest. After the win
        // the result is no longer Playing, so the following turns go to the pages instead.
        if (GameController::IsGameActive() && GameController::Result() == GameController::LevelResult::Playing &&
            LevelController::IsBoardIdle()) {
            world.Seconds(2.5);  // the start's life is taken
            ASSERT_TRUE(world.Play(WINNING_LINE));
            ++won;
            continue;
        }
        // After a press the page gets some frames to react before the next button is looked for.
        if (PagePresser::PressNext()) world.Step(PagePresser::FRAMES_BETWEEN_PRESSES);
        world.Step(1);
    }
    EXPECT_EQ(LevelController::DisplayLevelNumber(), 3) << "levels 1 to 3 were won and left";
    // As many wins as levels passed, so no level had to be played twice.
    EXPECT_EQ(won, 3);
}

// The advert card's close is the only way out of a card: a file that moves it off the screen or
// covers it gives way to the plain card built in code, whose close a real press reaches.
class DamagedAdCard : public ::testing::TestWithParam<Damage> {
protected:
    test::PagesWorld world;
};

TEST_P(DamagedAdCard, StillClosesUnderAPress) {
    std::string text;
    if (Damaged(AdCardView::LAYOUT_FILE, "Panel/Close", GetParam(), text))
        world.Write(std::string("ui/") + AdCardView::LAYOUT_FILE, text);
    else
        world.Remove(std::string("ui/") + AdCardView::LAYOUT_FILE);
    WriteWinnableLevels(world);
    ASSERT_TRUE(world.Launch(1));
    // The card's views are built by hand here, after the damaged file is in place, so that they
    // read it.
    AdViews::Build();
    ASSERT_TRUE(world.StepUntil([] { return ManagerAds::IsInterstitialReady(); }, 600));
    ManagerAds::SetPlayerLevel(10);  // past the first levels, which the network keeps free of cards
    ManagerAds::ShowInterstitial();
    // The close button is not there from the start of the card, so the test waits until the card
    // allows it.
    ASSERT_TRUE(world.StepUntil(
        [] { return LocalAdNetwork::CurrentCard() && LocalAdNetwork::CurrentCard()->IsCloseVisible(); }, 600));
    world.Seconds(0.5);
    Button* close = AdViews::Card()->CloseButton();
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(AdViews::Card()->IsCloseShown());
    ExpectOnScreen(close);
    world.Press(close);
    world.Seconds(0.5);
    EXPECT_FALSE(LocalAdNetwork::IsShowingFullScreen()) << "the press closed the card";
}

// HugeNumber, BadColour and Hidden are not run on the card; the pages above go through them.
INSTANTIATE_TEST_SUITE_P(Damages, DamagedAdCard,
                         ::testing::Values(Damage::Missing, Damage::Truncated, Damage::OffScreen, Damage::Covered,
                                           Damage::NoButton),
                         [](const auto& info) { return std::string(DamageName(info.param)); });

// The copies that stand in are themselves whole: each reads without one issue and every main
// button its page names takes a press.
struct BuiltInCase {
    const char* file;
    // A view of the page class's own static list; the case owns nothing.
    std::span<const UiLayout::MainButton> mainButtons;
};

const BuiltInCase BUILT_INS[] = {
    {UIMainMenu::LAYOUT, UIMainMenu::MAIN_BUTTONS},
    {UIGame::LAYOUT, UIGame::MAIN_BUTTONS},
    {UIComplete::LAYOUT, UIComplete::MAIN_BUTTONS},
    {UIGameOver::LAYOUT, UIGameOver::MAIN_BUTTONS},
    {AddLivesPanel::LAYOUT, AddLivesPanel::MAIN_BUTTONS},
    {UILevelQuitPopUp::LAYOUT, UILevelQuitPopUp::MAIN_BUTTONS},
    {UIRoot::SETTINGS_LAYOUT, UIRoot::SETTINGS_MAIN_BUTTONS},
    {CurrencyUIPanelSimple::LAYOUT, CurrencyUIPanelSimple::MAIN_BUTTONS},
    {LivesIndicator::LAYOUT, LivesIndicator::MAIN_BUTTONS},
};

class BuiltInLayout : public ::testing::TestWithParam<BuiltInCase> {
protected:
    // Declared before the runtime, so it already listens when the runtime starts.
    engine::LogCapture log;
    engine::Runtime runtime;
};

TEST_P(BuiltInLayout, ReadsCleanlyAndEveryMainButtonTakesAPress) {
    const std::string file = GetParam().file;
    const std::string_view text = UiBuiltInLayouts::Find(file);
    ASSERT_FALSE(text.empty()) << "the game keeps a copy of " << file;
    // The two texts have to match to the character, so a change to a shipped layout has to be made
    // in the built-in copy as well.
    EXPECT_EQ(std::string(text), ShippedText(file)) << "the copy is the shipped file";
    engine::GameObject* root = UiLayout::BuildFromText(text, file, nullptr);
    ASSERT_NE(root, nullptr);
    // The layout code marks its messages with this tag, so one such line means that the copy was
    // not read without complaint.
    EXPECT_FALSE(log.Contains("[UI Layout]"));
    // An empty answer means the button can be pressed. Comparing with it makes a failure print the
    // reason.
    for (const UiLayout::MainButton& button : GetParam().mainButtons)
        EXPECT_EQ(UiLayoutCheck::WhyNotPressable(root, button), "");
}

INSTANTIATE_TEST_SUITE_P(Files, BuiltInLayout, ::testing::ValuesIn(BUILT_INS), [](const auto& info) {
    // Cuts the name at the dot, which a test name may not contain: "main_menu.json" gives
    // "main_menu".
    std::string name = info.param.file;
    return name.substr(0, name.find('.'));
});

}  // namespace
}  // namespace curbside
