/*
 * Checks which addresses engine::Links passes to its installed handler and how
 * engine::JsonFieldReader reads a bounded float. Both tables pair an input with a verdict, then
 * compare the return value with the side effects: addresses opened, log lines, the caller's
 * variable and recorded issues.
 */
#include "engine/JsonFieldReader.h"
#include "engine/Links.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace coreuitest {
namespace {

TEST(LinksTest, OnlyPlainWebAddressesReachTheOpener) {
    engine::Runtime runtime;
    engine::LogCapture log;
    std::vector<std::string> opened;
    // The handler writes to a local by reference, so it must not be called once this test body has
    // ended.
    engine::Links::SetHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        std::string url;
        bool accepted;
    };
    // The last address exceeds MAX_URL_LENGTH by its 20-character prefix, as the run of 'a' alone
    // already fills the limit.
    const std::vector<Case> cases = {
        {"https://curbside.example/privacy", true},
        {"http://curbside.example/a?b=c&d=e#f", true},
        {"HTTPS://CURBSIDE.EXAMPLE/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\"; rm -rf ~", false},
        {"https://example.com/$(reboot)'", false},
        {"https://example.com/\n", false},
        {"https://example.com/\xC3\xA9", false},
        {"-https://example.com", false},
        {"https://example.com/" + std::string(engine::Links::MAX_URL_LENGTH, 'a'), false},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(engine::Links::Open(c.url), c.accepted) << c.url;
        if (c.accepted) expected.push_back(c.url);
    }
    EXPECT_EQ(opened, expected);
    // Each refusal logs once: 14 cases less 3 accepted gives 11 lines.
    EXPECT_EQ(log.Count("refused to open"), static_cast<int>(cases.size() - expected.size()));
}

TEST(LinksTest, WithoutAnOpenerTheAddressIsOnlyLogged) {
    engine::Runtime runtime;
    engine::LogCapture log;
    EXPECT_TRUE(engine::Links::Open("https://curbside.example/privacy"));
    EXPECT_TRUE(log.Contains("would open https://curbside.example/privacy"));
}

TEST(JsonFieldReaderTest, FloatsAreReadWithinTheirBoundsOrReported) {
    struct Case {
        const char* json;
        bool ok;
        float value;
    };
    // The upper bound is inclusive (10 passes, 10.5 fails), and integers count as floats. 1e400
    // overflows a double, so the non-throwing parse yields a discarded value, which the reader
    // must report too.
    for (const Case& c : {Case{"1.5", true, 1.5f}, Case{"-3", true, -3.0f}, Case{"10", true, 10.0f},
                          Case{"10.5", false, 0}, Case{"-11", false, 0}, Case{"\"1\"", false, 0},
                          Case{"true", false, 0}, Case{"null", false, 0}, Case{"1e400", false, 0}}) {
        engine::JsonFieldReader reader("f.json");
        // 7 lies within the bounds but matches no expected value, so finding it afterwards proves
        // a failed read left the variable alone.
        float out = 7.0f;
        nlohmann::json value = nlohmann::json::parse(c.json, nullptr, false);
        EXPECT_EQ(reader.Float(value, "speed", out, -10.0, 10.0), c.ok) << c.json;
        EXPECT_EQ(out, c.ok ? c.value : 7.0f) << c.json;
        EXPECT_EQ(reader.ErrorCount(), c.ok ? 0 : 1) << c.json;
        if (!c.ok) {
            // Stops here on a wrong count, because the next line indexes the first issue.
            ASSERT_EQ(reader.Issues().size(), 1u);
            EXPECT_EQ(reader.Issues()[0].ToString().rfind("f.json: speed: ", 0), 0u) << reader.Issues()[0].ToString();
        }
    }
}

}  // namespace
}  // namespace coreuitest
