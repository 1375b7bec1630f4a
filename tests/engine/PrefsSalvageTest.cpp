// A preferences file that cannot be read whole: what still reads is kept (the no-ads purchase
// among the publisher's variables above all), the damaged file is kept aside before a new one is
// written, and a later damage never writes over an earlier one kept aside.
#include "TempDir.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/PrefsReader.h"
#include "engine/Runtime.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace engine;
using enginetest::TempDir;

namespace {

const std::string PURCHASE_KEY = "TovSav";
// Several variables share this one string, so a single bad byte anywhere in it costs them all. The
// damages below look for "cookie" and "PremiumNoAds" inside it.
const std::string PURCHASE = "cookie::t||PremiumNoAds::t||QuidoraID::-1";

// The entries of a folder as the game leaves them, sorted by name as the file holds them.
nlohmann::json GoodEntries() {
    // A json object sorts its names by byte, capitals first: Quidora, TovSav, settings_Vibration,
    // settings_Volume, zCount. The cases that cut the text or make it over-long rely on this order
    // to know what is lost. 0.5 is exact as a float, so it compares equal after a round trip.
    return {
        {"Quidora", 7},           {PURCHASE_KEY, PURCHASE}, {"settings_Vibration", "True"},
        {"settings_Volume", 0.5}, {"zCount", -12},
    };
}

// The file the game writes for those entries (one entry per line).
std::string GoodFile() {
    TempDir dir;
    {
        RuntimeOptions o;
        o.dataFolder = dir.path;
        Runtime rt(o);
        // The entries need a name of their own, because items() only refers to the object and a
        // temporary would be gone before the loop body ran.
        const nlohmann::json entries = GoodEntries();
        for (const auto& [key, value] : entries.items()) {
            if (value.is_string())
                Prefs::SetString(key, value.get<std::string>());
            else if (value.is_number_integer())
                Prefs::SetInt(key, value.get<int>());
            else
                Prefs::SetFloat(key, value.get<float>());
        }
    }
    // The runtime has ended by now, and it is its end that writes the file; reading inside the
    // block above would be too early.
    std::string text, error;
    EXPECT_TRUE(Files::ReadAll(dir.path / Prefs::FILE_NAME, text, error)) << error;
    return text;
}

// An unreadable file gives a marker instead of an empty text, so a missing file cannot pass for an
// empty one in a comparison.
std::string Read(const std::filesystem::path& p) {
    std::string text, error;
    return Files::ReadAll(p, text, error) ? text : std::string("<missing>");
}
// Binary mode keeps the spoiled bytes and line ends as given, and the temporary stream is closed
// at the end of the statement, before anyone reads the file.
void WriteText(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// The good file with its first occurrence of from replaced by to.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    // If the game's layout changed and the text were no longer found, the case would go on with an
    // undamaged file; this makes it fail instead.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

RuntimeOptions In(const TempDir& d) {
    RuntimeOptions o;
    o.dataFolder = d.path;
    return o;
}

// One way to spoil the good text. Each entry of GoodEntries that is not listed in lost must
// survive with its value.
struct Damage {
    std::string name;
    std::function<std::string(const std::string& good)> make;
    std::vector<std::string> lost;  // entries of GoodEntries that do not survive
};

}  // namespace

// Each damage gets a folder of its own and is checked twice: in memory and on disk while the run
// lives, then on disk after its end has saved.
TEST(PrefsSalvage, WhatStillReadsIsKeptAndTheDamagedFileIsKeptAside) {
    // Ten bytes more than the reader's limit, so this text alone pushes whatever follows it out of
    // reach.
    const std::string big(Prefs::MAX_FILE_BYTES + 10, 'x');
    // Damage to the punctuation between entries costs nothing, while damage inside a name or value
    // costs that entry. The cut at "0.5" keeps two of its three characters, so "0." is left, which
    // is no complete number: settings_Volume goes with zCount, and the purchase before them stays.
    const Damage damages[] = {
        {"a bad byte inside the purchase's own text",
         [](const std::string& g) { return Replaced(g, "cookie::t", "cook\xFF::t"); },
         {PURCHASE_KEY}},
        {"a bad byte in another text",
         [](const std::string& g) { return Replaced(g, "\"True\"", "\"Tr\xFE\""); },
         {"settings_Vibration"}},
        {"a bad byte between entries", [](const std::string& g) { return Replaced(g, ",\n", ",\xFF"); }, {}},
        {"a bad byte for the opening brace", [](const std::string& g) { return Replaced(g, "{", "\xC3"); }, {}},
        {"a bad byte in a number", [](const std::string& g) { return Replaced(g, "-12", "-1\xFF"); }, {"zCount"}},
        {"a lone surrogate in another text",
         [](const std::string& g) { return Replaced(g, "\"True\"", "\"\\ud800True\""); },
         {"settings_Vibration"}},
        {"a lone surrogate in the purchase's text",
         [](const std::string& g) { return Replaced(g, "cookie", "\\udc00cookie"); },
         {PURCHASE_KEY}},
        {"a number no double holds",
         [](const std::string& g) { return Replaced(g, "0.5", "1e400"); },
         {"settings_Volume"}},
        {"a lost closing quote",
         [](const std::string& g) { return Replaced(g, "\"True\"", "\"True"); },
         {"settings_Vibration"}},
        {"a tail of zeros", [](const std::string& g) { return g + std::string(64, '\0'); }, {}},
        {"cut short after the purchase",
         [](const std::string& g) { return g.substr(0, g.find("0.5") + 2); },
         {"settings_Volume", "zCount"}},
        {"cut short inside the purchase",
         [](const std::string& g) { return g.substr(0, g.find("PremiumNoAds")); },
         {PURCHASE_KEY, "settings_Vibration", "settings_Volume", "zCount"}},
        {"over-long after the purchase",
         [&](const std::string& g) {
             // zBig goes in just before zCount, so only zCount lies past the limit. zBig itself
             // must not survive either, which the comparison of the saved file with expected
             // shows.
             return Replaced(g, "  \"zCount\"", "  \"zBig\": \"" + big + "\",\n  \"zCount\"");
         },
         {"zCount"}},
        {"over-long before the purchase",
         [&](const std::string& g) {
             // Big goes in before the first entry, so all five lie past the limit and the run
             // starts with nothing.
             return Replaced(g, "  \"Quidora\"", "  \"Big\": \"" + big + "\",\n  \"Quidora\"");
         },
         {"Quidora", PURCHASE_KEY, "settings_Vibration", "settings_Volume", "zCount"}},
    };
    const std::string good = GoodFile();
    const nlohmann::json all = GoodEntries();
    // The replacements above count on one entry per line, indented by two spaces; this stops the
    // test if the file is laid out differently.
    ASSERT_NE(good.find("\n  \"TovSav\""), std::string::npos) << good;
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        TempDir dir;
        const std::string damaged = d.make(good);
        WriteText(dir.path / Prefs::FILE_NAME, damaged);
        nlohmann::json expected = GoodEntries();
        for (const std::string& key : d.lost) expected.erase(key);
        {
            // The capture is made before the runtime, because the line about the damage is logged
            // while the runtime starts and loads the file.
            LogCapture log;
            Runtime rt(In(dir));
            EXPECT_EQ(log.Count("[Prefs]"), 1);
            EXPECT_TRUE(log.Contains(std::string(Prefs::FILE_NAME) + Prefs::CORRUPT_SUFFIX));
            for (const auto& [key, value] : all.items()) {
                EXPECT_EQ(Prefs::HasKey(key), expected.contains(key)) << key;
                if (!expected.contains(key)) continue;
                if (value.is_string()) {
                    EXPECT_EQ(Prefs::GetString(key), value) << key;
                } else {
                    // Whole numbers are read as floats too: 7 comes back as 7.0, which json
                    // compares as equal to 7.
                    EXPECT_EQ(Prefs::GetFloat(key), value) << key;
                }
            }
            EXPECT_EQ(Prefs::GetString(PURCHASE_KEY).find("PremiumNoAds::t") != std::string::npos,
                      expected.contains(PURCHASE_KEY));
            // Kept aside before anything is written, and the file itself stays until replaced.
            EXPECT_EQ(Read(dir.path / "prefs.json.corrupt"), damaged);
            EXPECT_EQ(Read(dir.path / Prefs::FILE_NAME), damaged);
        }
        // The run's end writes a good file of what was kept; the damaged one is still aside.
        nlohmann::json saved = nlohmann::json::parse(Read(dir.path / Prefs::FILE_NAME), nullptr, false);
        EXPECT_EQ(saved, expected);
        EXPECT_EQ(Read(dir.path / "prefs.json.corrupt"), damaged);
        EXPECT_FALSE(std::filesystem::exists(dir.path / "prefs.json.corrupt.1"));
    }
}

TEST(PrefsSalvage, ALaterDamageIsKeptUnderTheNextFreeNameAndARunThatEndsUnsavedKeepsNoSecondCopy) {
    TempDir dir;
    const std::string good = GoodFile();
    // The two damages hit different entries, settings_Vibration and settings_Volume, and neither
    // touches the purchase, so it must be there after each load.
    const std::string first = Replaced(good, "True", "Tr\xFF"), second = Replaced(good, "0.5", "1e999");
    WriteText(dir.path / Prefs::FILE_NAME, first);
    // A run killed before it saved: nothing written, the damaged file still in place.
    Prefs::Load(dir.path);
    EXPECT_EQ(Prefs::GetString(PURCHASE_KEY), PURCHASE);
    // Forgets what was loaded without saving it, which is what a killed process leaves behind.
    Prefs::ResetStatics();
    EXPECT_EQ(Read(dir.path / Prefs::FILE_NAME), first);
    // The next run finds the same damage, already kept aside.
    { Runtime rt(In(dir)); }
    // The bytes match the copy that the killed run made, so one copy is enough and no ".1"
    // appears.
    EXPECT_EQ(Read(dir.path / "prefs.json.corrupt"), first);
    EXPECT_FALSE(std::filesystem::exists(dir.path / "prefs.json.corrupt.1"));
    // A second damage later on.
    WriteText(dir.path / Prefs::FILE_NAME, second);
    {
        Runtime rt(In(dir));
        EXPECT_EQ(Prefs::GetString(PURCHASE_KEY), PURCHASE);
    }
    EXPECT_EQ(Read(dir.path / "prefs.json.corrupt"), first);
    EXPECT_EQ(Read(dir.path / "prefs.json.corrupt.1"), second);
    // A name in use is never written over, even when what holds it is not ours.
    WriteText(dir.path / "prefs.json.corrupt.2", "someone else's");
    // The same bytes as the very first damage, yet they get a new copy: the plain name, ".1" and
    // ".2" are taken, so it lands in ".3".
    WriteText(dir.path / Prefs::FILE_NAME, first);
    { Runtime rt(In(dir)); }
    EXPECT_EQ(Read(dir.path / "prefs.json.corrupt.2"), "someone else's");
    EXPECT_EQ(Read(dir.path / "prefs.json.corrupt.3"), first);
    EXPECT_EQ(nlohmann::json::parse(Read(dir.path / Prefs::FILE_NAME))[PURCHASE_KEY], PURCHASE);
}

TEST(PrefsSalvage, ADamagedFileThatCannotBeKeptAsideIsNotWrittenOver) {
    TempDir dir;
    const std::string damaged = Replaced(GoodFile(), "True", "Tr\xFF");
    WriteText(dir.path / Prefs::FILE_NAME, damaged);
    // Takes every name the game may use: "prefs.json.corrupt" for 0, then "prefs.json.corrupt.1"
    // and so on up to one below the limit.
    for (int i = 0; i < Files::MAX_KEPT_ASIDE; ++i) {
        std::string name = std::string(Prefs::FILE_NAME) + Prefs::CORRUPT_SUFFIX;
        if (i > 0) name.append(".").append(std::to_string(i));
        WriteText(dir.path / name, "taken");
    }
    {
        LogCapture log;
        Runtime rt(In(dir));
        EXPECT_EQ(Prefs::GetString(PURCHASE_KEY), PURCHASE);  // the run still has what could be read
        // This change stays in memory: both saves refuse, since writing would destroy the only
        // copy of the damaged text.
        Prefs::SetInt("Quidora", 8);
        EXPECT_FALSE(Prefs::Save());
        EXPECT_FALSE(Prefs::Save());
        EXPECT_EQ(log.Count("is taken"), 1);  // said once at the load, not at every save
        EXPECT_TRUE(log.Contains("not written over"));
    }
    // The runtime has ended as well by now, and its closing save must have held back in the same
    // way.
    EXPECT_EQ(Read(dir.path / Prefs::FILE_NAME), damaged);
    // Once a name is free again the next run keeps the file there and saves.
    std::filesystem::remove(dir.path / "prefs.json.corrupt.7");
    { Runtime rt(In(dir)); }
    // Number 7 was the only gap, so the copy must be there, and the file itself may then be
    // replaced.
    EXPECT_EQ(Read(dir.path / "prefs.json.corrupt.7"), damaged);
    EXPECT_EQ(nlohmann::json::parse(Read(dir.path / Prefs::FILE_NAME))[PURCHASE_KEY], PURCHASE);
}

// Any one byte of the game's own file spoiled costs at most the entry on that byte's line.
TEST(PrefsSalvage, OneSpoiledByteCostsAtMostTheEntryOnItsLine) {
    const std::string good = GoodFile();
    const nlohmann::json all = GoodEntries();
    // A byte that UTF-8 never uses, a line break that may not stand inside a string, a zero, and a
    // continuation byte with nothing before it.
    for (char spoiler : {'\xFF', '\n', '\0', '\x80'}) {
        for (std::size_t at = 0; at < good.size(); ++at) {
            std::string text = good;
            text[at] = spoiler;
            PrefsReader::Result read = PrefsReader::Read(text);
            // The search starts one before the byte, so a spoiled line break counts to the line it
            // ends. At 0 there is nothing before, and at - 1 would wrap round and find the last
            // line break of the text.
            const std::size_t before = at == 0 ? std::string::npos : good.rfind('\n', at - 1);
            const std::size_t begin = before == std::string::npos ? 0 : before + 1;
            // For byte 1, the line break after the opening brace, begin is 0 and the line is "{",
            // so no entry may be lost. On a last line without a break the length is huge and
            // substr stops at the end.
            const std::string line = good.substr(begin, good.find('\n', at) - begin);
            for (const auto& [key, value] : read.values.items()) {
                ASSERT_TRUE(all.contains(key)) << "byte " << at << ": no entry appears from nowhere: " << key;
            }
            for (const auto& [key, value] : all.items()) {
                if (line.find("\"" + key + "\"") != std::string::npos) continue;  // the spoiled line's own entry
                ASSERT_TRUE(read.values.contains(key)) << "byte " << at << " (" << int(spoiler) << ") cost " << key;
                EXPECT_EQ(read.values[key], value) << "byte " << at << ": " << key;
            }
        }
    }
}

TEST(PrefsSalvage, TheSalvagingReaderGivesWhatStrictReadingGivesOnAWellFormedText) {
    // Well-formed but awkward: numbers beyond an int, nested values with brackets inside strings,
    // repeated and empty names, escapes, a byte order mark and an empty object.
    const std::string texts[] = {
        GoodFile(),
        R"({"i": -3, "u": 18446744073709551615, "f": 0.5, "s": "x", "big": 1e300, "z": -0})",
        R"({"keep": 1, "obj": {"a": [1, "]}"]}, "arr": [1, 2], "empty": {}, "b": true, "n": null})",
        R"({"k": 1, "k": [1], "j": [1], "j": 2, "": "empty name", "esc\"aped": "\u00e9\ud83d\ude00\n"})",
        "\xEF\xBB\xBF{\"bom\": 1}",
        " \t\r\n{ \"spaced\" : 2 } \n",
        "{}",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        PrefsReader::Result strict = PrefsReader::Read(text);
        // Unless strict reading accepts the text, the comparison below would say nothing about the
        // salvaging reader.
        ASSERT_TRUE(strict.wellFormed);
        PrefsReader::Result salvaged = PrefsReader::Salvage(text);
        EXPECT_EQ(salvaged.values, strict.values);
        EXPECT_EQ(salvaged.droppedNames, strict.droppedNames);
        EXPECT_EQ(salvaged.droppedCount, strict.droppedCount);
    }
}

TEST(PrefsSalvage, DamageCostsTheEntryItFallsIn) {
    // The dropped names are compared in order and as raw bytes, so a name that does not read is
    // listed with its bad byte.
    struct Case {
        std::string name;
        std::string text;
        nlohmann::json kept;
        std::vector<std::string> dropped;
    };
    // In the first case "b" stands where a comma should follow 1, and 2 where one should follow
    // "x", so both entries go and "c" stays. When a name comes twice the later one decides, even
    // if it is damaged: the earlier 3 is then dropped rather than brought back as a stale value.
    const Case cases[] = {
        {"a value followed by what cannot follow it", "{\"a\": 1 \"b\": \"x\" 2,\n\"c\": 3}", {{"c", 3}}, {"a", "b"}},
        {"a number cut by the end of the text", "{\"a\": \"x\", \"b\": 42", {{"a", "x"}}, {"b"}},
        {"a name that does not read", "{\"n\xFF\": 1, \"m\": 2}", {{"m", 2}}, {"n\xFF"}},
        {"a name without a value", "{\"a\" 1,\n\"b\": 2}", {{"b", 2}}, {"a"}},
        {"an unknown word", "{\"a\": nope,\n\"b\": 2}", {{"b", 2}}, {"a"}},
        {"a later good entry wins over a damaged one", "{\"a\": \"\xFF\",\n\"a\": 3}", {{"a", 3}}, {"a"}},
        {"a later damaged entry takes an earlier good one",
         "{\"a\": 3,\n\"a\": \"\xFF\"}",
         nlohmann::json::object(),
         {"a"}},
        {"a nested value that never closes", "{\"a\": 1, \"b\": [[[\"]\"", {{"a", 1}}, {"b"}},
        {"a second object", "{\"a\": 1}{\"b\": 2}", {{"a", 1}, {"b", 2}}, {}},
        {"not an object", "[1, 2, 3]", nlohmann::json::object(), {}},
        {"a bad escape", "{\"a\": \"\\x41\", \"b\": 2}", {{"b", 2}}, {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrefsReader::Result read = PrefsReader::Read(c.text);
        // Even where nothing is dropped, as with two objects in a row, the text must be reported
        // as damaged.
        EXPECT_FALSE(read.wellFormed);
        EXPECT_EQ(read.values, c.kept);
        EXPECT_EQ(read.droppedNames, c.dropped);
        // The description has to fit on a single log line.
        EXPECT_EQ(PrefsReader::DescribeDropped(read).find('\n'), std::string::npos);
    }
}
