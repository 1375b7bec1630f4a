#pragma once
// One problem found in a level file or the level database: the file, where in it (a field, a
// cell, a grid position) and why. Errors keep a level out of play; warnings do not.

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
