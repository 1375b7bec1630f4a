#pragma once
// How the store shows the selected skin of a tab: a picture, or a small scene rendered live.

#include <cstdint>

namespace curbside {

enum class PreviewType : std::int32_t { Preview_2D = 0, Preview_3D = 1 };

}  // namespace curbside
