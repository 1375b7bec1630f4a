#include "engine/ui/RawImage.h"

#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSprites.h"

namespace engine::ui {

// A texture of its own needs a command of its own; it keeps the clip the system set for it.
void RawImage::Populate(UiDrawList& list, const UiRect& rect, float groupAlpha, float /*scale*/) {
    if (rect.width() <= 0 || rect.height() <= 0) return;
    const glm::vec4 color = DrawColor(groupAlpha);
    if (texture == 0) {
        list.AddRect(rect, UiSprites::White().uv, color, {UiVertex::MODE_ATLAS, 0, 0, 0});
        return;
    }
    const auto& commands = list.Commands();
    const bool clipped = !commands.empty() && commands.back().clipped;
    list.SetState(texture, clipped, clipped ? commands.back().clip : UiRect{});
    const glm::vec4 uv{uvRect.x, uvRect.y, uvRect.x + uvRect.z, uvRect.y + uvRect.w};
    list.AddRect(rect, uv, color, {UiVertex::MODE_TEXTURE, 0, 0, 0});
}

}  // namespace engine::ui
