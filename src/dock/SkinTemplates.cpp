/*
 * Turns JSON looks into templates for worlds, buses and their store previews. Parse fills
 * SkinLooks; World, Bus and the preview functions copy a look and its materials into a builder
 * lambda, which assembles objects from simple meshes when the prefab is instantiated. Clones of
 * one template share the materials held by that lambda. A bus skin has two layers: its prefab
 * carries a BusData list of per-colour bus prefabs, from which the traffic code builds its pools.
 * BindStore joins store products to looks by name, and InstallShipped hands the result to the skin
 * store.
 */
#include "dock/SkinTemplates.h"

#include "board/LooksReader.h"

#include "dock/BusBehavior.h"
#include "dock/BusData.h"
#include "dock/BusStateMachine.h"
#include "dock/CurvatureManager.h"
#include "dock/DockBehavior.h"
#include "dock/EnvironmentBehavior.h"
#include "dock/SlotBehavior.h"
#include "economy/SkinPreview3D.h"
#include "economy/SkinStoreController.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/ProceduralMotion.h"
#include "engine/SpriteRenderer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <deque>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

namespace curbside {

namespace {
using nlohmann::json;
// Load passes this limit, 65536 bytes, to the file reader.
constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;
constexpr float MAX_SIZE = 50.0f;
// Bounds the offsets and the route's x positions; a road may be twice as long, since it reaches to
// both sides of the centre.
constexpr float MAX_DISTANCE = 100.0f;
// The pads lie under the passengers' shadows.
constexpr int PAD_SORTING_ORDER = ElementTemplates::SHADOW_SORTING_ORDER - 1;
// Applies to each list separately and does not count the main look: one world plus 32 listed ones
// can be loaded, and later entries are ignored.
constexpr std::size_t MAX_LOOKS = 32;

// A short word of a known set; false (reported) when present but not one of them.
bool ReadWord(LooksReader& in, const json& object, const char* key, const std::string& at,
              std::initializer_list<const char*> known, std::string& out) {
    // An absent key is not an error: the value already in the look stays and nothing is reported.
    auto found = object.find(key);
    if (found == object.end()) return false;
    std::string expected;
    for (const char* word : known) {
        if (found->is_string() && found->get<std::string>() == word) {
            out = word;
            return true;
        }
        // The list of valid words grows as they are tried, so after a failed search it is complete
        // for the report, for example "classic, minibus, doubledecker".
        expected += expected.empty() ? word : std::string(", ") + word;
    }
    in.Report(at + "." + key, "expected one of " + expected + "; " + out + " is used");
    return false;
}

void ReadWorldLook(LooksReader& in, const json& w, const std::string& at, SkinLooks::World& world) {
    ReadWord(in, w, "dressing", at, {"none", "trees", "city", "pines"}, world.dressing);
    in.Colour(w, "dressingColour", at, world.dressingColour);
    in.Colour(w, "dressingAccent", at, world.dressingAccent);
    in.Colour(w, "sky", at, world.sky);
    if (w.contains("dockBase")) {
        // The flag follows the presence of the key. Nothing sets it back to false, so a listed
        // world copied from a main world with a dock base has one too.
        world.hasDockBase = true;
        in.Colour(w, "dockBase", at, world.dockBase);
    }
    if (w.contains("border")) {
        world.hasBorder = true;
        in.Colour(w, "border", at, world.border);
    }
}

// Reads over a look that is already filled: with defaults for the main world, with a copy of the
// main world for a listed one. The last argument is the path used in reports, such as "worlds[2]".
void ReadWorld(LooksReader& in, const json& w, SkinLooks::World& world, const std::string& at = "world") {
    in.Name(w, at, world.name);
    in.Count(w, "slotCount", at, world.slotCount, 1, SkinLooks::MAX_SLOTS);
    in.Number(w, "slotSpacing", at, world.slotSpacing, 0.5f, 5.0f);
    in.Number(w, "padSize", at, world.padSize, 0.1f, 5.0f);
    in.Number(w, "dockOffset", at, world.dockOffset, 0.0f, MAX_DISTANCE);
    in.Number(w, "roadOffset", at, world.roadOffset, 0.0f, MAX_DISTANCE);
    in.Number(w, "roadWidth", at, world.roadWidth, 0.5f, MAX_SIZE);
    in.Number(w, "roadLength", at, world.roadLength, 1.0f, 2 * MAX_DISTANCE);
    in.Number(w, "spawnX", at, world.spawnX, -MAX_DISTANCE, MAX_DISTANCE);
    in.Number(w, "waitX", at, world.waitX, -MAX_DISTANCE, MAX_DISTANCE);
    in.Number(w, "collectX", at, world.collectX, -MAX_DISTANCE, MAX_DISTANCE);
    in.Number(w, "exitX", at, world.exitX, -MAX_DISTANCE, MAX_DISTANCE);
    in.Colour(w, "road", at, world.road);
    in.Colour(w, "dash", at, world.dash);
    in.Colour(w, "verge", at, world.verge);
    in.Colour(w, "pad", at, world.pad);
    in.Colour(w, "stop", at, world.stop);
    in.Colour(w, "stopRoof", at, world.stopRoof);
    in.Colour(w, "treeCrown", at, world.treeCrown);
    in.Colour(w, "treeTrunk", at, world.treeTrunk);
    in.Colour(w, "lamp", at, world.lamp);
    ReadWorldLook(in, w, at, world);
}

// Works like ReadWorld, on a bus look that already holds its base values. The ranges also keep the
// derived sizes in the body builders positive where they are plain multiples of length, width or
// height.
void ReadBus(LooksReader& in, const json& b, SkinLooks::Bus& bus, const std::string& at = "bus") {
    in.Name(b, at, bus.name);
    in.Number(b, "length", at, bus.length, 1.0f, 10.0f);
    in.Number(b, "width", at, bus.width, 0.5f, 5.0f);
    in.Number(b, "height", at, bus.height, 0.2f, 5.0f);
    in.Colour(b, "window", at, bus.window);
    in.Colour(b, "wheel", at, bus.wheel);
    in.Colour(b, "trim", at, bus.trim);
    ReadWord(in, b, "shape", at, {"classic", "minibus", "doubledecker"}, bus.shape);
}

// Makes a new material on each call; sharing comes from handing the same pointer to several
// meshes. Callers that want clones to share one must create it outside the prefab's lambda.
engine::MaterialPtr MakeMaterial(const std::string& name, const glm::vec4& colour) {
    auto material = std::make_shared<engine::Material>();
    material->name = name;
    material->color = colour;
    return material;
}

// Adds an empty child that serves as a position marker, given in the parent's own space.
engine::Transform* AddPoint(engine::GameObject* parent, const char* name, const glm::vec3& local) {
    engine::GameObject* object = engine::GameObject::Create(name, parent->transform());
    object->transform()->SetLocalPosition(local);
    return object->transform();
}

// The size goes into the renderer's meshScale and not into the transform, so an object's scale
// does not spread to children added later. Callers give the mesh's centre: a post 1.6 high stands
// on the ground with its position at y 0.8.
engine::MeshRenderer* AddMesh(engine::GameObject* parent, const char* name, const char* mesh,
                              const engine::MaterialPtr& material, const glm::vec3& position, const glm::vec3& scale) {
    engine::GameObject* object = engine::GameObject::Create(name, parent->transform());
    object->transform()->SetLocalPosition(position);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->mesh = mesh;
    renderer->meshScale = scale;
    renderer->SetSharedMaterial(material);
    return renderer;
}

// The world's shared materials, made once per template.
struct WorldMaterials {
    // MakeWorldMaterials fills these by position. They all have the same type, so a changed order
    // here would compile and silently swap colours.
    engine::MaterialPtr road, dash, verge, stop, stopRoof, ground, treeCrown, treeTrunk, lamp;
};

WorldMaterials MakeWorldMaterials(const SkinLooks::World& world) {
    // Darkens red, green and blue but leaves the ground opaque: a verge channel of 0.5 becomes
    // 0.45.
    constexpr float GROUND_SHADE = 0.9f;
    return {MakeMaterial("Road", world.road),
            MakeMaterial("Road Dash", world.dash),
            MakeMaterial("Verge", world.verge),
            MakeMaterial("Bus Stop", world.stop),
            MakeMaterial("Bus Stop Roof", world.stopRoof),
            MakeMaterial("Ground", glm::vec4(glm::vec3(world.verge) * GROUND_SHADE, 1.0f)),
            MakeMaterial("Tree Crown", world.treeCrown),
            MakeMaterial("Tree Trunk", world.treeTrunk),
            MakeMaterial("Lamp", world.lamp)};
}

// How far the road, the verge and the ground reach on each side, whatever the authored road's
// length (which bounds where buses drive): past the edges of the widest window the camera frames.
constexpr float GROUND_HALF_SPAN = 120.0f;
// How far the ground runs back under and behind the board.
constexpr float GROUND_DEPTH = 80.0f;
// The dressing stands this far apart along the far verge, from the centre out to DRESSING_REACH.
constexpr float DRESSING_STEP = 4.0f, DRESSING_REACH = 48.0f;

// Both pads of a slot have the same size and sorting order, so the caller gives them different
// heights to keep their surfaces apart.
engine::SpriteRenderer* AddPad(engine::GameObject* slot, const char* name, const SkinLooks::World& world, float y) {
    engine::GameObject* object = engine::GameObject::Create(name, slot->transform());
    object->transform()->SetLocalPosition({0.0f, y, 0.0f});
    object->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});  // lying on the ground, facing up
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = SkinTemplates::SLOT_PAD_SPRITE;
    sprite->color = world.pad;
    sprite->size = {world.padSize, world.padSize};
    sprite->sortingOrder = PAD_SORTING_ORDER;
    return sprite;
}

DockBehavior* BuildDock(engine::GameObject* root, const SkinLooks::World& world, float z) {
    engine::GameObject* dockObject = engine::GameObject::Create(SkinTemplates::DOCK_NAME, root->transform());
    dockObject->transform()->SetLocalPosition({0.0f, 0.0f, z});
    auto* dock = dockObject->AddComponent<DockBehavior>();
    // Centres the row on the dock: five slots 1.2 apart start at -0.5 * 4 * 1.2 = -2.4 and end at
    // 2.4. A single slot lands at 0.
    const float first = -0.5f * static_cast<float>(world.slotCount - 1) * world.slotSpacing;
    for (int i = 0; i < world.slotCount; ++i) {
        engine::GameObject* slotObject =
            engine::GameObject::Create("Slot " + std::to_string(i + 1), dockObject->transform());
        slotObject->transform()->SetLocalPosition({first + static_cast<float>(i) * world.slotSpacing, 0.0f, 0.0f});
        auto* slot = slotObject->AddComponent<SlotBehavior>();
        slot->backImage = AddPad(slotObject, "Back", world, 0.01f);
        slot->coloredImage = AddPad(slotObject, "Colour", world, 0.02f);
        slot->coloredImage->SetEnabled(false);  // shown only while a colour animation runs
    }
    return dock;
}

// All measures but the shadow's offset grow with size. At size 1 the trunk reaches 0.7 and the
// crown spans 0.45 to 1.55, so the two overlap and no gap shows between them.
void AddTree(engine::GameObject* root, const WorldMaterials& m, glm::vec3 at, float size) {
    engine::GameObject* tree = engine::GameObject::Create("Tree", root->transform());
    tree->transform()->SetLocalPosition(at);
    AddMesh(tree, "Trunk", "Cylinder", m.treeTrunk, {0.0f, 0.35f * size, 0.0f},
            {0.2f * size, 0.7f * size, 0.2f * size});
    AddMesh(tree, "Crown", "Sphere", m.treeCrown, {0.0f, 1.0f * size, 0.0f}, glm::vec3(1.1f * size));
    ElementTemplates::AddShadow(tree, "Shadow", glm::vec2(1.2f * size), {-0.15f, 0.0f, 0.2f});
}

void AddLampPost(engine::GameObject* root, const WorldMaterials& m, glm::vec3 at) {
    engine::GameObject* lamp = engine::GameObject::Create("Lamp Post", root->transform());
    lamp->transform()->SetLocalPosition(at);
    AddMesh(lamp, "Post", "Cylinder", m.stop, {0.0f, 0.7f, 0.0f}, {0.1f, 1.4f, 0.1f});
    // The arm reaches toward -z, which is the road's side for a post on the far verge, and the
    // lamp hangs at its end: the arm ends at z -0.47 and the lamp is centred at -0.44.
    AddMesh(lamp, "Arm", "Box", m.stop, {0.0f, 1.36f, -0.22f}, {0.07f, 0.07f, 0.5f});
    AddMesh(lamp, "Lamp", "Box", m.lamp, {0.0f, 1.3f, -0.44f}, {0.16f, 0.1f, 0.22f});
    ElementTemplates::AddShadow(lamp, "Shadow", glm::vec2(0.4f));
}

void BuildRoad(engine::GameObject* root, const SkinLooks::World& world, const WorldMaterials& m, float startZ) {
    // BuildWorld computes the same value for the bus points; the two must agree, or the buses
    // would drive beside the road.
    const float roadZ = startZ + world.roadOffset;
    // Two half spans make 240, while a road length read from a file is limited to 200, so for such
    // a world the strips are 240 long.
    const float span = std::max(world.roadLength, 2.0f * GROUND_HALF_SPAN);
    // The verge runs from the board's front strip to well beyond the road.
    // Beyond the road a strip of verge, then the sky: the world bends away there.
    const float vergeFrom = startZ + 2.0f, vergeTo = roadZ + world.roadWidth * 0.5f + 2.5f;
    // The layers are stacked by height so that no two top faces coincide: ground at -0.25, verge
    // at -0.07, road at 0 and dashes at 0.01. With startZ 0, road offset 8 and road width 3 the
    // verge runs from z 2 to 12.
    AddMesh(root, "Verge", "Box", m.verge, {0.0f, -0.12f, (vergeFrom + vergeTo) * 0.5f},
            {span, 0.1f, vergeTo - vergeFrom});
    // The ground under and around the board, a shade darker than the verge, so that the board
    // stands on something on every window shape.
    const float groundFrom = vergeFrom - GROUND_DEPTH;
    // The extra 0.2 of depth pushes the ground 0.1 under the verge's front edge, so no slit opens
    // between them.
    AddMesh(root, "Ground", "Box", m.ground, {0.0f, -0.3f, (groundFrom + vergeFrom) * 0.5f},
            {span, 0.1f, vergeFrom - groundFrom + 0.2f});
    AddMesh(root, "Road", "Box", m.road, {0.0f, -0.05f, roadZ}, {span, 0.1f, world.roadWidth});
    constexpr float DASH_STEP = 2.0f, DASH_LENGTH = 0.9f;
    // The dashes need not cover the whole span: min(240, 2 * 48 + 20) / 2 gives 58 of them.
    const int dashes = static_cast<int>(std::min(span, 2.0f * DRESSING_REACH + 20.0f) / DASH_STEP);
    for (int i = 0; i < dashes; ++i) {
        // The half step centres the row: with 58 dashes the first lies at -58 + 1 = -57 and the
        // last at 57.
        float x = -0.5f * DASH_STEP * static_cast<float>(dashes) + (static_cast<float>(i) + 0.5f) * DASH_STEP;
        AddMesh(root, "Dash", "Box", m.dash, {x, 0.005f, roadZ}, {DASH_LENGTH, 0.01f, 0.12f});
    }
    // Trees and lamp posts in turn along the far verge, clear of the road's edge (the other
    // dressings stand there instead).
    const float dressingZ = roadZ + world.roadWidth * 0.5f + 1.2f;
    // The dressing is tested in the loop's condition, so for another word the loop ends before its
    // first step. For "trees" it visits 25 places, from -48 to 48.
    for (float x = -DRESSING_REACH; x <= DRESSING_REACH && world.dressing == "trees"; x += DRESSING_STEP) {
        // The index x / 4 runs from -12 to 12, and even ones get a tree. Comparing with 0 also
        // works on the left half, where an odd index leaves a remainder of -1.
        const bool tree = static_cast<int>(std::lround(x / DRESSING_STEP)) % 2 == 0;
        // The size varies with the sine of x between about 0.73 and 0.97, so the trees look uneven
        // yet come out the same in each clone.
        if (tree)
            AddTree(root, m, {x, 0.0f, dressingZ + 0.3f}, 0.85f + 0.12f * std::sin(x));
        else
            AddLampPost(root, m, {x, 0.0f, dressingZ - 0.5f});
    }
    // The stop stands on the dock side of the road, just past the collecting point.
    engine::GameObject* stop = engine::GameObject::Create("Bus Stop", root->transform());
    // Tied to the collecting point and the road's near edge, so the stop follows when a look moves
    // either. The roof and bench extend from the post toward +x, away from the collecting point.
    stop->transform()->SetLocalPosition({world.collectX + 2.4f, 0.0f, roadZ - world.roadWidth * 0.5f - 0.45f});
    AddMesh(stop, "Post", "Cylinder", m.stop, {0.0f, 0.8f, 0.0f}, {0.12f, 1.6f, 0.12f});
    AddMesh(stop, "Sign", "Box", m.stop, {0.0f, 1.55f, 0.0f}, {0.5f, 0.3f, 0.06f});
    AddMesh(stop, "Roof", "Box", m.stopRoof, {0.7f, 1.3f, 0.0f}, {1.4f, 0.08f, 0.6f});
    AddMesh(stop, "Bench", "Box", m.stop, {0.7f, 0.35f, 0.0f}, {1.1f, 0.08f, 0.35f});
}

// What stands beyond the far edge of the road: a row of town houses with lit windows, or snowy
// pines. Kept to a few boxes each, for the software renderer.
void AddDressing(engine::GameObject* root, const SkinLooks::World& world, float startZ) {
    // Handled before the early return below, because a dock base can go with any dressing, "none"
    // included.
    if (world.hasDockBase) {
        // Leaves a margin of 0.3 at both ends beyond the slots' share: five slots 1.2 apart give
        // 6.6. The slab's top lies at -0.01, just under the pads.
        const float width = static_cast<float>(world.slotCount) * world.slotSpacing + 0.6f;
        AddMesh(root, "Dock Base", "Box", MakeMaterial("Dock Base", world.dockBase),
                {0.0f, -0.06f, startZ + world.dockOffset}, {width, 0.1f, world.padSize + 0.5f});
    }
    // The trees are built by BuildRoad, so nothing is left to do for them here.
    if (world.dressing == "none" || world.dressing == "trees") return;
    const float farZ = startZ + world.roadOffset + world.roadWidth * 0.5f + 0.7f;
    engine::GameObject* dressing = engine::GameObject::Create("Dressing", root->transform());
    const engine::MaterialPtr body = MakeMaterial("Dressing", world.dressingColour);
    const engine::MaterialPtr accent = MakeMaterial("Dressing Accent", world.dressingAccent);
    if (world.dressing == "city") {
        // The factors darken the house colour with a slight shift to blue; the fourth one is 1, so
        // the alpha is kept.
        const engine::MaterialPtr dark =
            MakeMaterial("Dark Window", world.dressingColour * glm::vec4(0.6f, 0.6f, 0.7f, 1.0f));
        const engine::MaterialPtr roof =
            MakeMaterial("Roof", world.dressingColour * glm::vec4(0.75f, 0.75f, 0.8f, 1.0f));
        constexpr float STEP = 2.6f, WIDTH = 2.2f, DEPTH = 2.0f;
        // Eleven houses stand from x -13 to 13. At 2.2 wide and 2.6 apart they leave gaps of 0.4.
        for (int i = -5; i <= 5; ++i) {
            const float x = static_cast<float>(i) * STEP;
            const int pattern = (i * 37 + 101) % 5;
            const float height = 2.0f + 0.7f * static_cast<float>(pattern);
            const float z = farZ + DEPTH * 0.5f + 0.2f * static_cast<float>(pattern % 2);
            AddMesh(dressing, "House", "Box", body, {x, height * 0.5f - 0.1f, z}, {WIDTH, height, DEPTH});
            AddMesh(dressing, "House Roof", "Box", roof, {x, height - 0.05f, z}, {WIDTH + 0.1f, 0.1f, DEPTH + 0.1f});
            // Two columns of windows on the face toward the board; about two in three are lit.
            const int rows = static_cast<int>((height - 0.6f) / 0.8f);
            // The row count is cut down to a whole number: a house 3.4 high gets (3.4 - 0.6) / 0.8
            // = 3.5, so 3 rows, at heights 0.7, 1.5 and 2.3. A house too low for a row simply gets
            // no windows.
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < 2; ++c) {
                    // A fixed rule instead of a random one, so clones look alike. For i = 0 and r
                    // = 0 the left window gives 21 % 3 = 0 and is dark, the right one 32 % 3 = 2
                    // and is lit.
                    const bool lit = ((i + 7) * 3 + r * 5 + c * 11) % 3 != 0;
                    AddMesh(
                        dressing, "Window", "Box", lit ? accent : dark,
                        {x + (c == 0 ? -0.5f : 0.5f), 0.7f + static_cast<float>(r) * 0.8f, z - DEPTH * 0.5f - 0.02f},
                        {0.45f, 0.42f, 0.04f});
                }
        }
        // Past this point are the pines, the one word of the known set that is left.
        return;
    }
    // Pines: a trunk and three tiers, the top one under snow.
    const engine::MaterialPtr trunk = MakeMaterial("Trunk", {0.36f, 0.25f, 0.18f, 1.0f});
    for (int i = -7; i <= 7; ++i) {
        const float x = static_cast<float>(i) * 1.8f + (i % 2 == 0 ? 0.0f : 0.5f);
        // Even trees stand in a front row and odd ones 1.2 further back, with the odd ones also
        // shifted by 0.5 in x, which breaks up the line.
        const float z = farZ + (i % 2 == 0 ? 0.9f : 2.1f);
        const float size = 0.85f + 0.15f * static_cast<float>((i * 13 + 50) % 3);
        engine::GameObject* pine = engine::GameObject::Create("Pine", dressing->transform());
        pine->transform()->SetLocalPosition({x, 0.0f, z});
        AddMesh(pine, "Trunk", "Cylinder", trunk, {0.0f, 0.25f * size, 0.0f}, {0.2f * size, 0.5f * size, 0.2f * size});
        const float tiers[][2] = {{1.3f, 0.55f}, {0.95f, 1.0f}, {0.6f, 1.4f}};
        for (const auto& [radius, y] : tiers)
            AddMesh(pine, "Needles", "Cylinder", body, {0.0f, y * size, 0.0f},
                    {radius * size, 0.42f * size, radius * size});
        // At size 1 the snow spans 1.59 to 1.73 and the top tier ends at 1.61, so the cap sits
        // slightly sunk into the needles.
        AddMesh(pine, "Snow", "Cylinder", accent, {0.0f, 1.66f * size, 0.0f},
                {0.42f * size, 0.14f * size, 0.42f * size});
    }
}

engine::GameObject* BuildWorld(const SkinLooks::World& world, const WorldMaterials& materials, const TileData& tiles,
                               float startZ, engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(world.name, parent);
    // Inactive while it is filled: the environment wakes with its points and dock in place.
    root->SetActive(false);
    BuildRoad(root, world, materials, startZ);
    AddDressing(root, world, startZ);
    // The component is added while the root is inactive, and its points and dock are assigned
    // before activation, because Awake checks the four points and reports those that are null.
    auto* environment = root->AddComponent<EnvironmentBehavior>();
    environment->skyColor = world.sky;
    environment->environmentTileData = tiles;
    environment->dock = BuildDock(root, world, startZ + world.dockOffset);
    const float roadZ = startZ + world.roadOffset;
    // The four points share the road's centre line and lie at y 0, the height of the road's
    // surface, so a bus placed on one stands on the road.
    environment->busSpawnPos = AddPoint(root, "Bus Spawn", {world.spawnX, 0.0f, roadZ});
    environment->busWaitPos = AddPoint(root, "Bus Wait", {world.waitX, 0.0f, roadZ});
    environment->busCollectPos = AddPoint(root, "Bus Collect", {world.collectX, 0.0f, roadZ});
    environment->busExitPos = AddPoint(root, "Bus Exit", {world.exitX, 0.0f, roadZ});
    root->AddComponent<CurvatureManager>();
    // Waking the root runs EnvironmentBehavior::Awake, which makes this world the current
    // environment.
    root->SetActive(true);
    return root;
}

// --- buses ---------------------------------------------------------------------------------

// How far the sitting pose lowers a passenger (the animator's "Sitting" state).
constexpr float SITTING_SINK = 0.25f;

// A seated passenger's head centre above its seat, as the element templates build passengers.
float SeatedHeadHeight(const ElementLooks& elements) {
    // The sink is taken off because the pose lowers the whole passenger: a body of 0.9 and a head
    // of 0.5 give 0.9 + 0.15 - 0.25 = 0.8.
    return elements.bodyHeight + elements.headSize * 0.3f - SITTING_SINK;
}

// How much of what is behind a bus's window glass its tint covers.
constexpr float GLASS_OPACITY = 0.3f;

// Seat i's x along a bus of that length, seat 0 nearest the door behind the cab.
float BusSeatX(float length, int seat) {
    // The front is at +x, so higher seat numbers lie further back: on a bus of length 4 seat 0 is
    // at 0.9, seat 1 at 0.15 and seat 2 at -0.6.
    return length * 0.5f - 1.1f - static_cast<float>(seat) * 0.75f;
}

// The body takes the passenger colour, so it differs from one bus colour to the next; the other
// three come from the skin's look. They are filled by position, so the order matters.
struct BusMaterials {
    engine::MaterialPtr body, window, wheel, trim;
};

// Animates the graphics child and not the root. The root's position stays free for driving, and
// Reskin can point the same animator at another body.
void AddBusAnimator(engine::GameObject* root, engine::Transform* graphics, BusBehavior* bus) {
    using Condition = engine::Animator::Condition;
    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetTarget(graphics);
    animator->AddState("Idle", 1.0f, true, engine::ProceduralMotion::Still());
    // A gentle rocking while under way.
    animator->AddState("Drive", 0.5f, true, [](engine::Transform& target, float, float t) {
        // One full sine wave while t goes from 0 to 1: it is 0 at both ends, so the loop joins
        // without a jump, and the body moves 0.02 up and down.
        float wave = std::sin(t * 6.2831853f);
        target.SetLocalPosition(target.localPosition() + glm::vec3(0.0f, 0.02f * wave, 0.0f));
    });
    // The nose dips as the brakes bite, and comes back up.
    animator->AddState("Break", 0.4f, false, [](engine::Transform& target, float, float t) {
        // Half a sine wave: level at t 0 and 1, 4 degrees down at 0.5. The bus faces +x, so a
        // negative turn about z lowers its nose.
        float pitch = -4.0f * std::sin(t * 3.1415927f);
        target.SetLocalRotation(target.localRotation() *
                                glm::angleAxis(glm::radians(pitch), glm::vec3(0.0f, 0.0f, 1.0f)));
    });
    animator->SetDefaultState("Idle");
    // States and triggers are tied together by name, so code that fires "Start" or "Break" has to
    // use exactly these words.
    animator->AddTransition("", "Drive", {{Condition::Kind::Trigger, engine::Animator::StringToHash("Start")}});
    animator->AddTransition("", "Break", {{Condition::Kind::Trigger, engine::Animator::StringToHash("Break")}});
    // Has no condition, so no trigger is needed to come back from braking to Idle.
    animator->AddTransition("Break", "Idle", {}, true);
    bus->animator = animator;
}

// Where the passengers of a bus body sit and where they get in, in the bus's own space.
struct BusLayout {
    // Ordered from the front to the rear; BuildBus copies them into the bus's seats in this order,
    // and Reskin matches seats by index.
    std::vector<glm::vec3> seats;
    glm::vec3 door{0.0f};
};

// Puts a wheel at each corner, 32 percent of the length from the middle. The centre is one radius
// up, so the wheels touch the ground at y 0.
void AddWheels(engine::GameObject* graphics, const BusMaterials& m, float l, float w, float radius) {
    for (float x : {-l * 0.32f, l * 0.32f})
        for (float z : {-w * 0.5f, w * 0.5f}) {
            auto* wheel =
                AddMesh(graphics, "Wheel", "Cylinder", m.wheel, {x, radius, z}, {radius * 2.0f, 0.2f, radius * 2.0f});
            wheel->gameObject()->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});  // axle along z
        }
}

void AddSideWindows(engine::GameObject* graphics, const BusMaterials& m, float frontX, float y, float w, float h,
                    float step, int count, float length) {
    for (float side : {-1.0f, 1.0f})
        for (int i = 0; i < count; ++i)
            AddMesh(graphics, "Window", "Box", m.window,
                    {frontX - static_cast<float>(i) * step, y, side * (w * 0.5f + 0.01f)}, {length, h, 0.04f});
}

// The classic bus: a long open-top body, so that the seated passengers show, and a cab at +x
// whose roof carries the colour mark.
BusLayout BuildClassicBody(engine::GameObject* graphics, LevelElement::Type type, const SkinLooks::Bus& looks,
                           const BusMaterials& m, float seatedHeadHeight) {
    const float l = looks.length, w = looks.width, h = looks.height;
    // The heights below build on floorY, here 0.256. With a height of 1 the sill is at 0.806, the
    // lintel at 1.136 and the roof's top at 1.296.
    const float wheelRadius = 0.32f, floorY = wheelRadius * 0.8f;
    // A closed body with a roof and a band of open windows, one to a seat on each side, so that
    // the seated passengers show through them; the cab, raised, is at +x.
    const float sill = floorY + h * 0.55f, lintel = floorY + h * 0.88f, roofTop = floorY + h * 1.04f;
    const float bodyBottom = 0.04f, cabBack = l * 0.5f - 0.7f;
    AddMesh(graphics, "Body", "RoundedBox", m.body, {0.0f, (bodyBottom + sill) * 0.5f, 0.0f},
            {l, sill - bodyBottom, w});
    // Shifted back by 0.35 and shortened by 0.7, the roof runs from the rear end to cabBack, where
    // the cab takes over.
    AddMesh(graphics, "Roof", "RoundedBox", m.body, {-0.35f, (lintel + roofTop) * 0.5f, 0.0f},
            {l - 0.7f, roofTop - lintel, w});
    auto* cab = AddMesh(graphics, "Cab", "RoundedBox", m.body, {l * 0.5f - 0.35f, floorY + h * 1.05f, 0.0f},
                        {0.7f, h * 0.9f, w});
    // The mark sits on the cab alone, so a bus shows one mark although body and roof share its
    // material.
    cab->colourMark = ElementLooks::ColourMark(type);
    AddMesh(graphics, "Windscreen", "Box", m.window, {l * 0.5f + 0.01f, floorY + h * 1.15f, 0.0f},
            {0.04f, h * 0.5f, w * 0.8f});
    for (float side : {-1.0f, 1.0f})
        AddMesh(graphics, "Side Window", "Box", m.window,
                {l * 0.5f - 0.35f, floorY + h * 1.15f, side * (w * 0.5f + 0.01f)}, {0.45f, h * 0.4f, 0.04f});
    // The pillars between the window openings along each side, and the rear wall.
    constexpr float PANE = 0.55f, WALL = 0.08f;
    const float band = lintel - sill, bandY = (sill + lintel) * 0.5f;
    // Holds the x borders of the walls and openings from rear to front, in pairs: a wall starts at
    // an even index and ends at the next. With three seats on a bus of length 4 it reads -2,
    // -0.875, -0.325, -0.125, 0.425, 0.625, 1.175, 1.3.
    std::vector<float> edges = {-l * 0.5f};
    // Runs from the last seat to the first, because higher seats lie further back and the borders
    // must rise.
    for (int i = BusBehavior::SEATS_COUNT - 1; i >= 0; --i) {
        const float x = BusSeatX(l, i);
        edges.push_back(x - PANE * 0.5f);
        edges.push_back(x + PANE * 0.5f);
    }
    edges.push_back(cabBack);
    // Steps by two to visit the walls and pass over the openings; in the example above that gives
    // four pillars on each side.
    for (std::size_t k = 0; k + 1 < edges.size(); k += 2) {
        const float from = edges[k], to = edges[k + 1];
        // Leaves out slivers, and also negative widths, which arise when a short bus puts its rear
        // opening past the rear end.
        if (to - from < 0.01f) continue;
        for (float side : {-1.0f, 1.0f})
            AddMesh(graphics, "Pillar", "Box", m.body, {(from + to) * 0.5f, bandY, side * (w * 0.5f - WALL * 0.5f)},
                    {to - from, band, WALL});
    }
    // Shares the pillars' height and thickness and closes the band at the back, so no light gap
    // shows behind the last seat.
    AddMesh(graphics, "Rear", "Box", m.body, {-l * 0.5f + WALL * 0.5f, bandY, 0.0f}, {WALL, band, w});
    // A dark cabin behind the glass (its floor and the far wall's inside), against which the
    // seated passengers stand out.
    const float cabinLength = cabBack + l * 0.5f - 2.0f * WALL, cabinX = (cabBack - l * 0.5f) * 0.5f;
    // Borrows the wheels' dark material. The floor lies directly on the body's top at the sill,
    // and its length leaves one wall thickness free at both ends.
    AddMesh(graphics, "Cabin Floor", "Box", m.wheel, {cabinX, sill + 0.005f, 0.0f},
            {cabinLength, 0.01f, w - 2.0f * WALL});
    // Stands on the +z side, opposite the door, so it forms the background when the bus is seen
    // from the dock.
    AddMesh(graphics, "Cabin Wall", "Box", m.wheel, {cabinX, bandY, w * 0.5f - WALL - 0.01f},
            {cabinLength, band, 0.02f});
    // Tinted glass in the openings: the seats read as windows, and who sits there shows through.
    for (int i = 0; i < BusBehavior::SEATS_COUNT; ++i)
        for (float side : {-1.0f, 1.0f}) {
            engine::GameObject* pane = engine::GameObject::Create("Glass", graphics->transform());
            pane->transform()->SetLocalPosition({BusSeatX(l, i), bandY, side * (w * 0.5f + 0.005f)});
            auto* glass = pane->AddComponent<engine::SpriteRenderer>();
            glass->sprite = "RoundedSquare";
            // Takes just the red, green and blue of the window colour; its alpha is replaced,
            // since an opaque pane would hide the passengers.
            glass->color = glm::vec4(glm::vec3(looks.window), GLASS_OPACITY);
            glass->size = {PANE, band};
        }
    AddMesh(graphics, "Trim", "Box", m.trim, {0.0f, floorY + h * 0.35f, 0.0f}, {l + 0.02f, 0.08f, w + 0.02f});
    AddWheels(graphics, m, l, w, wheelRadius);
    // The door on the dock side (-z), just behind the cab; the seats in a row behind it along
    // that side: a sitting passenger's head is level with the windows' upper half, where the
    // camera, looking down, sees it through the glass, and stays under the roof.
    BusLayout layout;
    // The door point is on the ground, 0.35 outside the body and 0.3 behind the cab's back.
    layout.door = {l * 0.5f - 1.0f, 0.0f, -w * 0.5f - 0.35f};
    // Works backwards from where the head should be: 0.74 of the height lies in the upper half of
    // the opening, which spans 0.55 to 0.88. With height 1 and a head 0.8 above its seat, the seat
    // is at 0.256 + 0.74 - 0.8 = 0.196.
    const float seatY = floorY + h * 0.74f - seatedHeadHeight, seatZ = -(w * 0.5f - 0.35f);
    for (int i = 0; i < BusBehavior::SEATS_COUNT; ++i) layout.seats.push_back({BusSeatX(l, i), seatY, seatZ});
    return layout;
}

// The minibus: short, round-nosed and open-topped like the classic bus, with a tall rounded cab
// whose roof carries the colour mark; the passengers sit close together.
BusLayout BuildMinibusBody(engine::GameObject* graphics, LevelElement::Type type, const SkinLooks::Bus& looks,
                           const BusMaterials& m) {
    // Shrinks the look's own measures, so one set of numbers serves the three shapes: a length of
    // 4 becomes 3.12 here.
    const float l = looks.length * 0.78f, w = looks.width * 0.95f, h = looks.height;
    const float wheelRadius = 0.26f, floorY = wheelRadius * 0.9f;
    // The shift and the shortening put the rear at -l/2 and the front at l/2 - 0.2, which is where
    // the bonnet's sphere is centred; its front half forms the round nose.
    AddMesh(graphics, "Body", "RoundedBox", m.body, {-0.1f, floorY + h * 0.4f, 0.0f}, {l - 0.2f, h * 0.8f, w});
    AddMesh(graphics, "Bonnet", "Sphere", m.body, {l * 0.5f - 0.2f, floorY + h * 0.32f, 0.0f},
            {0.8f, h * 0.62f, w * 0.92f});
    auto* cab = AddMesh(graphics, "Cab", "RoundedBox", m.body, {l * 0.5f - 0.6f, floorY + h * 0.85f, 0.0f},
                        {0.75f, h * 1.1f, w});
    cab->colourMark = ElementLooks::ColourMark(type);
    AddMesh(graphics, "Windscreen", "Box", m.window, {l * 0.5f - 0.22f, floorY + h * 1.0f, 0.0f},
            {0.04f, h * 0.45f, w * 0.8f});
    AddSideWindows(graphics, m, l * 0.5f - 0.6f, floorY + h * 1.0f, w, h * 0.4f, 0.5f, 1, 0.45f);
    // One pane per seat, at the same spacing of 0.55 as the seats below, so changing one spacing
    // means changing the other.
    AddSideWindows(graphics, m, l * 0.5f - 1.3f, floorY + h * 0.6f, w, h * 0.26f, 0.55f, BusBehavior::SEATS_COUNT,
                   0.4f);
    AddMesh(graphics, "Trim", "Box", m.trim, {-0.1f, floorY + h * 0.22f, 0.0f}, {l - 0.15f, 0.07f, w + 0.02f});
    // A shortened length moves the axles inward, away from the rounded nose.
    AddWheels(graphics, m, l * 0.85f, w, wheelRadius);
    BusLayout layout;
    layout.door = {l * 0.5f - 1.1f, 0.0f, -w * 0.5f - 0.35f};
    // The seats are on the centre line and just above the floor. No roof covers them, so unlike in
    // the classic bus their height is not fitted to a window.
    for (int i = 0; i < BusBehavior::SEATS_COUNT; ++i)
        layout.seats.push_back({l * 0.5f - 1.25f - static_cast<float>(i) * 0.55f, floorY + 0.1f, 0.0f});
    return layout;
}

// The double-decker: a closed lower deck with its windows and the door, an open top deck where
// the passengers sit, and the colour mark on the top deck's front canopy.
BusLayout BuildDoubleDeckerBody(engine::GameObject* graphics, LevelElement::Type type, const SkinLooks::Bus& looks,
                                const BusMaterials& m) {
    const float l = looks.length * 1.05f, w = looks.width, h = looks.height * 1.1f;
    const float wheelRadius = 0.32f, floorY = wheelRadius * 0.8f;
    AddMesh(graphics, "Lower Deck", "RoundedBox", m.body, {0.0f, floorY + h * 0.5f, 0.0f}, {l, h, w});
    // The number of panes is fixed at five and not tied to the seats, because the passengers sit
    // on the deck above.
    AddSideWindows(graphics, m, l * 0.5f - 0.5f, floorY + h * 0.6f, w, h * 0.36f, 0.62f, 5, 0.5f);
    AddMesh(graphics, "Windscreen", "Box", m.window, {l * 0.5f + 0.01f, floorY + h * 0.6f, 0.0f},
            {0.04f, h * 0.45f, w * 0.8f});
    AddMesh(graphics, "Deck Floor", "Box", m.trim, {0.0f, floorY + h + 0.03f, 0.0f}, {l, 0.06f, w});
    // This box spans 0.025 to 0.475 above the lower deck, and the seats are at 0.1, so its sides
    // cover the lower part of whoever sits there.
    AddMesh(graphics, "Upper Deck", "RoundedBox", m.body, {0.0f, floorY + h + 0.25f, 0.0f}, {l, 0.45f, w});
    auto* canopy = AddMesh(graphics, "Canopy", "RoundedBox", m.body, {l * 0.5f - 0.4f, floorY + h + 0.62f, 0.0f},
                           {0.8f, 0.35f, w});
    // The canopy is the foremost and highest part, so the mark is not hidden behind the
    // passengers.
    canopy->colourMark = ElementLooks::ColourMark(type);
    AddMesh(graphics, "Trim", "Box", m.trim, {0.0f, floorY + h * 0.2f, 0.0f}, {l + 0.02f, 0.08f, w + 0.02f});
    AddWheels(graphics, m, l, w, wheelRadius);
    BusLayout layout;
    layout.door = {l * 0.5f - 0.9f, 0.0f, -w * 0.5f - 0.35f};
    // Starts 1.2 behind the front, clear of the canopy, which ends at 0.8, and rests just above
    // the deck floor.
    for (int i = 0; i < BusBehavior::SEATS_COUNT; ++i)
        layout.seats.push_back({l * 0.5f - 1.2f - static_cast<float>(i) * 0.75f, floorY + h + 0.1f, 0.0f});
    return layout;
}

// Any word other than the two tested gives the classic body, which is also the one shape that
// needs the head height.
BusLayout BuildBusBody(engine::GameObject* graphics, LevelElement::Type type, const SkinLooks::Bus& looks,
                       const BusMaterials& m, float seatedHeadHeight) {
    if (looks.shape == "minibus") return BuildMinibusBody(graphics, type, looks, m);
    if (looks.shape == "doubledecker") return BuildDoubleDeckerBody(graphics, type, looks, m);
    return BuildClassicBody(graphics, type, looks, m, seatedHeadHeight);
}

// Builds one bus and returns it inactive, unlike BuildWorld. The bus wakes when it is taken from
// its pool, and a clone made just for its body in Reskin does not start its machine.
engine::GameObject* BuildBus(LevelElement::Type type, const SkinLooks::Bus& looks, const BusMaterials& m,
                             float seatedHeadHeight, engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(LevelElement::TypeName(type) + " Bus", parent);
    root->SetActive(false);
    auto* bus = root->AddComponent<BusBehavior>();
    root->AddComponent<BusStateMachine>();
    // Reskin finds this child by the name "Graphics", so the constant and that text have to stay
    // the same.
    engine::GameObject* graphics = engine::GameObject::Create(SkinTemplates::BUS_GRAPHICS_NAME, root->transform());
    const BusLayout layout = BuildBusBody(graphics, type, looks, m, seatedHeadHeight);
    // Hangs on the root and not on the graphics, so it neither rocks with the body nor goes away
    // when the body is exchanged.
    ElementTemplates::AddShadow(root, "ShadowSquare", {looks.length + 0.5f, looks.width + 0.6f}, {-0.1f, 0.0f, 0.12f});
    // The door on the dock side (-z), the seats in a row behind it.
    bus->enterPosition = AddPoint(root, "Door", layout.door);
    // The seats are children of the root as well: they outlive a change of body, and Reskin just
    // moves them.
    for (const glm::vec3& seat : layout.seats) bus->seats.push_back(AddPoint(root, "Seat", seat));
    // Comes after the body is built, since the animator needs the graphics as its target.
    AddBusAnimator(root, graphics->transform(), bus);
    return root;
}

// Buses makes one prefab for each of these seven. A type missing here gets no pool, and
// SpawnNextBusFromQueue then passes over it.
const LevelElement::Type PASSENGER_COLOURS[] = {LevelElement::Type::Block_Red,    LevelElement::Type::Block_Green,
                                                LevelElement::Type::Block_Pink,   LevelElement::Type::Block_Blue,
                                                LevelElement::Type::Block_Yellow, LevelElement::Type::Block_Teal,
                                                LevelElement::Type::Block_Purple};
}  // namespace

// A file that cannot be read yields the default looks, so the caller gets a usable result in any
// case.
SkinLooks SkinLooks::Load(const std::filesystem::path& path) {
    std::string text;
    if (!LooksReader::ReadFile("[Skin Templates]", path, MAX_FILE_BYTES, text)) return SkinLooks();
    return Parse(text, path.string());
}

SkinLooks SkinLooks::Parse(const std::string& text, const std::string& fileName) {
    SkinLooks looks;
    LooksReader in("[Skin Templates]", fileName);
    json root;
    if (!in.ParseObject(text, root)) return looks;
    // The single world and bus are read before the lists, because listed looks start as copies of
    // them.
    if (const json* w = in.Object(root, "world")) ReadWorld(in, *w, looks.world);
    if (const json* b = in.Object(root, "bus")) ReadBus(in, *b, looks.bus);
    // Serves both lists: reads entries over copies of base and appends them to into. A missing key
    // leaves the list empty without a report.
    auto list = [&](const char* key, auto& into, const auto& base, auto read) {
        auto found = root.find(key);
        if (found == root.end()) return;
        if (!found->is_array()) return in.Report(key, "expected a list");
        for (std::size_t i = 0; i < found->size() && i < MAX_LOOKS; ++i) {
            const std::string at = std::string(key) + "[" + std::to_string(i) + "]";
            if (!(*found)[i].is_object()) {
                // A bad entry costs just itself; the entries after it are still read and keep
                // their own index in reports.
                in.Report(at, "expected an object; the look is left out");
                continue;
            }
            // An entry names just what differs from the main look. The copy includes the name, and
            // BindStore takes the first match, so an entry without a name of its own is not found
            // there.
            auto look = base;
            read((*found)[i], look, at);
            into.push_back(std::move(look));
        }
    };
    list("worlds", looks.moreWorlds, looks.world,
         [&](const json& w, SkinLooks::World& world, const std::string& at) { ReadWorld(in, w, world, at); });
    list("buses", looks.moreBuses, looks.bus,
         [&](const json& b, SkinLooks::Bus& bus, const std::string& at) { ReadBus(in, b, bus, at); });
    return looks;
}

// The main world comes first, which decides the match in BindStore when two looks share a name.
std::vector<SkinLooks::World> SkinLooks::AllWorlds() const {
    std::vector<World> all{world};
    all.insert(all.end(), moreWorlds.begin(), moreWorlds.end());
    return all;
}

std::vector<SkinLooks::Bus> SkinLooks::AllBuses() const {
    std::vector<Bus> all{bus};
    all.insert(all.end(), moreBuses.begin(), moreBuses.end());
    return all;
}

engine::Prefab SkinTemplates::World(const SkinLooks& looks, const ElementLooks& elements, float startZ) {
    return World(looks.world, elements, startZ);
}

engine::Prefab SkinTemplates::World(const SkinLooks::World& world, const ElementLooks& elements, float startZ) {
    // Made here and not inside the lambda, so repeated instantiations share one set of materials
    // and one set of tiles.
    const WorldMaterials materials = MakeWorldMaterials(world);
    // The board's floor stays the elements' own, so that the passengers read the same in every
    // world; only its border may take the world's colour.
    ElementLooks tileLooks = elements;
    if (world.hasBorder) tileLooks.borderColour = world.border;
    TileData tiles = ElementTemplates::Tiles(tileLooks);
    // Captures by value, because the prefab outlives the references passed in.
    return engine::Prefab(world.name, [world, materials, tiles, startZ](engine::Transform* parent) {
        return BuildWorld(world, materials, tiles, startZ, parent);
    });
}

engine::Prefab SkinTemplates::Bus(LevelElement::Type type, const SkinLooks& looks, const ElementLooks& elements) {
    return Bus(type, looks.bus, elements);
}

engine::Prefab SkinTemplates::Bus(LevelElement::Type type, const SkinLooks::Bus& bus, const ElementLooks& elements) {
    // Filled by position, in the order of BusMaterials. The body's colour is the passengers' own,
    // so a bus matches those it collects.
    BusMaterials materials{MakeMaterial(LevelElement::TypeName(type) + " Bus", elements.PassengerColour(type)),
                           MakeMaterial("Bus Window", bus.window), MakeMaterial("Bus Wheel", bus.wheel),
                           MakeMaterial("Bus Trim", bus.trim)};
    // Worked out now, so the lambda carries one number instead of the whole element looks.
    const float seatedHeadHeight = SeatedHeadHeight(elements);
    return engine::Prefab(LevelElement::TypeName(type) + " Bus",
                          [type, bus, materials, seatedHeadHeight](engine::Transform* parent) {
                              return BuildBus(type, bus, materials, seatedHeadHeight, parent);
                          });
}

engine::Prefab SkinTemplates::Buses(const SkinLooks& looks, const ElementLooks& elements) {
    return Buses(looks.bus, elements);
}

engine::Prefab SkinTemplates::Buses(const SkinLooks::Bus& bus, const ElementLooks& elements) {
    std::vector<BusData::BusPrefab> entries;
    // The per-colour prefabs are prepared once; instantiating the skin creates no bus, just an
    // object holding this list.
    for (LevelElement::Type type : PASSENGER_COLOURS) entries.push_back({Bus(type, bus, elements), type});
    const std::string name = bus.name;
    return engine::Prefab(name, [name, entries](engine::Transform* parent) {
        engine::GameObject* root = engine::GameObject::Create(name, parent);
        // This component is what BuildBusPools reads from its short-lived clone, so it has to sit
        // on the root.
        root->AddComponent<BusData>()->busData = entries;
        return root;
    });
}

namespace {
// A strip of the board's light floor with three passengers on it, so that a preview shows how
// the colours read against the world.
void AddFloorSample(engine::GameObject* root, const ElementLooks& elements, const glm::vec4& border, float z) {
    AddMesh(root, "Floor", "Box", MakeMaterial("Floor", elements.floorColour), {0.0f, -0.05f, z}, {5.4f, 0.1f, 1.6f});
    // Placed at the far edge of the floor, which ends at z + 0.8, and raised above it like a kerb.
    AddMesh(root, "Border", "Box", MakeMaterial("Preview Border", border), {0.0f, 0.0f, z + 0.85f},
            {5.6f, 0.25f, 0.16f});
    const LevelElement::Type shown[] = {LevelElement::Type::Block_Yellow, LevelElement::Type::Block_Red,
                                        LevelElement::Type::Block_Blue};
    for (int i = 0; i < 3; ++i)
        AddMesh(root, "Passenger", "Capsule", MakeMaterial("Passenger", elements.PassengerColour(shown[i])),
                {-1.6f + 1.6f * static_cast<float>(i), 0.45f, z}, {0.55f, 0.9f, 0.55f});
}
}  // namespace

engine::Prefab SkinTemplates::WorldPreview(const SkinLooks::World& world, const ElementLooks& elements) {
    const WorldMaterials materials = MakeWorldMaterials(world);
    // Falls back to the elements' border like the world template, so the preview shows the colour
    // the board will have.
    const glm::vec4 border = world.hasBorder ? world.border : elements.borderColour;
    return engine::Prefab(world.name + " Preview", [world, materials, elements, border](engine::Transform* parent) {
        engine::GameObject* root = engine::GameObject::Create(world.name + " Preview", parent);
        // The road runs through the origin; the board's exit side lies in front of it.
        const float startZ = -world.roadOffset;
        // With startZ at minus the road offset, the road's centre comes out at z 0. No
        // EnvironmentBehavior is added here, so opening a preview does not replace the current
        // environment.
        BuildRoad(root, world, materials, startZ);
        AddDressing(root, world, startZ);
        // Covers the board's side, from startZ - 8 up to startZ + 2, where BuildRoad's verge
        // begins.
        AddMesh(root, "Ground", "Box", materials.verge, {0.0f, -0.16f, startZ - 3.0f}, {60.0f, 0.1f, 10.0f});
        AddFloorSample(root, elements, border, startZ + 1.6f);
        // A wall behind the scene instead of a clear colour, since the preview camera keeps its
        // tab's background. It spans y -8 to 16.
        AddMesh(root, "Sky", "Box", MakeMaterial("Sky", world.sky), {0.0f, 4.0f, 16.0f}, {60.0f, 24.0f, 0.2f});
        return root;
    });
}

// Shows three bare bodies on a piece of road. They have no BusBehavior or state machine, and the
// layout that BuildBusBody returns is not needed.
engine::Prefab SkinTemplates::BusesPreview(const SkinLooks::Bus& bus, const ElementLooks& elements) {
    const LevelElement::Type shown[] = {LevelElement::Type::Block_Green, LevelElement::Type::Block_Red,
                                        LevelElement::Type::Block_Blue};
    // Runs parallel to shown: index i is the material set for the bus of colour i.
    std::vector<BusMaterials> materials;
    for (LevelElement::Type type : shown)
        materials.push_back({MakeMaterial("Bus", elements.PassengerColour(type)),
                             MakeMaterial("Bus Window", bus.window), MakeMaterial("Bus Wheel", bus.wheel),
                             MakeMaterial("Bus Trim", bus.trim)});
    // A bus skin has no world of its own, so the road gets a fixed neutral grey.
    const engine::MaterialPtr road = MakeMaterial("Road", {0.29f, 0.31f, 0.34f, 1.0f});
    const float seatedHeadHeight = SeatedHeadHeight(elements);
    return engine::Prefab(
        bus.name + " Preview", [bus, materials, shown, road, seatedHeadHeight](engine::Transform* parent) {
            engine::GameObject* root = engine::GameObject::Create(bus.name + " Preview", parent);
            AddMesh(root, "Road", "Box", road, {0.0f, -0.05f, 0.0f}, {30.0f, 0.1f, 3.0f});
            for (int i = 0; i < 3; ++i) {
                engine::GameObject* graphics = engine::GameObject::Create("Bus", root->transform());
                // The middle one up front, its door side toward the camera.
                graphics->transform()->SetLocalPosition(
                    {-4.2f + 4.2f * static_cast<float>(i), 0.0f, i == 1 ? -0.6f : 0.4f});
                BuildBusBody(graphics, shown[i], bus, materials[static_cast<std::size_t>(i)], seatedHeadHeight);
            }
            return root;
        });
}

engine::Prefab SkinTemplates::PreviewStage(const char* name, const glm::vec4& background) {
    // Copied into a string, because the lambda may run long after the pointer passed in is gone.
    const std::string stageName = name;
    return engine::Prefab(stageName, [stageName, background](engine::Transform* parent) {
        engine::GameObject* root = engine::GameObject::Create(stageName, parent);
        // Kept inactive until the camera and the product parent are assigned, so SkinPreview3D
        // does not wake without them.
        root->SetActive(false);
        auto* preview = root->AddComponent<SkinPreview3D>();
        engine::GameObject* cameraObject = engine::GameObject::Create("Preview Camera", root->transform());
        cameraObject->transform()->SetLocalPosition(PREVIEW_CAMERA_POSITION);
        cameraObject->transform()->SetLocalEulerAngles(PREVIEW_CAMERA_EULER);
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        // Leaves the game's own camera as the main one while the preview is open.
        camera->isMain = false;
        camera->fieldOfView = 42.0f;
        camera->nearClipPlane = 0.5f;
        // Bounds what the stage shows: scenery more than 40 from the camera is cut off.
        camera->farClipPlane = 40.0f;
        camera->backgroundColor = background;
        preview->previewCamera = camera;
        preview->prefabParent = engine::GameObject::Create("Products", root->transform())->transform();
        root->SetActive(true);
        return root;
    });
}

// Gives each product of the store its prefabs by finding the look it names, and gives the 3D tabs
// their stages. Products without a matching look are dropped with an error, so what remains can be
// instantiated or is a dummy.
void SkinTemplates::BindStore(SkinsDatabase& store, const SkinLooks& looks, const ElementLooks& elements, float startZ,
                              const std::string& fileName) {
    const std::vector<SkinLooks::World> worlds = looks.AllWorlds();
    const std::vector<SkinLooks::Bus> buses = looks.AllBuses();
    for (TabData& tab : store.tabs)
        if (tab.previewType == PreviewType::Preview_3D)
            tab.previewPrefab = PreviewStage(tab.type == SkinTab::World ? "World Preview Stage" : "Bus Preview Stage",
                                             tab.backgroundColor);
    std::deque<SkinData> kept;
    for (std::size_t i = 0; i < store.products.size(); ++i) {
        SkinData& skin = store.products[i];
        // The look is optional: a product without one is matched by its own name.
        const std::string look = skin.look.empty() ? skin.name : skin.look;
        // Uses the index in the original list, so the report points at the right entry even after
        // others were dropped.
        const std::string where = fileName + ": store.products[" + std::to_string(i) + "].look";
        // Dummies pass through without prefabs and need no look.
        if (skin.isDummy) {
            kept.push_back(std::move(skin));
            continue;
        }
        bool found = false;
        // Whatever is not a world counts as a bus here, so a third kind of tab would need a branch
        // of its own.
        if (skin.Tab() == SkinTab::World) {
            for (const SkinLooks::World& world : worlds)
                if (world.name == look) {
                    skin.prefab = World(world, elements, startZ);
                    skin.previewPrefab = WorldPreview(world, elements);
                    found = true;
                    break;
                }
        } else {
            for (const SkinLooks::Bus& bus : buses)
                if (bus.name == look) {
                    skin.prefab = Buses(bus, elements);
                    skin.previewPrefab = BusesPreview(bus, elements);
                    found = true;
                    break;
                }
        }
        if (!found) {
            engine::Log::Error("[Skin Store]: {0}: no {1} look named '{2}'; the skin is left out.", where,
                               skin.Tab() == SkinTab::World ? "world" : "bus", look);
            continue;
        }
        kept.push_back(std::move(skin));
    }
    // The list is replaced at the end, since the loop above still reads it by index.
    store.products = std::move(kept);
}

void SkinTemplates::InstallShipped(const SkinLooks& looks, const ElementLooks& elements, float startZ,
                                   const std::filesystem::path& file) {
    SkinsDatabase store = SkinsDatabase::Load(file);
    BindStore(store, looks, elements, startZ, file.string());
    // Checked after BindStore, so a product whose look was not found does not count, and before
    // the store is moved away below.
    const bool sellsWorld = std::any_of(store.products.begin(), store.products.end(),
                                        [](const SkinData& s) { return s.Tab() == SkinTab::World && !s.isDummy; });
    const bool sellsBus = std::any_of(store.products.begin(), store.products.end(),
                                      [](const SkinData& s) { return s.Tab() == SkinTab::Bus && !s.isDummy; });
    SkinStoreController::AddDatabase(std::move(store));
    // A store without a world or a bus still gets the looks' first one, free, so the game plays.
    if (!sellsWorld) SkinStoreController::RegisterSkin(SkinTab::World, World(looks, elements, startZ));
    if (!sellsBus) SkinStoreController::RegisterSkin(SkinTab::Bus, Buses(looks, elements));
}

// Registers the main world and bus directly, with no store file and therefore no products, prices
// or preview stages from one.
void SkinTemplates::RegisterShipped(const SkinLooks& looks, const ElementLooks& elements, float startZ) {
    SkinStoreController::RegisterSkin(SkinTab::World, World(looks, elements, startZ));
    SkinStoreController::RegisterSkin(SkinTab::Bus, Buses(looks, elements));
}

}  // namespace curbside
