#pragma once
// One call for a picture of the scene as the main camera sees it, the UI over it, for
// --screenshot and tools that run without a window of their own: opens a hidden window (its GL
// context), renders into a framebuffer of the given size and writes a PNG. engine::Screen takes that size first, so
// build or re-frame the scene's camera after setting it when the size matters. A GL context
// current before the call is current again after it.

#include <filesystem>
#include <string>

namespace engine::platform {

class OffscreenCapture {
public:
    static bool RenderToPng(const std::filesystem::path& path, int width, int height, bool colourMarks,
                            std::string& error);
};

}  // namespace engine::platform
