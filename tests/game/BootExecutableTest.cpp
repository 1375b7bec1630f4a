// The start-up of the real executable: the boot's steps in their order on a first launch and on
// a second, the consent rules of the region, and the command line's answers to the banner.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

struct Result {
    // Holds -1 when the command could not be started or did not end by a normal exit, so such a
    // run matches neither the 0 nor the 2 the tests expect.
    int exitCode;
    std::string output;
};

// The locale and region variables are taken out first, because the machine running the tests would
// otherwise choose the region. The case's own assignment comes after the removals, so
// LANG=de_DE.UTF-8 still reaches the game. A shell splits the text at spaces, and both output
// streams end up in one string.
Result RunBoot(const std::string& args, const std::string& environment = "") {
    std::string command =
        "env -u LC_ALL -u LC_MESSAGES -u LANG -u CURBSIDE_REGION SDL_AUDIODRIVER=dummy "
        "SDL_VIDEODRIVER=offscreen " +
        environment + " " + CURBSIDE_EXE + " " + args + " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    std::string out;
    // fgets hands over at most 4095 characters at a time; a longer line comes in pieces that the
    // append joins again.
    std::array<char, 4096> buf{};
    while (p && fgets(buf.data(), buf.size(), p)) out += buf.data();
    int status = p ? pclose(p) : -1;
    // A failed popen leaves status at -1, which WIFEXITED does not take for a normal exit, so the
    // result is -1 here too.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// Only names a path and creates nothing, so the game meets a data folder that does not exist yet.
// The random number keeps runs at the same time apart.
std::filesystem::path FreshDir() {
    std::random_device rd;
    return std::filesystem::temp_directory_path() / ("curbside-boot-" + std::to_string(rd()));
}

// True when every text is found, each after the one before; missing says which was not.
bool InOrder(const std::string& output, const std::vector<std::string>& texts, std::string& missing) {
    std::size_t at = 0;
    for (const std::string& text : texts) {
        std::size_t found = output.find(text, at);
        if (found == std::string::npos) {
            missing = text;
            return false;
        }
        // Searching goes on behind the match, so a text listed twice must also appear twice. Other
        // lines may stand between two matches.
        at = found + text.size();
    }
    return true;
}

TEST(BootExecutable, TheStepsComeInOrderOnAFirstLaunchAndOnASecond) {
    // Both launches share this folder: the second is a returning player only because of what the
    // first one stored in it.
    const auto dir = FreshDir();
    const std::string args =
        "--headless --region FR --consent accept --autoplay --levels 1-2 --data-dir " + dir.string();
    // The interstitial stands between the win of level 1 and the start of level 2, which pins it
    // to the step from one level to the next.
    const std::vector<std::string> first = {"[Loader]: 1/8 player variables",
                                            "[Loader]: 2/8 advertising id",
                                            "[Loader]: a first launch",
                                            "[Loader]: 3/8 analytics",
                                            "[Loader]: 4/8 reward-app service",
                                            "[Loader]: 5/8 reward-app id",
                                            "no reward-app service is configured",
                                            "[Loader]: 6/8 consent",
                                            "Show first Layer",
                                            "the ad manager started with consent true",
                                            "[Loader]: 7/8 haptics",
                                            "[Loader]: 8/8 review, then the scene Init",
                                            "[Initialiser]: starting the framework's modules.",
                                            "[IAPManager]: Module is initialized!",
                                            "[Game Controller]: level 1 started",
                                            "level 1: won",
                                            "WATERFALL: DISPLAY UNRESTRICTED INTER AD",
                                            "[Game Controller]: level 2 started",
                                            "level 2: won"};
    Result r = RunBoot(args);
    std::string missing;
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(InOrder(r.output, first, missing)) << "no \"" << missing << "\" after the lines before it\n"
                                                   << r.output;
    EXPECT_EQ(r.output.find("a review prompt is asked for"), std::string::npos) << "not on a first launch";

    // Only the marks that tell a second launch apart, and the steps around them: "Apply Consent"
    // takes the place of the first layer, and the review prompt comes last.
    const std::vector<std::string> second = {"[Loader]: 2/8 advertising id",
                                             "[Loader]: a returning player",
                                             "[Loader]: 6/8 consent",
                                             "Apply Consent",
                                             "the ad manager started with consent true",
                                             "[Loader]: 8/8 review, then the scene Init",
                                             "a review prompt is asked for"};
    r = RunBoot(args);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(InOrder(r.output, second, missing)) << "no \"" << missing << "\" after the lines before it\n"
                                                    << r.output;
    // The banner's first layer must stay away altogether, not merely come later, so this is a
    // search of the whole output.
    EXPECT_EQ(r.output.find("Show first Layer"), std::string::npos) << "the answer was kept";
    std::filesystem::remove_all(dir);
}

TEST(BootExecutable, TheRegionDecidesWhetherTheBannerIsAskedAndAdvertsShow) {
    struct Case {
        const char* what;
        const char* args;
        const char* environment;
        // A text the output must contain, showing how the region or the answer was taken.
        const char* line;
        // Applies to the interstitial and the banner advert alike. It is not the same as consent:
        // the last case refuses consent and still expects adverts.
        bool adverts;
    };
    // The variable's case gives the region in small letters, and LANG=C names no country at all.
    // The cases without a region option depend on RunBoot having cleared the machine's own
    // settings.
    const Case cases[] = {
        {"outside the banner regions no advert is shown", "--region US", "", "Geo Loc False", false},
        {"the region variable", "", "CURBSIDE_REGION=us", "Geo Loc False", false},
        {"the locale", "", "LANG=de_DE.UTF-8", "region DE; a banner is required", true},
        {"no locale: unknown, a banner; autoplay accepts it", "", "LANG=C", "[Tap Script]: pressed AcceptAll", true},
        {"the player keeps only what is necessary", "--region GB --consent necessary", "",
         "the ad manager started with consent false", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, since an answer kept from the case before would stop the
        // banner from being asked.
        const auto dir = FreshDir();
        // Two levels are the least that will do, as the interstitial comes on the way from one
        // level to the next.
        Result r = RunBoot(std::string("--headless --autoplay --levels 1-2 --data-dir ") + dir.string() + " " + c.args,
                           c.environment);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find(c.line), std::string::npos) << r.output;
        // Comparing the search result with the flag checks both directions: an advert missing
        // where it is due fails, and so does one shown where it is not.
        EXPECT_EQ(r.output.find("WATERFALL: DISPLAY UNRESTRICTED INTER AD") != std::string::npos, c.adverts)
            << r.output;
        EXPECT_EQ(r.output.find("SHOWING UNRESTRICTED BANNER") != std::string::npos, c.adverts) << r.output;
        std::filesystem::remove_all(dir);
    }
}

TEST(BootExecutable, AnUnansweredBannerLeavesTheAdsUnstartedWithoutAWindow) {
    const auto dir = FreshDir();
    // With neither --consent nor --autoplay nobody answers the banner. 120 frames of 1/60 s give
    // the boot two seconds of game time, after which the run must still end with 0.
    Result r = RunBoot("--headless --region FR --frames 120 --data-dir " + dir.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Show first Layer"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("the ad manager started"), std::string::npos) << r.output;
    // Not even loaded: the reward-app service's choice of the ad set waits for the ad manager.
    EXPECT_EQ(r.output.find("WATERFALL: LOADING"), std::string::npos) << r.output;
    std::filesystem::remove_all(dir);
}

TEST(BootExecutable, ABadRegionOrAnswerExitsTwoNamingTheValue) {
    // "XX" has the shape of a country code and is refused all the same; "France" is a name where a
    // code is wanted.
    for (const char* args : {"--region XX", "--region France", "--consent maybe"}) {
        Result r = RunBoot(std::string("--headless ") + args);
        EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.output;
        // Cuts off the option's name: in "--region XX" the space is at index 8, so the value
        // starts at 9 and is "XX".
        const std::string value = std::string(args).substr(std::string(args).find(' ') + 1);
        EXPECT_NE(r.output.find("'" + value + "'"), std::string::npos) << r.output;
    }
}

TEST(BootExecutable, AMissingOrBadInitFileStartsTheGameOnTheBuiltInModules) {
    const auto dir = FreshDir();
    const auto content = dir / "content";
    // The copy below creates "content" itself but not its parent, so the parent has to exist
    // first.
    std::filesystem::create_directories(dir);
    // A full copy of the real content, so that init.json is the only thing that differs from a
    // normal start.
    std::filesystem::copy(CURBSIDE_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    // A null text stands for the missing file. The cast gives both list elements the same type,
    // without which the loop would not compile.
    for (const char* text : {static_cast<const char*>(nullptr), "{ not json"}) {
        // The first pass deletes the copied file; in the second there is nothing left to delete,
        // which is not an error.
        std::filesystem::remove(content / "init.json");
        if (text) {
            FILE* f = std::fopen((content / "init.json").c_str(), "w");
            std::fputs(text, f);
            std::fclose(f);
        }
        Result r = RunBoot("--headless --region US --autoplay --levels 1-1 --data-dir " + (dir / "data").string(),
                           "CURBSIDE_CONTENT_DIR=" + content.string());
        EXPECT_EQ(r.exitCode, 0) << r.output;
        std::size_t lines = 0;
        // Counts the message by searching again from one character behind each hit. It has to come
        // exactly once: none would hide the fallback, and more would repeat it.
        for (std::size_t at = r.output.find("the built-in module list is used"); at != std::string::npos;
             at = r.output.find("the built-in module list is used", at + 1))
            ++lines;
        EXPECT_EQ(lines, 1u) << r.output;
        EXPECT_NE(r.output.find("level 1: won"), std::string::npos) << r.output;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
