#include "engine/platform/OffscreenCapture.h"

namespace engine::platform {

// A page has no file the player could open afterwards: its pictures are the canvas itself.
bool OffscreenCapture::RenderToPng(const std::filesystem::path& path, int, int, bool, std::string& error) {
    error = "pictures to a file (" + path.string() + ") are made by the desktop game, not in the browser";
    return false;
}

}  // namespace engine::platform
