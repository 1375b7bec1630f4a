/*
 * Checks how a level save is read from and written to JSON. Members absent from the text leave a
 * new record's zero and false values alone, unknown members are passed over, and a member of the
 * wrong type makes the read throw.
 */
#include "board/LevelSave.h"

#include <gtest/gtest.h>

namespace curbside {
namespace {

struct StoredCase {
    const char* text;
    int real, display;
    bool replaying;
};

TEST(LevelSaveJson, MissingMembersKeepTheirDefaults) {
    const StoredCase cases[] = {
        {"{}", 0, 0, false},
        {R"({"DisplayLevelNumber": 4})", 0, 4, false},
        {R"({"RealLevelNumber": 7, "DisplayLevelNumber": 12, "ReplayingLevelAgain": true})", 7, 12, true},
        {R"({"ReplayingLevelAgain": true, "Other": 1})", 0, 0, true},
    };
    for (const StoredCase& c : cases) {
        // A new record for each row keeps a value read from one text from passing for a default in
        // the next.
        LevelSave save;
        nlohmann::json::parse(c.text).get_to(save);
        EXPECT_EQ(save.RealLevelNumber, c.real) << c.text;
        EXPECT_EQ(save.DisplayLevelNumber, c.display) << c.text;
        EXPECT_EQ(save.ReplayingLevelAgain, c.replaying) << c.text;
    }
}

TEST(LevelSaveJson, RoundTripsInDeclarationOrder) {
    LevelSave save;
    save.RealLevelNumber = 3;
    save.DisplayLevelNumber = 9;
    save.ReplayingLevelAgain = true;
    // ordered_json keeps the order of insertion, while plain json sorts its keys, so this type is
    // needed to see the order of writing.
    nlohmann::ordered_json ordered = save;
    EXPECT_EQ(ordered.dump(), R"({"RealLevelNumber":3,"DisplayLevelNumber":9,"ReplayingLevelAgain":true})");
    LevelSave back;
    nlohmann::json(save).get_to(back);
    EXPECT_EQ(back.RealLevelNumber, 3);
    EXPECT_EQ(back.DisplayLevelNumber, 9);
    EXPECT_TRUE(back.ReplayingLevelAgain);
}

TEST(LevelSaveJson, WrongTypesAreRefusedByTheReader) {
    LevelSave save;
    // The text parses, so the throw comes from turning a string into a number.
    EXPECT_THROW(nlohmann::json::parse(R"({"RealLevelNumber": "x"})").get_to(save), nlohmann::json::exception);
}

}  // namespace
}  // namespace curbside
