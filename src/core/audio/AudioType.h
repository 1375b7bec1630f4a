#pragma once

namespace curbside {

// What a source plays: music loops, sounds do not.
enum class AudioType { Music = 0, Sound = 1 };

}  // namespace curbside
