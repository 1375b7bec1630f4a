// The add-lives pop-up with the real ad manager on the local ad network of the shipped content:
// opening and closing, what it shows, and a life only for a video watched to its end.
#include "WidgetWorld.h"

#include "economy/AddLivesPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "publisher/AdCard.h"
#include "publisher/LocalAdNetwork.h"
#include "publisher/ManagerAds.h"

#include <gtest/gtest.h>

#include <vector>

namespace economytest {
namespace {

using curbside::AddLivesPanel;
using curbside::LivesManager;

class AddLivesPanelTest : public WidgetWorld {
protected:
    void SetUp() override {
        WidgetWorld::SetUp();
        curbside::ManagerAds::Init(false);
        StartLives();
        panel = AddLivesPanel::Build(canvas->transform());
        ASSERT_NE(panel, nullptr);
        Seconds(1);  // the network has loaded its videos
    }

    void Show() {
        panel->Show([this](bool gotLife) { closes.push_back(gotLife); });
    }
    // The video card the network shows now, or null.
    const curbside::AdCard* Card() const { return curbside::LocalAdNetwork::CurrentCard(); }

    AddLivesPanel* panel = nullptr;
    std::vector<bool> closes;
};

TEST_F(AddLivesPanelTest, ItSlidesInAndOutAndCountsAsOpenOnce) {
    const glm::vec2 showPos = panel->showPos;
    const glm::vec4 backColor = panel->BackColor();
    EXPECT_GT(backColor.a, 0.0f);
    EXPECT_FALSE(panel->gameObject()->activeSelf());

    Show();
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(panel->panel->anchoredPosition(), panel->hidePos);
    EXPECT_EQ(panel->background->alpha(), 0.0f);
    Show();  // a second tap on the way in
    EXPECT_EQ(AddLivesPanel::OpenedStack(), 1);
    EXPECT_TRUE(AddLivesPanel::IsPanelOpened());
    Seconds(0.4);
    EXPECT_EQ(panel->panel->anchoredPosition(), showPos);
    EXPECT_EQ(panel->background->color(), backColor);

    panel->Hide();
    panel->Hide();
    EXPECT_EQ(AddLivesPanel::OpenedStack(), 0);
    EXPECT_EQ(closes, std::vector<bool>{false});
    EXPECT_TRUE(panel->gameObject()->activeSelf());  // still sliding out
    Seconds(0.4);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_EQ(panel->panel->anchoredPosition(), panel->hidePos);
    EXPECT_EQ(panel->background->alpha(), 0.0f);
}

TEST_F(AddLivesPanelTest, TheCloseButtonHidesAndAPageGoingAwayUnlocksTheBoard) {
    Show();
    panel->closeButton->Click();
    EXPECT_FALSE(AddLivesPanel::IsPanelOpened());
    EXPECT_EQ(closes, std::vector<bool>{false});
    Seconds(0.4);

    Show();
    canvas->SetActive(false);  // the screen holding it is switched off while it is open
    EXPECT_FALSE(AddLivesPanel::IsPanelOpened());
}

TEST_F(AddLivesPanelTest, ItShowsTheLivesAndTheTimeToTheNextOne) {
    Show();
    EXPECT_EQ(panel->livesAmountText->text(), "5");
    EXPECT_EQ(panel->timeText->text(), "FULL!");
    LivesManager::RemoveLife();
    LivesManager::RemoveLife();
    Frames(20);
    EXPECT_EQ(panel->livesAmountText->text(), "3");
    EXPECT_EQ(panel->timeText->text(), "20:00");
    Pass(90);
    EXPECT_EQ(panel->timeText->text(), "18:30");
}

// A video closed before its end pays nothing; one watched to the end pays one life, tells the
// caller, and the panel stays open for another.
TEST_F(AddLivesPanelTest, ALifeComesOnlyWhenTheVideoPays) {
    LivesManager::RemoveLife();
    LivesManager::RemoveLife();
    Show();
    struct Case {
        double watched;
        int lives;
        std::vector<bool> closes;
    };
    for (Case c : {Case{2, 3, {}}, Case{curbside::AdCard::REWARDED_LENGTH + 0.5, 4, {true}}}) {
        SCOPED_TRACE(c.watched);
        panel->watchVideoButton->Click();
        EXPECT_TRUE(log->Contains("MANAGER ADS REWARD"));
        ASSERT_NE(Card(), nullptr);
        EXPECT_TRUE(Card()->IsRewarded());
        Seconds(c.watched);
        EXPECT_TRUE(Card()->Close());
        Seconds(1.5);  // the next video loads
        EXPECT_EQ(LivesManager::Lives(), c.lives);
        EXPECT_EQ(panel->livesAmountText->text(), std::to_string(c.lives));
        EXPECT_EQ(closes, c.closes);
        EXPECT_TRUE(panel->IsOpened());
    }
}

TEST_F(AddLivesPanelTest, AVideoThatPaysAfterThePanelWentStillGivesTheLife) {
    LivesManager::RemoveLife();
    Show();
    panel->watchVideoButton->Click();
    ASSERT_NE(Card(), nullptr);
    engine::Destroy(panel->gameObject());
    Seconds(curbside::AdCard::REWARDED_LENGTH + 0.5);
    EXPECT_EQ(LivesManager::Lives(), 5);
}

}  // namespace
}  // namespace economytest
