// The reward-app ping against a real HTTPS server on the loopback address.
#include "ServicesTestWorld.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "publisher/ManagerAds.h"
#include "publisher/ManagerAnalytics.h"
#include "publisher/ManagerQuidoraAdId.h"
#include "publisher/ManagerQuidoraPopup.h"
#include "publisher/ManagerSave.h"
#include "publisher/ManagerWifi.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>

namespace servicestest {
namespace {

using curbside::ManagerQuidora;
using curbside::ManagerSave;

// One answer from the service and the state it must leave behind. A storedId of -1 means that no
// id was saved.
struct AnswerCase {
    const char* name;
    int status;
    std::string body;
    const char* result;  // requestResult afterwards
    const char* storedId;
    bool received;
};

class PingAnswerTest : public ServicesTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(PingAnswerTest, StoresWhatTheServiceAnswers) {
    if (!StartServer()) GTEST_SKIP() << "the loopback HTTPS server could not start";
    const AnswerCase& c = GetParam();
    // The answer has to be in place before Boot, because starting up already sends the first ping.
    // The last two fields delay the answer in milliseconds and withhold it altogether.
    server->SetAnswer({c.status, c.body, 0, false});
    Boot();
    ASSERT_TRUE(WaitForAnswers(1)) << "no answer within 15 s";
    EXPECT_EQ(ManagerQuidora::GetRequestStatus(), c.result);
    EXPECT_EQ(ManagerSave::QuidoraID(), c.storedId);
    EXPECT_EQ(ManagerQuidora::HasRecievedID(), c.received);
    if (std::string(c.result) == ManagerQuidora::REQUEST_ERROR) {
        EXPECT_TRUE(log.Contains("Request Error"));
        // The error cases include a reply of ten megabytes, so whatever part of a reply reaches
        // the log has to be cut to a fixed size.
        for (const auto& entry : log.Entries()) EXPECT_LE(entry.message.size(), 600u) << "a log line is not bounded";
    }
}

// The request's result and the id are judged separately: a 200 reply without a colon is still
// Request Ok but stores nothing. Control bytes, an oversized body and an id of 300 digits turn a
// 200 reply into an error, although each contains a colon with a value after it. The closing
// lambda names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Answers, PingAnswerTest,
    ::testing::Values(
        AnswerCase{"NumericId", 200, "{\"id\":4711}", "Request Ok", "4711", true},
        AnswerCase{"StringIdKeepsQuotes", 200, "{\"id\":\"abc\"}", "Request Ok", "\"abc\"", true},
        AnswerCase{"ServerError", 500, "{\"id\":1}", "Request Error", "-1", false},
        AnswerCase{"NoColon", 200, "accepted", "Request Ok", "-1", false},
        AnswerCase{"Garbage", 200, std::string("\x01\x02{\"id\"\x1b:7}", 10), "Request Error", "-1", false},
        AnswerCase{"TenMegabytes", 200, "{\"id\":" + std::string(10u << 20, '9') + "}", "Request Error", "-1", false},
        AnswerCase{"OverLongId", 200, "{\"id\":" + std::string(300, '7') + "}", "Request Error", "-1", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServicesTest, TheHeaderCarriesExactlyTheSealedAdvertisingId) {
    if (!StartServer()) GTEST_SKIP() << "the loopback HTTPS server could not start";
    Boot();
    ASSERT_TRUE(WaitForAnswers(1));
    const auto headers = server->Authorizations();
    ASSERT_EQ(headers.size(), 1u);
    EXPECT_EQ(headers[0].size(), 344u);
    // Get returns the id already in use, so this is the same one the ping sealed during the start.
    const std::string advId = curbside::ManagerQuidoraAdId::Get();
    ASSERT_TRUE(curbside::ManagerQuidoraAdId::IsWellFormed(advId));
    // Sealing gives a different text each time, so the header is opened with the server's private
    // key and not compared with a second sealing.
    EXPECT_EQ(server->sealing.Decrypt(headers[0]), advId);
    EXPECT_EQ(server->Paths(), std::vector<std::string>{"/games_api/curbside/ping"});
    // Other tests rely on this counter staying still to prove that nothing was sent; here a real
    // request shows that it moves.
    EXPECT_GE(engine::HttpClient::SocketsOpened(), 1) << "the count that shows a silent run counts";
}

TEST_F(ServicesTest, AnOptedOutPlayerIsReportedWithoutAnId) {
    if (!StartServer()) GTEST_SKIP() << "the loopback HTTPS server could not start";
    // The choice must be made before Boot, since the start-up ping reads the id.
    curbside::ManagerQuidoraAdId::SetOptedOut(true);
    Boot();
    ASSERT_TRUE(WaitForAnswers(1));
    // The ping is still sent, once, but its authorization value is empty.
    EXPECT_EQ(server->Authorizations(), std::vector<std::string>{""});
    EXPECT_EQ(ManagerQuidora::GetAdID(), "");
}

TEST_F(ServicesTest, AnUntrustedCertificateIsARequestError) {
    if (!StartServer()) GTEST_SKIP() << "the loopback HTTPS server could not start";
    publisher["services"].erase("caFile");  // the system's authorities do not know the test's
    Boot();
    // A failed transfer counts as an answer here, so the wait also ends when the connection is
    // refused.
    ASSERT_TRUE(WaitForAnswers(1));
    EXPECT_EQ(ManagerQuidora::GetRequestStatus(), ManagerQuidora::REQUEST_ERROR);
    // The certificate is checked during the TLS handshake, before any HTTP data is sent, so the
    // server never sees a request or its header.
    EXPECT_EQ(server->Requests(), 0);
}

TEST_F(ServicesTest, ABadKeySendsNothingAndSaysSo) {
    if (!StartServer()) GTEST_SKIP() << "the loopback HTTPS server could not start";
    // The PEM frame is well formed but its content is no key, so the failure comes when the id is
    // to be sealed, before a request exists.
    publisher["services"]["quidoraPublicKey"] =
        "-----BEGIN RSA PUBLIC KEY-----\r\nAAAA\r\n-----END RSA PUBLIC KEY-----";
    Boot();
    // The condition never holds, so this simply runs frames for 0.3 seconds and gives a wrongly
    // sent request time to arrive.
    StepUntil([] { return false; }, 0.3);
    EXPECT_EQ(ManagerQuidora::GetRequestStatus(), ManagerQuidora::REQUEST_ERROR);
    EXPECT_TRUE(log.Contains("Request Error"));
    EXPECT_EQ(server->Requests(), 0);
}

// The frame loop runs on while the service never answers; the longest frame is reported.
TEST_F(ServicesTest, AServerThatNeverAnswersHoldsNoFrame) {
    if (!StartServer()) GTEST_SKIP() << "the loopback HTTPS server could not start";
    server->SetAnswer({200, "", 0, true});
    Boot();
    const std::uint64_t before = engine::Time::frameCount();
    // StepUntil returns the longest single frame in milliseconds. The condition stays false so
    // that the loop runs the full 1.5 seconds.
    const double longest = StepUntil([] { return false; }, 1.5);
    // A frame that waited for the network would hold up the loop and keep it far below a hundred
    // frames.
    EXPECT_GT(engine::Time::frameCount() - before, 100u);
    EXPECT_EQ(ManagerQuidora::PingsAnswered(), 0);
    // The request did reach the server, so the frames really ran while a ping was open.
    EXPECT_EQ(server->Requests(), 1);
    // The time is recorded in the test report and printed but has no limit, since it depends on
    // the machine.
    RecordProperty("longest_frame_ms_while_waiting", std::to_string(longest));
    std::printf("longest frame while the ping waits: %.3f ms\n", longest);
}

// A transfer ends at its timeout with an error, handed back on the main thread like any other.
TEST_F(ServicesTest, ARequestEndsAtItsTimeout) {
    if (!StartServer()) GTEST_SKIP() << "the loopback HTTPS server could not start";
    server->SetAnswer({200, "", 0, true});
    // This test skips Boot and its configuration, so the client has to be told directly to accept
    // the test server's certificate.
    engine::HttpClient::SetCaFile(server->CaFile().string());
    engine::HttpClient::Request request;
    request.url = server->Host() + "/games_api/curbside/ping";
    request.timeoutMs = 300;
    bool done = false;
    engine::HttpResult result;
    // The callback writes to locals by reference. It runs inside Pump on this thread, so done and
    // result need no lock, but both must live until it has been called.
    engine::HttpClient::Send(request, [&](const engine::HttpResult& r) {
        done = true;
        result = r;
    });
    StepUntil([&] {
        // Without the booted game the test pumps the client itself; otherwise the finished
        // transfer would never be handed back.
        engine::HttpClient::Pump();
        return done;
    });
    ASSERT_TRUE(done);
    EXPECT_FALSE(result.transferOk);
    EXPECT_FALSE(result.Succeeded());
    EXPECT_NE(result.error.find("timed out"), std::string::npos) << result.error;
}

TEST(HttpClient, RefusesPlainHttpAndHeaderLineBreaksWithoutAConnection) {
    engine::Runtime runtime;
    // The count belongs to the whole process and may already include other tests, so only the
    // difference matters.
    const int before = engine::HttpClient::SocketsOpened();
    std::vector<std::string> errors;
    engine::HttpClient::Post("http://127.0.0.1:1/", {},
                             [&](const engine::HttpResult& r) { errors.push_back(r.error); });
    // A line break inside a header value would end that header and start another one in the
    // request, so the client refuses the value as it stands.
    engine::HttpClient::Post("https://127.0.0.1:1/", {{"Authorization", "a\r\nX-Injected: 1"}},
                             [&](const engine::HttpResult& r) { errors.push_back(r.error); });
    // Even a request refused on the spot reports through Pump. Callers can rely on their callback
    // not running inside Post.
    EXPECT_TRUE(errors.empty()) << "completions run only from Pump";
    engine::HttpClient::Pump();
    // Both refusals arrive in a single Pump, in the order in which the requests were made.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("https"), std::string::npos);
    EXPECT_NE(errors[1].find("line break"), std::string::npos);
    EXPECT_EQ(engine::HttpClient::SocketsOpened(), before);
}

TEST_F(ServicesTest, TheBalancePopupFollowsOnlyASuccessfulPingAfterAnAd) {
    if (!StartServer()) GTEST_SKIP() << "the loopback HTTPS server could not start";
    Boot();
    ASSERT_TRUE(WaitForAnswers(1));
    ManagerQuidora* quidora = ManagerQuidora::Instance();
    EXPECT_FALSE(quidora->popUpBalance->IsShown()) << "the start-up ping shows no popup";
    // A new answer applies to later requests, so each ping in this test gets its own.
    server->SetAnswer({500, "", 0, false});
    ManagerQuidora::CallApi();
    ASSERT_TRUE(WaitForAnswers(2));
    EXPECT_FALSE(quidora->popUpBalance->IsShown()) << "a failed ping shows no popup";
    server->SetAnswer({200, "{\"id\":99}", 0, false});
    // Gives the interstitial time to load; showing one that is not ready would cause no ping and
    // the wait below would fail.
    StepSeconds(1);
    ASSERT_TRUE(curbside::ManagerAds::IsInterstitialReady());
    // No CallApi follows: the third answer can only come from the ping that the shown ad sets off.
    curbside::ManagerAds::ShowInterstitial();  // displayed: the ad manager reports it
    ASSERT_TRUE(WaitForAnswers(3));
    EXPECT_TRUE(quidora->popUpBalance->IsShown());
    EXPECT_EQ(ManagerSave::QuidoraID(), "99");
}

// Replies are stored in the order in which they finish, not in the order of sending. The first
// ping is answered after 600 ms with 1 and the second at once with 2, so 2 is stored first and
// then replaced by 1.
TEST_F(ServicesTest, SeveralPingsInFlightTheLastToFinishWins) {
    if (!StartServer()) GTEST_SKIP() << "the loopback HTTPS server could not start";
    server->SetAnswer({200, "{\"id\":1}", 600, false});
    Boot();
    // The server must have taken the first request before its answer is changed, or the first ping
    // could receive the second answer.
    StepUntil([this] { return server->Requests() >= 1; });
    server->SetAnswer({200, "{\"id\":2}", 0, false});
    ManagerQuidora::CallApi();
    ASSERT_TRUE(WaitForAnswers(2));
    EXPECT_EQ(ManagerSave::QuidoraID(), "1");
}

// The acceptance run: the first ping carries the sealed id, the stored id follows the answer,
// and twenty minutes of play switch the ads and show the invitation once.
TEST_F(ServicesTest, TwentyMinutesOfPlayRestrictTheAdsAndInviteOnce) {
    if (!StartServer()) GTEST_SKIP() << "the loopback HTTPS server could not start";
    Boot();
    ASSERT_TRUE(WaitForAnswers(1));
    EXPECT_EQ(server->sealing.Decrypt(server->Authorizations().at(0)), curbside::ManagerQuidoraAdId::Get());
    EXPECT_EQ(ManagerSave::QuidoraID(), "4711");
    EXPECT_FALSE(curbside::ManagerAds::IsLimit());
    // 19 * 240 + 230 = 4790 frames of 0.25 seconds make 19 minutes 57.5 seconds, just short of the
    // limit. The 20 frames after it add five seconds and cross it.
    runtime->StepFrames(19 * 240 + 230, 0.25);
    EXPECT_FALSE(curbside::ManagerAds::IsLimit());
    runtime->StepFrames(20, 0.25);
    EXPECT_TRUE(curbside::ManagerAds::IsLimit());
    ManagerQuidora* quidora = ManagerQuidora::Instance();
    EXPECT_TRUE(quidora->popUp20Minutes->IsShown());
    // Ten more minutes of play must not bring the invitation back.
    runtime->StepFrames(10 * 240, 0.25);
    EXPECT_EQ(quidora->popUp20Minutes->TimesShown(), 1);
    // About thirty minutes have been played, yet the counter stands at 21: it stops once it has
    // passed the limit.
    EXPECT_EQ(ManagerSave::Quidora20Timer(), 21);
    const std::string analytics = AnalyticsText();
    EXPECT_NE(analytics.find("\"popup_20_show\""), std::string::npos);
    // The first and the last occurrence are at the same position, so the event was written exactly
    // once.
    EXPECT_EQ(analytics.find("popup_20_show"), analytics.rfind("popup_20_show"));
}

TEST_F(ServicesTest, NoLogOrAnalyticsLineEverHoldsTheIdOrItsSealedForm) {
    if (!StartServer()) GTEST_SKIP() << "the loopback HTTPS server could not start";
    Boot();
    ASSERT_TRUE(WaitForAnswers(1));
    // A service that repeats what it was sent must not get it into the log or the save either.
    const std::string sealed = server->Authorizations().at(0);
    // The echoed text stands after a colon, where the id is looked for, so it is a candidate for
    // saving. At 344 characters plus quotes it has to be turned away.
    server->SetAnswer({200, "{\"echo\":\"" + sealed + "\"}", 0, false});
    ManagerQuidora::CallApi();
    ASSERT_TRUE(WaitForAnswers(2));
    // An error reply is the other way in, because the log reports failed requests and could quote
    // the body.
    server->SetAnswer({500, sealed, 0, false});
    ManagerQuidora::CallApi();
    ASSERT_TRUE(WaitForAnswers(3));
    // These two calls write analytics events, so the search below runs over a file that has
    // content.
    curbside::ManagerAnalytics::RegisterPopup20();
    curbside::ManagerQuidora::Instance()->ClickDownload();
    const std::string advId = curbside::ManagerQuidoraAdId::Get();
    ASSERT_FALSE(advId.empty());
    // Requires some log entries first; over an empty log the loop would pass without checking
    // anything.
    ASSERT_GE(log.Entries().size(), 3u);
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.message.find(advId), std::string::npos) << entry.message;
        // Searching for the first 40 characters also finds a sealed id that was shortened before
        // it was logged.
        EXPECT_EQ(entry.message.find(sealed.substr(0, 40)), std::string::npos) << entry.message;
    }
    const std::string analytics = AnalyticsText();
    EXPECT_NE(analytics.find("popup_20_clicked"), std::string::npos);
    EXPECT_EQ(analytics.find(advId), std::string::npos);
    EXPECT_EQ(analytics.find(sealed.substr(0, 40)), std::string::npos);
    EXPECT_EQ(ManagerSave::SaveString().find(sealed.substr(0, 40)), std::string::npos);
}

// Counts the sockets of this process through Linux's /proc/self/fd, independently of the client's
// own counter. It returns -1 where that folder cannot be opened, so callers must not take a
// negative result for a count.
int SocketsOpenNow() {
    int sockets = 0;
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir) return -1;
    while (dirent* entry = ::readdir(dir)) {
        struct stat info {};
        const std::string path = std::string("/proc/self/fd/") + entry->d_name;
        // stat follows the link to the open file itself. An entry that can no longer be read is
        // skipped, and the descriptor opened for this listing is a folder, so it does not count
        // itself.
        if (::stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) ++sockets;
    }
    ::closedir(dir);
    return sockets;
}

// With the shipped configuration nothing reaches the network: the client opens no socket, and
// no socket is left in the process.
TEST_F(ServicesTest, TheShippedConfigurationSendsNothing) {
    std::ifstream shipped(std::filesystem::path(CURBSIDE_TEST_CONTENT_DIR) / "publisher.json");
    // The shipped file replaces the fixture's whole configuration, so none of the test server's
    // addresses remain.
    publisher = nlohmann::json::parse(shipped);
    // Both baselines are taken before Boot, so sockets that the test process already had are not
    // blamed on the game.
    const int socketsBefore = SocketsOpenNow();
    const int openedBefore = engine::HttpClient::SocketsOpened();
    Boot();
    curbside::ManagerWifi::Init();
    ManagerQuidora::CallApi();
    // Twenty-one minutes of frames go past the twenty-minute mark, so the invitation's path runs
    // as well.
    runtime->StepFrames(21 * 240, 0.25);
    // The frames above pass much faster than real time; this half second lets a late connection
    // show itself.
    StepUntil([] { return false; }, 0.5);
    EXPECT_EQ(engine::HttpClient::SocketsOpened(), openedBefore);
    EXPECT_EQ(ManagerQuidora::PingsSent(), 0);
    EXPECT_EQ(curbside::ManagerWifi::ProbesSent(), 0);
    // With no host to ask, the check sends no probe and takes the connection as present, so the
    // offline panel does not appear.
    EXPECT_TRUE(curbside::ManagerWifi::IsReachable());
    // Where the sockets cannot be listed the baseline is -1, and the client's counter alone has to
    // serve.
    if (socketsBefore >= 0) {
        EXPECT_EQ(SocketsOpenNow(), socketsBefore);
    }
    // Boot and the explicit CallApi both meet the missing service, but it is reported once.
    EXPECT_EQ(log.Count("the reward-app service is off"), 1);
    EXPECT_EQ(ManagerSave::Quidora20Timer(), 21) << "the counter runs without the service";
}

TEST_F(ServicesTest, TheConnectionCheckAsksTheHostAtMostEveryTwoSeconds) {
    if (!StartServer()) GTEST_SKIP() << "the loopback HTTPS server could not start";
    Start();
    curbside::ManagerWifi::Init();
    StepUntil([this] { return server->Probes() >= 1; });
    runtime->StepFrames(64 * 5, adstest::FRAME);  // 5 s of frames, as fast as they run
    StepUntil([] { return false; }, 0.3);
    EXPECT_GE(server->Probes(), 1);
    // The frames' own clock, which the check is paced by: one probe at the start, then one per 2 s.
    const double elapsed = engine::Time::realtimeSinceStartup();
    // The allowance rounds down to whole intervals: after 4.5 seconds it is 1 + 2 = 3 probes,
    // however many frames have run.
    EXPECT_LE(curbside::ManagerWifi::ProbesSent(), 1 + static_cast<int>(elapsed / 2.0)) << elapsed;
    EXPECT_TRUE(curbside::ManagerWifi::IsReachable());
    server->Stop();
    // Losing the server is noticed only by a later probe, which may be two seconds away and then
    // has to fail, so the wait is generous.
    StepUntil([] { return !curbside::ManagerWifi::IsReachable(); }, 12.0);
    EXPECT_FALSE(curbside::ManagerWifi::IsReachable());
}

}  // namespace
}  // namespace servicestest
