/*
 * Refuses a picture whose sides or byte count are off, then hands the pixels to stb_image_write,
 * reporting each failure in error.
 */
#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

namespace engine::render {

bool Screenshot::WritePng(const std::filesystem::path& path, int width, int height,
                          const std::vector<std::uint8_t>& rgba, std::string& error) {
    // Runs before the byte count check, since a negative side cast to size_t would become huge;
    // the cap also keeps the row stride small, at most 8192 * 4 = 32768 bytes.
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE) {
        error = "a picture of " + std::to_string(width) + " x " + std::to_string(height) + " cannot be written";
        return false;
    }
    if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = "the picture has " + std::to_string(rgba.size()) + " bytes, not " + std::to_string(width) + " x " +
                std::to_string(height) + " RGBA pixels";
        return false;
    }
    if (!stbi_write_png(path.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace engine::render
