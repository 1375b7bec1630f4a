// Level files are written by hand and shipped as data: whatever they hold, reading must not
// crash, and a level reported fit for play must be safe to build and to path-find on.

#include "board/ElementTypeMap.h"
#include "board/LevelFileReader.h"
#include "board/LevelSoftLockCheck.h"
#include "board/MapUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace curbside;
    std::vector<LevelIssue> issues;
    LevelData level;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!LevelFileReader::ReadText(text, "fuzz.json", level, issues)) return 0;
    LevelSoftLockCheck::Check(level, "fuzz.json", issues);
    ElementTypeMap map(level.Width(), level.Height());
    for (const ElementData& cell : level.ElementsData()) {
        if (!map.Contains(cell.Position())) std::abort();  // validation let an off-board cell through
        map[cell.Position()] = cell.ElementType();
    }
    for (const ElementPosition& p : MapUtils::GetAvailableElementsNew(map))
        if (MapUtils::CalculateCellPath(p.x, p.y, map).empty()) std::abort();  // available without a way out
    return 0;
}
