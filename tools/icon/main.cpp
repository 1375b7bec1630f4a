// curbside-icon FILE [SIZE]: writes the game's icon as a PNG (256 x 256 by default). The build
// runs it, so the installed icon is the one this code draws.

#include "IconPainter.h"

#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: curbside-icon FILE [SIZE]\n");
        return 2;
    }
    int size = icon::IconPainter::DEFAULT_SIZE;
    if (argc == 3) {
        char* end = nullptr;
        long value = std::strtol(argv[2], &end, 10);
        if (!end || *end != '\0' || value < 16 || value > 4096) {
            std::fprintf(stderr, "curbside-icon: SIZE must be a whole number from 16 to 4096, not '%s'\n", argv[2]);
            return 2;
        }
        size = static_cast<int>(value);
    }
    const auto rgba = icon::IconPainter::Paint(size);
    if (!stbi_write_png(argv[1], size, size, 4, rgba.data(), size * 4)) {
        std::fprintf(stderr, "curbside-icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
