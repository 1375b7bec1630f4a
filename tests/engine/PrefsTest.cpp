#include "TempDir.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <gtest/gtest.h>

using namespace engine;
using enginetest::TempDir;

namespace {
RuntimeOptions In(const TempDir& d) {
    RuntimeOptions o;
    o.dataFolder = d.path;
    return o;
}
void WriteText(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}
}  // namespace

TEST(Prefs, ValuesSurviveARestartOfTheRuntime) {
    TempDir dir;
    {
        Runtime rt(In(dir));
        Prefs::SetInt("coins", 42);
        Prefs::SetFloat("volume", 0.25f);
        Prefs::SetString("name", "Ünïcode \"quoted\"");
        Prefs::SetInt("gone", 1);
        Prefs::DeleteKey("gone");
        rt.StepFrames(2);
    }
    Runtime rt(In(dir));
    EXPECT_EQ(Prefs::GetInt("coins"), 42);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(Prefs::GetString("name"), "Ünïcode \"quoted\"");
    EXPECT_FALSE(Prefs::HasKey("gone"));
}

TEST(Prefs, AKeyReadAsAnotherTypeGivesTheDefault) {
    Runtime rt;
    Prefs::SetInt("i", 3);
    Prefs::SetFloat("f", 1.0f);
    Prefs::SetString("s", "7");
    EXPECT_EQ(Prefs::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(Prefs::GetInt("f", -1), -1);
    EXPECT_EQ(Prefs::GetInt("s", -1), -1);
    EXPECT_EQ(Prefs::GetString("missing", "dflt"), "dflt");
    EXPECT_TRUE(Prefs::HasKey("f"));
}

TEST(Prefs, ABrokenFileGivesDefaultsOneLogLineAndIsReplacedAtTheNextSave) {
    const std::string broken[] = {"", "{\"coins\": 4", "not json at all", "[1,2,3]", std::string("\0\xff\xfe", 3)};
    for (const std::string& text : broken) {
        TempDir dir;
        WriteText(dir.path / Prefs::FILE_NAME, text);
        LogCapture log;
        Runtime rt(In(dir));
        EXPECT_EQ(Prefs::GetInt("coins", -1), -1);
        EXPECT_EQ(log.Count("[Prefs]"), 1);
        Prefs::SetInt("coins", 5);
        ASSERT_TRUE(Prefs::Save());
        std::string saved, error;
        ASSERT_TRUE(Files::ReadAll(dir.path / Prefs::FILE_NAME, saved, error));
        EXPECT_EQ(nlohmann::json::parse(saved)["coins"], 5);
    }
}

TEST(Prefs, SavingIntoAFolderThatIsGoneReportsThePath) {
    TempDir dir;
    Runtime rt(In(dir));
    Prefs::SetInt("k", 1);
    std::filesystem::remove_all(dir.path);
    LogCapture log;
    EXPECT_FALSE(Prefs::Save());
    EXPECT_TRUE(log.Contains(dir.path.string()));
}

TEST(Files, AtomicWriteReplacesWholeFilesAndLeavesNoTemporaries) {
    TempDir dir;
    auto target = dir.path / "file";
    std::string error;
    ASSERT_TRUE(Files::WriteAtomic(target, "first", error));
    ASSERT_TRUE(Files::WriteAtomic(target, "second, longer", error));
    std::string back;
    ASSERT_TRUE(Files::ReadAll(target, back, error));
    EXPECT_EQ(back, "second, longer");
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path)) ++entries, (void)e;
    EXPECT_EQ(entries, 1);
    EXPECT_FALSE(Files::WriteAtomic(dir.path / "missing-folder" / "x", "y", error));
    EXPECT_NE(error.find("missing-folder"), std::string::npos);
}

TEST(DataFolder, CommandLineBeatsEnvironmentBeatsXdg) {
    setenv("CURBSIDE_DATA_DIR", "/env/dir", 1);
    setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(DataFolder::Resolve("/cli"), "/cli");
    EXPECT_EQ(DataFolder::Resolve(""), "/env/dir");
    unsetenv("CURBSIDE_DATA_DIR");
    EXPECT_EQ(DataFolder::Resolve(""), "/xdg/curbside");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DataFolder::Resolve("").filename(), "curbside");
}
