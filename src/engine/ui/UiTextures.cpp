/*
 * Keeps a table of UI textures, each either pixels handed in by the caller or a target tied to a
 * camera, and decides when a target is due for drawing. Creation checks the size, then hands out
 * an id by which the other calls look the entry up. For a target, RenderDue keeps answering true
 * until MarkRendered is called; after that the still flag, the signature or the frame counter
 * decides, in that order.
 */
#include "engine/ui/UiTextures.h"

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Statics.h"

#include <algorithm>

namespace engine::ui {

namespace {
constexpr int MAX_SIDE = 4096;  // pixels; larger textures are refused
constexpr std::size_t MAX_TEXTURES = 256;

std::vector<UiTextures::Entry> entries;
// Never reset: the renderer keeps GPU textures by id across runs, so an id must never name two
// different textures.
std::uint32_t nextId = 1;

bool SizeOk(int width, int height) {
    return width > 0 && height > 0 && width <= MAX_SIDE && height <= MAX_SIDE;
}

// Four bytes a pixel, so 2 x 3 needs 24. Callers pass sides that SizeOk has accepted, since a
// negative one would turn into a huge unsigned number here.
std::size_t ByteCount(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

// The pointer leads into the vector, so it holds only until an entry is added or erased.
UiTextures::Entry* FindMutable(std::uint32_t id) {
    auto found = std::find_if(entries.begin(), entries.end(), [id](const UiTextures::Entry& e) { return e.id == id; });
    return found == entries.end() ? nullptr : &*found;
}

// Returns 0 when the table is full. The check comes before the id is taken, so a refusal uses none
// up.
std::uint32_t Add(UiTextures::Entry entry) {
    if (entries.size() >= MAX_TEXTURES) {
        Log::Error("[UI]: No more than {0} UI textures at once; one more was refused.", MAX_TEXTURES);
        return 0;
    }
    entry.id = nextId++;
    entries.push_back(std::move(entry));
    return entries.back().id;
}
}  // namespace

ENGINE_REGISTER_STATICS(UiTextures);

void UiTextures::ResetStatics() {
    entries.clear();
}

std::uint32_t UiTextures::CreatePixels(int width, int height, std::vector<std::uint8_t> rgba, bool clamp, bool linear) {
    if (!SizeOk(width, height) || rgba.size() != ByteCount(width, height)) {
        Log::Error("[UI]: A texture of {0} x {1} with {2} bytes cannot be made.", width, height, rgba.size());
        return 0;
    }
    Entry entry;
    entry.width = width;
    entry.height = height;
    entry.pixels = std::move(rgba);
    entry.clamp = clamp;
    entry.linear = linear;
    return Add(std::move(entry));
}

void UiTextures::UpdatePixels(std::uint32_t id, std::vector<std::uint8_t> rgba) {
    Entry* entry = FindMutable(id);
    if (!entry || entry->camera) {
        Log::Error("[UI]: There is no picture texture {0} to update.", id);
        return;
    }
    if (rgba.size() != ByteCount(entry->width, entry->height)) {
        Log::Error("[UI]: Texture {0} is {1} x {2}; {3} bytes do not fit it.", id, entry->width, entry->height,
                   rgba.size());
        return;
    }
    // The size stays as created; only the bytes and the version change, so a holder of an older
    // version can tell that its copy is out of date.
    entry->pixels = std::move(rgba);
    ++entry->version;
}

std::uint32_t UiTextures::CreateRenderTarget(Camera* camera, int width, int height, bool renderOnce) {
    if (!camera || !SizeOk(width, height)) {
        Log::Error("[UI]: A render target of {0} x {1} needs a camera and a size up to {2}.", width, height, MAX_SIDE);
        return 0;
    }
    // The camera sees the texture's shape, not the screen's.
    camera->SetAspect(static_cast<float>(width) / static_cast<float>(height));
    Entry entry;
    entry.width = width;
    entry.height = height;
    entry.camera = camera;
    entry.renderOnce = renderOnce;
    return Add(std::move(entry));
}

void UiTextures::MarkRendered(std::uint32_t id) {
    if (Entry* entry = FindMutable(id)) entry->rendered = true;
}

bool UiTextures::RenderDue(std::uint32_t id) {
    Entry* entry = FindMutable(id);
    if (!entry || !entry->camera) return false;
    if (!entry->rendered) {
        // Noted before the first drawing, so the next call compares with the scene as it was then
        // and does not ask for a needless second drawing.
        if (entry->signature) entry->drawnSignature = entry->signature();
        return true;
    }
    if (entry->renderOnce) return false;
    if (entry->signature) {
        const std::uint64_t now = entry->signature();
        if (now == entry->drawnSignature) return false;
        entry->drawnSignature = now;
        return true;
    }
    // With an interval of 3, two calls answer false and the third true. The count moves once per
    // call, so a second call in one frame would shorten the wait.
    if (++entry->framesSinceRender < entry->renderInterval) return false;
    entry->framesSinceRender = 0;
    return true;
}

void UiTextures::SetRenderInterval(std::uint32_t id, int frames) {
    // At least 1, which makes every call due; at most 60.
    if (Entry* entry = FindMutable(id)) entry->renderInterval = std::clamp(frames, 1, 60);
}

void UiTextures::SetRenderOnChange(std::uint32_t id, std::function<std::uint64_t()> signature) {
    if (Entry* entry = FindMutable(id)) entry->signature = std::move(signature);
}

void UiTextures::Release(std::uint32_t id) {
    std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
}

const UiTextures::Entry* UiTextures::Find(std::uint32_t id) {
    return id == 0 ? nullptr : FindMutable(id);
}

const std::vector<UiTextures::Entry>& UiTextures::All() {
    return entries;
}

}  // namespace engine::ui
