// The boot scene's start-up routine: its steps in order, the first and the second launch, the
// wait for the reward-app id, and what the consent answer does to the ad manager.

#include "BootWorld.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "publisher/IConsentService.h"
#include "publisher/ManagerAds.h"
#include "publisher/ManagerQuidora.h"
#include "publisher/ManagerQuidoraConfig.h"
#include "publisher/ManagerReview.h"
#include "publisher/ManagerSave.h"
#include "publisher/UI_ConsentBanner.h"

namespace boottest {

namespace {

// Matched as substrings of log lines. The order here is the expected order, and the size is the
// least number of frames the routine may take.
const std::vector<std::string> STEPS = {
    "1/8 player variables", "2/8 advertising id", "3/8 analytics", "4/8 reward-app service",
    "5/8 reward-app id",    "6/8 consent",        "7/8 haptics",   "8/8 review, then the scene Init"};

// A consent service that cannot start.
class FailingConsent : public curbside::IConsentService {
public:
    // Returns false without calling either callback, so the caller has only the return value to go
    // by.
    bool Initialise(curbside::ConsentReadyCallback, curbside::ConsentErrorCallback) override { return false; }
    void ShowFirstLayer(curbside::ConsentDismissCallback) override {}
    bool IsFirstLayerShown() const override { return false; }
};

}  // namespace

TEST_F(BootTest, StepsRunOneAFrameInOrderThenTheNamedSceneLoads) {
    Boot("US");
    const std::uint64_t start = engine::Time::frameCount();
    ASSERT_TRUE(BootDone());
    // LinesWith returns the matched texts in log order, so this one comparison catches a missing,
    // repeated or misplaced step.
    EXPECT_EQ(LinesWith(STEPS), STEPS);
    EXPECT_GE(engine::Time::frameCount() - start, STEPS.size()) << "one step a frame";
    // The scene's registered function sets sceneLoadedAt, so a value there means Init was really
    // loaded, within a second of the routine ending.
    ASSERT_TRUE(StepUntil([this] { return sceneLoadedAt.has_value(); }, 1));
    EXPECT_EQ(curbside::Loader::TargetFrameRate(), 60);
}

TEST_F(BootTest, TheFirstLaunchMarksTheCookieAndTheSecondAsksForAReviewASecondAfterTheSceneLoad) {
    Boot("US");
    ASSERT_TRUE(BootDone());
    EXPECT_FALSE(curbside::Loader::Instance()->wasCookie);
    EXPECT_TRUE(curbside::ManagerSave::GetBool(curbside::Loader::COOKIE_VARIABLE, false));
    EXPECT_FALSE(curbside::Loader::Instance()->IsReviewScheduled());
    // Three seconds of frames, to show that no review comes late on a first launch.
    runtime->StepFrames(3 * 64, FRAME);
    EXPECT_EQ(curbside::ManagerReview::ReviewCalls(), 0);

    // Without the fresh flag the preferences file stays, so the cookie set by the first launch is
    // there to be read. Launch also clears sceneLoadedAt and starts a new log.
    Launch();
    Boot("US");
    ASSERT_TRUE(BootDone());
    EXPECT_TRUE(curbside::Loader::Instance()->wasCookie);
    ASSERT_TRUE(StepUntil([this] { return sceneLoadedAt.has_value(); }, 1));
    const double loaded = *sceneLoadedAt;
    ASSERT_TRUE(StepUntil([] { return curbside::ManagerReview::ReviewCalls() > 0; }, 3));
    // The delay is measured from the scene load, not from the end of the routine; two frames,
    // about 0.03 s, are allowed for stepping.
    EXPECT_NEAR(engine::Time::realtimeSinceStartup() - loaded, curbside::Loader::REVIEW_DELAY_SECONDS, 2 * FRAME);
    EXPECT_EQ(curbside::ManagerReview::ReviewCalls(), 1);
}

// Each case counts the waiting lines logged between step 5 and step 6: an id cuts the wait short,
// no id uses up all five, and an unconfigured service is passed over with a line of its own.
TEST_F(BootTest, TheRewardAppIdWaitStopsWhenTheIdComesAndIsSkippedWithoutAService) {
    struct Case {
        const char* what;
        bool configured;
        std::optional<double> idAfter;  // seconds after step 5 begins
        int waits;
    };
    const Case cases[] = {
        {"an id 0.7 s into the wait", true, 0.7, 2},
        {"no id: five waits, then on", true, std::nullopt, 5},
        {"no service configured: no wait", false, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch(true);
        Boot("US");
        // A host that takes no connection: the pings fail at once, the wait is what is looked at.
        curbside::ManagerQuidoraConfig config;
        if (c.configured) config.host = "https://127.0.0.1:9";
        // Set in every case, so a default config also replaces the host left by the case before.
        // It must be in place before frames are stepped, since the routine reads it on the way to
        // step 5.
        curbside::ManagerQuidoraConfig::Set(config);
        ASSERT_TRUE(StepUntil([this] { return log->Contains("5/8 reward-app id"); }));
        const double begun = engine::Time::realtimeSinceStartup();
        // The condition also plays the reward service: once idAfter seconds have passed since step
        // 5 was seen, it hands over the id. The HasRecievedID check keeps it from being delivered
        // again while stepping goes on.
        ASSERT_TRUE(StepUntil([&] {
            if (c.idAfter && !curbside::ManagerQuidora::HasRecievedID() &&
                engine::Time::realtimeSinceStartup() - begun >= *c.idAfter)
                curbside::ManagerQuidora::ReceiveId("abc");
            return log->Contains("6/8 consent");
        }));
        EXPECT_EQ(log->Count("ID not recieved yet, waiting"), c.waits);
        // The line about not waiting must appear once without a service and not at all with one,
        // so a skipped wait cannot pass for a finished one.
        EXPECT_EQ(log->Count("its id is not waited for"), c.configured ? 0 : 1);
    }
}

// Region and stored record together decide the outcome. US needs no banner and starts no ads;
// elsewhere a readable record is applied, and a missing or unusable one brings the banner back.
TEST_F(BootTest, WhatTheConsentStatusSaysDecidesWhetherAndHowTheAdManagerStarts) {
    struct Case {
        const char* what;
        const char* region;
        const char* storedRecord;  // null: none
        const char* line;
        bool adsStarted;
        bool consent;
        bool bannerShown;
    };
    // An accepting answer is not enough by itself: the record listing only the template "other" is
    // applied, yet the ad manager stays unstarted.
    const Case cases[] = {
        {"no banner needed: ads stay unstarted", "US", nullptr, "Geo Loc False", false, false, false},
        {"a stored acceptance starts ads at once", "FR",
         R"({"version":1,"answer":"accept","consents":[{"templateId":"pGegOYeU3","granted":true}]})", "Apply Consent",
         true, true, false},
        {"a stored refusal starts them without consent", "DE",
         R"({"version":1,"answer":"necessary","consents":[{"templateId":"pGegOYeU3","granted":false}]})",
         "Apply Consent", true, false, false},
        {"a record of other services only starts nothing", "FR",
         R"({"version":1,"answer":"accept","consents":[{"templateId":"other","granted":true}]})", "Apply Consent",
         false, false, false},
        {"no answer yet: the banner", "FR", nullptr, "Show first Layer", false, false, true},
        {"an unknown region asks too", "", nullptr, "Show first Layer", false, false, true},
        {"a record that does not parse: the banner again", "GB", "{not json", "Show first Layer", false, false, true},
        {"a record of another version: the banner again", "CH",
         R"({"version":9,"consents":[{"templateId":"pGegOYeU3","granted":true}]})", "Show first Layer", false, false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch(true);
        // Must come after Launch, which deletes the preferences file and creates the runtime, and
        // before Boot, so that the consent service finds the record.
        if (c.storedRecord) engine::Prefs::SetString(curbside::LocalConsentService::PREFS_KEY, c.storedRecord);
        Boot(c.region);
        // Reaching step 7 means the consent step has run, so its effects can be checked without
        // waiting for the scene change.
        ASSERT_TRUE(StepUntil([this] { return log->Contains("7/8 haptics"); }));
        EXPECT_TRUE(log->Contains(c.line));
        EXPECT_EQ(curbside::ManagerAds::Instance() != nullptr, c.adsStarted);
        // Consent is compared only where ads were started; in the other cases there is no manager
        // to have passed it on.
        if (c.adsStarted) {
            EXPECT_EQ(curbside::LocalAdNetwork::HasUserConsent(), c.consent);
        }
        // The banner may not exist at all, which counts as not shown.
        auto* banner = curbside::UI_ConsentBanner::Existing();
        EXPECT_EQ(banner && banner->IsShown(), c.bannerShown);
    }
}

// The region is one that would normally be asked. With a service that fails, boot must still
// finish, and ads start with consent false instead of staying off.
TEST_F(BootTest, AConsentServiceThatCannotStartStartsTheAdsWithoutConsent) {
    Boot("FR", std::make_shared<FailingConsent>());
    ASSERT_TRUE(BootDone());
    EXPECT_TRUE(log->Contains("the consent service failed to start"));
    ASSERT_NE(curbside::ManagerAds::Instance(), nullptr);
    EXPECT_FALSE(curbside::LocalAdNetwork::HasUserConsent());
}

TEST_F(BootTest, TheBannersAnswerIsKeptStartsTheAdsAndIsNotAskedAgain) {
    struct Case {
        const char* button;
        bool consent;
    };
    // Both buttons start the ads; they differ only in the consent handed to the network.
    for (const Case c : {Case{"accept", true}, Case{"necessary", false}}) {
        SCOPED_TRACE(c.button);
        Launch(true);
        Boot("FR");
        // The routine finishes while the banner is still open, so boot does not wait for the
        // player's answer.
        ASSERT_TRUE(BootDone());
        auto* banner = curbside::UI_ConsentBanner::Existing();
        ASSERT_TRUE(banner && banner->IsShown());
        EXPECT_EQ(curbside::ManagerAds::Instance(), nullptr) << "no ads before the answer";
        (std::string(c.button) == "accept" ? banner->acceptButton : banner->necessaryButton)->Click();
        // No frame is stepped after the click: hiding the banner and starting the ads must both
        // happen inside the click itself.
        EXPECT_FALSE(banner->IsShown());
        ASSERT_NE(curbside::ManagerAds::Instance(), nullptr);
        EXPECT_EQ(curbside::LocalAdNetwork::HasUserConsent(), c.consent);
        // The next launch applies the kept answer.
        Launch();
        Boot("FR");
        ASSERT_TRUE(BootDone());
        EXPECT_TRUE(log->Contains("Apply Consent"));
        // Launch made a new log capture, so this looks at the second launch alone and is not upset
        // by the banner of the first.
        EXPECT_FALSE(log->Contains("Show first Layer"));
        EXPECT_EQ(curbside::LocalAdNetwork::HasUserConsent(), c.consent);
    }
}

TEST_F(BootTest, APresetAnswerIsGivenWhenTheBannerShowsAndTheDebugLabelFollowsTheSteps) {
    Boot("FR");
    // Boot creates the local service, so the preset can only be given after it, and has to be
    // given before frames are stepped to the consent step.
    local->SetPresetAnswer(curbside::LocalConsentService::Answer::AcceptAll);
    ASSERT_TRUE(BootDone());
    EXPECT_TRUE(log->Contains("Show first Layer"));
    EXPECT_TRUE(log->Contains("answered from the command line: accept all"));
    // No button is clicked in this test, so the consent can only have come from the preset answer.
    EXPECT_TRUE(curbside::LocalAdNetwork::HasUserConsent());
    EXPECT_TRUE(log->Contains("the ad manager started with consent true"));
    // The debug label went with the boot scene; later text is dropped without harm.
    curbside::Loader::DebugText("after the scene change");
}

TEST_F(BootTest, TheTimerRoundsToTwoDecimalsHalvesToEven) {
    curbside::Loader::TimerInit();
    // 80 frames of 1/64 s add up to 1.25 without error, a value that two decimals hold exactly, so
    // rounding must leave it alone.
    runtime->StepFrames(80, FRAME);  // 1.25 s exactly
    EXPECT_DOUBLE_EQ(curbside::Loader::TimerStop(), 1.25);
    curbside::Loader::TimerInit();
    // 0.125 is exact in binary and so a true tie between 0.12 and 0.13; rounding halves upwards
    // would give 0.13. A single long frame avoids any summing.
    runtime->StepFrames(1, 0.125);  // 0.125: to even, 0.12
    EXPECT_DOUBLE_EQ(curbside::Loader::TimerStop(), 0.12);
    EXPECT_TRUE(log->Contains("Time Elapsed 0.12 seconds"));
}

}  // namespace boottest
