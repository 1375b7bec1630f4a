#include "engine/ui/UiSprites.h"

#include "engine/StartupTrace.h"
#include "engine/Statics.h"
#include "engine/Threads.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <new>
#include <thread>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

namespace engine::ui {

namespace {
using glm::vec2;
constexpr float PI = 3.14159265f;
constexpr int CELL = 128;  // every sprite sits in a cell of its own
constexpr int PAD = 4;     // transparent pixels around a sprite, so that filtering keeps neighbours apart
constexpr int SIDE = CELL - 2 * PAD;
constexpr int PER_ROW = UiSprites::ATLAS_WIDTH / CELL;
constexpr float SECOND_TONE = 0.62f;  // the darker part of a two-tone icon, as a share of the tint

// ---- distance functions: negative inside, in the sprite's square [-1, 1]^2, y up -----------------

float Box(vec2 p, vec2 half) {
    vec2 d = glm::abs(p) - half;
    return glm::length(glm::max(d, vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}
float RoundBox(vec2 p, vec2 half, float r) {
    return Box(p, half - vec2(r)) - r;
}
float Circle(vec2 p, vec2 centre, float r) {
    return glm::length(p - centre) - r;
}
float Segment(vec2 p, vec2 a, vec2 b) {
    vec2 pa = p - a, ba = b - a;
    float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}
float Stroke(vec2 p, vec2 a, vec2 b, float halfWidth) {
    return Segment(p, a, b) - halfWidth;
}
// A convex polygon given counter-clockwise.
template <std::size_t N>
float Convex(vec2 p, const std::array<vec2, N>& v) {
    float outside = -1e9f, edge = 1e9f;
    for (std::size_t i = 0; i < N; ++i) {
        vec2 a = v[i], b = v[(i + 1) % N];
        vec2 n = glm::normalize(vec2(b.y - a.y, a.x - b.x));
        outside = std::max(outside, glm::dot(p - a, n));
        edge = std::min(edge, Segment(p, a, b));
    }
    return outside > 0.0f ? edge : outside;
}
// A ring's arc of the given half width, from angle a0 counter-clockwise to a1 (radians), round ends.
float Arc(vec2 p, vec2 centre, float radius, float a0, float a1, float halfWidth) {
    vec2 q = p - centre;
    float angle = std::atan2(q.y, q.x);
    float span = a1 - a0;
    float rel = std::fmod(angle - a0 + 4.0f * PI, 2.0f * PI);
    if (rel <= span) return std::fabs(glm::length(q) - radius) - halfWidth;
    vec2 e0 = centre + radius * vec2(std::cos(a0), std::sin(a0));
    vec2 e1 = centre + radius * vec2(std::cos(a1), std::sin(a1));
    return std::min(glm::length(p - e0), glm::length(p - e1)) - halfWidth;
}
float Star(vec2 p, float outer, float inner) {
    float d = 1e9f;
    for (int i = 0; i < 5; ++i) {
        float a = PI / 2 + 2 * PI * static_cast<float>(i) / 5, l = a - PI / 5, r = a + PI / 5;
        std::array<vec2, 4> kite = {vec2(0.0f), vec2(std::cos(l), std::sin(l)) * inner,
                                    vec2(std::cos(a), std::sin(a)) * outer, vec2(std::cos(r), std::sin(r)) * inner};
        d = std::min(d, Convex(p, kite));
    }
    return d;
}
// An arrow head: a triangle with its tip at tip, pointing along dir.
float ArrowHead(vec2 p, vec2 tip, vec2 dir, float length, float halfWidth) {
    dir = glm::normalize(dir);
    vec2 side(-dir.y, dir.x), base = tip - dir * length;
    return Convex(p, std::array<vec2, 3>{base - side * halfWidth, tip, base + side * halfWidth});
}

// A heart with its point at the bottom: two round lobes meeting in a point (after a well-known
// exact distance function, scaled to the square).
float Heart(vec2 p) {
    const float SCALE = 1.6f;
    vec2 q = (p - vec2(0.0f, -0.8f)) / SCALE;
    q.x = std::fabs(q.x);
    auto dot2 = [](vec2 v) { return glm::dot(v, v); };
    if (q.y + q.x > 1.0f) return (std::sqrt(dot2(q - vec2(0.25f, 0.75f))) - std::sqrt(2.0f) / 4.0f) * SCALE;
    float d = std::sqrt(std::min(dot2(q - vec2(0.0f, 1.0f)), dot2(q - 0.5f * std::max(q.x + q.y, 0.0f))));
    return d * (q.x - q.y > 0.0f ? 1.0f : -1.0f) * SCALE;
}

// ---- painting -----------------------------------------------------------------------------------

// Layers painted in order onto a transparent pixel: coverage from a distance, one brightness
// per layer; cuts take coverage away. Kept premultiplied while painting.
class Ink {
public:
    explicit Ink(float pixel) : pixel(pixel) {}
    void Fill(float distance, float brightness = 1.0f) { FillAlpha(Coverage(distance), brightness); }
    void FillAlpha(float a, float brightness = 1.0f) {
        if (first) edge = brightness, first = false;
        colour = brightness * a + colour * (1.0f - a);
        alpha = a + alpha * (1.0f - a);
    }
    void Cut(float distance) {
        float a = Coverage(distance);
        colour *= 1.0f - a;
        alpha *= 1.0f - a;
    }
    float Coverage(float distance) const { return glm::clamp(0.5f - distance / pixel, 0.0f, 1.0f); }
    float Alpha() const { return alpha; }
    // Where nothing covers the pixel it takes the outer layer's brightness, so that filtering
    // at an edge does not darken it.
    float Brightness() const { return alpha > 1e-4f ? colour / alpha : edge; }
    float pixel;

private:
    float colour = 0, alpha = 0, edge = 1.0f;
    bool first = true;
};

using Painter = std::function<void(vec2 p, Ink& ink)>;

// A sprite's cell is free, being painted by one thread, or painted; its pixels may be read once
// it is painted (the state is released after them).
enum CellState : std::uint8_t { FREE, TAKEN, PAINTED };

struct Atlas {
    struct Job {
        int cx, cy, width, height;
        Painter painter;
    };
    std::vector<Job> jobs;                               // one a sprite, each painted when first needed
    std::unique_ptr<std::atomic<std::uint8_t>[]> state;  // one a job
    std::atomic<bool> complete{false};                   // every sprite painted
    // The cells' pixels, painted in place. Zeroed by the system page by page as they are first
    // written, so that an atlas of which a frame shows a few sprites costs only those.
    std::unique_ptr<std::uint8_t, decltype(&std::free)> pixels{nullptr, &std::free};
    std::vector<std::uint8_t> whole;  // every sprite on the white ground, made when first asked for
    std::vector<bool> wanted;         // drawn (Want, White): the main thread's alone
    std::vector<UiSprite> sprites;
    std::vector<std::string> names;
    const UiSprite* white = nullptr;
};
std::unique_ptr<Atlas> atlas;

// The background painter, stopped between two rows and waited for before the atlas goes.
struct Worker {
    std::atomic<bool> stop{false};
    std::future<void> done;
    ~Worker() {
        stop = true;
        if (done.valid()) done.wait();
    }
};
Worker worker;

// Paints a sprite of width x height with its padding around it; corner is the padding's first
// texel, rows stride texels apart (the atlas's, or a cell-sized buffer's). False when stop was
// raised before the last row (the cell is then unfinished).
bool PaintCell(std::uint8_t* corner, std::size_t stride, int width, int height, const Painter& painter,
               const std::atomic<bool>* stop = nullptr) {
    // The square [-1, 1]^2 spans the longer side; the shorter one is centred in it.
    const float pixel = 2.0f / static_cast<float>(std::max(width, height));
    for (int py = -PAD; py < height + PAD; ++py) {
        if (stop && stop->load(std::memory_order_relaxed)) return false;
        for (int px = -PAD; px < width + PAD; ++px) {
            vec2 p((static_cast<float>(px) + 0.5f - 0.5f * static_cast<float>(width)) * pixel,
                   (static_cast<float>(py) + 0.5f - 0.5f * static_cast<float>(height)) * pixel);
            Ink ink(pixel);
            painter(p, ink);
            std::uint8_t* out =
                corner + (static_cast<std::size_t>(py + PAD) * stride + static_cast<std::size_t>(px + PAD)) * 4;
            auto level = static_cast<std::uint8_t>(std::lround(glm::clamp(ink.Brightness(), 0.0f, 1.0f) * 255.0f));
            out[0] = out[1] = out[2] = level;
            out[3] = static_cast<std::uint8_t>(std::lround(glm::clamp(ink.Alpha(), 0.0f, 1.0f) * 255.0f));
        }
    }
    return true;
}

// Places a sprite of width x height pixels (at most a cell less its padding) in the next cell;
// its painting waits until the pixels are asked for.
void Paint(Atlas& a, const std::string& name, int width, int height, glm::vec4 border, const Painter& painter) {
    const int index = static_cast<int>(a.sprites.size());
    const int cx = (index % PER_ROW) * CELL + PAD, cy = (index / PER_ROW) * CELL + PAD;
    if (cy + height + PAD > UiSprites::ATLAS_HEIGHT) return;
    a.jobs.push_back({cx, cy, width, height, painter});
    UiSprite sprite;
    sprite.name = name;
    sprite.uv = {static_cast<float>(cx) / UiSprites::ATLAS_WIDTH, static_cast<float>(cy) / UiSprites::ATLAS_HEIGHT,
                 static_cast<float>(cx + width) / UiSprites::ATLAS_WIDTH,
                 static_cast<float>(cy + height) / UiSprites::ATLAS_HEIGHT};
    sprite.size = {static_cast<float>(width), static_cast<float>(height)};
    sprite.border = border;
    a.sprites.push_back(sprite);
    a.names.push_back(name);
}

void Icon(Atlas& a, const std::string& name, const Painter& painter) {
    Paint(a, name, SIDE, SIDE, glm::vec4(0.0f), painter);
}

// ---- the shapes -----------------------------------------------------------------------------------

void PaintFills(Atlas& a) {
    // Flat fills sample the middle of an opaque block, far from any edge.
    Paint(a, "White", 8, 8, glm::vec4(0.0f), [](vec2, Ink& ink) { ink.FillAlpha(1.0f); });
    Icon(a, "Circle", [](vec2 p, Ink& ink) { ink.Fill(Circle(p, vec2(0), 0.99f)); });
    Icon(a, "Ring", [](vec2 p, Ink& ink) { ink.Fill(std::fabs(glm::length(p) - 0.88f) - 0.11f); });
    // Nine-slice panels fill their sprite to the edge; the corners' radius is RADIUS pixels.
    constexpr float RADIUS = 36.0f, BORDER = 40.0f;
    const float r = 2.0f * RADIUS / SIDE;
    const glm::vec4 border(BORDER);
    Paint(a, "Panel", SIDE, SIDE, border, [r](vec2 p, Ink& ink) { ink.Fill(RoundBox(p, vec2(1.0f), r)); });
    Paint(a, "PanelOutline", SIDE, SIDE, border, [r](vec2 p, Ink& ink) {
        const float rim = 2.0f * 7.0f / SIDE;  // pixels
        ink.Fill(std::fabs(RoundBox(p, vec2(1.0f - 0.5f * rim), r - 0.5f * rim)) - 0.5f * rim);
    });
    // A pill: ends that stay round at any length (a short straight middle for the slices).
    Paint(a, "Pill", SIDE, SIDE, glm::vec4(54.0f), [](vec2 p, Ink& ink) { ink.Fill(RoundBox(p, vec2(1.0f), 0.9f)); });
    Paint(a, "Shadow", SIDE, SIDE, glm::vec4(SIDE / 2.0f), [](vec2 p, Ink& ink) {
        const float blur = 0.42f;
        float d = RoundBox(p, vec2(1.0f - blur), 0.3f);
        float t = glm::clamp((d + blur) / (2.0f * blur), 0.0f, 1.0f);
        ink.FillAlpha(1.0f - t * t * (3.0f - 2.0f * t));
    });
}

void PaintGameIcons(Atlas& a) {
    Icon(a, "Coin", [](vec2 p, Ink& ink) {
        ink.Fill(Circle(p, vec2(0), 0.94f), 0.72f);                      // the rim
        ink.Fill(Circle(p, vec2(0, 0.03f), 0.76f), 1.0f);                // the face
        ink.Fill(std::fabs(glm::length(p) - 0.64f) - 0.025f, 0.82f);     // an engraved ring
        ink.Fill(Star(p - vec2(0, -0.02f), 0.46f, 0.2f) - 0.02f, 0.7f);  // the mark
    });
    Icon(a, "Heart", [](vec2 p, Ink& ink) { ink.Fill(Heart(p)); });
    Icon(a, "Lock", [](vec2 p, Ink& ink) {
        ink.Fill(Arc(p, vec2(0, 0.22f), 0.4f, 0.0f, PI, 0.12f), SECOND_TONE);  // the shackle
        ink.Fill(Stroke(p, vec2(-0.4f, 0.22f), vec2(-0.4f, -0.1f), 0.12f), SECOND_TONE);
        ink.Fill(Stroke(p, vec2(0.4f, 0.22f), vec2(0.4f, -0.1f), 0.12f), SECOND_TONE);
        ink.Fill(RoundBox(p - vec2(0, -0.38f), vec2(0.72f, 0.56f), 0.16f));  // the body
        ink.Cut(std::min(Circle(p, vec2(0, -0.3f), 0.14f), Stroke(p, vec2(0, -0.3f), vec2(0, -0.6f), 0.07f)));
    });
    Icon(a, "Gear", [](vec2 p, Ink& ink) {
        const int TEETH = 8;
        float angle = std::atan2(p.y, p.x);
        float sector = 2.0f * PI / TEETH;
        float local = std::fmod(angle + 4.0f * PI + 0.5f * sector, sector) - 0.5f * sector;
        vec2 q = glm::length(p) * vec2(std::cos(local), std::sin(local));
        float tooth = RoundBox(q - vec2(0.78f, 0.0f), vec2(0.2f, 0.17f), 0.05f);
        ink.Fill(std::min(Circle(p, vec2(0), 0.7f), tooth));
        ink.Cut(Circle(p, vec2(0), 0.28f));
    });
    Icon(a, "Close", [](vec2 p, Ink& ink) {
        ink.Fill(std::min(Stroke(p, vec2(-0.62f), vec2(0.62f), 0.17f),
                          Stroke(p, vec2(-0.62f, 0.62f), vec2(0.62f, -0.62f), 0.17f)));
    });
    Icon(a, "Play", [](vec2 p, Ink& ink) {
        ink.Fill(Convex(p, std::array<vec2, 3>{vec2(-0.5f, -0.7f), vec2(0.72f, 0.0f), vec2(-0.5f, 0.7f)}) - 0.1f);
    });
    Icon(a, "Check", [](vec2 p, Ink& ink) {
        ink.Fill(std::min(Stroke(p, vec2(-0.66f, 0.02f), vec2(-0.2f, -0.48f), 0.16f),
                          Stroke(p, vec2(-0.2f, -0.48f), vec2(0.7f, 0.5f), 0.16f)));
    });
    Icon(a, "Star", [](vec2 p, Ink& ink) { ink.Fill(Star(p - vec2(0, -0.08f), 0.98f, 0.42f) - 0.04f); });
    Icon(a, "Plus", [](vec2 p, Ink& ink) {
        ink.Fill(std::min(Stroke(p, vec2(-0.66f, 0), vec2(0.66f, 0), 0.18f),
                          Stroke(p, vec2(0, -0.66f), vec2(0, 0.66f), 0.18f)));
    });
    Icon(a, "Infinity", [](vec2 p, Ink& ink) {
        // A lemniscate traced as a polyline.
        static const std::vector<vec2> curve = [] {
            std::vector<vec2> points;
            for (int i = 0; i <= 96; ++i) {
                float t = 2.0f * PI * static_cast<float>(i) / 96.0f, s = std::sin(t), c = std::cos(t);
                points.push_back(vec2(c, s * c) * (0.84f / (1.0f + s * s)));
            }
            return points;
        }();
        float d = 1e9f;
        for (std::size_t i = 0; i + 1 < curve.size(); ++i) d = std::min(d, Segment(p, curve[i], curve[i + 1]));
        ink.Fill(d - 0.13f);
    });
}

// A hand pointing down, the fingertip at the bottom (the tutorial pointer's tip sits there): a
// dark rim round a white hand, the curled fingers and the thumb marked by dark creases.
void PaintHand(Atlas& a) {
    Icon(a, "Hand", [](vec2 p, Ink& ink) {
        const float RIM = 0.07f, CREASE = 0.022f, DARK = 0.17f;
        float finger = Stroke(p, vec2(-0.27f, -0.74f), vec2(-0.22f, 0.08f), 0.17f);
        float fist = RoundBox(p - vec2(0.14f, 0.38f), vec2(0.48f, 0.36f), 0.24f);
        float knuckles = std::min({Circle(p, vec2(0.04f, 0.07f), 0.16f), Circle(p, vec2(0.28f, 0.09f), 0.16f),
                                   Circle(p, vec2(0.5f, 0.15f), 0.15f)});
        float thumb = Stroke(p, vec2(-0.06f, 0.44f), vec2(-0.42f, 0.26f), 0.15f);
        float cuff = RoundBox(p - vec2(0.16f, 0.82f), vec2(0.42f, 0.1f), 0.05f);
        float hand = std::min({finger, fist, knuckles, thumb, cuff});
        ink.Fill(hand - RIM, DARK);
        ink.Fill(std::min({finger, fist, knuckles}));
        ink.Fill(Stroke(p, vec2(0.16f, 0.0f), vec2(0.16f, 0.22f), CREASE), DARK);
        ink.Fill(Stroke(p, vec2(0.39f, 0.03f), vec2(0.39f, 0.25f), CREASE), DARK);
        ink.Fill(Stroke(p, vec2(-0.06f, -0.02f), vec2(-0.06f, 0.22f), CREASE), DARK);
        ink.Fill(thumb - 0.035f, DARK);
        ink.Fill(thumb);
        ink.Fill(cuff - 0.035f, DARK);
        ink.Fill(cuff, 0.86f);
    });
}

void PaintPowerUps(Atlas& a) {
    Icon(a, "Hint", [](vec2 p, Ink& ink) {
        // A light bulb: the glass, its neck, the screw base in the second tone.
        float glass = std::min(Circle(p, vec2(0, 0.28f), 0.56f),
                               Convex(p, std::array<vec2, 4>{vec2(-0.3f, -0.34f), vec2(0.3f, -0.34f), vec2(0.5f, 0.0f),
                                                             vec2(-0.5f, 0.0f)}) -
                                   0.02f);
        ink.Fill(glass);
        ink.Fill(RoundBox(p - vec2(0, -0.46f), vec2(0.3f, 0.08f), 0.06f), SECOND_TONE);
        ink.Fill(RoundBox(p - vec2(0, -0.64f), vec2(0.26f, 0.07f), 0.06f), SECOND_TONE);
        ink.Fill(RoundBox(p - vec2(0, -0.8f), vec2(0.14f, 0.06f), 0.05f), SECOND_TONE);
        ink.Fill(Arc(p, vec2(0, 0.28f), 0.36f, 0.6f * PI, 0.9f * PI, 0.06f), 0.85f);  // a gleam
    });
    Icon(a, "Shuffle", [](vec2 p, Ink& ink) {
        // Two paths that cross, each ending in an arrow head on the right.
        const float w = 0.1f;
        float up = std::min({Stroke(p, vec2(-0.86f, -0.48f), vec2(-0.36f, -0.48f), w),
                             Stroke(p, vec2(-0.36f, -0.48f), vec2(0.26f, 0.48f), w),
                             Stroke(p, vec2(0.26f, 0.48f), vec2(0.52f, 0.48f), w),
                             ArrowHead(p, vec2(0.92f, 0.48f), vec2(1, 0), 0.42f, 0.3f)});
        float down = std::min({Stroke(p, vec2(-0.86f, 0.48f), vec2(-0.36f, 0.48f), w),
                               Stroke(p, vec2(-0.36f, 0.48f), vec2(0.26f, -0.48f), w),
                               Stroke(p, vec2(0.26f, -0.48f), vec2(0.52f, -0.48f), w),
                               ArrowHead(p, vec2(0.92f, -0.48f), vec2(1, 0), 0.42f, 0.3f)});
        ink.Fill(down, SECOND_TONE + 0.15f);
        ink.Cut(up - 0.09f);  // a gap where one passes over the other
        ink.Fill(up);
    });
    Icon(a, "Undo", [](vec2 p, Ink& ink) {
        // A hook: left along the top to an arrow head, round the right, back along the bottom.
        const float w = 0.13f;
        ink.Fill(std::min({ArrowHead(p, vec2(-0.9f, 0.34f), vec2(-1, 0), 0.46f, 0.36f),
                           Stroke(p, vec2(-0.5f, 0.34f), vec2(0.12f, 0.34f), w),
                           Arc(p, vec2(0.12f, -0.06f), 0.4f, -0.5f * PI, 0.5f * PI, w),
                           Stroke(p, vec2(0.12f, -0.46f), vec2(-0.5f, -0.46f), w)}));
    });
    Icon(a, "Replay", [](vec2 p, Ink& ink) {
        // Most of a circle, its head at the top right.
        const float from = -1.25f * PI, to = 0.35f * PI, radius = 0.62f;
        const vec2 end = radius * vec2(std::cos(to), std::sin(to)), along(-std::sin(to), std::cos(to));
        ink.Fill(
            std::min(Arc(p, vec2(0), radius, from, to, 0.14f), ArrowHead(p, end + along * 0.3f, along, 0.5f, 0.34f)));
    });
}

void PaintShopIcons(Atlas& a) {
    Icon(a, "Video", [](vec2 p, Ink& ink) {
        // A film camera: the body, its lens hood to the right, a play mark on the body.
        ink.Fill(std::min(RoundBox(p - vec2(-0.2f, 0), vec2(0.66f, 0.5f), 0.16f),
                          Convex(p, std::array<vec2, 4>{vec2(0.5f, -0.1f), vec2(0.94f, -0.42f), vec2(0.94f, 0.42f),
                                                        vec2(0.5f, 0.1f)}) -
                              0.03f));
        ink.Fill(Convex(p, std::array<vec2, 3>{vec2(-0.4f, -0.24f), vec2(0.04f, 0.0f), vec2(-0.4f, 0.24f)}) - 0.03f,
                 SECOND_TONE);
    });
    Icon(a, "ShopBag", [](vec2 p, Ink& ink) {
        ink.Fill(Arc(p, vec2(0, 0.28f), 0.32f, 0.0f, PI, 0.09f), SECOND_TONE);  // the handle
        ink.Fill(Convex(p, std::array<vec2, 4>{vec2(-0.66f, -0.84f), vec2(0.66f, -0.84f), vec2(0.58f, 0.22f),
                                               vec2(-0.58f, 0.22f)}) -
                 0.06f);
        ink.Fill(Circle(p, vec2(-0.32f, 0.02f), 0.08f), SECOND_TONE);  // where the handle meets the bag
        ink.Fill(Circle(p, vec2(0.32f, 0.02f), 0.08f), SECOND_TONE);
    });
    Icon(a, "Home", [](vec2 p, Ink& ink) {
        float roof = Convex(p, std::array<vec2, 3>{vec2(-0.92f, 0.06f), vec2(0.92f, 0.06f), vec2(0.0f, 0.86f)}) - 0.04f;
        float body = RoundBox(p - vec2(0, -0.36f), vec2(0.62f, 0.46f), 0.06f);
        ink.Fill(std::min(roof, body));
        ink.Cut(RoundBox(p - vec2(0, -0.5f), vec2(0.17f, 0.32f), 0.06f));  // the door
    });
}

// A speaker facing right, left of the middle.
float Speaker(vec2 p) {
    return std::min(RoundBox(p - vec2(-0.66f, 0), vec2(0.18f, 0.22f), 0.04f),
                    Convex(p, std::array<vec2, 4>{vec2(-0.52f, -0.22f), vec2(-0.08f, -0.6f), vec2(-0.08f, 0.6f),
                                                  vec2(-0.52f, 0.22f)}) -
                        0.03f);
}

// A phone standing upright, with its screen cut out.
void Phone(vec2 p, Ink& ink) {
    ink.Fill(RoundBox(p, vec2(0.38f, 0.72f), 0.12f));
    ink.Cut(RoundBox(p - vec2(0, 0.04f), vec2(0.27f, 0.5f), 0.04f));
    ink.Fill(Circle(p, vec2(0, -0.61f), 0.05f), SECOND_TONE);
}

void PaintSettingsIcons(Atlas& a) {
    Icon(a, "SoundOn", [](vec2 p, Ink& ink) {
        ink.Fill(std::min({Speaker(p), Arc(p, vec2(-0.08f, 0), 0.36f, -0.3f * PI, 0.3f * PI, 0.08f),
                           Arc(p, vec2(-0.08f, 0), 0.7f, -0.3f * PI, 0.3f * PI, 0.08f)}));
    });
    Icon(a, "SoundOff", [](vec2 p, Ink& ink) {
        ink.Fill(std::min({Speaker(p), Stroke(p, vec2(0.22f, -0.3f), vec2(0.82f, 0.3f), 0.09f),
                           Stroke(p, vec2(0.22f, 0.3f), vec2(0.82f, -0.3f), 0.09f)}));
    });
    Icon(a, "VibrationOn", [](vec2 p, Ink& ink) {
        Phone(p, ink);
        float marks = 1e9f;
        for (float side : {-1.0f, 1.0f}) {
            marks = std::min(marks, Stroke(p, vec2(side * 0.56f, -0.32f), vec2(side * 0.56f, 0.32f), 0.055f));
            marks = std::min(marks, Stroke(p, vec2(side * 0.76f, -0.18f), vec2(side * 0.76f, 0.18f), 0.055f));
        }
        ink.Fill(marks);
    });
    Icon(a, "VibrationOff", [](vec2 p, Ink& ink) {
        Phone(p, ink);
        const vec2 from(-0.7f, 0.74f), to(0.7f, -0.74f);
        ink.Cut(Stroke(p, from, to, 0.17f));  // a gap either side of the slash
        ink.Fill(Stroke(p, from, to, 0.08f));
    });
}

// The offer store's pictures: coin stacks of three sizes, a power-up bundle, a starter chest, a
// no-ads badge, a video mark, a timer, and the purchase overlay's spinner.
// A stack of coins seen from the side: each coin a flat rounded slab, the top one showing its
// face. The stacks stand on the sprite's bottom.
void CoinStack(vec2 p, Ink& ink, const std::vector<vec2>& bases, int height) {
    const float halfWidth = 0.34f, slab = 0.15f;
    for (vec2 base : bases) {
        for (int i = 0; i < height; ++i) {
            vec2 c = base + vec2(0, slab * 1.15f * static_cast<float>(i));
            ink.Fill(RoundBox(p - c, vec2(halfWidth, slab * 0.5f), slab * 0.45f), SECOND_TONE);
            ink.Fill(RoundBox(p - c - vec2(0, slab * 0.12f), vec2(halfWidth - 0.04f, slab * 0.28f), slab * 0.3f),
                     0.85f);
        }
        vec2 top = base + vec2(0, slab * 1.15f * static_cast<float>(height) + 0.02f);
        ink.Fill(RoundBox(p - top, vec2(halfWidth, slab * 0.62f), slab * 0.6f), 1.0f);
        ink.Fill(Star(p - top, 0.09f, 0.04f) - 0.005f, 0.72f);
    }
}

void PaintStoreIcons(Atlas& a) {
    Icon(a, "CoinsSmall", [](vec2 p, Ink& ink) {
        CoinStack(p, ink, {vec2(-0.22f, -0.7f)}, 4);
        CoinStack(p, ink, {vec2(0.34f, -0.7f)}, 2);
    });
    Icon(a, "CoinsMedium", [](vec2 p, Ink& ink) {
        CoinStack(p, ink, {vec2(-0.6f, -0.8f), vec2(0.6f, -0.8f)}, 5);
        CoinStack(p, ink, {vec2(0.0f, -0.8f)}, 8);
    });
    Icon(a, "CoinsBig", [](vec2 p, Ink& ink) {
        CoinStack(p, ink, {vec2(-0.64f, -0.9f), vec2(0.64f, -0.9f)}, 5);
        CoinStack(p, ink, {vec2(-0.3f, -0.9f), vec2(0.3f, -0.9f)}, 8);
        ink.Fill(Circle(p, vec2(0.0f, 0.62f), 0.3f), 0.72f);  // a loose coin on top
        ink.Fill(Circle(p, vec2(0.0f, 0.63f), 0.24f), 1.0f);
        ink.Fill(Star(p - vec2(0.0f, 0.62f), 0.15f, 0.07f) - 0.01f, 0.72f);
    });
    Icon(a, "PowerUpBundle", [](vec2 p, Ink& ink) {
        // Three round tokens side by side: a bulb, two crossing paths, a hook.
        const vec2 centres[] = {vec2(-0.56f, -0.2f), vec2(0.0f, 0.28f), vec2(0.56f, -0.2f)};
        for (vec2 c : centres) {
            ink.Fill(Circle(p, c, 0.42f), SECOND_TONE);
            ink.Fill(Circle(p, c, 0.34f), 1.0f);
        }
        vec2 q = p - centres[0];
        ink.Fill(std::min(Circle(q, vec2(0, 0.06f), 0.16f), RoundBox(q - vec2(0, -0.16f), vec2(0.07f, 0.06f), 0.02f)),
                 SECOND_TONE);
        q = p - centres[1];
        ink.Fill(std::min(Stroke(q, vec2(-0.18f, -0.14f), vec2(0.18f, 0.14f), 0.04f),
                          Stroke(q, vec2(-0.18f, 0.14f), vec2(0.18f, -0.14f), 0.04f)),
                 SECOND_TONE);
        q = p - centres[2];
        ink.Fill(std::min(Arc(q, vec2(0.02f, 0), 0.14f, -0.5f * PI, 0.5f * PI, 0.045f),
                          ArrowHead(q, vec2(-0.2f, 0.14f), vec2(-1, 0), 0.14f, 0.1f)),
                 SECOND_TONE);
    });
    Icon(a, "Chest", [](vec2 p, Ink& ink) {
        // A treasure chest: the rounded lid over the box, two bands and the lock plate.
        float lid = std::min(RoundBox(p - vec2(0, 0.2f), vec2(0.82f, 0.26f), 0.24f),
                             RoundBox(p - vec2(0, 0.04f), vec2(0.82f, 0.1f), 0.02f));
        float box = RoundBox(p - vec2(0, -0.42f), vec2(0.8f, 0.4f), 0.08f);
        ink.Fill(std::min(lid, box) - 0.05f, SECOND_TONE);
        ink.Fill(std::min(lid, box));
        ink.Fill(RoundBox(p - vec2(-0.46f, -0.1f), vec2(0.07f, 0.72f), 0.02f), SECOND_TONE);
        ink.Fill(RoundBox(p - vec2(0.46f, -0.1f), vec2(0.07f, 0.72f), 0.02f), SECOND_TONE);
        ink.Fill(Stroke(p, vec2(-0.82f, -0.02f), vec2(0.82f, -0.02f), 0.035f), SECOND_TONE);
        ink.Fill(RoundBox(p - vec2(0, -0.1f), vec2(0.15f, 0.19f), 0.05f), SECOND_TONE);
        ink.Cut(Circle(p, vec2(0, -0.07f), 0.05f));
    });
    Icon(a, "NoAdsBadge", [](vec2 p, Ink& ink) {
        // A ring crossed out over a small screen.
        ink.Fill(RoundBox(p, vec2(0.46f, 0.32f), 0.08f), SECOND_TONE);
        ink.Fill(Convex(p, std::array<vec2, 3>{vec2(-0.12f, -0.16f), vec2(0.2f, 0.0f), vec2(-0.12f, 0.16f)}) - 0.02f);
        ink.Fill(std::fabs(glm::length(p) - 0.8f) - 0.13f);
        ink.Cut(Stroke(p, vec2(-0.6f, 0.6f), vec2(0.6f, -0.6f), 0.2f));
        ink.Fill(Stroke(p, vec2(-0.6f, 0.6f), vec2(0.6f, -0.6f), 0.12f));
    });
    Icon(a, "VideoMark", [](vec2 p, Ink& ink) {
        // A screen with a play mark and a coin at its corner: coins for watching.
        ink.Fill(RoundBox(p - vec2(-0.1f, 0.12f), vec2(0.78f, 0.56f), 0.16f));
        ink.Cut(Convex(p, std::array<vec2, 3>{vec2(-0.34f, -0.14f), vec2(0.22f, 0.12f), vec2(-0.34f, 0.38f)}) - 0.02f);
        ink.Fill(Circle(p, vec2(0.52f, -0.54f), 0.4f), 0.72f);
        ink.Fill(Circle(p, vec2(0.52f, -0.53f), 0.32f), 1.0f);
        ink.Fill(Star(p - vec2(0.52f, -0.54f), 0.2f, 0.09f) - 0.01f, 0.72f);
    });
    Icon(a, "Timer", [](vec2 p, Ink& ink) {
        // A stopwatch: the dial, its crown, and hands at ten past.
        ink.Fill(Circle(p, vec2(0, -0.1f), 0.8f));
        ink.Fill(RoundBox(p - vec2(0, 0.8f), vec2(0.16f, 0.1f), 0.04f));
        ink.Fill(Stroke(p, vec2(0, 0.68f), vec2(0, 0.76f), 0.06f));
        ink.Fill(std::fabs(glm::length(p - vec2(0, -0.1f)) - 0.6f) - 0.035f, SECOND_TONE);
        ink.Fill(Stroke(p, vec2(0, -0.1f), vec2(0, 0.36f), 0.06f), SECOND_TONE);
        ink.Fill(Stroke(p, vec2(0, -0.1f), vec2(0.3f, -0.02f), 0.06f), SECOND_TONE);
        ink.Fill(Circle(p, vec2(0, -0.1f), 0.09f), SECOND_TONE);
    });
    Icon(a, "Spinner", [](vec2 p, Ink& ink) {
        // Three quarters of a ring, thinning toward its tail, so that turning reads as motion.
        float angle = std::atan2(p.y, p.x);
        float t = std::fmod(angle + 2.0f * PI, 2.0f * PI) / (1.5f * PI);
        if (t > 1.0f) return;
        ink.Fill(std::fabs(glm::length(p) - 0.78f) - (0.05f + 0.1f * t));
    });
}

// The layout alone is cheap; the pixels (most of a headless start's time, and never looked at
// without a window) are painted when something first asks for them.
std::unique_ptr<Atlas> Build() {
    auto a = std::make_unique<Atlas>();
    PaintFills(*a);
    PaintGameIcons(*a);
    PaintPowerUps(*a);
    PaintShopIcons(*a);
    PaintSettingsIcons(*a);
    PaintHand(*a);
    PaintStoreIcons(*a);
    // The White sprite's uv is drawn in to the middle of its block, well away from its edges.
    UiSprite& white = a->sprites.front();
    const glm::vec2 texel(1.0f / UiSprites::ATLAS_WIDTH, 1.0f / UiSprites::ATLAS_HEIGHT);
    white.uv += glm::vec4(texel * 3.0f, -texel * 3.0f);
    a->white = &white;
    a->state = std::make_unique<std::atomic<std::uint8_t>[]>(a->jobs.size());
    for (std::size_t i = 0; i < a->jobs.size(); ++i) a->state[i].store(FREE);
    a->wanted.assign(a->sprites.size(), false);
    a->pixels.reset(static_cast<std::uint8_t*>(
        std::calloc(static_cast<std::size_t>(UiSprites::ATLAS_WIDTH) * UiSprites::ATLAS_HEIGHT * 4, 1)));
    if (!a->pixels) throw std::bad_alloc();
    return a;
}

Atlas& Get() {
    if (!atlas) atlas = Build();
    return *atlas;
}

// A sprite's cell, padding included: its first texel, and its size.
std::uint8_t* CellCorner(const Atlas& a, const Atlas::Job& job) {
    return a.pixels.get() +
           (static_cast<std::size_t>(job.cy - PAD) * UiSprites::ATLAS_WIDTH + static_cast<std::size_t>(job.cx - PAD)) *
               4;
}
std::size_t CellTexels(const Atlas::Job& job) {
    return static_cast<std::size_t>(job.width + 2 * PAD);
}
std::size_t CellRows(const Atlas::Job& job) {
    return static_cast<std::size_t>(job.height + 2 * PAD);
}

bool Claim(Atlas& a, std::size_t index) {
    std::uint8_t expected = FREE;
    return a.state[index].compare_exchange_strong(expected, TAKEN, std::memory_order_acquire);
}

void Release(Atlas& a, std::size_t index) {
    a.state[index].store(PAINTED, std::memory_order_release);
    a.state[index].notify_all();
}

// Paints the sprite unless another thread has taken it; true when this thread painted it.
bool TryPaint(Atlas& a, std::size_t index) {
    if (!Claim(a, index)) return false;
    const Atlas::Job& job = a.jobs[index];
    PaintCell(CellCorner(a, job), UiSprites::ATLAS_WIDTH, job.width, job.height, job.painter);
    Release(a, index);
    return true;
}

// The background painter's way: the sprite is painted aside and copied in only if nobody painted
// it meanwhile, so that a cell is never held for long by a thread that may wait for a core.
// Stopping leaves the sprite to whoever needs it.
void PaintAside(Atlas& a, std::size_t index, std::vector<std::uint8_t>& scratch, const std::atomic<bool>* stop) {
    if (a.state[index].load(std::memory_order_acquire) != FREE) return;
    const Atlas::Job& job = a.jobs[index];
    const std::size_t rowTexels = CellTexels(job), rows = CellRows(job);
    scratch.resize(rowTexels * rows * 4);
    if (!PaintCell(scratch.data(), rowTexels, job.width, job.height, job.painter, stop)) return;
    if (!Claim(a, index)) return;
    std::uint8_t* corner = CellCorner(a, job);
    for (std::size_t row = 0; row < rows; ++row)
        std::memcpy(corner + row * UiSprites::ATLAS_WIDTH * 4, &scratch[row * rowTexels * 4], rowTexels * 4);
    Release(a, index);
}

// Where the system lets it, the background painter runs only on a core nobody else wants: it
// must not slow the window's opening or the game's frames on a machine of two cores.
void YieldToEveryone() {
#if defined(__linux__)
    sched_param idle{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle);
#endif
}

// Paints the sprite here, or waits for the thread that is painting it.
void Finish(Atlas& a, std::size_t index) {
    if (TryPaint(a, index)) return;
    for (std::uint8_t now = a.state[index].load(std::memory_order_acquire); now != PAINTED;
         now = a.state[index].load(std::memory_order_acquire))
        a.state[index].wait(now, std::memory_order_acquire);
}

// The sprites' cells do not overlap (padding included), so a few threads paint them side by side.
void PaintAll(Atlas& a) {
    const std::size_t workers = THREADS_AVAILABLE
                                    ? std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1,
                                                              std::clamp<std::size_t>(a.jobs.size(), 1, 8))
                                    : 1;
    auto paintShare = [&a] {
        for (std::size_t i = 0; i < a.jobs.size(); ++i) TryPaint(a, i);
    };
    std::vector<std::thread> helpers;
    for (std::size_t w = 1; w < workers; ++w) helpers.emplace_back(paintShare);
    paintShare();
    for (std::thread& t : helpers) t.join();
    for (std::size_t i = 0; i < a.jobs.size(); ++i) Finish(a, i);  // the background painter's last
    StartupTrace::Mark("UI atlas painted");
}

bool AllPainted(Atlas& a) {
    if (a.complete.load(std::memory_order_acquire)) return true;
    for (std::size_t i = 0; i < a.jobs.size(); ++i)
        if (a.state[i].load(std::memory_order_acquire) != PAINTED) return false;
    a.complete.store(true, std::memory_order_release);
    return true;
}
}  // namespace

ENGINE_REGISTER_STATICS(UiSprites);

void UiSprites::ResetStatics() {
    // The atlas is painted from constants: the same every time, so it is kept.
}

const UiSprite* UiSprites::Find(std::string_view name) {
    Atlas& a = Get();
    for (const UiSprite& sprite : a.sprites)
        if (sprite.name == name) return &sprite;
    return nullptr;
}

void UiSprites::Want(const UiSprite& sprite) {
    Atlas& a = Get();
    if (&sprite < a.sprites.data() || &sprite >= a.sprites.data() + a.sprites.size()) return;
    a.wanted[static_cast<std::size_t>(&sprite - a.sprites.data())] = true;
}

const UiSprite& UiSprites::White() {
    Atlas& a = Get();
    Want(*a.white);
    return *a.white;
}

const std::vector<std::string>& UiSprites::Names() {
    return Get().names;
}

void UiSprites::PaintInBackground() {
    Atlas& a = Get();
    // Without threads each sprite is painted when first needed.
    if (!THREADS_AVAILABLE || worker.done.valid() || AllPainted(a)) return;
    // In the atlas's order, which puts the plain fills a first picture is made of first; a
    // sprite wanted sooner is painted by whoever wants it.
    worker.done = std::async(std::launch::async, [&a] {
        YieldToEveryone();
        std::vector<std::uint8_t> scratch;
        for (std::size_t i = 0; i < a.jobs.size() && !worker.stop; ++i) PaintAside(a, i, scratch, &worker.stop);
    });
}

const std::vector<std::uint8_t>& UiSprites::AtlasPixels() {
    Atlas& a = Get();
    if (!AllPainted(a)) PaintAll(a);
    if (a.whole.empty()) {
        a.whole.resize(static_cast<std::size_t>(ATLAS_WIDTH) * ATLAS_HEIGHT * 4);
        // The transparent ground is white, so that filtering at an edge does not darken it.
        for (std::size_t i = 0; i < a.whole.size(); i += 4) a.whole[i] = a.whole[i + 1] = a.whole[i + 2] = 255;
        for (const Atlas::Job& job : a.jobs) {
            const std::size_t offset = static_cast<std::size_t>(CellCorner(a, job) - a.pixels.get());
            for (std::size_t row = 0; row < CellRows(job); ++row) {
                const std::size_t at = offset + row * ATLAS_WIDTH * 4;
                std::memcpy(&a.whole[at], a.pixels.get() + at, CellTexels(job) * 4);
            }
        }
    }
    return a.whole;
}

bool UiSprites::IsPainted() {
    return atlas && AllPainted(*atlas);
}

std::size_t UiSprites::Count() {
    return Get().sprites.size();
}

bool UiSprites::IsWanted(std::size_t index) {
    const Atlas& a = Get();
    return index < a.wanted.size() && a.wanted[index];
}

UiSprites::Cell UiSprites::Paint(std::size_t index) {
    Atlas& a = Get();
    if (index >= a.jobs.size()) return {};
    Finish(a, index);
    const Atlas::Job& job = a.jobs[index];
    Cell cell;
    cell.x = job.cx - PAD;
    cell.y = job.cy - PAD;
    cell.width = job.width + 2 * PAD;
    cell.height = job.height + 2 * PAD;
    cell.rgba = CellCorner(a, job);
    return cell;
}

const std::uint8_t* UiSprites::PixelsOver(int x0, int y0, int x1, int y1) {
    Atlas& a = Get();
    x0 = std::clamp(x0, 0, ATLAS_WIDTH - 1) / CELL, x1 = std::clamp(x1, 0, ATLAS_WIDTH - 1) / CELL;
    y0 = std::clamp(y0, 0, ATLAS_HEIGHT - 1) / CELL, y1 = std::clamp(y1, 0, ATLAS_HEIGHT - 1) / CELL;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (const auto index = static_cast<std::size_t>(y * PER_ROW + x); index < a.jobs.size()) Finish(a, index);
    return a.pixels.get();
}

}  // namespace engine::ui
