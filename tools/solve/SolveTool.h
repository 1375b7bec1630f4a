#pragma once
// curbside-solve FILE... [--mode bus|dock|both] [--slots N] [--json]: for each level file, whether
// a patient player can win it, with a winning line and the level's difficulty figures, one line
// per mode; with --json, every level's figures and difficulty score as one JSON document. A database file among the
// files is recognised and skipped. Exit 0 when every level can be won in every mode asked, 1 otherwise, 2 on a bad
// command line.

#include "SolverModel.h"

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace curbside::solve {

class SolveTool {
public:
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    // One level in one mode: prints its line, true when it can be won.
    static bool SolveLevel(const LevelData& level, const std::string& name, PlayMode mode, int slotCount,
                           std::ostream& out);
    // One level in one mode: its difficulty figures and score (file, mode, winnable and the
    // reason when it cannot be won).
    static nlohmann::json Figures(const LevelData& level, const std::string& name, PlayMode mode, int slotCount);
    static std::string LineText(const std::vector<ElementPosition>& line);
};

}  // namespace curbside::solve
