// The seven passenger colours as shipped in content/elements.json: each keeps its hue family,
// and every two of them are at least 8 apart in CIE L*, so that they stay apart in greyscale
// and for most players with weak colour vision. L* is of the colour as authored (sRGB, D65).

#include "board/ElementTemplates.h"
#include "board/LevelElement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace curbside {
namespace {

using Type = LevelElement::Type;

float Linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// CIE L* of an sRGB colour.
float Lightness(const glm::vec4& srgb) {
    const float y = 0.2126f * Linear(srgb.r) + 0.7152f * Linear(srgb.g) + 0.0722f * Linear(srgb.b);
    constexpr float EPSILON = 216.0f / 24389.0f, KAPPA = 24389.0f / 27.0f;
    const float f = y > EPSILON ? std::cbrt(y) : (KAPPA * y + 16.0f) / 116.0f;
    return 116.0f * f - 16.0f;
}

// The hue angle in degrees, 0..360.
float Hue(const glm::vec4& c) {
    const float top = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b}), range = top - low;
    if (range <= 0.0f) return 0.0f;
    float h = top == c.r   ? std::fmod((c.g - c.b) / range, 6.0f)
              : top == c.g ? (c.b - c.r) / range + 2.0f
                           : (c.r - c.g) / range + 4.0f;
    h *= 60.0f;
    return h < 0.0f ? h + 360.0f : h;
}

struct Family {
    Type type;
    float hueFrom, hueTo;  // degrees; a range that wraps past 360 has hueFrom > hueTo
};
const std::vector<Family> FAMILIES = {
    {Type::Block_Red, 345.0f, 15.0f},   {Type::Block_Yellow, 40.0f, 62.0f}, {Type::Block_Green, 90.0f, 150.0f},
    {Type::Block_Teal, 165.0f, 195.0f}, {Type::Block_Blue, 210.0f, 245.0f}, {Type::Block_Purple, 250.0f, 290.0f},
    {Type::Block_Pink, 300.0f, 345.0f},
};

ElementLooks Shipped() {
    return ElementLooks::Load(std::filesystem::path(CURBSIDE_TEST_CONTENT_DIR) / ElementLooks::FILE_NAME);
}

TEST(PaletteTest, LightnessOfTheFormulaMatchesKnownColours) {
    struct Case {
        const char* hex;
        float lightness;
    };
    for (const Case& c : {Case{"#FFFFFF", 100.0f}, Case{"#000000", 0.0f}, Case{"#808080", 53.59f},
                          Case{"#FF0000", 53.24f}, Case{"#00FF00", 87.73f}, Case{"#0000FF", 32.30f}}) {
        glm::vec4 colour;
        ASSERT_TRUE(ElementLooks::ParseColour(c.hex, colour)) << c.hex;
        EXPECT_NEAR(Lightness(colour), c.lightness, 0.05f) << c.hex;
    }
}

TEST(PaletteTest, EveryTwoShippedColoursDifferByAtLeastEightInLightness) {
    const ElementLooks looks = Shipped();
    std::vector<std::pair<Type, float>> lightness;
    for (const Family& f : FAMILIES) {
        ASSERT_EQ(looks.passengerColours.count(f.type), 1u) << LevelElement::TypeName(f.type) << " has no colour";
        lightness.emplace_back(f.type, Lightness(looks.passengerColours.at(f.type)));
    }
    for (std::size_t i = 0; i < lightness.size(); ++i)
        for (std::size_t j = i + 1; j < lightness.size(); ++j)
            EXPECT_GE(std::abs(lightness[i].second - lightness[j].second), 8.0f)
                << LevelElement::TypeName(lightness[i].first) << " L* " << lightness[i].second << " and "
                << LevelElement::TypeName(lightness[j].first) << " L* " << lightness[j].second;
}

TEST(PaletteTest, EveryShippedColourKeepsItsHueFamily) {
    const ElementLooks looks = Shipped();
    for (const Family& f : FAMILIES) {
        auto found = looks.passengerColours.find(f.type);
        ASSERT_NE(found, looks.passengerColours.end()) << LevelElement::TypeName(f.type);
        const float hue = Hue(found->second);
        const bool inside =
            f.hueFrom <= f.hueTo ? hue >= f.hueFrom && hue <= f.hueTo : hue >= f.hueFrom || hue <= f.hueTo;
        EXPECT_TRUE(inside) << LevelElement::TypeName(f.type) << " has hue " << hue << ", outside " << f.hueFrom << ".."
                            << f.hueTo;
    }
}

}  // namespace
}  // namespace curbside
