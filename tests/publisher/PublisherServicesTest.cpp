// The publisher services without the network: sealing, the id rule, the 12-hour window,
// analytics lines, remote values, the review prompt, haptics and the no-connection panel.
#include "ServicesTestWorld.h"
#include "engine/Links.h"
#include "engine/Prefs.h"
#include "publisher/ManagerAds.h"
#include "publisher/ManagerAnalytics.h"
#include "publisher/ManagerAnalyticsBackend.h"
#include "publisher/ManagerHaptics.h"
#include "publisher/ManagerQuidoraAdId.h"
#include "publisher/ManagerQuidoraConfig.h"
#include "publisher/ManagerQuidoraPopup.h"
#include "publisher/ManagerReview.h"
#include "publisher/ManagerSave.h"
#include "publisher/ManagerWifi.h"

#include <sys/stat.h>
#include <unistd.h>

namespace servicestest {
namespace {

using curbside::ManagerQuidora;
using curbside::ManagerSave;

TEST(RsaEncryptWithPublic, SealsOneBlockOrRefuses) {
    KeyPair key;
    const std::string pem = key.PublicPem();
    // The sum is 30 characters of header, 28 of footer, 360 of base64 on six lines and seven CR LF
    // breaks: 30 + 28 + 360 + 14 = 432, with no break after the last line.
    EXPECT_EQ(pem.size(), 426u + 6u) << "a 2048-bit RSAPublicKey PEM with CR LF lines is 432 characters";
    struct Case {
        std::string text;
        bool ok;
    };
    for (const Case& c : {Case{"", true}, Case{"38400000-8cf0-11bd-b23e-10b96e40000d", true},
                          Case{std::string(245, 'x'), true}, Case{std::string(246, 'x'), false}}) {
        std::string sealed, error;
        EXPECT_EQ(ManagerQuidora::RsaEncryptWithPublic(c.text, pem, sealed, error), c.ok) << c.text.size();
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        // A sealed block is 256 bytes whatever the text's length, and base64 turns 256 bytes into
        // 86 groups of four, which is 344 characters.
        EXPECT_EQ(sealed.size(), 344u);
        // The padding is random, so the sealed text differs on every run; only decrypting it can
        // show that it is right.
        EXPECT_EQ(key.Decrypt(sealed), c.text);
    }
    // An empty key, text that is no PEM and a PEM cut off after 100 characters must all fail with
    // a message and leave the output empty.
    for (const std::string& bad : {std::string(), std::string("not a key"),
                                   PemOf(key.Get(), EVP_PKEY_PUBLIC_KEY, "SubjectPublicKeyInfo").substr(0, 100)}) {
        std::string sealed, error;
        EXPECT_FALSE(ManagerQuidora::RsaEncryptWithPublic("id", bad, sealed, error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(sealed.empty());
    }
}

TEST(HexToBase64, ReadsPairsAndSkipsColons) {
    struct Case {
        const char* hex;
        const char* base64;
    };
    // Digits are taken in pairs, so an odd last one is dropped: abc is read as the single byte AB,
    // which is qw== in base64. Upper and lower case read alike.
    for (const Case& c : {Case{"", ""}, Case{"48:65:6c:6c:6f", "SGVsbG8="}, Case{"48656C6C6F", "SGVsbG8="},
                          Case{"abc", "qw=="}, Case{"ff", "/w=="}, Case{"::", ""}})
        EXPECT_EQ(ManagerQuidora::HexToBase64(c.hex), c.base64) << c.hex;
}

// This is plain splitting, not JSON parsing. Without its braces the text is cut at the colons and
// the second piece is trimmed; quotes stay part of the id. A value of b:c therefore yields only
// the part before its own colon, with the opening quote.
TEST(IdFromResponse, TakesTheSecondPieceAfterRemovingBraces) {
    struct Case {
        const char* response;
        bool found;
        const char* id;
    };
    for (const Case& c : {Case{"{\"id\":4711}", true, "4711"}, Case{"{\"id\":\"abc\"}", true, "\"abc\""},
                          Case{"{\"id\": 12 }\n", true, "12"}, Case{"{\"a\":\"b:c\"}", true, "\"b"},
                          Case{"no colon", false, ""}, Case{"{\"id\":}", true, ""}}) {
        std::string id;
        EXPECT_EQ(ManagerQuidora::IdFromResponse(c.response, id), c.found) << c.response;
        // Found and empty are separate outcomes: a colon with nothing after it counts as found
        // with an empty id, while without a colon the id is not compared at all.
        if (c.found) {
            EXPECT_EQ(id, c.id) << c.response;
        }
    }
}

TEST_F(ServicesTest, TheTwelveHourWindowResetsTheCounter) {
    std::int64_t now = 1'800'000'000;
    // The clock reads the local by reference, so the test moves time simply by changing now.
    ManagerQuidora::SetClock([&now] { return now; });
    Start();
    ManagerQuidora::Init();
    EXPECT_EQ(ManagerSave::Quidora20Reset(), now) << "the first launch always resets";
    EXPECT_EQ(ManagerSave::Quidora20Timer(), 0);
    EXPECT_FALSE(curbside::ManagerAds::IsLimit());
    // A counter of 21 lies past the twenty-minute limit, so the next Init has to restore the
    // restricted set from the saved value.
    ManagerSave::SetQuidora20Timer(21);
    now += 11 * 3600;
    ManagerQuidora::Init();
    EXPECT_TRUE(curbside::ManagerAds::IsLimit()) << "inside the window the restricted set stays";
    // Now 13 hours after the reset but only two after the last Init. The counter is cleared all
    // the same, so the window is measured from the reset and Init does not extend it.
    now += 2 * 3600;
    ManagerQuidora::Init();
    EXPECT_EQ(ManagerSave::Quidora20Timer(), 0);
    EXPECT_FALSE(curbside::ManagerAds::IsLimit());
}

// The limit on ads and the invitation are separate: play time alone switches the ads, while the
// panel and its analytics event also need a reward-app id.
TEST_F(ServicesTest, WithoutARewardAppIdTwentyMinutesShowNoInvitation) {
    Start();
    ManagerQuidora::Init();
    // At 0.25 seconds a frame, 240 frames make a minute, so this is twenty minutes and one second.
    runtime->StepFrames(20 * 240 + 4, 0.25);
    EXPECT_TRUE(curbside::ManagerAds::IsLimit());
    EXPECT_FALSE(ManagerQuidora::Instance()->popUp20Minutes->IsShown());
    EXPECT_EQ(AnalyticsText().find("popup_20_show"), std::string::npos);
}

TEST_F(ServicesTest, AnalyticsLinesRotateAtOneMebibyte) {
    curbside::ManagerAnalyticsJsonLines lines(data);
    lines.LogEvent("popup_20_show", 1'800'000'000);
    const nlohmann::json first = nlohmann::json::parse(AnalyticsText());
    // Comparing parsed values keeps the test independent of the order of the keys. Parsing the
    // whole file also shows that it holds a single event.
    EXPECT_EQ(first, (nlohmann::json{{"time", 1'800'000'000}, {"event", "popup_20_show"}}));
    // Event and time are the same in every call, so all these lines have this length and the
    // number that fits can be worked out by division.
    const std::size_t lineBytes = AnalyticsText().size();
    const std::size_t fits = curbside::ManagerAnalyticsJsonLines::MAX_FILE_BYTES / lineBytes;
    // Starts at 1 because the first line is already in the file. After the loop the file holds as
    // many whole lines as the limit allows, and one more would exceed it.
    for (std::size_t i = 1; i < fits; ++i) lines.LogEvent("popup_20_show", 1'800'000'000);
    EXPECT_FALSE(std::filesystem::exists(data / "analytics.1.jsonl"));
    // The line that no longer fits moves the full file aside and starts a new one; no line is
    // split between the two.
    lines.LogEvent("popup_20_clicked", 1'800'000'001);
    ASSERT_TRUE(std::filesystem::exists(data / "analytics.1.jsonl"));
    EXPECT_EQ(std::filesystem::file_size(data / "analytics.1.jsonl"), fits * lineBytes);
    EXPECT_LE(std::filesystem::file_size(data / "analytics.1.jsonl"),
              curbside::ManagerAnalyticsJsonLines::MAX_FILE_BYTES);
    // Parsing succeeds only if the new file contains this one event and nothing carried over.
    EXPECT_EQ(nlohmann::json::parse(AnalyticsText())["event"], "popup_20_clicked");
}

TEST_F(ServicesTest, AnUnwritableAnalyticsFileIsLoggedOnceAndPlayGoesOn) {
    // A folder in the file's place makes every open fail, even for a user whom file permissions
    // would not stop.
    std::filesystem::create_directories(data / "analytics.jsonl");  // a folder where the file would be
    curbside::ManagerAnalyticsJsonLines lines(data);
    for (int i = 0; i < 3; ++i) lines.LogEvent("popup_20_show", 1);
    EXPECT_EQ(log.Count("analytics events are dropped"), 1);
}

TEST_F(ServicesTest, RemoteValuesAreFetchedAndActivated) {
    // The remote value is true on purpose: the popup message below must still say False, which
    // shows that the file does not decide it.
    WriteFile("remote.json", "{\"displayPopup\": true, \"other\": 3}");
    Start();
    curbside::ManagerAnalytics::Init();
    // Init only prepares the start. Until frames have run, a lookup gives a null JSON value and
    // not even the default.
    EXPECT_EQ(curbside::ManagerAnalytics::GetValue("displayPopup"), nlohmann::json()) << "nothing before it starts";
    runtime->StepFrames(2, adstest::FRAME);
    EXPECT_TRUE(log.Contains("Fetching data..."));
    EXPECT_TRUE(log.Contains("Remote data loaded and ready (last fetch time"));
    EXPECT_TRUE(log.Contains("Remote config, fetch success"));
    EXPECT_TRUE(log.Contains("PopUp value : False")) << "the popup depends on the reward-app id only";
    EXPECT_EQ(curbside::ManagerAnalytics::GetValue("displayPopup"), true);
    EXPECT_EQ(curbside::ManagerAnalytics::GetValue("other"), 3);
}

TEST_F(ServicesTest, AMissingRemoteFileIsLoggedAndTheDefaultsStay) {
    Start();
    curbside::ManagerAnalytics::Init();
    runtime->StepFrames(2, adstest::FRAME);
    EXPECT_TRUE(log.Contains("FetchAsync incomplete: Status 'Faulted'"));
    // After a failed fetch the built-in default answers, which is false and no longer the null
    // seen before the start.
    EXPECT_EQ(curbside::ManagerAnalytics::GetValue("displayPopup"), false);
    // The first attempt logged the same text, so the log is emptied to prove that the second call
    // fetches again.
    log.Clear();
    curbside::ManagerAnalytics::CallFetchRemote();
    EXPECT_TRUE(log.Contains("Fetching data..."));
}

TEST_F(ServicesTest, TheReviewPanelShowsOnceOnALaterCalendarDay) {
    constexpr std::int64_t DAY = 24 * 3600;
    // The first number is the start of 2026 in UTC. Adding 99 days reaches the hundredth day of
    // the year, the value stored in reviewDate, and the extra hour puts the start at 01:00.
    const std::int64_t day100 = 1'767'225'600 + 99 * DAY + 3600;  // 2026-04-10 01:00 UTC, day 100
    std::int64_t now = day100;
    ManagerQuidora::SetClock([&now] { return now; });
    Start();
    struct Step {
        std::int64_t at;
        bool shown;
    };
    curbside::ManagerReview::Init();
    EXPECT_EQ(ManagerSave::GetInt("reviewDate", 0), 100);
    // The first step is 21:00 on the same day, so nearly a full day is not enough. The second is
    // day 101 and shows the panel; the third stays quiet because the prompt has been used.
    for (const Step& step :
         {Step{day100 + 20 * 3600, false}, Step{day100 + DAY, true}, Step{day100 + 2 * DAY, false}}) {
        now = step.at;
        curbside::ManagerReview::Init();
        curbside::ManagerReview::TryCallReview();
        curbside::ManagerReview* review = curbside::ManagerReview::Instance();
        EXPECT_EQ(review->menuReview->IsShown(), step.shown) << step.at;
        // Closes the panel so that the next step starts from a hidden one; on steps that showed
        // nothing the click must do no harm.
        review->OnClickNo();
    }
    EXPECT_TRUE(ManagerSave::GetBool("review", false));
    // Init ran again on later days, yet the stored day is still the first one, from which the wait
    // is counted.
    EXPECT_EQ(ManagerSave::GetInt("reviewDate", 0), 100);
}

// The partner's page from the invitation's button, the store page from the review's "yes":
// through the desktop's link opener, and nothing at all without a configured address.
TEST_F(ServicesTest, TheInvitationAndTheReviewOpenTheirConfiguredPages) {
    std::vector<std::string> opened;
    // The handler takes the place of the desktop's opener, so no browser starts; returning true
    // reports the page as opened.
    engine::Links::SetHandler([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Start();
    struct Case {
        std::string partner, store;
    };
    for (const Case& c : {Case{"https://partner.test/app", "https://store.test/curbside"}, Case{"", ""}}) {
        opened.clear();
        curbside::ManagerQuidoraConfig config;
        config.partnerUrl = c.partner;
        config.storeUrl = c.store;
        // The configuration is replaced after Start, so the clicks have to read the addresses when
        // they happen and not keep earlier ones.
        curbside::ManagerQuidoraConfig::Set(config);
        ManagerQuidora::Instance()->ClickDownload();
        curbside::ManagerReview::Instance()->OnClickYes();
        // Empty addresses are left out, so the second case expects no call to the opener at all,
        // not a call with an empty string.
        std::vector<std::string> expected;
        for (const std::string& url : {c.partner, c.store})
            if (!url.empty()) expected.push_back(url);
        EXPECT_EQ(opened, expected);
    }
    EXPECT_EQ(log.Count("popup_20_clicked"), 0) << "the event goes to analytics, not the log";
    EXPECT_NE(AnalyticsText().find("popup_20_clicked"), std::string::npos);
}

// The stored date is a day of the year without its year. 365 days after 10 April 2026 is 10 April
// 2027, day 100 again, which counts as the same day, so the prompt stays unused.
TEST_F(ServicesTest, AYearLaterOnTheSameDayNoReviewPanel) {
    const std::int64_t first = 1'767'225'600 + 99 * 86400;
    std::int64_t now = first;
    ManagerQuidora::SetClock([&now] { return now; });
    Start();
    curbside::ManagerReview::Init();
    now = first + 365 * 86400;
    curbside::ManagerReview::TryCallReview();
    EXPECT_FALSE(curbside::ManagerReview::Instance()->menuReview->IsShown());
    EXPECT_FALSE(ManagerSave::GetBool("review", false));
}

TEST_F(ServicesTest, HapticsDoNothingOnTheDesktopEvenWhenSwitchedOn) {
    Start();
    // With the option on, a count of zero patterns must come from the missing vibrator and not
    // from the player's setting.
    ManagerSave::SetBool("haptics", true, true);
    curbside::ManagerHaptics::Init();
    EXPECT_FALSE(curbside::ManagerHaptics::HasVibrator());
    curbside::ManagerHaptics::VibratePop();
    curbside::ManagerHaptics::VibratePeek();
    curbside::ManagerHaptics::VibrateNope();
    curbside::ManagerHaptics::Vibrate();
    EXPECT_EQ(curbside::ManagerHaptics::PatternsPlayed(), 0);
    EXPECT_EQ(curbside::ManagerHaptics::AndroidVersion(), 0);
}

TEST_F(ServicesTest, TheNoConnectionPanelWaitsThreeSeconds) {
    Start();
    curbside::ManagerWifi* wifi = curbside::ManagerWifi::Init();
    struct Step {
        bool reachable;
        float seconds;
        bool shown;
    };
    // The steps share one panel and run in order: just under three seconds offline, a short return
    // of the connection, just over three seconds offline, then a reconnection that hides the panel
    // at once.
    for (const Step& step :
         {Step{false, 2.9f, false}, Step{true, 0.1f, false}, Step{false, 3.1f, true}, Step{true, 0.0f, false}}) {
        // Adding 0.1f repeatedly drifts a little, and the small margin stops the drift from adding
        // a tick: 2.9 seconds has to be 29 ticks.
        for (float t = 0; t < step.seconds - 1e-4f; t += 0.1f) wifi->Tick(step.reachable, 0.1f);
        // A step of zero seconds never enters the loop, so its single tick is made here.
        if (step.seconds == 0) wifi->Tick(step.reachable, 0.0f);
        EXPECT_EQ(wifi->IsPanelShown(), step.shown) << step.seconds;
    }
}

TEST_F(ServicesTest, TheAdvertisingIdIsMadeOnceAndForgottenOnOptOut) {
    const std::string id = curbside::ManagerQuidoraAdId::Get();
    EXPECT_TRUE(curbside::ManagerQuidoraAdId::IsWellFormed(id));
    EXPECT_EQ(curbside::ManagerQuidoraAdId::Get(), id);
    curbside::ManagerQuidoraAdId::SetOptedOut(true);
    EXPECT_EQ(curbside::ManagerQuidoraAdId::Get(), "");
    // Opting out deletes the stored id as well as hiding it, which is why opting in again produces
    // a different one.
    EXPECT_FALSE(engine::Prefs::HasKey(curbside::ManagerQuidoraAdId::PREFS_KEY));
    curbside::ManagerQuidoraAdId::SetOptedOut(false);
    const std::string fresh = curbside::ManagerQuidoraAdId::Get();
    EXPECT_TRUE(curbside::ManagerQuidoraAdId::IsWellFormed(fresh));
    EXPECT_NE(fresh, id);
}

}  // namespace
}  // namespace servicestest
