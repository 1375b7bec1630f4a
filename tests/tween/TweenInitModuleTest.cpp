// The tween engine's authored settings and the start-up step that creates the engine.

#include "TweenFixture.h"

#include "core/tween/Ease.h"
#include "engine/Files.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace tweentest {
namespace {

using curbside::Tween;
using curbside::TweenInitModule;

// Loads through Load(), the path that uses the settings shipped with the program, with a capture
// that keeps entries from Warning level up. A single warning about the shipped file therefore
// fails the test, even if the values below came out right.
TEST(TweenInitModule, TheShippedSettingsLoadCleanly) {
    engine::Runtime runtime;
    engine::LogCapture log(engine::LogLevel::Warning);
    TweenInitModule module = TweenInitModule::Load();
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    EXPECT_EQ(module.moduleName, "Tween");
    EXPECT_EQ(module.tweensUpdateCount, 300);
    EXPECT_EQ(module.tweensFixedUpdateCount, 30);
    EXPECT_GT(module.tweensLateUpdateCount, 0);
    // Without this the loop below would pass on an empty list, having checked nothing.
    ASSERT_FALSE(module.easingSettings.CustomEasingFunctions().empty());
    for (const auto& f : module.easingSettings.CustomEasingFunctions()) {
        // An easing has to begin at 0 and end at 1, or a tween using it would jump at its start or
        // stop short of its target. The tolerance allows for rounding in the curve evaluation.
        EXPECT_NEAR(f.Interpolate(0), 0, 1e-5) << f.Name();
        EXPECT_NEAR(f.Interpolate(1), 1, 1e-5) << f.Name();
    }
}

// One settings document with a single fault, and a fragment that the reported error has to
// contain.
struct BadField {
    const char* json;
    const char* errorPart;
};

class BadSettingsTest : public ::testing::TestWithParam<BadField> {};

// Each document must give exactly one error, and the four plain settings must match a
// default-constructed module. Comparing with a fresh module instead of literals lets the defaults
// change without touching this test.
TEST_P(BadSettingsTest, ABadFieldIsReportedAndKeepsItsDefault) {
    std::vector<std::string> errors;
    TweenInitModule module = TweenInitModule::FromJson(nlohmann::json::parse(GetParam().json), errors);
    // An ASSERT, because errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(GetParam().errorPart), std::string::npos) << errors[0];
    TweenInitModule defaults;
    EXPECT_EQ(module.tweensUpdateCount, defaults.tweensUpdateCount);
    EXPECT_EQ(module.tweensFixedUpdateCount, defaults.tweensFixedUpdateCount);
    EXPECT_EQ(module.tweensLateUpdateCount, defaults.tweensLateUpdateCount);
    EXPECT_EQ(module.verboseLogging, defaults.verboseLogging);
}

// The cases cover wrong range, wrong type and wrong shape, the last down to a root that is no
// object. 1e12 has a whole value, but its exponent makes the JSON parser store it as floating
// point, and the expected error is about the type, not the range. 100001 pins the upper limit from
// above.
INSTANTIATE_TEST_SUITE_P(
    Documents, BadSettingsTest,
    ::testing::Values(BadField{R"({"tweensUpdateCount": -5})", "tweensUpdateCount: -5 is outside"},
                      BadField{R"({"tweensFixedUpdateCount": 1e12})", "tweensFixedUpdateCount: not a whole number"},
                      BadField{R"({"tweensLateUpdateCount": 100001})", "tweensLateUpdateCount: 100001 is outside"},
                      BadField{R"({"tweensUpdateCount": "many"})", "not a whole number"},
                      BadField{R"({"verboseLogging": 1})", "verboseLogging: not a boolean"},
                      BadField{R"({"easingSettings": {"customEasingFunctions": [{"name": ""}]}})", "\"name\""},
                      BadField{R"({"easingSettings": {"customEasingFunctions": [{"name": "A"}]}})",
                               "customEasingFunctions[0]: \"easingCurve\": missing"},
                      BadField{R"({"easingSettings": {"customEasingFunctions": {}}})", "not an array"},
                      BadField{R"([1, 2])", "not an object"}));

// The first entry has a string where its keys should be, so it is dropped with one error. The
// second must still load, and moves up to index 0.
TEST(TweenInitModule, GoodCurvesSurviveABadNeighbour) {
    std::vector<std::string> errors;
    auto module = TweenInitModule::FromJson(nlohmann::json::parse(R"({"easingSettings": {"customEasingFunctions": [
        {"name": "Bad", "easingCurve": {"keys": "x"}},
        {"name": "Good", "easingCurve": {"keys": [{"time": 0, "value": 0}, {"time": 2, "value": 1}]}}]}})"),
                                            errors);
    EXPECT_EQ(errors.size(), 1u);
    ASSERT_EQ(module.easingSettings.CustomEasingFunctions().size(), 1u);
    EXPECT_EQ(module.easingSettings.CustomEasingFunctions()[0].Name(), "Good");
    // The curve's last key is at time 2, so its length is 2 and not the usual 1.
    EXPECT_FLOAT_EQ(module.easingSettings.CustomEasingFunctions()[0].TotalEasingTime(), 2.0f);
}

// One state of the settings file on disk, and a fragment the log has to contain besides the path.
struct BadFile {
    const char* name;
    const char* contents;  // null: no file at all
    const char* logPart;
};

class BadFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadFileTest, ABadFileIsLoggedWithItsPathAndTheDefaultsAreUsed) {
    engine::Runtime runtime;
    // The case name is part of the folder name, so cases don't share a file.
    auto folder = std::filesystem::temp_directory_path() / ("curbside-tween-" + std::string(GetParam().name));
    std::filesystem::create_directories(folder);
    auto path = folder / TweenInitModule::FILE_NAME;
    // Clears a file left by an interrupted run; otherwise the "missing" case could find one.
    std::filesystem::remove(path);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before it is loaded.
    if (GetParam().contents) std::ofstream(path) << GetParam().contents;
    engine::LogCapture log;
    TweenInitModule module = TweenInitModule::LoadFromFile(path);
    // Done before the checks, so that a failing one leaves no folder behind.
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(log.Contains(path.string())) << (log.Entries().empty() ? "" : log.Entries()[0].message);
    EXPECT_TRUE(log.Contains(GetParam().logPart));
    EXPECT_EQ(module.tweensUpdateCount, 300);
    EXPECT_EQ(module.tweensFixedUpdateCount, 30);
}

INSTANTIATE_TEST_SUITE_P(Files, BadFileTest,
                         ::testing::Values(BadFile{"missing", nullptr, "Can't read"},
                                           BadFile{"garbage", "{ not json", "is not valid JSON"},
                                           BadFile{"field", R"({"tweensUpdateCount": -1})", "tweensUpdateCount"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The three capacities differ (12, 3 and 4), so a mix-up between the lists would show. Each must
// become the size of its own array, although no tween has been registered yet.
TEST(TweenInitModule, CreateComponentBuildsAPersistentHostAndTheEasings) {
    engine::Runtime runtime;
    TweenInitModule module;
    module.tweensUpdateCount = 12;
    module.tweensFixedUpdateCount = 3;
    module.tweensLateUpdateCount = 4;
    module.verboseLogging = true;
    // A flat curve at 0.5. Evaluating it at 0.9 gives 0.5 where a linear easing would give 0.9, so
    // the lookup below proves that this very curve was registered.
    module.easingSettings.customEasingFunctions.emplace_back("Half", engine::AnimationCurve::Constant(0, 1, 0.5f));
    Tween* host = module.CreateComponent();
    // An ASSERT, because host is dereferenced below.
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(Tween::Instance(), host);
    EXPECT_EQ(host->gameObject()->SceneHandle(), -1) << "kept across scene loads";
    EXPECT_TRUE(host->SystemLogs());
    EXPECT_EQ(Tween::UpdateTweens().size(), 12u);
    EXPECT_EQ(Tween::FixedTweens().size(), 3u);
    EXPECT_EQ(Tween::LateTweens().size(), 4u);
    EXPECT_FLOAT_EQ(curbside::Ease::GetCustomEasingFunction("Half")->Interpolate(0.9f), 0.5f);
}

// With an object passed in, the host goes onto it instead of a new one, and that object must then
// outlive scene loads too.
TEST(TweenInitModule, CreateComponentUsesTheInitialisersObjectWhenGiven) {
    engine::Runtime runtime;
    auto* initialiser = engine::GameObject::Create("Initialiser");
    Tween* host = TweenInitModule().CreateComponent(initialiser);
    EXPECT_EQ(host->gameObject(), initialiser);
    EXPECT_EQ(initialiser->SceneHandle(), -1);
}

}  // namespace
}  // namespace tweentest
