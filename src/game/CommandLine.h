#pragma once
// The curbside command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

// A --tap coordinate beyond this is a typing slip, not a cell of any board.
inline constexpr int TAP_COORDINATE_LIMIT = 10000;
// A --window side outside these is no window anyone can use.
inline constexpr int WINDOW_SIDE_MIN = 100;
inline constexpr int WINDOW_SIDE_MAX = 10000;
inline constexpr int DEFAULT_WINDOW_WIDTH = 540;
inline constexpr int DEFAULT_WINDOW_HEIGHT = 960;
// A screenshot without --frames is taken once the first level has had half a second to appear.
inline constexpr long long DEFAULT_SCREENSHOT_FRAMES = 30;

// A board cell named on the command line. It may lie off the board: the game reports that tap and goes on.
struct TapCell {
    int x;
    int y;
    bool operator==(const TapCell&) const = default;
};

// --tap-gap beyond this is no fast player's pace (at 60 frames a second, over ten minutes).
inline constexpr int TAP_GAP_LIMIT = 36000;

// The power-ups --use can press, and the objects their HUD buttons are named by.
inline constexpr const char* POWER_UP_NAMES[] = {"hint", "shuffle", "undo"};
inline constexpr const char* POWER_UP_BUTTONS[] = {"PowerUpButton_Hint", "PowerUpButton_Shuffle", "PowerUpButton_Undo"};

// One scripted act of the player, in the order the command line gives them.
struct ScriptStep {
    enum class Kind { Tap, Press };
    Kind kind = Kind::Tap;
    TapCell cell{};      // Tap: the cell tapped
    std::string button;  // Press: the name of the UI button's object (--use names its power-up's button)
    bool operator==(const ScriptStep&) const = default;
};

// Levels as the player counts them, first to last inclusive.
struct LevelRange {
    int first;
    int last;
    bool operator==(const LevelRange&) const = default;
};

// The window's size in points (on a high-density screen the picture has more pixels).
struct WindowSize {
    int width = DEFAULT_WINDOW_WIDTH;
    int height = DEFAULT_WINDOW_HEIGHT;
    bool operator==(const WindowSize&) const = default;
};

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool forceSave = false;
    std::string dataDir;
    std::optional<long long> frames;
    std::optional<std::uint64_t> seed;
    std::optional<int> level;          // 1-based, as the player counts levels
    std::string levelFile;             // empty: the level database chooses; checked by the game, not here
    std::vector<TapCell> taps;         // in the order given
    std::vector<std::string> presses;  // --press NAME, in the order given
    std::vector<std::string> uses;     // --use hint|shuffle|undo, in the order given
    // --tap, --press and --use together, in the order they stand on the line.
    std::vector<ScriptStep> script;
    std::optional<int> tapGap;         // frames between two scripted steps; none: each waits for the board to settle
    bool dockOnly = false;             // overrides the authored mode with the one without buses
    std::string stateOut;              // empty: no state file at quit
    WindowSize window;                 // also the size of a screenshot
    std::string screenshot;            // empty: none; else a PNG written after the frames, then the game quits
    bool colourMarks = false;          // shape marks for this run, whatever the preference says
    bool autoplay = false;             // the game plays itself with the solver's lines
    std::optional<LevelRange> levels;  // --levels A-B: the levels an autoplay plays
    bool settingsOpen = false;         // the settings column is opened once the game runs
    bool noAdsNetwork = false;         // the ad network answers "no fill" to every request
    std::string page;  // empty, or "menu", "game", "complete", "gameover", "store": shown over the board
    bool dev = false;  // the developer controls on the game page
    std::string region;  // --region CC, upper case; empty: CURBSIDE_REGION, else the locale
    std::string consent;  // empty, or "accept", "necessary": the consent banner's answer
};

// The pages --page can show.
inline constexpr const char* PAGE_NAMES[] = {"menu", "game", "complete", "gameover", "store", "skins"};

struct ParseResult {
    CommandLine options;  // all defaults when the line did not parse
    std::string error;    // empty when the line parsed; else names the option and what was wrong
};

// Never throws. A later value of a repeated option replaces the earlier one, except --tap, --press and --use,
// which collect.
ParseResult ParseCommandLine(const std::vector<std::string>& args);

// The --help text: a synopsis, then one line per option with the descriptions aligned.
std::string Usage();

}  // namespace game
