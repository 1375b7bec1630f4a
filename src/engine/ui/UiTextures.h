#pragma once
// Textures a RawImage can show besides the atlas: pictures made in code (pixels held here) and
// render targets, the picture one camera sees, drawn by the renderer into a texture of the given
// size before the UI (the store's preview of a skin). Ids are never reused; 0 means none.

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class Camera;
}

namespace engine::ui {

class UiTextures {
public:
    struct Entry {
        std::uint32_t id = 0;
        int width = 0, height = 0;
        std::vector<std::uint8_t> pixels;  // RGBA8, row 0 at v = 0; empty for a render target
        bool clamp = true;                 // clamp to edge (else repeat)
        bool linear = true;                // linear filtering (else nearest)
        Camera* camera = nullptr;          // a render target's camera
        std::uint32_t version = 1;         // bumped when the pixels change
        bool renderOnce = false;           // a render target drawn once and kept (a still picture)
        bool rendered = false;             // a render target has been drawn at least once
        int renderInterval = 1;            // a render target is drawn every this many frames
        int framesSinceRender = 0;
        // A render target whose scene stands still between changes: what its scene looks like,
        // summed up; the target is drawn only when the sum differs from its last drawing's.
        std::function<std::uint64_t()> signature;
        std::uint64_t drawnSignature = 0;
    };

    static std::uint32_t CreatePixels(int width, int height, std::vector<std::uint8_t> rgba, bool clamp = true,
                                      bool linear = true);
    static void UpdatePixels(std::uint32_t id, std::vector<std::uint8_t> rgba);
    static std::uint32_t CreateRenderTarget(Camera* camera, int width, int height, bool renderOnce = false);
    // The renderer drew the render target; a still one is not drawn again.
    static void MarkRendered(std::uint32_t id);
    // Asked once a frame by the renderer for each render target on screen: whether it is to be
    // drawn this frame (its first frame always; then every renderInterval frames, or, with a
    // signature, whenever the signature moved).
    static bool RenderDue(std::uint32_t id);
    // A scene that moves slowly is drawn at a fraction of the frame rate (1: every frame).
    static void SetRenderInterval(std::uint32_t id, int frames);
    // A scene that mostly stands still is drawn again only when signature, asked once a frame
    // while the target is on screen, returns another value than at the last drawing: the texture
    // keeps its picture meanwhile. Null goes back to the interval.
    static void SetRenderOnChange(std::uint32_t id, std::function<std::uint64_t()> signature);
    static void Release(std::uint32_t id);
    static const Entry* Find(std::uint32_t id);
    static const std::vector<Entry>& All();
    static void ResetStatics();
};

}  // namespace engine::ui
