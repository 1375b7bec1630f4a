#include "flow/BoardCamera.h"

#include "board/LevelController.h"
#include "core/ui/NotchSaveArea.h"
#include "core/ui/UIController.h"
#include "dock/BusBehavior.h"
#include "dock/DockBehavior.h"
#include "dock/EnvironmentBehavior.h"
#include "dock/SkinTemplates.h"
#include "dock/SlotBehavior.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

namespace curbside {

namespace {

constexpr float NONE = std::numeric_limits<float>::infinity();
constexpr float MIN_DEPTH = 1.0f;   // world units between the eye and the nearest point kept
constexpr float FARTHEST = 1.0e5f;  // how far back the camera may go before the fit gives up
constexpr int BISECTIONS = 48;

// A world point, in the camera's rotated frame, and the part of the screen (normalised device
// coordinates, -1..1) its projection must stay in.
struct Keep {
    glm::vec3 local;
    float left = -NONE, right = NONE, bottom = -NONE, top = NONE;
};

struct Interval {
    float low = -NONE, high = NONE;
    bool Empty() const { return low > high; }
    float Middle() const { return (low + high) / 2.0f; }
};

// With the rotation fixed the camera's position t (in its own frame) is all that is left, and a
// point stays inside its bounds exactly when t lies between two limits linear in t.z: the
// limits on t.x or t.y for one distance.
Interval Limits(const std::vector<Keep>& points, float tz, float tanHalf, bool vertical) {
    Interval limits;
    for (const Keep& k : points) {
        const float depth = k.local.z - tz;
        const float along = vertical ? k.local.y : k.local.x;
        const float low = vertical ? k.bottom : k.left, high = vertical ? k.top : k.right;
        if (high < NONE) limits.low = std::max(limits.low, along - high * tanHalf * depth);
        if (low > -NONE) limits.high = std::min(limits.high, along - low * tanHalf * depth);
    }
    return limits;
}

struct Fit {
    std::vector<Keep> points;
    float tanHalfH = 1, tanHalfV = 1;

    bool Fits(float tz) const {
        return !Limits(points, tz, tanHalfH, false).Empty() && !Limits(points, tz, tanHalfV, true).Empty();
    }
    // The nearest camera that keeps every point in bounds (the farther, the smaller the world,
    // so the room left grows): found by halving, then centred in the room left on each axis.
    glm::vec3 Solve() const {
        float nearest = NONE;
        for (const Keep& k : points) nearest = std::min(nearest, k.local.z - MIN_DEPTH);
        if (Fits(nearest)) return Place(nearest);
        float step = 1.0f, far = nearest - step;
        while (!Fits(far) && step < FARTHEST) step *= 2.0f, far = nearest - step;
        if (!Fits(far)) return Place(far);  // bands with no room: the least bad place
        float near = nearest;
        for (int i = 0; i < BISECTIONS; ++i) {
            const float mid = (near + far) / 2.0f;
            (Fits(mid) ? far : near) = mid;
        }
        return Place(far);
    }
    glm::vec3 Place(float tz) const {
        return {Limits(points, tz, tanHalfH, false).Middle(), Limits(points, tz, tanHalfV, true).Middle(), tz};
    }
};

float ToNdc(float pixels, float size) {
    return pixels / size * 2.0f - 1.0f;
}

// The UI's scale by the tablet rule for this screen, so a turned or resized window is framed for
// the layout it is meant to get.
float UiScale(float width, float height) {
    const engine::ui::CanvasScaler* scaler = UIController::CanvasScaler();
    const glm::vec2 reference = scaler ? scaler->referenceResolution : engine::ui::CanvasScaler::DEFAULT_REFERENCE;
    const float match = UIController::IsTabletScreen(width, height) ? 1.0f : 0.0f;
    return engine::ui::CanvasScaler::ScaleFactorFor({width, height}, reference, match);
}

bool operator!=(const BoardCamera::Bands& a, const BoardCamera::Bands& b) {
    return a.left != b.left || a.right != b.right || a.top != b.top || a.hudBottom != b.hudBottom ||
           a.boardBottom != b.boardBottom || a.gap != b.gap;
}

}  // namespace

BoardCamera::Bands BoardCamera::ScreenBands() {
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    const glm::vec4 safe = engine::Screen::safeArea();
    const float scale = UiScale(width, height);
    Bands bands;
    bands.left = safe.x;
    bands.right = safe.x + safe.z;
    bands.top = safe.y + safe.w;
    bands.hudBottom = bands.top - HUD_BAND * scale;
    bands.boardBottom = safe.y + NotchSaveArea::BANNER_OFFSET + POWER_UP_BAND * scale;
    bands.gap = BAND_GAP * scale;
    return bands;
}

BoardCamera::Surroundings BoardCamera::Measure(float startZ) {
    const SkinLooks::World shipped;
    Surroundings s;
    s.padHalf = shipped.padSize / 2.0f;
    s.dockZ = startZ + shipped.dockOffset;
    s.dockHalfWidth = static_cast<float>(shipped.slotCount - 1) / 2.0f * shipped.slotSpacing + s.padHalf;
    s.roadFarZ = startZ + shipped.roadOffset + shipped.roadWidth / 2.0f;
    s.busStop = {shipped.collectX, 0.0f, startZ + shipped.roadOffset};
    const std::vector<SlotBehavior*>& slots = DockBehavior::Slots();
    if (!slots.empty()) {
        float reach = 0.0f;
        for (const SlotBehavior* slot : slots) {
            if (const engine::SpriteRenderer* pad = slot->backImage) {
                const glm::vec3 scale = pad->transform()->lossyScale();
                s.padHalf = std::max(pad->size.x, pad->size.y) * std::max(scale.x, scale.z) / 2.0f;
            }
            reach = std::max(reach, std::fabs(slot->Position().x));
        }
        s.dockZ = slots.front()->Position().z;
        s.dockHalfWidth = reach + s.padHalf;
    }
    if (EnvironmentBehavior* environment = LevelController::Environment()) {
        s.roadFarZ = environment->BusCollectPos().z + shipped.roadWidth / 2.0f;
        s.busStop = environment->BusCollectPos();
    }
    return s;
}

void BoardCamera::Awake() {
    camera = gameObject()->GetComponent<engine::Camera>();
    if (!camera) camera = gameObject()->AddComponent<engine::Camera>();
}

void BoardCamera::LateUpdate() {
    if (boardWidth > 0 && (ScreenBands() != framedFor || DockBehavior::Instance() != framedDock))
        Frame(boardWidth, boardHeight, boardStartZ);
}

float BoardCamera::NarrowestPadPixels() const {
    float narrowest = 0.0f;
    bool any = false;
    for (const SlotBehavior* slot : DockBehavior::Slots()) {
        const engine::SpriteRenderer* pad = slot->backImage;
        if (!pad) continue;
        const glm::mat4& m = pad->transform()->localToWorldMatrix();
        const glm::vec3 left(m * glm::vec4(-pad->size.x / 2.0f, 0.0f, 0.0f, 1.0f));
        const glm::vec3 right(m * glm::vec4(pad->size.x / 2.0f, 0.0f, 0.0f, 1.0f));
        const float across = std::fabs(camera->WorldToScreenPoint(right).x - camera->WorldToScreenPoint(left).x);
        narrowest = any ? std::min(narrowest, across) : across;
        any = true;
    }
    return narrowest;
}

void BoardCamera::Frame(int width, int height, float startZ) {
    boardWidth = width;
    boardHeight = height;
    boardStartZ = startZ;
    framedFor = ScreenBands();
    DockBehavior* dock = DockBehavior::Instance();
    framedDock = dock;
    if (dock) dock->SetRowScale(1.0f);
    Place(width, height, startZ);
    if (!dock) return;
    // A larger dock puts the camera a little farther back, so its size is found by a few steps
    // toward the width wanted (each step overshoots a little, so the last one lands above it).
    const float wanted = MIN_PAD_WIDTH * UiScale(static_cast<float>(engine::Screen::width()),
                                                 static_cast<float>(engine::Screen::height()));
    for (int step = 0; step < 8; ++step) {
        const float across = NarrowestPadPixels();
        if (across <= 0.0f || across >= wanted || dock->RowScale() >= MAX_DOCK_SCALE) break;
        dock->SetRowScale(std::min(MAX_DOCK_SCALE, dock->RowScale() * wanted / across * 1.02f));
        Place(width, height, startZ);
    }
}

void BoardCamera::Place(int width, int height, float startZ) {
    const Bands& b = framedFor;
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    const glm::quat rotation = glm::angleAxis(glm::radians(PITCH_DEGREES), glm::vec3(1, 0, 0));
    const glm::quat unrotate = glm::conjugate(rotation);
    const float left = ToNdc(b.left + b.gap, w), right = ToNdc(b.right - b.gap, w);
    Fit fit;
    fit.tanHalfV = std::tan(glm::radians(camera->fieldOfView) / 2.0f);
    fit.tanHalfH = fit.tanHalfV * camera->aspect();
    // The board, its border and the passengers on it: above the power-up band, inside the sides.
    const float halfWidth = static_cast<float>(width) / 2.0f + BORDER_REACH;
    const float back = startZ - static_cast<float>(height) - BORDER_REACH, front = startZ + FRONT_REACH;
    for (float x : {-halfWidth, halfWidth})
        for (float y : {FLOOR_BOTTOM, PASSENGER_TOP})
            for (float z : {back, front})
                fit.points.push_back({unrotate * glm::vec3(x, y, z), left, right, ToNdc(b.boardBottom + b.gap, h)});
    // The dock and the passengers waiting on it: below the HUD, inside the sides, out of the bend.
    const Surroundings s = Measure(startZ);
    for (float x : {-s.dockHalfWidth, s.dockHalfWidth})
        for (float y : {0.0f, PASSENGER_TOP})
            for (float z : {s.dockZ - s.padHalf, s.dockZ + s.padHalf})
                fit.points.push_back(
                    {unrotate * glm::vec3(x, y, z), left, right, -NONE, ToNdc(b.hudBottom - b.gap, h)});
    fit.points.push_back(
        {unrotate * glm::vec3(0, 0, s.dockZ + s.padHalf), -NONE, NONE, -NONE, BEND_FREE_VIEWPORT_Y * 2.0f - 1.0f});
    // The road may run behind the HUD but stays on screen, so the bus at the stop is seen.
    fit.points.push_back({unrotate * glm::vec3(0, 0, s.roadFarZ), -NONE, NONE, -NONE, ToNdc(b.top, h)});
    // The bus at the stop, where every decision is taken to, is never under a HUD panel.
    const SkinLooks::Bus bus;
    const float busTop = BUS_FLOOR + bus.height * BUS_TOP_HEIGHTS;
    for (float x : {-bus.length / 2.0f, bus.length / 2.0f})
        for (float z : {-bus.width / 2.0f, bus.width / 2.0f})
            fit.points.push_back({unrotate * (s.busStop + glm::vec3(x, busTop, z)), -NONE, NONE, -NONE,
                                  ToNdc(b.hudBottom - b.gap, h)});
    transform()->SetPosition(rotation * fit.Solve());
    transform()->SetRotation(rotation);
}

}  // namespace curbside
