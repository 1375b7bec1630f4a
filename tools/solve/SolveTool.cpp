/*
 * Runs the solver over a list of level files and reports whether each can be won. Run parses the
 * arguments, reads one file at a time with ReadLevel and solves it in the modes asked, through
 * SolveLevel for text or Figures for JSON. Both build a fresh model and search per level and mode,
 * so nothing carries over between levels. Text goes out as each level is done, while JSON entries
 * are gathered and written once at the end.
 */
#include "SolveTool.h"

#include "DifficultyScore.h"
#include "SolverSearch.h"
#include "board/LevelDatabaseLoader.h"
#include "board/LevelFileReader.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>

namespace curbside::solve {

namespace {

enum class ModeChoice { Bus, Dock, Both };

// SolverState packs a colour's dock count into one byte, so this bound has to stay below 256.
constexpr int MAX_SLOTS = 64;

const char* ModeName(PlayMode mode) {
    return mode == PlayMode::Bus ? "bus" : "dock";
}

// False for a file that is not a level to solve; database is set for a database file.
bool ReadLevel(const std::string& file, LevelData& level, bool& database, std::ostream& err) {
    std::vector<LevelIssue> issues;
    std::string text;
    nlohmann::json root;
    database = false;
    bool ok = LevelFileReader::ReadFileText(file, text, issues) && LevelFileReader::ParseJson(text, file, root, issues);
    // A database leaves before its issues are printed, so false alone does not mean an error; the
    // caller must look at database to tell the two apart.
    if (ok && LevelDatabaseLoader::LooksLikeDatabase(root)) {
        database = true;
        return false;
    }
    // A level can be read and still carry an issue of Error severity, so both checks count. Milder
    // issues neither fail the file nor get printed.
    ok = ok && LevelFileReader::ReadJson(root, file, level, issues) && !LevelIssue::HasError(issues);
    for (const LevelIssue& issue : issues)
        if (issue.severity == LevelIssue::Severity::Error) err << issue.ToString() << '\n';
    return ok;
}

}  // namespace

std::string SolveTool::LineText(const std::vector<ElementPosition>& line) {
    std::string text;
    for (const ElementPosition& cell : line) {
        if (!text.empty()) text += ' ';
        text += cell.ToString();
    }
    return text;
}

nlohmann::json SolveTool::Figures(const LevelData& level, const std::string& name, PlayMode mode, int slotCount) {
    SolverModel model(level, mode, slotCount);
    SolverSearch search(model);
    const LevelReport report = search.Analyse();
    const SolveResult& best = report.best;
    nlohmann::json entry{{"file", name}, {"mode", ModeName(mode)}, {"winnable", best.verdict == Verdict::Winnable}};
    // An entry that is not winnable stops here with a reason and no figures or score, so a reader
    // of the JSON must test winnable first.
    if (best.verdict != Verdict::Winnable) {
        entry["reason"] = best.Reason();
        return entry;
    }
    // The model raises a slot count below one to one, so the figures use its count rather than the
    // argument.
    const DifficultyFigures figures = DifficultyScore::Figures(report, model.SlotCount());
    entry["taps"] = best.line.size();
    entry["freeSlots"] = figures.freeSlots;
    entry["freeSlotsExact"] = report.bestIsExact;
    entry["sampledLines"] = report.sampledLines;
    entry["sampledWins"] = report.sampledWins;
    entry["winShare"] = figures.winShare;
    entry["firstTaps"] = report.firstTaps;
    entry["winningFirstTaps"] = report.winningFirstTaps;
    entry["firstTapWinShare"] = figures.firstTapWinShare;
    entry["firstTapsExact"] = report.firstTapsExact;
    entry["deadEnds"] = figures.deadEnds;
    entry["states"] = report.states;
    entry["score"] = DifficultyScore::Score(figures, model.SlotCount());
    return entry;
}

bool SolveTool::SolveLevel(const LevelData& level, const std::string& name, PlayMode mode, int slotCount,
                           std::ostream& out) {
    SolverModel model(level, mode, slotCount);
    SolverSearch search(model);
    LevelReport report = search.Analyse();
    const SolveResult& best = report.best;
    if (best.verdict != Verdict::Winnable) {
        out << fmt::format("{0} {1}: cannot be won: {2}\n", name, ModeName(mode), best.Reason());
        return false;
    }
    out << fmt::format(
        "{0} {1}: wins with {2} taps: {3} | sampled wins {4}/{5}, states {6}, best line keeps {7}{8} free slots\n",
        name, ModeName(mode), best.line.size(), LineText(best.line), report.sampledWins, report.sampledLines,
        report.states, report.FreeSlots(model.SlotCount()), report.bestIsExact ? "" : " (at least)");
    return true;
}

int SolveTool::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CLI::App app("Decides whether levels can be won by a patient player and prints a winning line.", "curbside-solve");
    std::vector<std::string> files;
    std::string modeName = "bus";
    int slots = SolverModel::DEFAULT_SLOT_COUNT;
    app.add_option("files", files, "level files (a database file among them is skipped)")->required();
    app.add_option("--mode", modeName,
                   "bus, dock (dock-only play), or both (bus, and dock-only where a level says \"dockOnly\")")
        ->check(CLI::IsMember({"bus", "dock", "both"}));
    app.add_option("--slots", slots, "dock slots of the world skin")->check(CLI::Range(1, MAX_SLOTS));
    bool asJson = false;
    app.add_flag("--json", asJson,
                 "print every level's difficulty figures and score as one JSON document instead of the lines");
    // CLI11 takes a vector of arguments last one first. The program name must not be among them,
    // or it would be read as a level file.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        // Asking for help also arrives as a ParseError, with exit code 0; other parsing errors
        // become 2, as 1 already means a level was not won.
        return app.exit(e, out, err) == 0 ? 0 : 2;
    }
    const ModeChoice choice = modeName == "dock"   ? ModeChoice::Dock
                              : modeName == "both" ? ModeChoice::Both
                                                   : ModeChoice::Bus;
    bool allWon = true;
    nlohmann::json levels = nlohmann::json::array();
    auto solve = [&](const LevelData& level, const std::string& name, PlayMode mode) {
        if (!asJson) return SolveLevel(level, name, mode, slots, out);
        levels.push_back(Figures(level, name, mode, slots));
        return levels.back()["winnable"].get<bool>();
    };
    for (const std::string& file : files) {
        LevelData level;
        bool database = false;
        const std::string name = std::filesystem::path(file).filename().string();
        if (!ReadLevel(file, level, database, err)) {
            if (database) continue;
            // An unreadable file gets one entry without a mode, however many modes were asked, and
            // the run goes on.
            if (asJson)
                levels.push_back({{"file", name}, {"winnable", false}, {"reason", "cannot be read"}});
            else
                out << fmt::format("{0}: cannot be read\n", name);
            allWon = false;
            continue;
        }
        // solve stands before allWon so that && cannot skip it: after one lost level the rest are
        // still solved and reported.
        if (choice != ModeChoice::Dock) allWon = solve(level, name, PlayMode::Bus) && allWon;
        // With dock, each level is played dock-only whether it is marked for it or not; with both,
        // an unmarked level gets the bus run alone.
        if (choice == ModeChoice::Dock || (choice == ModeChoice::Both && level.DockOnly()))
            allWon = solve(level, name, PlayMode::DockOnly) && allWon;
    }
    if (asJson) out << nlohmann::json{{"slots", slots}, {"levels", levels}}.dump(2) << '\n';
    return allWon ? 0 : 1;
}

}  // namespace curbside::solve
