#include "engine/render/MeshBuilder.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine::render {

namespace {
constexpr float PI = 3.14159265f;
// Segments around a body of revolution: a passenger is some 40 pixels across, and a busy board
// has sixty of them, so their triangles are kept few; fewer still in the coarser levels of
// detail, drawn where a body is a couple of dozen pixels on screen or less (full boards).
constexpr int AROUND = 12;
constexpr std::array<int, 3> AROUND_BY_DETAIL = {AROUND, 8, 6};
constexpr std::array<int, 3> LOWER_CAP_STEPS = {3, 1, 1}, UPPER_CAP_STEPS = {4, 2, 1};
constexpr std::array<int, 3> LOWER_HALF_STEPS = {4, 2, 1}, UPPER_HALF_STEPS = {5, 3, 2};

// Profile points closer to the axis than this are its poles.
constexpr float POLE_RADIUS = 1e-4f;

std::size_t Level(int detail) {
    return static_cast<std::size_t>(std::clamp(detail, 0, 2));
}

void AddQuad(MeshData& m, const std::array<MeshVertex, 4>& corners) {
    auto base = static_cast<std::uint16_t>(m.vertices.size());
    for (const MeshVertex& v : corners) m.vertices.push_back(v);
    for (int i : {0, 1, 2, 0, 2, 3}) m.indices.push_back(static_cast<std::uint16_t>(base + i));
}

// Turns every triangle whose cross product points into the surface, so that the winding rule
// above holds whatever order the builders produced.
void FixWinding(MeshData& m) {
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const MeshVertex& a = m.vertices[m.indices[i]];
        const MeshVertex& b = m.vertices[m.indices[i + 1]];
        const MeshVertex& c = m.vertices[m.indices[i + 2]];
        glm::vec3 n = a.normal + b.normal + c.normal;
        if (glm::dot(glm::cross(b.position - a.position, c.position - a.position), n) < 0.0f)
            std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
}

// Revolves a profile (radius, height, normal's radial part, normal's y) about the y axis.
struct ProfilePoint {
    float r, y, nr, ny;
};

void Lathe(MeshData& m, const std::vector<ProfilePoint>& profile, int around = AROUND) {
    // A pole is one vertex and the band that meets it a fan: a ring of copies of one point
    // would only add vertices to shade and triangles of no area to set up (a full board's
    // passengers are mostly such caps).
    std::vector<std::uint16_t> first;
    std::vector<bool> pole;
    for (const ProfilePoint& p : profile) {
        first.push_back(static_cast<std::uint16_t>(m.vertices.size()));
        pole.push_back(p.r < POLE_RADIUS);
        if (pole.back()) {
            m.vertices.push_back({{0.0f, p.y, 0.0f}, {0.0f, p.ny > 0.0f ? 1.0f : -1.0f, 0.0f}});
            continue;
        }
        for (int s = 0; s <= around; ++s) {
            float a = 2.0f * PI * static_cast<float>(s) / static_cast<float>(around);
            float c = std::cos(a), si = std::sin(a);
            m.vertices.push_back({{p.r * c, p.y, p.r * si}, glm::normalize(glm::vec3(p.nr * c, p.ny, p.nr * si))});
        }
    }
    auto at = [&](std::size_t row, int step) {
        return static_cast<std::uint16_t>(pole[row] ? first[row] : first[row] + step);
    };
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        if (pole[k] && pole[k + 1]) continue;
        for (int s = 0; s < around; ++s) {
            const std::uint16_t i0 = at(k, s), i1 = at(k, s + 1), j0 = at(k + 1, s), j1 = at(k + 1, s + 1);
            if (!pole[k + 1]) m.indices.insert(m.indices.end(), {i0, j0, j1});
            if (!pole[k]) m.indices.insert(m.indices.end(), {i0, j1, i1});
        }
    }
}

// A flat disc at height y facing up (+1) or down (-1).
void Disc(MeshData& m, float y, float facing) {
    auto centre = static_cast<std::uint16_t>(m.vertices.size());
    m.vertices.push_back({{0.0f, y, 0.0f}, {0.0f, facing, 0.0f}});
    for (int s = 0; s <= AROUND; ++s) {
        float a = 2.0f * PI * static_cast<float>(s) / AROUND;
        m.vertices.push_back({{0.5f * std::cos(a), y, 0.5f * std::sin(a)}, {0.0f, facing, 0.0f}});
    }
    for (int s = 0; s < AROUND; ++s)
        for (int i : {0, s + 1, s + 2}) m.indices.push_back(static_cast<std::uint16_t>(centre + i));
}

// Points of an ellipse quarter from its equator (angle 0) to a pole, radius 0.5 across and
// `height` up, centred at y0; sign picks the upper or lower pole.
void EllipseArc(std::vector<ProfilePoint>& out, float y0, float height, float sign, int steps, bool fromPole) {
    for (int i = 0; i <= steps; ++i) {
        int k = fromPole ? steps - i : i;
        float a = 0.5f * PI * static_cast<float>(k) / static_cast<float>(steps);
        float r = 0.5f * std::cos(a), y = y0 + sign * height * std::sin(a);
        // The normal of an ellipse is its gradient (x / a^2, y / b^2).
        out.push_back({r, y, std::cos(a) / 0.5f, sign * std::sin(a) / height});
    }
}
}  // namespace

MeshData MeshBuilder::Box() {
    MeshData m;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f), u(0.0f), v(0.0f);
            n[axis] = sign;
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            glm::vec3 c = n * 0.5f;
            AddQuad(m, {{{c - u - v, n}, {c + u - v, n}, {c + u + v, n}, {c - u + v, n}}});
        }
    FixWinding(m);
    return m;
}

MeshData MeshBuilder::RoundedBox(float radius, int detail) {
    // A box gridded more finely near its edges; every grid point is pushed onto the rounded
    // surface around the inner box (the coarse one bevels each edge with one step).
    const float r = radius;
    std::vector<float> edge = {0.0f, 0.5858f, 1.0f};  // 1 - tan of 45, 22.5 and 0 degrees
    if (detail > 0) edge = {0.0f, 1.0f};
    std::vector<float> coords;
    for (float e : edge) coords.push_back(-0.5f + e * r);
    for (auto e = edge.rbegin(); e != edge.rend(); ++e) coords.push_back(0.5f - *e * r);
    MeshData m;
    const int n = static_cast<int>(coords.size());
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            auto base = static_cast<std::uint16_t>(m.vertices.size());
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) {
                    glm::vec3 p;
                    p[axis] = 0.5f * sign;
                    p[(axis + 1) % 3] = coords[i];
                    p[(axis + 2) % 3] = coords[j];
                    glm::vec3 inner = glm::clamp(p, glm::vec3(-0.5f + r), glm::vec3(0.5f - r));
                    glm::vec3 normal = glm::normalize(p - inner);
                    m.vertices.push_back({inner + normal * r, normal});
                }
            for (int i = 0; i + 1 < n; ++i)
                for (int j = 0; j + 1 < n; ++j) {
                    auto a = static_cast<std::uint16_t>(base + i * n + j);
                    for (int k : {0, n, n + 1, 0, n + 1, 1}) m.indices.push_back(static_cast<std::uint16_t>(a + k));
                }
        }
    FixWinding(m);
    return m;
}

MeshData MeshBuilder::Capsule(int detail) {
    // Caps a quarter of the height each, so that a tall scale still reads as a pill.
    constexpr float CAP = 0.25f;
    std::vector<ProfilePoint> profile;
    EllipseArc(profile, -0.5f + CAP, CAP, -1.0f, LOWER_CAP_STEPS[Level(detail)], true);
    EllipseArc(profile, 0.5f - CAP, CAP, 1.0f, UPPER_CAP_STEPS[Level(detail)], false);
    MeshData m;
    Lathe(m, profile, AROUND_BY_DETAIL[Level(detail)]);
    FixWinding(m);
    return m;
}

MeshData MeshBuilder::Sphere(int detail) {
    std::vector<ProfilePoint> profile;
    EllipseArc(profile, 0.0f, 0.5f, -1.0f, LOWER_HALF_STEPS[Level(detail)], true);
    profile.pop_back();  // the equator once
    EllipseArc(profile, 0.0f, 0.5f, 1.0f, UPPER_HALF_STEPS[Level(detail)], false);
    MeshData m;
    Lathe(m, profile, AROUND_BY_DETAIL[Level(detail)]);
    FixWinding(m);
    return m;
}

MeshData MeshBuilder::Cylinder() {
    MeshData m;
    Lathe(m, {{0.5f, -0.5f, 1.0f, 0.0f}, {0.5f, 0.5f, 1.0f, 0.0f}});
    Disc(m, 0.5f, 1.0f);
    Disc(m, -0.5f, -1.0f);
    FixWinding(m);
    return m;
}

MeshData MeshBuilder::Quad() {
    MeshData m;
    const glm::vec3 n(0.0f, 0.0f, -1.0f);  // toward a camera looking along +z
    AddQuad(m,
            {{{{-0.5f, -0.5f, 0.0f}, n}, {{0.5f, -0.5f, 0.0f}, n}, {{0.5f, 0.5f, 0.0f}, n}, {{-0.5f, 0.5f, 0.0f}, n}}});
    FixWinding(m);
    return m;
}

MeshData MeshBuilder::ByName(std::string_view name, int detail) {
    if (name == "Box") return Box();
    if (name == "RoundedBox") return RoundedBox(0.14f, detail);
    if (name == "Capsule") return Capsule(detail);
    if (name == "Cylinder") return Cylinder();
    if (name == "Sphere") return Sphere(detail);
    if (name == "Quad") return Quad();
    return {};
}

}  // namespace engine::render
