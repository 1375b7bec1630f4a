/*
 * Pins down the text rules of a single variable and of its helpers, with no engine or store
 * running. Typed reads are strict and fall back to a fixed value, and typed writes replace the
 * text. The helpers split the joined form and escape or unescape its parts, which is what lets a
 * value contain the separators.
 */
#include "publisher/PlayerVar.h"
#include "publisher/PlayerVarText.h"

#include <gtest/gtest.h>

#include <limits>

namespace varstest {
namespace {

using curbside::PlayerVar;
using curbside::PlayerVarText;

struct IntCase {
    // No text at all stands for a variable whose value is null.
    std::optional<std::string> text;
    std::int32_t value;
};

TEST(PlayerVarTest, IntValueReadsDecimal32BitTextOrMinusOne) {
    // The whole text must be one decimal number in the 32-bit range with at most one sign, so
    // 2147483647 reads but 2147483648 gives -1. A caller cannot tell a stored -1 from unreadable
    // text.
    const IntCase CASES[] = {
        {"0", 0},
        {"42", 42},
        {"-7", -7},
        {"+5", 5},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", -1},
        {"-2147483649", -1},
        {"seven", -1},
        {"", -1},
        {std::nullopt, -1},
        {" 1", -1},
        {"1 ", -1},
        {"+-5", -1},
        {"++5", -1},
        {"0x10", -1},
        {"1.5", -1},
        {"+", -1},
    };
    for (const auto& c : CASES) EXPECT_EQ(PlayerVar("n", c.text).IntValue(), c.value) << c.text.value_or("<null>");
}

TEST(PlayerVarTest, BoolValueIsTrueOnlyForT) {
    for (const char* text : {"f", "true", "T", "", "1", "t "}) EXPECT_FALSE(PlayerVar("b", text).BoolValue()) << text;
    EXPECT_FALSE(PlayerVar("b").BoolValue());
    EXPECT_TRUE(PlayerVar("b", "t").BoolValue());
}

TEST(PlayerVarTest, TypedWritesStoreTheirText) {
    PlayerVar var("v");
    var.SetBoolValue(true);
    EXPECT_EQ(var.varValue, "t");
    var.SetBoolValue(false);
    EXPECT_EQ(var.varValue, "f");
    var.SetIntValue(-12);
    EXPECT_EQ(var.varValue, "-12");
    EXPECT_EQ(var.IntValue(), -12);
    var.SetStringValue("x");
    EXPECT_EQ(var.StringValue(), "x");
}

TEST(PlayerVarTest, SaveStringJoinsNameAndValueAndANullValueGivesNothingAfterIt) {
    EXPECT_EQ(PlayerVar("cookie", "t").GetSaveString(), "cookie::t");
    EXPECT_EQ(PlayerVar("id").GetSaveString(), "id::");
    // A value containing "::" switches the piece to a tagged form of three parts: "%", the name
    // and the escaped value. Each colon becomes %3A, so a::b is written as a%3A%3Ab.
    EXPECT_EQ(PlayerVar("id", "a::b").GetSaveString(), "%::id::a%3A%3Ab");
}

TEST(PlayerVarTextTest, SplitKeepsEmptyPiecesAndCutsLeftToRight) {
    using V = std::vector<std::string_view>;
    // An empty text gives one empty piece, not an empty list.
    EXPECT_EQ(PlayerVarText::Split("", "::"), V{""});
    EXPECT_EQ(PlayerVarText::Split("::", "::"), (V{"", ""}));
    EXPECT_EQ(PlayerVarText::Split(":::", "::"), (V{"", ":"}));
    EXPECT_EQ(PlayerVarText::Split("a||||b", "||"), (V{"a", "", "b"}));
    // The cut takes the first two bars, so the spare one goes to the piece on the right.
    EXPECT_EQ(PlayerVarText::Split("a|||b", "||"), (V{"a", "|b"}));
}

TEST(PlayerVarTextTest, UnescapeRefusesABrokenPercent) {
    // Hex digits are read in either case, here %3a and %7C.
    EXPECT_EQ(PlayerVarText::Unescape("a%3a%7C%25"), "a:|%");
    for (const char* text : {"%", "%3", "a%G1", "%%"}) EXPECT_EQ(PlayerVarText::Unescape(text), std::nullopt) << text;
    // One broken escape, here in the name, refuses the whole piece.
    EXPECT_EQ(PlayerVarText::ReadPiece("%::a%3::b"), std::nullopt);
    // The percent sign is escaped too, because otherwise a text that already held %3A would come
    // back as a colon. A backslash stays as it is.
    EXPECT_EQ(PlayerVarText::Escape("%:|\\x"), "%25%3A%7C\\x");
}

}  // namespace
}  // namespace varstest
