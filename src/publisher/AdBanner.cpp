/*
 * Cuts the banner's strip from the safe area: heights of 50, 200 and -5 give 50, 80 and 0.
 */
#include "publisher/AdBanner.h"

#include <algorithm>

namespace curbside {

AdRect AdBanner::Strip(const AdRect& safeArea) {
    float height = std::clamp(safeArea.height, 0.0f, STRIP_HEIGHT);
    return {safeArea.x, safeArea.y, std::max(0.0f, safeArea.width), height};
}

}  // namespace curbside
