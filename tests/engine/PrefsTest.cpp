/*
 * Prepares preferences files, starts a Runtime on their folder and checks what Prefs reads, logs
 * and saves again; further tests cover the file helpers and the choice of the data folder. A
 * Runtime loads the file when constructed and saves when destroyed, so the file is written and
 * LogCapture opened before it. A restart is played by ending one Runtime before starting the next.
 * TempDir is declared ahead of the Runtime and so outlives it.
 */
#include "TempDir.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

using namespace engine;
using enginetest::TempDir;

namespace {
RuntimeOptions In(const TempDir& d) {
    RuntimeOptions o;
    o.dataFolder = d.path;
    return o;
}
// Binary mode keeps the bytes as given. The stream is a temporary, so it is closed and its
// contents are written before the function returns.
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
    EXPECT_EQ(Prefs::GetFloat("s", -1.0f), -1.0f);
    // A float is not converted even when it holds a whole number, and the text "7" is not parsed
    // as one.
    EXPECT_EQ(Prefs::GetInt("f", -1), -1);
    EXPECT_EQ(Prefs::GetInt("s", -1), -1);
    EXPECT_EQ(Prefs::GetString("missing", "dflt"), "dflt");
    EXPECT_TRUE(Prefs::HasKey("f"));
}

TEST(Prefs, ABrokenFileGivesDefaultsOneLogLineAndIsReplacedAtTheNextSave) {
    // The array is valid JSON but not an object, so it counts as broken too. The last text states
    // its length of 3, since its first byte is zero and would otherwise end it.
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
    // Removed after the load, so only saving meets the missing folder.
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
    // The writer does not create missing parent folders; it fails and names the path.
    EXPECT_FALSE(Files::WriteAtomic(dir.path / "missing-folder" / "x", "y", error));
    EXPECT_NE(error.find("missing-folder"), std::string::npos);
}

namespace {
std::string Nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// The folder's preferences file as a JSON value, or null when it is missing or does not parse.
nlohmann::json SavedPrefs(const TempDir& dir) {
    std::string text, error;
    if (!Files::ReadAll(dir.path / Prefs::FILE_NAME, text, error)) return nullptr;
    // Exceptions are turned off, so text that does not parse gives a value that is no object and
    // fails the caller's comparison instead of throwing.
    return nlohmann::json::parse(text, nullptr, false);
}
}  // namespace

TEST(Prefs, OnlyTopLevelNumbersAndTextsAreKeptAndTheRestIsNamedInOneLine) {
    struct Case {
        std::string name;
        std::string file;
        nlohmann::json kept;
        std::vector<std::string> dropped;
    };
    // A dropped value is named even if a later entry replaces it: j is first an array, then 2, so
    // it is both named and kept, while k ends as an array and loses its earlier 1. The 200000
    // nested arrays could exhaust the stack of a reader that recurses once per level.
    const Case cases[] = {
        {"scalars",
         R"({"i": -3, "u": 18446744073709551615, "f": 0.5, "s": "x"})",
         {{"i", -3}, {"u", 18446744073709551615u}, {"f", 0.5}, {"s", "x"}},
         {}},
        {"nested values",
         R"({"keep": 1, "obj": {"a": 1}, "arr": [1, 2], "empty": {}})",
         {{"keep", 1}},
         {"\"obj\"", "\"arr\"", "\"empty\""}},
        {"bool and null", R"({"b": true, "n": null, "s": "t"})", {{"s", "t"}}, {"\"b\"", "\"n\""}},
        {"deep nesting", "{\"deep\": " + Nested(200000) + ", \"k\": 2}", {{"k", 2}}, {"\"deep\""}},
        {"a later entry of the same name wins",
         R"({"k": 1, "k": [1], "j": [1], "j": 2})",
         {{"j", 2}},
         {"\"k\"", "\"j\""}},
        {"a name with control characters", "{\"a\\nb\": {}}", nlohmann::json::object(), {"\"a\\nb\""}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        WriteText(dir.path / Prefs::FILE_NAME, c.file);
        LogCapture log;
        // Held in an optional so that reset can end it before the file is read back.
        std::optional<Runtime> rt(In(dir));
        EXPECT_EQ(log.Count("[Prefs]"), c.dropped.empty() ? 0 : 1) << c.name;
        for (const std::string& name : c.dropped) EXPECT_TRUE(log.Contains(name)) << c.name << ": " << name;
        EXPECT_EQ(log.Contains("\n"), false) << c.name;  // a name cannot break the log line
        for (const auto& [key, value] : c.kept.items()) EXPECT_TRUE(Prefs::HasKey(key)) << c.name << ": " << key;
        for (const char* name : {"obj", "arr", "b", "n", "deep", "k"}) {
            EXPECT_EQ(Prefs::HasKey(name), c.kept.contains(name)) << c.name << ": " << name;
        }
        Prefs::SetInt("written", 1);
        ASSERT_TRUE(Prefs::Save()) << c.name;
        rt.reset();
        nlohmann::json expected = c.kept;
        expected["written"] = 1;
        // The whole file is compared, so dropped entries must be gone from it and the survivors
        // must stand beside the new key.
        EXPECT_EQ(SavedPrefs(dir), expected) << c.name;
    }
}

TEST(Prefs, AFileThatIsNotAReadableFileGivesDefaultsAndDoesNotStopTheGame) {
    struct Case {
        std::string name;
        std::function<void(const std::filesystem::path&)> make;
        std::string logged;
    };
    // The link's target is its own name, so following it leads nowhere until the system gives up.
    // The large text is well-formed JSON nine bytes over the limit, so its size alone rules it
    // out.
    const Case cases[] = {
        {"a link to itself", [](const auto& p) { std::filesystem::create_symlink(p.filename(), p); }, "symbolic links"},
        {"larger than a preferences file can be",
         [](const auto& p) { WriteText(p, "{\"a\": \"" + std::string(Prefs::MAX_FILE_BYTES, 'x') + "\"}"); },
         "too large"},
        {"a folder", [](const auto& p) { std::filesystem::create_directory(p); }, Prefs::FILE_NAME},
    };
    for (const Case& c : cases) {
        TempDir dir;
        c.make(dir.path / Prefs::FILE_NAME);
        LogCapture log;
        Runtime rt(In(dir));
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        EXPECT_FALSE(Prefs::HasKey("a")) << c.name;
        Prefs::SetInt("k", 1);
        Prefs::Save();  // may fail (a folder stays a folder), but never throws
    }
}

TEST(Prefs, ASelfLinkedFileIsReplacedByAGoodFileAtTheNextSave) {
    TempDir dir;
    std::filesystem::create_symlink(Prefs::FILE_NAME, dir.path / Prefs::FILE_NAME);
    {
        Runtime rt(In(dir));
        // No Save is called: the runtime writes the file as it is destroyed, and has to replace
        // the link itself because following it leads nowhere.
        Prefs::SetInt("k", 4);
    }
    EXPECT_FALSE(std::filesystem::is_symlink(dir.path / Prefs::FILE_NAME));
    EXPECT_EQ(SavedPrefs(dir), (nlohmann::json{{"k", 4}}));
}

TEST(Prefs, NumbersReadWithinTheRangeOfTheAskedType) {
    TempDir dir;
    WriteText(dir.path / Prefs::FILE_NAME,
              R"({"zero": 0, "whole": -2, "big": 3000000000, "tiny": -3000000000, "huge": 1e300, "half": 0.5})");
    Runtime rt(In(dir));
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
    };
    // The fallback is -1, so that value marks a refused read. An int ends at 2147483647, below
    // 3000000000, and a float near 3.4e38, below 1e300. A reader that took zero for a missing
    // value would return -1 in the first row.
    const Case cases[] = {
        {"zero", 0, 0.0f},     // a muted volume stays muted
        {"whole", -2, -2.0f},  //
        {"big", -1, 3e9f},     // beyond an int
        {"tiny", -1, -3e9f},   //
        {"huge", -1, -1.0f},   // beyond a float
        {"half", -1, 0.5f},    // a fraction is no int
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Prefs::GetInt(c.key, -1), c.asInt) << c.key;
        EXPECT_FLOAT_EQ(Prefs::GetFloat(c.key, -1.0f), c.asFloat) << c.key;
    }
}

TEST(Prefs, ATextThatIsNotUtf8IsSavedWithReplacementCharacters) {
    TempDir dir;
    {
        Runtime rt(In(dir));
        // The literal is split because a b straight after \xfe would be read as another hex digit.
        Prefs::SetString("s",
                         "a\xff\xfe"
                         "b");
        EXPECT_TRUE(Prefs::Save());
    }
    nlohmann::json saved = SavedPrefs(dir);
    ASSERT_TRUE(saved.is_object());
    // Each of the two bad bytes becomes U+FFFD, which takes the three bytes EF BF BD in UTF-8.
    EXPECT_EQ(saved["s"],
              "a\xEF\xBF\xBD\xEF\xBF\xBD"
              "b");
}

namespace {
// Sets or unsets environment variables for one scope and puts the old values back.
class ScopedEnvironment {
public:
    void Set(const char* name, const char* value) {
        // Saves only the first time a name is set, so a second Set cannot replace the original
        // with a test value. The old text is copied because setenv may invalidate what getenv
        // returned.
        if (!saved.count(name)) {
            const char* old = std::getenv(name);
            saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    // An empty optional means the variable did not exist and has to be removed again, which
    // differs from setting it to an empty text.
    std::map<std::string, std::optional<std::string>> saved;
};
}  // namespace

TEST(DataFolder, ResolvesTheFirstUsableSettingAndOtherwiseSaysWhatToSet) {
    struct Case {
        std::string name;
        std::string commandLine;
        const char* dataDir;
        const char* xdg;
        const char* home;
        std::filesystem::path expected;  // empty: no folder, an error instead
        std::string error;
    };
    // The first two settings are used as given, and the command line may even be relative.
    // XDG_DATA_HOME and HOME must be absolute and get subfolders added. A relative XDG_DATA_HOME
    // falls through to HOME, but a relative HOME is an error since nothing is left to try.
    const Case cases[] = {
        {"the command line first", "/cli", "/env", "/xdg", "/home/u", "/cli", ""},
        {"then CURBSIDE_DATA_DIR", "", "/env/dir", "/xdg", "/home/u", "/env/dir", ""},
        {"then XDG_DATA_HOME", "", nullptr, "/xdg", "/home/u", "/xdg/curbside", ""},
        {"then HOME", "", nullptr, nullptr, "/home/u", "/home/u/.local/share/curbside", ""},
        {"a relative XDG_DATA_HOME is ignored", "", nullptr, "rel/data", "/home/u", "/home/u/.local/share/curbside",
         ""},
        {"an empty setting counts as none", "", "", "", "/home/u", "/home/u/.local/share/curbside", ""},
        {"no HOME", "", nullptr, nullptr, nullptr, "", "HOME is not set"},
        {"an empty HOME", "", nullptr, nullptr, "", "", "HOME is not set"},
        {"a relative HOME", "", nullptr, "rel", "somewhere", "", "HOME is not an absolute path"},
        {"no HOME but the command line", "rel/dir", nullptr, nullptr, nullptr, "rel/dir", ""},
    };
    for (const Case& c : cases) {
        // Made anew for each case, and all three variables are set or removed, so the machine's
        // own settings cannot decide a result.
        ScopedEnvironment env;
        env.Set("CURBSIDE_DATA_DIR", c.dataDir);
        env.Set("XDG_DATA_HOME", c.xdg);
        env.Set("HOME", c.home);
        std::string error;
        EXPECT_EQ(DataFolder::Resolve(c.commandLine, error), c.expected) << c.name;
        if (c.error.empty()) {
            EXPECT_EQ(error, "") << c.name;
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
            // Whatever the reason, the message has to name the option that would supply a folder.
            EXPECT_NE(error.find("--data-dir"), std::string::npos) << c.name << ": " << error;
        }
    }
}
