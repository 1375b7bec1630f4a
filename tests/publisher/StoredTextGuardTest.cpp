/*
 * Gives the store text that is damaged, too long or not text at all, and checks that it keeps what
 * it can read and reports the rest in one warning. Each case plants its data in the preferences
 * and restarts, so the store meets it as at a normal start. The size cap works in both directions:
 * a longer text is not loaded, and a list that would become longer is not saved.
 */
#include "VarsTestWorld.h"

#include "publisher/ManagerSave.h"

#include <functional>

namespace varstest {
namespace {

using curbside::ManagerSave;

std::string Repeat(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

std::string ManyVars(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += (i ? "||v" : "v") + std::to_string(i) + "::" + std::to_string(i);
    return text;
}

struct GuardCase {
    const char* label;
    // A function, because one case stores a number instead of a text, and because the table is
    // built before a test has its engine running.
    std::function<void()> store;  // what the preferences hold at start-up
    std::size_t loadedCount;
    const char* warning;  // the one line that reports it
};

class StoredTextGuardTest : public VarsTest, public ::testing::WithParamInterface<GuardCase> {};

// Bad stored text leaves the list empty or with what read, says so in one line, and the next
// save replaces it with a clean list.
TEST_P(StoredTextGuardTest, StartsWithWhatReadsAndTheNextSaveIsClean) {
    GetParam().store();
    // The restart also begins a new log capture, so the single warning counted below comes from
    // this load.
    Restart();
    ManagerSave::Init();
    EXPECT_EQ(ManagerSave::PlayerVars().size(), GetParam().loadedCount);
    EXPECT_EQ(Warnings(), 1);
    EXPECT_TRUE(log->Contains(GetParam().warning));
    ManagerSave::SetBool("cookie", true, true);
    const std::string written = Stored();
    // The saved text is loaded afresh. No warning this time shows that the dropped pieces were not
    // written back, and the count grows by cookie alone.
    ManagerSave::ResetStatics();
    log->Clear();
    ManagerSave::Init();
    EXPECT_EQ(Warnings(), 0) << written;
    EXPECT_EQ(ManagerSave::PlayerVars().size(), GetParam().loadedCount + 1);
    EXPECT_TRUE(ManagerSave::GetBool("cookie", false));
}

// Empty pieces between separators are not counted as dropped. In the garbage case the three are
// the first piece, the one with the broken %ZZ and the tagged one with four parts, which leaves
// ok::1.
const GuardCase GUARD_CASES[] = {
    {"NotAText", [] { engine::Prefs::SetInt(ManagerSave::PREFS_KEY, 12); }, 0, "not a text"},
    {"OverTheCap",
     [] {
         // The piece is 6 bytes long, and 65536 / 6 + 1 = 10923 copies make 65538 bytes, just over
         // the cap.
         engine::Prefs::SetString(ManagerSave::PREFS_KEY, Repeat("a::1||", ManagerSave::MAX_SAVE_STRING_BYTES / 6 + 1));
     },
     0, "more than the 65536 accepted"},
    {"Garbage",
     [] { engine::Prefs::SetString(ManagerSave::PREFS_KEY, "\x01\xff{}[]::::||||%::%ZZ::x||%::a::b::c||ok::1"); }, 1,
     "ManagerSave: unreadable entries of TovSav dropped: 3"},
    {"NoSeparatorsAtAll", [] { engine::Prefs::SetString(ManagerSave::PREFS_KEY, Repeat("junk", 1000)); }, 0,
     "ManagerSave: unreadable entries of TovSav dropped: 1"},
    {"ReadableAmongGarbage", [] { engine::Prefs::SetString(ManagerSave::PREFS_KEY, "a::1||garbage||b::2||::::"); }, 2,
     "ManagerSave: unreadable entries of TovSav dropped: 2"},
};

INSTANTIATE_TEST_SUITE_P(Guards, StoredTextGuardTest, ::testing::ValuesIn(GUARD_CASES),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(VarsTest, AStoredTextAtTheCapStillLoads) {
    std::string text = ManyVars(3);
    // The 7 is the length of "||pad::". The three variables take 19 bytes, so 65510 padding
    // characters bring the text exactly to the cap.
    text += "||pad::" + std::string(ManagerSave::MAX_SAVE_STRING_BYTES - text.size() - 7, 'x');
    ASSERT_EQ(text.size(), ManagerSave::MAX_SAVE_STRING_BYTES);
    StartWithStored(text);
    ManagerSave::Init();
    EXPECT_EQ(ManagerSave::PlayerVars().size(), 4u);
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(VarsTest, AListTooLongToLoadAgainIsNotSavedAndTheStoredOneStays) {
    StartWithStored("cookie::t");
    // The value alone fills the cap, so its name and the cookie entry push the joined text over
    // it. The save is then skipped as a whole, and the earlier text stays.
    ManagerSave::SetString("id", std::string(ManagerSave::MAX_SAVE_STRING_BYTES, 'x'), true);
    EXPECT_EQ(Stored(), "cookie::t");
    EXPECT_EQ(Warnings(), 1);
    EXPECT_TRUE(log->Contains("a load accepts; not saved"));
    // With a short value the list fits again, and saving works without a restart.
    ManagerSave::SetString("id", "short", true);
    EXPECT_EQ(Stored(), "cookie::t||id::short");
}

}  // namespace
}  // namespace varstest
