/*
 * Runs the ad manager and its local network on good, broken and missing settings files and checks
 * which faults stop the adverts. Most tests reshape the publisher and ads JSON held by the
 * fixture, write them to the test's folder, start the manager, then look for an Error entry that
 * names the file and field. ExpectAdsOff then steps time and asks for both card formats, to show
 * that nothing loads, shows or pays. A bad privacy address is the exception, since ads still
 * start. Table-driven tests rebuild the fixture for each case, so one case's files and runtime do
 * not reach the next.
 */
#include "AdsTestWorld.h"
#include "engine/GameObject.h"
#include "publisher/LocalAdConfig.h"
#include "publisher/Settings.h"

namespace adstest {
namespace {

using curbside::LocalAdNetwork;
using curbside::ManagerAds;

class AdsContentTest : public AdsTest {
protected:
    // Whatever went wrong, the run goes on without ads: no network, no card, no crash.
    void ExpectAdsOff() {
        // Default units fill after 0.5 s, so two seconds would be enough for a network that had
        // started to record its load requests.
        StepSeconds(2);
        EXPECT_FALSE(LocalAdNetwork::IsInitialized());
        EXPECT_TRUE(LocalAdNetwork::LoadRequests().empty());
        int paid = 0;
        ManagerAds::ShowInterstitial();
        ManagerAds::ShowRewardedAd([&] { ++paid; });
        ManagerAds::SetRestrictedWaterfall();
        // Gives a card or a reward time to turn up late; the checks below would prove little
        // straight after the calls.
        StepSeconds(6);
        EXPECT_EQ(LocalAdNetwork::CurrentCard(), nullptr);
        EXPECT_EQ(paid, 0);
        // Ads being off still leaves a manager object, so callers can go on using it.
        EXPECT_NE(ManagerAds::Instance(), nullptr);
    }
    // File and field must occur in the same Error entry; a warning, or two separate entries, does
    // not count.
    bool ErrorNames(const std::string& file, const std::string& field) const {
        for (const auto& entry : log.Entries())
            if (entry.level == engine::LogLevel::Error && entry.message.find(file) != std::string::npos &&
                entry.message.find(field) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(AdsContentTest, TheShippedFilesAreReadWithoutComplaint) {
    // Replaces the temporary folder chosen by SetUp, so the publisher and ads members are neither
    // written nor read here.
    engine::ContentFolder::Set(CURBSIDE_TEST_CONTENT_DIR);
    curbside::ManagerAds::Init(false);
    ASSERT_TRUE(curbside::Settings::Instance()->IsValid());
    // 0.5 s is 32 frames of 1/64 s; with two to spare, both formats must be ready within 34
    // frames.
    StepSeconds(0.5 + 2 * FRAME);
    EXPECT_TRUE(ManagerAds::IsInterstitialReady());
    EXPECT_TRUE(ManagerAds::IsRewardedAdReady());
    EXPECT_NE(LocalAdNetwork::VisibleBanner(), nullptr);
    for (const auto& entry : log.Entries()) EXPECT_LT(entry.level, engine::LogLevel::Warning) << entry.message;
}

// For a required publisher field, a missing value, an empty id, a wrong type and an out-of-range
// value all end alike: an error naming the field, and no ads.
TEST_F(AdsContentTest, AMissingOrWrongPublisherFieldTurnsAdsOff) {
    struct Case {
        const char* field;
        nlohmann::json value;  // null: the field is removed
    };
    const std::vector<Case> cases = {
        {"adsINTER_ID", nullptr},
        {"adsRW_ID", ""},
        {"adsBANNER_ID", 12},
        {"adsTimer", "45"},
        {"adsTimer", -1},
        {"adsTimer", 4.5},
        {"adsSdkKey", std::string(300, 'k')},
        {"adsINTER_LIMIT_ID", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
        // Googletest has already called SetUp once, so each case first tears that world down and
        // builds another; the closing TearDown clears up after the last case.
        TearDown();
        SetUp();
        // Null marks removal, so this table cannot express a field that is present with a JSON
        // null.
        if (c.value.is_null())
            publisher.erase(c.field);
        else
            publisher[c.field] = c.value;
        Start();
        EXPECT_TRUE(ErrorNames("publisher.json", c.field));
        EXPECT_TRUE(ManagerAds::AreAdsOff());
        ExpectAdsOff();
    }
}

TEST_F(AdsContentTest, APrivacyAddressTheLinkRulesRefuseTurnsOffOnlyItsButton) {
    struct Case {
        nlohmann::json value;  // null: the field is removed
        std::string kept;      // empty: refused
    };
    // Accepted addresses stand ahead of the refused ones. SetUp does not replace the log capture,
    // and the check below wants no mention of urlPrivacy for an accepted address.
    const std::vector<Case> cases = {
        {"https://privacy.test/other", "https://privacy.test/other"},
        {"http://plain.test/", "http://plain.test/"},
        {"ftp://files.test/policy", ""},
        {"https://", ""},
        {"javascript:alert(1)", ""},
        {"", ""},
        {12, ""},
        {nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump());
        TearDown();
        SetUp();
        if (c.value.is_null())
            publisher.erase("urlPrivacy");
        else
            publisher["urlPrivacy"] = c.value;
        Start();
        const curbside::Settings* settings = curbside::Settings::Instance();
        ASSERT_NE(settings, nullptr);
        EXPECT_TRUE(settings->IsValid());
        EXPECT_EQ(settings->UrlPrivacy(), c.kept);
        EXPECT_FALSE(ManagerAds::AreAdsOff()) << "the adverts do not hang on the privacy address";
        // The log must mention the field exactly when the address was refused, and the next check
        // keeps that mention from being an Error against publisher.json.
        EXPECT_EQ(log.Contains("urlPrivacy"), c.kept.empty());
        EXPECT_FALSE(ErrorNames("publisher.json", "urlPrivacy"));
        StepSeconds(0.5 + 2 * FRAME);
        EXPECT_TRUE(ManagerAds::IsInterstitialReady());
    }
}

// The first two texts do not parse; the last two are valid JSON but not objects, and must be
// refused as well.
TEST_F(AdsContentTest, AnUnreadablePublisherFileTurnsAdsOff) {
    for (const char* text : {"", "{", "[1, 2]", "\"text\""}) {
        SCOPED_TRACE(text);
        TearDown();
        SetUp();
        // Written by hand because Start would overwrite the text with the fixture's publisher
        // JSON. The ads file stays valid, so only this file can be the cause.
        WriteFile("publisher.json", text);
        WriteFile("ads.json", ads.dump());
        ManagerAds::Init(false);
        EXPECT_TRUE(ErrorNames("publisher.json", ""));
        ExpectAdsOff();
    }
}

TEST_F(AdsContentTest, AMissingPublisherFileTurnsAdsOff) {
    WriteFile("ads.json", ads.dump());
    ManagerAds::Init(false);
    EXPECT_TRUE(ErrorNames("publisher.json", ""));
    ExpectAdsOff();
}

TEST_F(AdsContentTest, AMissingOrWrongAdsFieldKeepsTheNetworkFromStarting) {
    struct Case {
        std::string pointer;   // a JSON pointer into the file
        nlohmann::json value;  // null: the member is removed
        const char* named;
    };
    // The error gives the place as a dotted path: the pointer /units/i with a fill rate of -0.1
    // must be reported as units.i.fillRate.
    const std::vector<Case> cases = {
        {"/default", nullptr, "default"},
        {"/units", nullptr, "units"},
        {"/seed", "x", "seed"},
        {"/bannerRetrySeconds", 0, "bannerRetrySeconds"},
        {"/default/fillRate", 1.5, "default.fillRate"},
        {"/default/failureRate", "x", "default.failureRate"},
        {"/default/latencySeconds", -1, "default.latencySeconds"},
        {"/units/i", Unit(0.5, -0.1), "units.i.fillRate"},
        {"/units/i", 3, "units.i"},
        {"/units", "none", "units"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer + " = " + c.value.dump());
        TearDown();
        SetUp();
        nlohmann::json::json_pointer pointer(c.pointer);
        // Erasing needs the parent object and the last key; for /default the parent is the whole
        // document. Assigning through a pointer creates the member if absent, which is how units.i
        // gets into the empty units object.
        if (c.value.is_null())
            ads[pointer.parent_pointer()].erase(pointer.back());
        else
            ads[pointer] = c.value;
        Start();
        EXPECT_TRUE(ErrorNames("ads.json", c.named));
        ExpectAdsOff();
    }
}

TEST_F(AdsContentTest, AMissingOrUnreadableAdsFileKeepsTheNetworkFromStarting) {
    // The cast gives every element the type const char*, without which the braced list has no
    // single type to deduce. Null stands for no file at all.
    for (const char* text : {static_cast<const char*>(nullptr), "", "not json", "[]"}) {
        SCOPED_TRACE(text ? text : "(no file)");
        TearDown();
        SetUp();
        WriteFile("publisher.json", publisher.dump());
        if (text) WriteFile("ads.json", text);
        ManagerAds::Init(false);
        EXPECT_TRUE(ErrorNames("ads.json", ""));
        ExpectAdsOff();
    }
}

TEST_F(AdsContentTest, TooManyUnitsAreRefused) {
    // The bound is inclusive, so this adds MAX_UNITS + 1 units to an empty object. Each is valid
    // by itself, leaving the number as the only fault.
    for (int i = 0; i <= static_cast<int>(curbside::LocalAdConfig::MAX_UNITS); ++i)
        ads["units"][fmt::format("u{0}", i)] = Unit(0.5);
    Start();
    EXPECT_TRUE(ErrorNames("ads.json", "units"));
    ExpectAdsOff();
}

TEST_F(AdsContentTest, SettingsOnTheSceneObjectAreUsedAsTheyStand) {
    // The object has to exist under this name before Init, so that Settings::Instance finds it.
    engine::GameObject* object = engine::GameObject::Create(curbside::Settings::OBJECT_NAME);
    auto* settings = object->AddComponent<curbside::Settings>();
    ASSERT_TRUE(settings->LoadText(DefaultPublisher().dump(), "scene settings"));
    // Differs from the default id "i", and no publisher.json is written, so finding it in the
    // network's list shows that the scene's settings were used.
    settings->adsINTER_ID = "from-scene";
    EXPECT_EQ(curbside::Settings::Instance(), settings);
    WriteFile("ads.json", ads.dump());
    ManagerAds::Init(false);
    EXPECT_EQ(LocalAdNetwork::AdUnitIds()[1], "from-scene");
}

}  // namespace
}  // namespace adstest
