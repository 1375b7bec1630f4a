/*
 * Checks that names and values made of the separators' own characters come back unchanged, and
 * that text in the plain form reads as it did before escaping existed. A small plain reader and
 * writer serve as the yardstick for the store's results. Tables cover the known cases, and random
 * lists look for mixtures the tables lack. The checks pass text through the preference key and a
 * fresh load, so writing and reading are tested together.
 */
#include "VarsTestWorld.h"

#include "publisher/ManagerSave.h"
#include "publisher/PlayerVarText.h"

#include <random>

namespace varstest {
namespace {

using curbside::ManagerSave;
using curbside::PlayerVarText;

// How a stored text read before escaped pieces existed: split at "||", then keep the pieces
// that split at "::" into exactly two parts.
std::vector<NameValue> PlainRead(const std::string& text) {
    std::vector<NameValue> vars;
    for (std::string_view piece : PlayerVarText::Split(text, "||")) {
        auto parts = PlayerVarText::Split(piece, "::");
        // The piece "::" has two empty parts and is kept, with an empty name and value. A piece
        // such as c::d::e is dropped whole.
        if (!piece.empty() && parts.size() == 2) vars.emplace_back(std::string(parts[0]), std::string(parts[1]));
    }
    return vars;
}

// Joins without escaping, so a list may not survive it: {a, "x|"} and {b, "y"} give a::x|||b::y,
// which reads back as a = x and |b = y.
std::string PlainWrite(const std::vector<NameValue>& vars) {
    std::string text;
    for (std::size_t i = 0; i < vars.size(); ++i) text += (i ? "||" : "") + vars[i].first + "::" + vars[i].second;
    return text;
}

struct EscapeCase {
    const char* label;
    std::vector<NameValue> vars;
    const char* stored;  // what the list is written as
};

class SeparatorTest : public VarsTest, public ::testing::WithParamInterface<EscapeCase> {};

// A piece is escaped only if cutting from the left would misread it. Name a with value ":x" stays
// plain as a:::x, since the cut gives a and ":x". Name "a:" with value b would give that same
// shape, so it is escaped. A value ending in a bar is escaped even in last place, where no
// separator follows.
TEST_P(SeparatorTest, AValueWithSeparatorsReadsBackAfterARestart) {
    for (const auto& [name, value] : GetParam().vars) ManagerSave::SetString(name, value, true);
    EXPECT_EQ(Stored(), GetParam().stored);
    Restart();
    ManagerSave::Init();
    EXPECT_EQ(Loaded(), GetParam().vars);
    // No warning means that the load dropped no piece.
    EXPECT_EQ(Warnings(), 0);
}

// A piece that cannot break is written plain, exactly as before; only the others are escaped.
const EscapeCase SEPARATOR_CASES[] = {
    {"Plain", {{"cookie", "t"}, {"id", "a:b|c%41"}}, "cookie::t||id::a:b|c%41"},
    {"ColonsInValue", {{"id", "a::b"}}, "%::id::a%3A%3Ab"},
    {"BarsInValue", {{"id", "a||b"}, {"x", "1"}}, "%::id::a%7C%7Cb||x::1"},
    {"BothInValue", {{"id", "::||::"}}, "%::id::%3A%3A%7C%7C%3A%3A"},
    {"ValueEndsInABar", {{"a", "x|"}, {"b", "y"}}, "%::a::x%7C||b::y"},
    {"LastValueEndsInABar", {{"a", "x|"}}, "%::a::x%7C"},
    {"ValueIsOneBar", {{"a", "|"}, {"b", "2"}}, "%::a::%7C||b::2"},
    {"ValueStartsWithAColon", {{"a", ":x"}}, "a:::x"},
    {"NameEndsInAColon", {{"a:", "b"}}, "%::a%3A::b"},
    {"NameWithBars", {{"a||b", "v"}}, "%::a%7C%7Cb::v"},
    {"EscapedLookingValueNeedingEscape", {{"id", "%3A::"}}, "%::id::%253A%3A%3A"},
    {"TagAsName", {{"%", "v"}}, "%::v"},
    {"TagAsNameWithColons", {{"%", "a::b"}}, "%::%25::a%3A%3Ab"},
    {"EmptyNameAndValue", {{"", ""}, {"e", "::"}}, "::||%::e::%3A%3A"},
};

INSTANTIATE_TEST_SUITE_P(Separators, SeparatorTest, ::testing::ValuesIn(SEPARATOR_CASES),
                         [](const auto& info) { return std::string(info.param.label); });

struct OldFormCase {
    const char* label;
    const char* stored;
    std::vector<NameValue> loaded;
};

class OldFormTest : public VarsTest, public ::testing::WithParamInterface<OldFormCase> {};

TEST_P(OldFormTest, ReadsAsThePlainFormAlwaysDid) {
    StartWithStored(GetParam().stored);
    ManagerSave::Init();
    EXPECT_EQ(Loaded(), GetParam().loaded);
    // The second check holds the plain reader itself to the table, which matters because the
    // random tests rely on it.
    EXPECT_EQ(Loaded(), PlainRead(GetParam().stored));
}

// Escapes count only in tagged pieces of three parts, so %3A in a plain value stays literal and
// "%::v" is simply a variable named "%". A text that was split wrongly by one of its values keeps
// its old reading: a::1|||b::2 still gives the name "|b".
const OldFormCase OLD_FORM_CASES[] = {
    {"Empty", "", {}},
    {"Percents", "id::%3A%7C||p::100%", {{"id", "%3A%7C"}, {"p", "100%"}}},
    {"Backslashes", "path::C:\\x\\||b::\\", {{"path", "C:\\x\\"}, {"b", "\\"}}},
    {"TagAsPlainName", "%::v||%25::w", {{"%", "v"}, {"%25", "w"}}},
    {"BrokenByAValue", "a::1|||b::2", {{"a", "1"}, {"|b", "2"}}},
    {"BrokenByColons", "a:::b||c::d::e", {{"a", ":b"}}},
    {"SingleSeparatorChars", "a:b::c|d", {{"a:b", "c|d"}}},
};

INSTANTIATE_TEST_SUITE_P(OldForm, OldFormTest, ::testing::ValuesIn(OLD_FORM_CASES),
                         [](const auto& info) { return std::string(info.param.label); });

// Random lists over the separators' characters: the store gives back what it was given, and a
// list that the plain form writes (whether or not it survived that form) reads as it always did.
class RandomListsTest : public VarsTest {
protected:
    std::string RandomText(std::mt19937& random) {
        // The percent sign, 3 and A let random text form real escapes such as %3A, which must come
        // back literally.
        static constexpr char ALPHABET[] = ":|%a3A";
        std::string text(random() % 6, ' ');
        // The array's size includes its closing null character, so one is subtracted to keep that
        // out of the texts. The lengths run from 0 to 5, so empty names and values occur too.
        for (char& c : text) c = ALPHABET[random() % (sizeof(ALPHABET) - 1)];
        return text;
    }
    std::vector<NameValue> RandomList(std::mt19937& random) {
        std::vector<NameValue> vars(1 + random() % 4);
        for (auto& [name, value] : vars) {
            name = RandomText(random);
            value = RandomText(random);
        }
        return vars;
    }
    void Load(const std::string& stored) {
        engine::Prefs::SetString(ManagerSave::PREFS_KEY, stored);
        // Init loads only once, so without this reset later samples would be compared with the
        // list of an earlier one.
        ManagerSave::ResetStatics();
        ManagerSave::Init();
    }
    static bool HoldsATaggedPiece(const std::string& text) {
        for (std::string_view piece : PlayerVarText::Split(text, "||")) {
            auto parts = PlayerVarText::Split(piece, "::");
            // Name "%" with value "a::b" is written plainly as %::a::b, which has exactly the
            // shape of a tagged piece.
            if (parts.size() == 3 && parts[0] == "%") return true;
        }
        return false;
    }
};

TEST_F(RandomListsTest, EveryListReadsBackAndAPlainReaderKeepsThePiecesItCanRead) {
    // The fixed seed gives the same lists on each run, so a failure can be repeated.
    std::mt19937 random(20240611);
    for (int sample = 0; sample < 2000; ++sample) {
        auto vars = RandomList(random);
        // The index makes the names unique. With two equal names the second set would overwrite
        // the first entry, and the list would end up shorter than vars.
        for (std::size_t i = 0; i < vars.size(); ++i) vars[i].first.insert(0, std::to_string(i));
        // The first set loads whatever is stored, so both the key and the loaded list must go, or
        // the previous sample's variables would come first.
        engine::Prefs::DeleteKey(ManagerSave::PREFS_KEY);
        ManagerSave::ResetStatics();
        for (const auto& [name, value] : vars) ManagerSave::SetString(name, value, false);
        const std::string stored = ManagerSave::PlayerVarsToSaveString();
        // What the plain reader should find: escaped pieces have three parts and drop out, while
        // the others keep their order.
        std::vector<NameValue> plain;
        for (const auto& var : vars)
            if (!PlayerVarText::NeedsEscape(var.first, var.second)) plain.push_back(var);
        ASSERT_EQ(PlainRead(stored), plain) << stored;
        Load(stored);
        ASSERT_EQ(Loaded(), vars) << stored;
        ASSERT_EQ(Warnings(), 0) << stored;
        // Warnings are counted over the whole log, so it is emptied to keep one sample's lines out
        // of the next count.
        log->Clear();
    }
}

TEST_F(RandomListsTest, AListWrittenInThePlainFormReadsAsItAlwaysDid) {
    std::mt19937 random(77);
    int checked = 0;
    for (int sample = 0; sample < 2000; ++sample) {
        const std::string stored = PlainWrite(RandomList(random));
        if (HoldsATaggedPiece(stored)) continue;  // only a name "%" with "::" in its value writes one
        Load(stored);
        ASSERT_EQ(Loaded(), PlainRead(stored)) << stored;
        ++checked;
        log->Clear();
    }
    // Skipped samples prove nothing, so this makes sure that more than 1800 of the 2000 were
    // really compared.
    EXPECT_GT(checked, 1800);
}

}  // namespace
}  // namespace varstest
