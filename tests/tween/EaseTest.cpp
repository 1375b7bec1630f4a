// The easing library against the published formulas, and the custom curve lookup.

#include "core/tween/AnimationCurveEasingFunction.h"
#include "core/tween/CustomEasingFunction.h"
#include "core/tween/Ease.h"
#include "core/tween/EasingSettings.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

namespace tweentest {
namespace {

using curbside::Ease;

// The formulas written out again, in double precision, straight from the table of curves.
double BounceOutRef(double p) {
    // Four parabolas joined at 4/11, 8/11 and 9/10. Neighbouring pieces both give 1 at each join,
    // so the curve is continuous and it does not matter which side takes the boundary. At 0.25 the
    // first piece gives 121 / 256, about 0.473.
    if (p < 4.0 / 11.0) return 121.0 * p * p / 16.0;
    if (p < 8.0 / 11.0) return 363.0 / 40.0 * p * p - 99.0 / 10.0 * p + 17.0 / 5.0;
    if (p < 9.0 / 10.0) return 4356.0 / 361.0 * p * p - 35442.0 / 1805.0 * p + 16061.0 / 1805.0;
    return 54.0 / 5.0 * p * p - 513.0 / 25.0 * p + 268.0 / 25.0;
}
double BounceInRef(double p) {
    // The bounce out turned around in both time and value, so the small bounces come first: the
    // value at 0.25 is one minus the bounce out at 0.75.
    return 1 - BounceOutRef(1 - p);
}

struct Formula {
    Ease::Type type;
    const char* name;
    std::function<double(double)> f;
};

const double PI = 3.14159265358979323846;
// Thirteen quarter turns, so the sine of W is 1. That makes ElasticIn reach exactly 1 at p = 1,
// and ElasticOut, which starts from the sine of -W, begin at -1 + 1 = 0.
const double W = 13 * PI / 2;

const std::vector<Formula>& Formulas() {
    // Built on the first call and then shared. The rows must follow the order of the enum, because
    // the table test compares each row's type with its index, so a new easing type needs its row
    // in the matching place.
    static const std::vector<Formula> formulas{
        {Ease::Type::Linear, "Linear", [](double p) { return p; }},
        {Ease::Type::QuadIn, "QuadIn", [](double p) { return p * p; }},
        {Ease::Type::QuadOut, "QuadOut", [](double p) { return -p * (p - 2); }},
        {Ease::Type::QuadOutIn, "QuadOutIn", [](double p) { return p < 0.5 ? 2 * p * p : -2 * p * p + 4 * p - 1; }},
        {Ease::Type::CubicIn, "CubicIn", [](double p) { return p * p * p; }},
        {Ease::Type::CubicOut, "CubicOut", [](double p) { return std::pow(p - 1, 3) + 1; }},
        {Ease::Type::CubicInOut, "CubicInOut",
         [](double p) { return p < 0.5 ? 4 * p * p * p : 0.5 * std::pow(2 * p - 2, 3) + 1; }},
        {Ease::Type::QuartIn, "QuartIn", [](double p) { return std::pow(p, 4); }},
        {Ease::Type::QuartOut, "QuartOut", [](double p) { return std::pow(p - 1, 3) * (1 - p) + 1; }},
        {Ease::Type::QuartInOut, "QuartInOut",
         [](double p) { return p < 0.5 ? 8 * std::pow(p, 4) : -8 * std::pow(p - 1, 4) + 1; }},
        {Ease::Type::QuintIn, "QuintIn", [](double p) { return std::pow(p, 5); }},
        {Ease::Type::QuintOut, "QuintOut", [](double p) { return std::pow(p - 1, 5) + 1; }},
        {Ease::Type::QuintInOut, "QuintInOut",
         [](double p) { return p < 0.5 ? 16 * std::pow(p, 5) : 0.5 * std::pow(2 * p - 2, 5) + 1; }},
        {Ease::Type::SineIn, "SineIn", [](double p) { return std::sin((p - 1) * PI / 2) + 1; }},
        {Ease::Type::SineOut, "SineOut", [](double p) { return std::sin(p * PI / 2); }},
        {Ease::Type::SineInOut, "SineInOut", [](double p) { return 0.5 * (1 - std::cos(p * PI)); }},
        {Ease::Type::CircIn, "CircIn", [](double p) { return 1 - std::sqrt(1 - p * p); }},
        {Ease::Type::CircOut, "CircOut", [](double p) { return std::sqrt((2 - p) * p); }},
        {Ease::Type::CircInOut, "CircInOut",
         [](double p) {
             // Each half uses the root only where its argument is not negative. At 0.5 the second
             // half has a root of 0 and gives 0.5, and at 1 the root is 1 and gives 1.
             return p < 0.5 ? 0.5 * (1 - std::sqrt(1 - 4 * p * p)) : 0.5 * (std::sqrt(-(2 * p - 3) * (2 * p - 1)) + 1);
         }},
        {Ease::Type::ExpoIn, "ExpoIn", [](double p) { return p == 0 ? 0 : std::pow(2, 10 * (p - 1)); }},
        {Ease::Type::ExpoOut, "ExpoOut", [](double p) { return p == 1 ? 1 : 1 - std::pow(2, -10 * p); }},
        {Ease::Type::ExpoInOut, "ExpoInOut",
         [](double p) {
             // The ends are returned directly because the powers do not reach them: at p = 0 the
             // first branch would give half of 2 to the power -10, about 0.0005.
             if (p == 0 || p == 1) return p;
             return p < 0.5 ? 0.5 * std::pow(2, 20 * p - 10) : -0.5 * std::pow(2, -20 * p + 10) + 1;
         }},
        {Ease::Type::ElasticIn, "ElasticIn", [](double p) { return std::sin(W * p) * std::pow(2, 10 * (p - 1)); }},
        {Ease::Type::ElasticOut, "ElasticOut",
         [](double p) { return std::sin(-W * (p + 1)) * std::pow(2, -10 * p) + 1; }},
        {Ease::Type::ElastinInOut, "ElastinInOut",
         [](double p) {
             if (p < 0.5) return 0.5 * std::sin(W * 2 * p) * std::pow(2, 10 * (2 * p - 1));
             // At p = 0.5 the sine is -1 and the power is 1, so this half starts at 0.5 * (-1 + 2)
             // = 0.5, the middle of the range.
             return 0.5 * (std::sin(-W * ((2 * p - 1) + 1)) * std::pow(2, -10 * (2 * p - 1)) + 2);
         }},
        {Ease::Type::BackIn, "BackIn", [](double p) { return p * p * p - p * std::sin(p * PI); }},
        {Ease::Type::BackOut, "BackOut",
         [](double p) {
             // BackOut is one minus BackIn at the remaining progress. At p = 0.5 that is 1 -
             // (0.125 - 0.5) = 1.375, so values above 1 are part of the curve and must not be
             // clamped.
             double f = 1 - p;
             return 1 - (f * f * f - f * std::sin(f * PI));
         }},
        {Ease::Type::BackInOut, "BackInOut",
         [](double p) {
             if (p < 0.5) {
                 // The first half is BackIn at double speed and half height. At p = 0.25, f is 0.5
                 // and the result is 0.5 * -0.375 = -0.1875, below the start.
                 double f = 2 * p;
                 return 0.5 * (f * f * f - f * std::sin(f * PI));
             }
             // The second half is BackOut on the same scale, moved up by 0.5. At p = 0.75, f is
             // again 0.5 and the result is 0.5 * 1.375 + 0.5 = 1.1875.
             double f = 1 - (2 * p - 1);
             return 0.5 * (1 - (f * f * f - f * std::sin(f * PI))) + 0.5;
         }},
        {Ease::Type::BounceIn, "BounceIn", BounceInRef},
        {Ease::Type::BounceOut, "BounceOut", BounceOutRef},
        {Ease::Type::BounceInOut, "BounceInOut",
         [](double p) { return p < 0.5 ? 0.5 * BounceInRef(2 * p) : 0.5 * BounceOutRef(2 * p - 1) + 0.5; }},
    };
    return formulas;
}

class EasingFormulaTest : public ::testing::TestWithParam<Formula> {};

TEST_P(EasingFormulaTest, MatchesItsFormulaAtTheQuarterPoints) {
    const Formula& formula = GetParam();
    // These points are exact in both float and double, so the library and the reference get the
    // same input and the tolerance only has to cover the arithmetic.
    for (float p : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        double expected = formula.f(p);
        EXPECT_NEAR(Ease::Interpolate(p, formula.type), expected, 2e-5) << formula.name << " at p = " << p;
        // Compared exactly, because looking up the function object and calling by type must lead
        // to the same calculation.
        EXPECT_EQ(Ease::GetFunction(formula.type)->Interpolate(p), Ease::Interpolate(p, formula.type));
    }
}

TEST_P(EasingFormulaTest, EndsNearItsEndpoints) {
    const Formula& formula = GetParam();
    // The ends are compared with 0 and 1 themselves rather than with the reference formula, so a
    // mistake made in both places would still show.
    EXPECT_NEAR(Ease::Interpolate(0, formula.type), 0.0, 2e-3) << formula.name;
    EXPECT_NEAR(Ease::Interpolate(1, formula.type), 1.0, 2e-3) << formula.name;
}

INSTANTIATE_TEST_SUITE_P(AllCurves, EasingFormulaTest, ::testing::ValuesIn(Formulas()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EaseTable, HoldsThirtyOneFunctionsInEnumOrder) {
    // A fatal check, because the loop below indexes the rows up to the enum's count.
    ASSERT_EQ(Formulas().size(), static_cast<std::size_t>(Ease::TYPE_COUNT));
    for (int i = 0; i < Ease::TYPE_COUNT; ++i)
        EXPECT_EQ(static_cast<int>(Formulas()[static_cast<std::size_t>(i)].type), i);
    // A set of addresses: 31 entries mean that no two types share a function object, as would
    // happen if one of them fell back to Linear.
    std::set<const Ease::IEasingFunction*> distinct;
    for (const auto& f : Formulas()) distinct.insert(Ease::GetFunction(f.type));
    EXPECT_EQ(distinct.size(), 31u);
    EXPECT_EQ(Ease::GetFunction(Ease::Type::BounceInOut), Ease::GetFunction(Ease::Type::BounceInOut));
    EXPECT_FLOAT_EQ(Ease::GetFunction(Ease::Type::BounceInOut)->Interpolate(0.25f), Ease::BounceEaseInOut(0.25f));
}

// The values follow from 2 * 0.0625 = 0.125 and -2 * 0.5625 + 3 - 1 = 0.875, so the curve is slow
// at both ends and fast in the middle.
TEST(EaseTable, QuadOutInPassesThroughAnEighthAndSevenEighths) {
    EXPECT_FLOAT_EQ(Ease::Interpolate(0.25f, Ease::Type::QuadOutIn), 0.125f);
    EXPECT_FLOAT_EQ(Ease::Interpolate(0.75f, Ease::Type::QuadOutIn), 0.875f);
}

TEST(EaseTable, AnUnknownTypeLogsAndFallsBackToLinear) {
    engine::LogCapture log;
    // Valid types run from 0 to 30, so 31 is the first value past the end. The -1 further down
    // covers the other side of the range.
    auto* f = Ease::GetFunction(static_cast<Ease::Type>(31));
    EXPECT_EQ(f, Ease::GetFunction(Ease::Type::Linear));
    EXPECT_TRUE(log.Contains("[Tween]:"));
    EXPECT_FLOAT_EQ(Ease::Interpolate(0.3f, static_cast<Ease::Type>(-1)), 0.3f);
}

class CustomEasingTest : public ::testing::Test {
protected:
    // Declared before the settings, so it is constructed first and destroyed last.
    engine::Runtime runtime;
    curbside::EasingSettings settings;
    void SetUp() override {
        // Two curves carry the name "Hold", with levels 0.5 and 0.9, so the value returned shows
        // which one a lookup picked. The list is filled before its address is passed to
        // Initialise.
        settings.customEasingFunctions.emplace_back("Hold", engine::AnimationCurve::Constant(0, 1, 0.5f));
        settings.customEasingFunctions.emplace_back("Double", engine::AnimationCurve::Linear(0, 0, 2, 1));
        settings.customEasingFunctions.emplace_back("Hold", engine::AnimationCurve::Constant(0, 1, 0.9f));
        Ease::Initialise(&settings);
    }
};

TEST_F(CustomEasingTest, ALookupByNameOrHashFindsTheFirstCurveOfThatName) {
    EXPECT_FLOAT_EQ(Ease::GetCustomEasingFunction("Hold")->Interpolate(0.3f), 0.5f);
    EXPECT_FLOAT_EQ(Ease::GetCustomEasingFunction(Ease::NameHash("Hold"))->Interpolate(0.3f), 0.5f);
}

// Progress is multiplied by the curve's length before the curve is read: 0.25 becomes time 0.5 on
// a line that reaches 1 at time 2, which gives 0.25 again. Without the stretch the result would be
// 0.125.
TEST_F(CustomEasingTest, ProgressIsStretchedOverTheCurvesLength) {
    auto f = Ease::GetCustomEasingFunction("Double");
    EXPECT_FLOAT_EQ(f->TotalEasingTime(), 2.0f);
    for (float p : {0.0f, 0.25f, 0.5f, 1.0f}) EXPECT_NEAR(f->Interpolate(p), p, 1e-6) << p;
}

// The two lookups log different messages, because a hash cannot be turned back into the name that
// was asked for.
struct MissingCase {
    bool byHash;
    const char* message;
};

class MissingEasingTest : public CustomEasingTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingEasingTest, AMissingCurveLogsAndGivesTheLinearDefault) {
    // The capture must exist before the lookup, since the error is logged during that call.
    engine::LogCapture log;
    auto f = GetParam().byHash ? Ease::GetCustomEasingFunction(Ease::NameHash("Nope"))
                               : Ease::GetCustomEasingFunction("Nope");
    // A missing curve gives a usable function instead of null, so a caller can go on with linear
    // easing. The fatal check guards the dereferences below.
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Name(), "default");
    EXPECT_FLOAT_EQ(f->Interpolate(0.4f), 0.4f);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, GetParam().message);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Error);
}

INSTANTIATE_TEST_SUITE_P(Lookups, MissingEasingTest,
                         ::testing::Values(MissingCase{false, "[Tween]: Custom easing Nope is missing!"},
                                           MissingCase{true, "[Tween]: Custom easing is missing!"}));

TEST(CurveEasing, AnUnnamedCurveIsStretchedToo) {
    curbside::AnimationCurveEasingFunction f(engine::AnimationCurve::Linear(0, 0, 4, 2));
    EXPECT_FLOAT_EQ(f.TotalEasingTime(), 4.0f);
    // Half-way is time 2 on a curve of length 4, where the line has the value 1. Only time is
    // stretched: the curve's end value of 2 is not scaled down to 1.
    EXPECT_FLOAT_EQ(f.Interpolate(0.5f), 1.0f);
    // The braces matter: with parentheses this line would declare a function instead of an object.
    // A curve without keys has to give 0 even though it has no length to stretch over.
    curbside::AnimationCurveEasingFunction empty{engine::AnimationCurve()};
    EXPECT_FLOAT_EQ(empty.Interpolate(0.5f), 0.0f);
}

}  // namespace
}  // namespace tweentest
