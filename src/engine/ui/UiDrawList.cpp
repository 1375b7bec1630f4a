/*
 * Quads are appended to shared vertex and index arrays, and each command covers a consecutive run
 * of the indices. SetState picks the command that later AddQuad and AddRect calls extend, so it
 * must come before the quads it applies to.
 */
#include "engine/ui/UiDrawList.h"

namespace engine::ui {

void UiDrawList::Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
}

// A command that has drawn nothing yet takes the new state instead of leaving an empty draw.
void UiDrawList::SetState(std::uint32_t texture, bool clipped, const UiRect& clip) {
    // Without clipping the caller's rectangle is dropped, so unclipped states with different
    // rectangles compare equal and share a command.
    const UiRect effectiveClip = clipped ? clip : UiRect{};
    if (!commands.empty()) {
        UiDrawCommand& last = commands.back();
        if (last.texture == texture && last.clipped == clipped && last.clip == effectiveClip) return;
        // firstIndex can stay as it is, since no indices were added after this command was opened.
        if (last.indexCount == 0) {
            last.texture = texture;
            last.clipped = clipped;
            last.clip = effectiveClip;
            return;
        }
    }
    UiDrawCommand command;
    command.firstIndex = static_cast<std::uint32_t>(indices.size());
    command.texture = texture;
    command.clipped = clipped;
    command.clip = effectiveClip;
    commands.push_back(command);
}

void UiDrawList::AddQuad(const UiVertex& bottomLeft, const UiVertex& bottomRight, const UiVertex& topRight,
                         const UiVertex& topLeft) {
    // Quads added before any SetState go into an unclipped command with texture 0.
    if (commands.empty()) SetState(0, false, {});
    // Indices count from the start of the whole vertex array: the second quad has base 4 and adds
    // 4, 5, 6, 4, 6, 7.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back(bottomLeft);
    vertices.push_back(bottomRight);
    vertices.push_back(topRight);
    vertices.push_back(topLeft);
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    commands.back().indexCount += 6;
}

void UiDrawList::AddRect(const UiRect& rect, const glm::vec4& uv, const glm::vec4& color, const glm::vec4& params,
                         const glm::vec4& outlineColor) {
    auto corner = [&](float x, float y, float u, float v) {
        return UiVertex{{x, y}, {u, v}, color, outlineColor, params};
    };
    AddQuad(corner(rect.min.x, rect.min.y, uv.x, uv.y), corner(rect.max.x, rect.min.y, uv.z, uv.y),
            corner(rect.max.x, rect.max.y, uv.z, uv.w), corner(rect.min.x, rect.max.y, uv.x, uv.w));
}

}  // namespace engine::ui
