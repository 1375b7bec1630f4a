#pragma once
// One problem found in a level file or the level database: the file, where in it (a field, a
// cell, a grid position) and why. An error keeps something out of play: the element it names
// (a cell, a spawner record, a tutorial step, a queue entry) or, when the board itself cannot
// be read, the whole level. A warning keeps everything in.

#include <string>
#include <vector>

namespace curbside {

class LevelIssue {
public:
    enum class Severity { Warning, Error };

    Severity severity = Severity::Error;
    std::string file;
    std::string where;
    std::string reason;

    bool IsError() const { return severity == Severity::Error; }
    // "file: where: reason", with "warning: " before the reason of a warning.
    std::string ToString() const;

    static bool HasError(const std::vector<LevelIssue>& issues);
};

}  // namespace curbside
