// The framework's initialiser: the authored module list (and the built-in one standing in for a
// file that cannot be used), the order it runs in, the screen settings, and the save on focus loss.

#include "core/init/AudioControllerInitModule.h"
#include "core/init/FloatingMessage.h"
#include "core/init/FloatingMessageInitModule.h"
#include "core/init/GameLoading.h"
#include "core/init/GameLoadingInitModule.h"
#include "core/init/IAPManagerInitModule.h"
#include "core/init/Initialiser.h"
#include "core/init/PrefsInitModule.h"
#include "core/init/ProjectInitSettings.h"
#include "core/init/ScreenSettings.h"
#include "core/init/TweenInitModule.h"
#include "core/save/SaveController.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using curbside::Initialiser;
using curbside::InitModule;
using curbside::ProjectInitSettings;
using curbside::ScreenSettings;

// Names of the modules run so far, in run order. Modules have no way to reach the fixture, so the
// list is shared by the whole file, and SetUp empties it to keep one test's names out of the next.
std::vector<std::string> order;

class RecordingModule : public InitModule {
public:
    explicit RecordingModule(std::string name) : InitModule(std::move(name)) {}
    void CreateComponent(Initialiser&) override { order.push_back(moduleName); }
};
// The same behaviour under a second type. IsModuleInitialised is asked by type, so the core list
// and the other list each need a type of their own.
class OtherModule : public RecordingModule {
public:
    using RecordingModule::RecordingModule;
};

// Flattens both lists into type names so that two settings can be compared with one equality
// check. Empty slots are kept as "empty", and a "|" closes each list, so a module moved from one
// list to the other changes the result: core {A, null} and modules {B} give A, empty, |, B, |.
std::vector<std::string> TypeNames(const ProjectInitSettings& settings) {
    std::vector<std::string> names;
    for (const auto& list : {&settings.coreModules, &settings.modules}) {
        for (const auto& m : *list) names.push_back(m ? typeid(*m).name() : "empty");
        names.push_back("|");
    }
    return names;
}

class InitialiserTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and the folder's
        // real path is in pattern only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "curbside-init-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        engine::RuntimeOptions options;
        options.dataFolder = folder;
        runtime = std::make_unique<engine::Runtime>(options);
        // Both folders are the temporary one, so the file a test puts there is the one
        // ProjectInitSettings::Load reads.
        engine::ContentFolder::Set(folder);
        engine::DataFolder::Set(folder);
        log = std::make_unique<engine::LogCapture>();
        order.clear();
    }
    // The runtime goes before the data folder is reset and the files are removed, so whatever it
    // does while shutting down still finds its folder.
    void TearDown() override {
        log.reset();
        runtime.reset();
        engine::DataFolder::Set({});
        std::filesystem::remove_all(folder);
    }
    void Write(const std::string& text) const { std::ofstream(folder / ProjectInitSettings::FILE_NAME) << text; }

    std::filesystem::path folder;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::LogCapture> log;
};

TEST_F(InitialiserTest, CoreModulesRunFirstInTheirOrderAndEmptySlotsAreSkipped) {
    auto settings = std::make_shared<ProjectInitSettings>();
    // Both lists have a gap in the middle, which shows that a null slot does not stop the modules
    // after it. This list is assigned first and still runs last.
    settings->modules = {std::make_shared<OtherModule>("C"), nullptr, std::make_shared<OtherModule>("D")};
    settings->coreModules = {std::make_shared<RecordingModule>("A"), nullptr, std::make_shared<RecordingModule>("B")};
    Initialiser::Create(settings, "");
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_TRUE(Initialiser::IsModuleInitialised<RecordingModule>());
    EXPECT_TRUE(Initialiser::IsModuleInitialised<OtherModule>());
    EXPECT_FALSE(Initialiser::IsModuleInitialised<curbside::PrefsInitModule>());
    EXPECT_TRUE(Initialiser::IsInititalized());
    // One initialiser for the run: a second creation runs nothing again.
    Initialiser::Create(settings, "");
    EXPECT_EQ(order.size(), 4u);
}

TEST_F(InitialiserTest, TheShippedFileGivesTheBuiltInListInTheSameOrder) {
    std::filesystem::copy_file(std::filesystem::path(CURBSIDE_TEST_CONTENT_DIR) / ProjectInitSettings::FILE_NAME,
                               folder / ProjectInitSettings::FILE_NAME);
    auto shipped = ProjectInitSettings::Load();
    EXPECT_EQ(TypeNames(*shipped), TypeNames(*ProjectInitSettings::BuiltIn()));
    EXPECT_FALSE(log->Contains("built-in module list"));
    // TypeNames compares types and not fields, so this field has to be read from the module
    // itself. A cast that fails gives null and ends the test before the pointer is used.
    auto* loading = dynamic_cast<curbside::GameLoadingInitModule*>(shipped->modules.back().get());
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->manualControlMode) << "the game says when the loading screen may go";
}

// In these cases a single fault rejects the whole file: even the last one, where only the screen
// settings are wrong, must give the built-in modules.
TEST_F(InitialiserTest, AFileThatCannotBeUsedGivesTheBuiltInListWithOneLine) {
    struct Case {
        const char* what;
        const char* text;  // null: no file
    };
    const Case cases[] = {
        {"missing", nullptr},
        {"not JSON", "{\"coreModules\": ["},
        {"not an object", "[1, 2]"},
        {"an unknown module", R"({"coreModules": [{"type": "NoSuchModule"}]})"},
        {"an entry without a type", R"({"modules": [{"manualControlMode": true}]})"},
        {"a bad field", R"({"modules": [{"type": "GameLoadingInitModule", "manualControlMode": "yes"}]})"},
        {"a bad frame rate", R"({"screenSettings": {"defaultFrameRate": 75}})"},
    };
    const auto builtIn = TypeNames(*ProjectInitSettings::BuiltIn());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the file written for the previous case would still be there. Removing a
        // file that does not exist is not an error.
        std::filesystem::remove(folder / ProjectInitSettings::FILE_NAME);
        if (c.text) Write(c.text);
        log->Clear();
        auto settings = ProjectInitSettings::Load();
        EXPECT_EQ(TypeNames(*settings), builtIn);
        EXPECT_EQ(log->Count("the built-in module list is used"), 1);
    }
}

// A null written in the file is not a fault, unlike an unknown module: it stays as an empty slot,
// so the module after it keeps index 1.
TEST_F(InitialiserTest, AnAuthoredListKeepsItsNullSlotsAndNames) {
    Write(R"({"coreModules": [null, {"type": "PrefsInitModule", "moduleName": "Settings"}],
              "modules": [{"type": "GameLoadingInitModule", "loadingCanvasObject": false}]})");
    auto settings = ProjectInitSettings::Load();
    ASSERT_EQ(settings->coreModules.size(), 2u);
    EXPECT_EQ(settings->coreModules[0], nullptr);
    EXPECT_EQ(settings->coreModules[1]->moduleName, "Settings");
    ASSERT_EQ(settings->modules.size(), 1u);
    EXPECT_FALSE(dynamic_cast<curbside::GameLoadingInitModule&>(*settings->modules[0]).loadingCanvasObject);
}

// The numerator is divided by the denominator and the fraction dropped: 60000 / 1001 is 59.94 and
// gives 59. With no usable rate, or with automatic rates switched off, the result is the default,
// here 30, even on a 144 Hz display.
TEST(ScreenSettingsTest, TheFrameRateFollowsTheDisplayWhenItSaysOneElseTheDefault) {
    struct Case {
        bool automatic;
        unsigned numerator, denominator;
        int expected;
    };
    const Case cases[] = {
        {true, 120, 1, 120}, {true, 60000, 1001, 59},  // whole frames
        {true, 60, 0, 30},                             // a 0 denominator: the default
        {true, 0, 1, 30},    {false, 144, 1, 30},      // automatic rates off
    };
    for (const Case& c : cases) {
        ScreenSettings settings;
        settings.setFrameRateAutomatically = c.automatic;
        settings.defaultFrameRate = ScreenSettings::AllowedFrameRates::Rate30;
        EXPECT_EQ(settings.TargetFrameRate({c.numerator, c.denominator}), c.expected)
            << c.numerator << "/" << c.denominator;
    }
}

TEST(ScreenSettingsTest, ApplyingSetsTheSleepTimeoutAndTheRateThroughThePlatform) {
    engine::Runtime runtime;
    int timeout = 0;
    // The platform is two functions: one reports the refresh rate, the other receives the sleep
    // timeout. Here they report 90 / 1 and store the timeout in a local, so Apply can be checked
    // without a display.
    ScreenSettings::SetPlatform({[] {
                                     return ScreenSettings::RefreshRate{90, 1};
                                 },
                                 [&timeout](int t) { timeout = t; }});
    ScreenSettings settings;
    settings.sleepTimeout = ScreenSettings::NEVER_SLEEP;
    settings.Apply();
    EXPECT_EQ(timeout, ScreenSettings::NEVER_SLEEP);
    // setFrameRateAutomatically was left as constructed, so this also holds its default to being
    // on.
    EXPECT_EQ(ScreenSettings::CurrentTargetFrameRate(), 90);
}

TEST_F(InitialiserTest, LosingFocusSavesAndRegainingItDoesNot) {
    curbside::SaveController::Initialise(false, false);
    Initialiser::Create(std::make_shared<ProjectInitSettings>(), "");
    runtime->StepFrames(1);
    struct Case {
        bool hasFocus;
        bool saved;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        // The flag is set anew for each case, so finding it cleared afterwards means that the
        // focus change saved.
        curbside::SaveController::MarkAsSaveIsRequired();
        runtime->SetFocus(c.hasFocus);
        curbside::SaveController::WaitForPendingWrites();
        EXPECT_EQ(!curbside::SaveController::IsSaveRequired(), c.saved) << "focus " << c.hasFocus;
    }
}

TEST_F(InitialiserTest, TheStoreModuleRunsTheStoresHookOrSaysTheStoreIsAbsent) {
    auto settings = std::make_shared<ProjectInitSettings>();
    settings->modules = {std::make_shared<curbside::IAPManagerInitModule>()};
    Initialiser::Create(settings, "");
    EXPECT_EQ(log->Count("the store is not present"), 1);
    int calls = 0;
    curbside::IAPManagerInitModule::SetInitialiseHook([&calls](Initialiser&) { ++calls; });
    // The module is run directly because Create runs nothing once an initialiser exists. This is a
    // new object, so the hook belongs to the class and not to the instance in the list.
    curbside::IAPManagerInitModule().CreateComponent(*Initialiser::Instance());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log->Count("the store is not present"), 1);
}

TEST_F(InitialiserTest, TheMessageModuleBringsUpAServiceThatShowsAndFades) {
    EXPECT_FALSE(curbside::FloatingMessage::ShowMessage("early"));
    auto settings = std::make_shared<ProjectInitSettings>();
    settings->modules = {std::make_shared<curbside::FloatingMessageInitModule>()};
    Initialiser::Create(settings, "");
    ASSERT_TRUE(curbside::FloatingMessage::ShowMessage("Saved"));
    curbside::FloatingMessage* message = curbside::FloatingMessage::Instance();
    EXPECT_TRUE(message->IsShowing());
    EXPECT_EQ(message->CurrentMessage(), "Saved");
    // The show and fade times are turned into frames at 60 a second. The cast drops any fraction
    // of a frame, and the two extra frames make up for it.
    runtime->StepFrames(
        static_cast<int>((curbside::FloatingMessage::SHOW_SECONDS + curbside::FloatingMessage::FADE_SECONDS) * 60) + 2);
    EXPECT_FALSE(message->IsShowing());
}

}  // namespace
