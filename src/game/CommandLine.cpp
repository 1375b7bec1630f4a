/*
 * Turns the program's arguments into a CommandLine, or into one error text, and prints the help.
 * DeclareOptions holds the single table of options: ParseCommandLine parses with it and Usage only
 * lists it, so the help and the parser stay in step. CLI11 splits the arguments and enforces which
 * options need or exclude each other, while the Read functions judge the values and store them as
 * checks during the parse. Once the parse has succeeded, BuildScript merges the scripted taps and
 * presses into one sequence. On an error, Describe words the message and the half-filled options
 * are dropped.
 */
#include "game/CommandLine.h"

#include "engine/ParseNumber.h"
#include "publisher/ConsentRegion.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <utility>

namespace game {

namespace {

// Applies to the synopsis alone, which Synopsis wraps by itself; the option descriptions carry
// their own line breaks.
constexpr std::size_t USAGE_WIDTH = 100;
const std::string USAGE_LEAD = "usage: curbside";

// The numeric readers and the cell and size parsers below all go through here, so they agree on
// what counts as a number.
template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    return engine::ParseNumber(text, out);
}

bool ParseCoordinate(std::string_view text, int& out) {
    return ParseNumber(text, out) && std::abs(out) <= TAP_COORDINATE_LIMIT;
}

// Splits at the first comma: "3,-2" becomes x = 3 and y = -2. An empty result means the text is no
// cell, and ReadTap words the refusal.
std::optional<TapCell> ParseTapCell(std::string_view text) {
    std::size_t comma = text.find(',');
    TapCell cell{};
    // The missing comma has to be tested first: npos + 1 wraps to 0, so the second substr would
    // otherwise take the whole text as y.
    if (comma == std::string_view::npos || !ParseCoordinate(text.substr(0, comma), cell.x) ||
        !ParseCoordinate(text.substr(comma + 1), cell.y)) {
        return std::nullopt;
    }
    return cell;
}

std::optional<WindowSize> ParseWindowSize(std::string_view text) {
    // Either case of the letter separates the sides, so "540x960" and "540X960" both give 540 and
    // 960.
    std::size_t x = text.find_first_of("xX");
    WindowSize size;
    if (x == std::string_view::npos || !ParseNumber(text.substr(0, x), size.width) ||
        !ParseNumber(text.substr(x + 1), size.height)) {
        return std::nullopt;
    }
    // Both limits are themselves allowed: 100x10000 passes, while 99x960 is refused although both
    // of its numbers parse.
    auto inRange = [](int side) { return side >= WINDOW_SIDE_MIN && side <= WINDOW_SIDE_MAX; };
    if (!inRange(size.width) || !inRange(size.height)) return std::nullopt;
    return size;
}

// A reader stores one value of its option, or says what is wrong with it (CLI11 puts the option's name in front).
using Reader = std::string (*)(const std::string& text, CommandLine& into);

std::string ReadDataDir(const std::string& text, CommandLine& into) {
    // An empty dataDir is also what the field holds when the option is not given, so an empty
    // value would pass for no option at all. The file readers below refuse it for the same reason.
    if (text.empty()) return "needs a folder";
    into.dataDir = text;
    return {};
}

std::string ReadFrames(const std::string& text, CommandLine& into) {
    long long n = 0;
    // Zero is accepted: a headless run then steps no frame beyond its start-up. The signed type
    // lets a negative number be read and refused by the range test.
    if (!ParseNumber(text, n) || n < 0) return "needs a whole number of frames, not '" + text + "'";
    into.frames = n;
    return {};
}

std::string ReadSeed(const std::string& text, CommandLine& into) {
    std::uint64_t n = 0;
    if (!ParseNumber(text, n)) return "needs a whole number, not '" + text + "'";
    into.seed = n;
    return {};
}

std::string ReadLevel(const std::string& text, CommandLine& into) {
    int n = 0;
    // The number stays 1-based here. GameApp::StartGame subtracts one to get the index, so 1
    // becomes 0, and a 0 let through would become -1.
    if (!ParseNumber(text, n) || n < 1) return "needs a level number, 1 or more, not '" + text + "'";
    into.level = n;
    return {};
}

std::string ReadLevelFile(const std::string& text, CommandLine& into) {
    if (text.empty()) return "needs a file";
    into.levelFile = text;
    return {};
}

std::string ReadStateOut(const std::string& text, CommandLine& into) {
    if (text.empty()) return "needs a file";
    into.stateOut = text;
    return {};
}

std::string ReadWindow(const std::string& text, CommandLine& into) {
    std::optional<WindowSize> size = ParseWindowSize(text);
    if (!size) {
        return "needs a size WxH of two whole numbers from " + std::to_string(WINDOW_SIDE_MIN) + " to " +
               std::to_string(WINDOW_SIDE_MAX) + ", not '" + text + "'";
    }
    into.window = *size;
    return {};
}

std::string ReadLevels(const std::string& text, CommandLine& into) {
    // The first dash separates the two numbers, so "3-7" gives 3 and 7. In "-3-7" the minus is
    // itself that dash, which leaves nothing in front of it for the first number.
    std::size_t dash = text.find('-');
    LevelRange range{};
    // The two ends are compared only after both have parsed. Equal ends are allowed: "5-5" is a
    // range of one level.
    if (dash == std::string::npos || !ParseNumber(std::string_view(text).substr(0, dash), range.first) ||
        !ParseNumber(std::string_view(text).substr(dash + 1), range.last) || range.first < 1 ||
        range.last < range.first) {
        return "needs a range A-B of level numbers, 1 <= A <= B, not '" + text + "'";
    }
    into.levels = range;
    return {};
}

std::string ReadScreenshot(const std::string& text, CommandLine& into) {
    if (text.empty()) return "needs a file";
    into.screenshot = text;
    return {};
}

std::string ReadPage(const std::string& text, CommandLine& into) {
    for (const char* name : PAGE_NAMES) {
        if (text == name) {
            into.page = text;
            return {};
        }
    }
    // The names are written out here and again in the help of --page, so a name added to
    // PAGE_NAMES has to be added in both places.
    return "needs one of menu, game, complete, gameover, store, skins, not '" + text + "'";
}

std::string ReadRegion(const std::string& text, CommandLine& into) {
    // Normalise answers with an empty string for a text it cannot use. The normalised code is
    // stored, not the text as typed.
    std::string code = curbside::ConsentRegion::Normalise(text);
    if (code.empty()) return "needs a two-letter country code (such as FR or US), not '" + text + "'";
    into.region = code;
    return {};
}

std::string ReadConsent(const std::string& text, CommandLine& into) {
    if (text != "accept" && text != "necessary") return "needs accept or necessary, not '" + text + "'";
    into.consent = text;
    return {};
}

std::string ReadTap(const std::string& text, CommandLine& into) {
    std::optional<TapCell> cell = ParseTapCell(text);
    if (!cell) {
        return "needs a cell X,Y of two whole numbers from -" + std::to_string(TAP_COORDINATE_LIMIT) + " to " +
               std::to_string(TAP_COORDINATE_LIMIT) + ", not '" + text + "'";
    }
    // Appended rather than replaced: BuildScript pairs the nth --tap on the line with the nth
    // entry here, so each accepted occurrence must add exactly one. The readers of --press and
    // --use keep the same rule.
    into.taps.push_back(*cell);
    return {};
}

std::string ReadTapGap(const std::string& text, CommandLine& into) {
    int n = 0;
    // The lower bound is 1 because 0 already has a meaning: StartGame hands the tap script a gap
    // of 0 when the option is absent.
    if (!ParseNumber(text, n) || n < 1 || n > TAP_GAP_LIMIT)
        return "needs a whole number of frames from 1 to " + std::to_string(TAP_GAP_LIMIT) + ", not '" + text + "'";
    into.tapGap = n;
    return {};
}

std::string ReadPress(const std::string& text, CommandLine& into) {
    // Only emptiness is refused. Whether a button of that name exists is not known while the line
    // is being parsed.
    if (text.empty()) return "needs the name of a button";
    into.presses.push_back(text);
    return {};
}

std::string ReadUse(const std::string& text, CommandLine& into) {
    for (const char* name : POWER_UP_NAMES) {
        if (text == name) {
            into.uses.push_back(text);
            return {};
        }
    }
    return "needs one of hint, shuffle, undo, not '" + text + "'";
}

// The two tables are matched by position, so their entries must stay in the same order: "shuffle"
// is at index 1 in both and gives "PowerUpButton_Shuffle". ReadUse has accepted the name before,
// so the loop finds it.
const char* PowerUpButton(const std::string& name) {
    for (std::size_t i = 0; i < std::size(POWER_UP_NAMES); ++i)
        if (name == POWER_UP_NAMES[i]) return POWER_UP_BUTTONS[i];
    return "";
}

// Each of --tap, --press and --use keeps its own values in order; the parser's record of the
// occurrences puts the three lists back into the order they stand on the line.
void BuildScript(const CLI::App& app, CommandLine& options) {
    const CLI::Option* tap = app.get_option_no_throw("--tap");
    const CLI::Option* press = app.get_option_no_throw("--press");
    const CLI::Option* use = app.get_option_no_throw("--use");
    // One cursor per list, moved on only when an occurrence of its option is met. For "--tap 1,2
    // --use undo --tap 3,4" the steps become tap 1,2, then press PowerUpButton_Undo, then tap 3,4.
    std::size_t taps = 0, presses = 0, uses = 0;
    // The parse order also holds the other options of the line; they match no branch and are
    // passed over. The size tests keep each cursor inside its list.
    for (const CLI::Option* option : app.parse_order()) {
        if (option == tap && taps < options.taps.size()) {
            options.script.push_back({ScriptStep::Kind::Tap, options.taps[taps++], {}});
        } else if (option == press && presses < options.presses.size()) {
            options.script.push_back({ScriptStep::Kind::Press, {}, options.presses[presses++]});
        } else if (option == use && uses < options.uses.size()) {
            options.script.push_back({ScriptStep::Kind::Press, {}, PowerUpButton(options.uses[uses++])});
        }
    }
}

// "--data-dir --headless" is a forgotten folder, not a folder named "--headless" (and "--data-dir=--headless" is
// refused alike: "./--headless" names such a folder).
std::string RefuseOwnOption(const CLI::App& app, const std::string& text) {
    // A leading dash alone does not condemn a value: "-5" or "-3,4" names no declared option, so
    // it goes on to the reader, which judges it as a number or a cell.
    if (text.size() < 2 || text.front() != '-') return {};
    // Cutting at the equals sign catches the joined form too: "--level=3" given as a folder is
    // recognised as --level. Without an equals sign the whole text is the name.
    const std::string name = text.substr(0, text.find('='));
    if (!app.get_option_no_throw(name)) return {};
    return "needs a value, not the option '" + name + "'";
}

// The values are read by our own readers rather than CLI11's conversions, which take "0x10" or "1e3" for numbers.
// A reader runs once for every occurrence, in order, so a bad value is reported even when a later one replaces it.
CLI::Option* AddValue(CLI::App& app, CommandLine& into, const std::string& name, const std::string& valueName,
                      const std::string& description, Reader read) {
    // The option is bound to no variable; its value reaches the CommandLine only through the
    // reader called by the check below.
    CLI::Option* option = app.add_option(name)->type_name(valueName)->description(description);
    // The check keeps references to both the app and the CommandLine, so the two must stay alive
    // and in place until the parse is over. CLI11 takes a non-empty return as the refusal and an
    // empty one as acceptance.
    auto check = [read, &into, &app](std::string& text) {
        std::string refused = RefuseOwnOption(app, text);
        // The test for a forgotten value comes before the reader, since readers such as
        // ReadDataDir take any text that is not empty and would store the option's name.
        return refused.empty() ? read(text, into) : refused;
    };
    option->check(CLI::Validator(check, std::string{}));
    return option;
}

void DeclareOptions(CLI::App& app, CommandLine& o) {
    app.set_help_flag();  // --help is one flag among the others: main decides what it does, after any error
    // Must come before the options are added, because each one copies these defaults when it is
    // created. CLI11 would otherwise treat a repeated value option as an error; here "--level 2
    // --level 5" starts at 5.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.add_flag("-h,--help", o.help, "print this help and quit");
    app.add_flag("--version", o.version, "print the version and quit");
    AddValue(app, o, "--data-dir", "DIR",
             "keep the save and preferences in DIR (default: $CURBSIDE_DATA_DIR,\n"
             "else $XDG_DATA_HOME/curbside, else ~/.local/share/curbside)",
             ReadDataDir);
    app.add_flag("--headless", o.headless, "run without a window");
    AddValue(app, o, "--frames", "N",
             "run N frames of 1/60 s, then quit cleanly (in the window: N frames\n"
             "of real time)",
             ReadFrames);
    AddValue(app, o, "--seed", "N", "seed the game's random source", ReadSeed);
    app.add_flag("--save", o.forceSave, "save the game when quitting, even if nothing changed");
    // The pointers returned are kept only for the options that take part in a needs or excludes
    // rule further down.
    CLI::Option* level = AddValue(app, o, "--level", "N", "start at level N (1 is the first level)", ReadLevel);
    CLI::Option* levelFile = AddValue(app, o, "--level-file", "FILE",
                                      "play this level file (a play-test: the game stays on it)", ReadLevelFile);
    // CLI11 records an exclusion on both options, so declaring it from one side is enough.
    level->excludes(levelFile);
    // TakeAll overrides the default set above. It is also what SynopsisEntry looks at to mark an
    // option as repeatable in the help.
    AddValue(app, o, "--tap", "X,Y", "once everything has settled, tap the passenger at cell (X, Y); repeatable",
             ReadTap)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    AddValue(app, o, "--press", "NAME",
             "once everything has settled, press the UI button NAME (its element's\n"
             "name in content/ui/*.json); repeatable, in turn with --tap and --use",
             ReadPress)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    AddValue(app, o, "--use", "POWERUP",
             "once everything has settled, press the HUD button of the power-up hint,\n"
             "shuffle or undo; repeatable, in turn with --tap and --press",
             ReadUse)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    AddValue(app, o, "--tap-gap", "N",
             "make the scripted taps and presses N frames apart (a fast player) instead\n"
             "of each waiting for everything to settle",
             ReadTapGap);
    app.add_flag("--dock-only", o.dockOnly, "play without buses: three of a kind side by side in the dock pop");
    AddValue(app, o, "--state-out", "FILE", "at quit, write the level's state to FILE as JSON", ReadStateOut);
    AddValue(app, o, "--window", "WxH", "open the window W x H points large (default: 540x960)", ReadWindow);
    AddValue(app, o, "--screenshot", "FILE",
             "after the frames (--frames, default 30) write the picture to FILE\n"
             "as a PNG, the size of the window, and quit; no window is shown",
             ReadScreenshot);
    app.add_flag("--colour-marks", o.colourMarks,
                 "draw each colour's shape on passengers and buses (the \"colour_marks\"\n"
                 "preference, for this run)");
    CLI::Option* autoplay = app.add_flag("--autoplay", o.autoplay,
                                         "the game plays itself, tapping the solver's winning line; headless, one\n"
                                         "line per level on standard output");
    CLI::Option* levels = AddValue(app, o, "--levels", "A-B",
                                   "with --autoplay: play levels A to B (default: every authored level)", ReadLevels);
    // The need goes one way: --levels without --autoplay is an error, while --autoplay alone is
    // fine.
    levels->needs(autoplay);
    // Both options set the starting level, and in StartGame the range is applied last, so --level
    // would be overruled without a word.
    levels->excludes(level);
    autoplay->excludes(levelFile);
    app.add_flag("--settings-open", o.settingsOpen, "open the settings column once the game runs");
    app.add_flag("--no-ads-network", o.noAdsNetwork, "the ad network fills no request: no ads are shown");
    CLI::Option* page = AddValue(app, o, "--page", "NAME",
                                 "show the page NAME (menu, game, complete, gameover, store or skins) over the board\n"
                                 "once the game runs (for screenshots)",
                                 ReadPage);
    // The autoplay presses the pages a level leads to; a page forced over the board is not one of
    // them, and its presses would land on the wrong buttons for ever.
    autoplay->excludes(page);
    app.add_flag("--dev", o.dev, "show the developer controls on the game page");
    AddValue(app, o, "--region", "CC",
             "play as in the country CC (two letters, such as FR or US) for the\n"
             "consent rules (default: $CURBSIDE_REGION, else the locale's country)",
             ReadRegion);
    AddValue(app, o, "--consent", "ANSWER",
             "answer the consent banner, when it shows, with accept (all) or\n"
             "necessary (only)",
             ReadConsent);
}

// The leading dash chooses the wording: "--lvl" is reported as an unknown option, a stray "lvl" as
// an unexpected argument.
std::string UnexpectedArgument(const std::string& argument) {
    if (!argument.empty() && argument.front() == '-') return "unknown option '" + argument + "'";
    return "unexpected argument '" + argument + "'";
}

// CLI11 stops at a value option with nothing after it, so that option is the last argument.
std::optional<std::string> MissingValue(const CLI::App& app, const std::vector<std::string>& args) {
    // Expects the arguments in the order typed, not the reversed copy made for CLI11, since the
    // last one typed is the suspect. A last argument that is no option name gives a null pointer
    // and so no message.
    const CLI::Option* option = args.empty() ? nullptr : app.get_option_no_throw(args.back());
    // Flags expect no items, so a flag at the end is not mistaken for an option lacking its value.
    // For a line ending in "--level" the message reads "--level: the value N is missing".
    if (!option || option->get_items_expected_min() == 0) return std::nullopt;
    return args.back() + ": the value " + option->get_type_name() + " is missing";
}

// Tries the cases that need friendlier words and falls back on CLI11's own text. A reader's
// refusal takes that fallback, with the option's name already in front: "--frames: needs a whole
// number of frames, not 'x'".
std::string Describe(const CLI::Error& error, const CLI::App& app, const std::vector<std::string>& args) {
    // Only the first leftover argument is named, even when there are several.
    if (dynamic_cast<const CLI::ExtrasError*>(&error) && !app.remaining().empty()) {
        return UnexpectedArgument(app.remaining().front());
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
        if (std::optional<std::string> missing = MissingValue(app, args)) return *missing;
    }
    if (dynamic_cast<const CLI::ExcludesError*>(&error)) return std::string(error.what()) + " (give one or the other)";
    return error.what();
}

std::string NamesAndValue(const CLI::Option& option) {
    std::string names;
    for (const std::string& s : option.get_snames()) names += "-" + s + ", ";
    for (const std::string& l : option.get_lnames()) names += "--" + l + ", ";
    // Drops the comma and blank after the last name. This relies on the option having at least one
    // name; with none, the subtraction would wrap round.
    names.resize(names.size() - 2);
    std::string value = option.get_type_name();
    return value.empty() ? names : names + " " + value;
}

// Shows the first long name only, so "-h,--help" appears as "[--help]" and a repeatable option as
// "[--tap X,Y]...". Each option must therefore be declared with a long name, as front() on an
// empty list is undefined.
std::string SynopsisEntry(const CLI::Option& option) {
    std::string value = option.get_type_name();
    std::string entry = "[--" + option.get_lnames().front() + (value.empty() ? "" : " " + value) + "]";
    bool repeatable = option.get_multi_option_policy() == CLI::MultiOptionPolicy::TakeAll;
    return repeatable ? entry + "..." : entry;
}

std::string Synopsis(const std::vector<const CLI::Option*>& options) {
    const std::string indent(USAGE_LEAD.size(), ' ');  // continued lines start under the first entry
    std::string text = USAGE_LEAD;
    std::size_t lineLength = text.size();
    for (const CLI::Option* option : options) {
        std::string entry = SynopsisEntry(*option);
        // The 1 is the blank before the entry. The lead is 15 characters long, so "[--help]"
        // brings the line to 24; a line of exactly 100 still fits. An entry is never split, so one
        // too long for any line would simply stick out.
        if (lineLength + 1 + entry.size() > USAGE_WIDTH) {
            text += "\n" + indent;
            lineLength = indent.size();
        }
        text += " " + entry;
        lineLength += 1 + entry.size();
    }
    return text + "\n";
}

std::string OptionLines(const std::vector<const CLI::Option*>& options) {
    std::size_t width = 0;
    // A first pass finds the widest left part, because the descriptions can only be aligned once
    // it is known.
    for (const CLI::Option* option : options) width = std::max(width, NamesAndValue(*option).size());
    // Two blanks of indent, the widest names and two blanks of gap: with a widest entry of 24
    // characters the descriptions start after 28.
    const std::string column(2 + width + 2, ' ');
    std::string text;
    for (const CLI::Option* option : options) {
        std::string left = "  " + NamesAndValue(*option);
        std::string description = option->get_description();
        // Indents the continued lines of a description to the same column. The search resumes just
        // past the break it handled, and the inserted blanks hold no new break, so the loop ends.
        for (std::size_t at = description.find('\n'); at != std::string::npos; at = description.find('\n', at + 1)) {
            description.insert(at + 1, column);
        }
        // The subtraction cannot wrap: the left part is at most width + 2 long, which leaves at
        // least two blanks before the description.
        text += left + std::string(column.size() - left.size(), ' ') + description + "\n";
    }
    return text;
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    CLI::App app;
    // Flags and readers write straight into result.options, so the result must not be moved before
    // the parse is done.
    DeclareOptions(app, result.options);
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes its arguments from the back
    try {
        // The parse consumes the vector it is given, so it gets a copy and the caller's arguments
        // stay whole for Describe.
        app.parse(reversed);
        // Runs only when the parse did not throw, so the three lists it merges are complete.
        BuildScript(app, result.options);
    } catch (const CLI::Error& error) {
        result.error = Describe(error, app, args);
        // Readers may have stored values before the error was met; the reset keeps a caller from
        // acting on half a command line.
        result.options = CommandLine{};
    }
    return result;
}

std::string Usage() {
    // Declaring the options needs fields to bind to, but nothing is parsed here, so this object is
    // only a placeholder.
    CommandLine unused;
    CLI::App app;
    DeclareOptions(app, unused);
    // The const view selects the overload that returns pointers to const options, the type both
    // help functions take. They come in the order of declaration, which is thus the order of the
    // help.
    std::vector<const CLI::Option*> options = std::as_const(app).get_options();
    return Synopsis(options) + OptionLines(options);
}

}  // namespace game
