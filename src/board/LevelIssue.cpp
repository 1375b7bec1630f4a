/*
 * Turns an issue into one line of text, dropping an empty place, and tells whether a list holds
 * any error.
 */
#include "board/LevelIssue.h"

#include <algorithm>

namespace curbside {

std::string LevelIssue::ToString() const {
    std::string text = file;
    if (!where.empty()) text += ": " + where;
    text += IsError() ? ": " : ": warning: ";
    return text + reason;
}

bool LevelIssue::HasError(const std::vector<LevelIssue>& issues) {
    return std::any_of(issues.begin(), issues.end(), [](const LevelIssue& i) { return i.IsError(); });
}

}  // namespace curbside
