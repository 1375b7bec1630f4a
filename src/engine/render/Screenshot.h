#pragma once
// PNG files of RGBA8 pictures (top row first), written with stb_image_write.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::render {

class Screenshot {
public:
    static constexpr int MAX_SIDE = 8192;
    // False with a reason when the size does not match the pixels or the file cannot be written.
    static bool WritePng(const std::filesystem::path& path, int width, int height,
                         const std::vector<std::uint8_t>& rgba, std::string& error);
};

}  // namespace engine::render
