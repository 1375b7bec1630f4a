#include "board/ElementTemplates.h"

#include "board/GenericCharacterBehavior.h"
#include "board/HumanoidCharacterBehavior.h"
#include "board/LooksReader.h"
#include "board/SpawnerElementBehavior.h"
#include "board/UnknownCharacterSpecialEffect.h"
#include "board/WallElementBehavior.h"
#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/ProceduralMotion.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

namespace curbside {

namespace {
using nlohmann::json;
constexpr std::size_t MAX_FILE_BYTES = 256 * 1024;
constexpr float MAX_SIZE = 10.0f;
constexpr float READY_BOUNCE_CYCLE = 0.8f;  // seconds
// How far a wall reaches past its cell on each side: half a border's thickness.
constexpr float WALL_OVERHANG = 0.08f;

void ReadPassenger(LooksReader& in, const json& p, ElementLooks& looks) {
    if (auto b = p.find("behaviour"); b != p.end()) {
        if (*b == "Humanoid")
            looks.passengerBehaviour = ElementLooks::PassengerBehaviour::Humanoid;
        else if (*b == "Generic")
            looks.passengerBehaviour = ElementLooks::PassengerBehaviour::Generic;
        else
            in.Report("passenger.behaviour", "expected \"Humanoid\" or \"Generic\"");
    }
    in.Number(p, "movementSpeed", "passenger", looks.movementSpeed, 0.1f, 100.0f);
    in.Number(p, "outlineActiveWidth", "passenger", looks.outlineActiveWidth, 0.0f, 20.0f);
    in.Number(p, "outlineDisableWidth", "passenger", looks.outlineDisableWidth, 0.0f, 20.0f);
    in.Number(p, "blockedShade", "passenger", looks.blockedShade, 0.2f, 1.0f);
    in.Number(p, "readyBounceHeight", "passenger", looks.readyBounceHeight, 0.0f, 1.0f);
    in.Number(p, "bodyHeight", "passenger", looks.bodyHeight, 0.1f, MAX_SIZE);
    in.Number(p, "bodyWidth", "passenger", looks.bodyWidth, 0.1f, MAX_SIZE);
    in.Number(p, "headSize", "passenger", looks.headSize, 0.0f, MAX_SIZE);
    in.Colour(p, "headColour", "passenger", looks.headColour);
    if (auto t = p.find("trail"); t != p.end()) {
        std::string error;
        engine::ParticleSystemSettings trail;
        if (engine::ParticleSystemSettings::FromJson(*t, trail, error))
            looks.trail = std::move(trail);
        else
            in.Report("passenger.trail", error);
    }
}

// Entries stand alone: a bad one is reported under its key and the others still count.
void ReadColours(LooksReader& in, const json& colours, ElementLooks& looks) {
    for (auto it = colours.begin(); it != colours.end(); ++it) {
        auto kind = LevelElement::ParseTypeName(it.key());
        // A known name is not enough: "Wall" may well parse as a kind, but it is no passenger and
        // is refused as well.
        if (!kind || !LevelElement::IsCharacterElement(*kind)) {
            in.Report("passengerColours." + it.key(), "not a passenger kind");
            continue;
        }
        glm::vec4 colour;
        if (it->is_string() && ElementLooks::ParseColour(it->get<std::string>(), colour))
            looks.passengerColours[*kind] = colour;
        else
            in.Report("passengerColours." + it.key(), "expected a colour written #RRGGBB");
    }
}

// Makes a new material on every call. Sharing comes from calling it once per template and passing
// the pointer on.
engine::MaterialPtr MakeMaterial(const std::string& name, const glm::vec4& colour) {
    auto material = std::make_shared<engine::Material>();
    material->name = name;
    material->color = colour;
    return material;
}

// The size goes into the renderer's meshScale, so the object's own transform keeps its scale. The
// renderer is returned for callers that have more to set on it.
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

// A passenger that can leave hops on the spot, stretching a little in the air, then rests a
// moment: lively enough to be told from the ones that wait, small enough to stay on its cell.
// Only the graphics move; the collider stays where a tap expects it.
engine::Animator::Motion ReadyBounce(float height) {
    constexpr float HOP_SHARE = 0.6f;  // of the cycle in the air
    constexpr float STRETCH = 0.06f;
    return [height](engine::Transform& t, float, float normalizedTime) {
        if (normalizedTime >= HOP_SHARE) return;
        const float u = normalizedTime / HOP_SHARE;
        const float lift = 4.0f * u * (1.0f - u);
        t.SetLocalPosition(t.localPosition() + glm::vec3(0.0f, height * lift, 0.0f));
        t.SetLocalScale(t.localScale() *
                        glm::vec3(1.0f - 0.5f * STRETCH * lift, 1.0f + STRETCH * lift, 1.0f - 0.5f * STRETCH * lift));
    };
}

void AddPassengerAnimator(engine::GameObject* root, engine::Transform* graphics, float bounceHeight,
                          engine::Animator*& animator) {
    using Condition = engine::Animator::Condition;
    animator = root->AddComponent<engine::Animator>();
    animator->SetTarget(graphics);
    animator->AddState("Idle", 1.6f, true, engine::ProceduralMotion::IdleSway());
    animator->AddState(HumanoidCharacterBehavior::READY_STATE, READY_BOUNCE_CYCLE, true, ReadyBounce(bounceHeight));
    animator->AddState("Walk", 0.4f, true, engine::ProceduralMotion::WalkBob());
    animator->AddState("MovementSlot", 0.3f, true, engine::ProceduralMotion::WalkBob(0.05f, 0.0f));
    animator->AddState("Sitting", 1.0f, true, engine::ProceduralMotion::Sitting());
    animator->SetDefaultState("Idle");
    int moving = engine::Animator::StringToHash("IsMoving");
    int slots = engine::Animator::StringToHash("Slots");
    animator->AddTransition("Idle", "Walk", {{Condition::Kind::BoolTrue, moving}, {Condition::Kind::BoolFalse, slots}});
    animator->AddTransition("Idle", "MovementSlot",
                            {{Condition::Kind::BoolTrue, moving}, {Condition::Kind::BoolTrue, slots}});
    animator->AddTransition(HumanoidCharacterBehavior::READY_STATE, "Walk",
                            {{Condition::Kind::BoolTrue, moving}, {Condition::Kind::BoolFalse, slots}});
    animator->AddTransition(HumanoidCharacterBehavior::READY_STATE, "MovementSlot",
                            {{Condition::Kind::BoolTrue, moving}, {Condition::Kind::BoolTrue, slots}});
    animator->AddTransition("Walk", "Idle", {{Condition::Kind::BoolFalse, moving}});
    animator->AddTransition("MovementSlot", "Idle", {{Condition::Kind::BoolFalse, moving}});
}

template <typename Behaviour>
Behaviour* AddPassengerBehaviour(engine::GameObject* root, const ElementLooks& looks) {
    auto* passenger = root->AddComponent<Behaviour>();
    if constexpr (std::is_same_v<Behaviour, HumanoidCharacterBehavior>) {
        passenger->movementSpeed = looks.movementSpeed;
        passenger->outlineActiveWidth = looks.outlineActiveWidth;
        passenger->outlineDisableWidth = looks.outlineDisableWidth;
        passenger->blockedShade = looks.blockedShade;
    } else {
        passenger->moveSpeed = looks.movementSpeed;
    }
    return passenger;
}

// Clones of one template share its materials, so that the renderer can draw them together.
struct PassengerMaterials {
    engine::MaterialPtr body;
    engine::MaterialPtr head;
};

engine::GameObject* BuildPassenger(LevelElement::Type type, const ElementLooks& looks,
                                   const PassengerMaterials& materials, engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(LevelElement::TypeName(type), parent);
    // The refused-tap shake moves this in-between node, so that neither the walk (the root) nor
    // the animator (the graphics) fights it.
    engine::GameObject* wobble = engine::GameObject::Create("Wobble", root->transform());
    engine::GameObject* graphics = engine::GameObject::Create("Graphics", wobble->transform());
    float h = looks.bodyHeight;
    auto* body = AddMesh(graphics, "Body", "Capsule", materials.body, {0.0f, h / 2.0f, 0.0f},
                         {looks.bodyWidth, h, looks.bodyWidth});
    engine::MeshRenderer* head = nullptr;
    if (looks.headSize > 0) {
        head = AddMesh(graphics, "Head", "Sphere", materials.head, {0.0f, h + looks.headSize * 0.3f, 0.0f},
                       glm::vec3(looks.headSize));
        head->colourMark = ElementLooks::ColourMark(type);
    }
    // A little toward the camera, so that it shows at the feet rather than behind the body.
    ElementTemplates::AddShadow(root, "Shadow", {looks.bodyWidth * 2.1f, looks.bodyWidth * 1.7f}, {0.0f, 0.0f, -0.12f});
    auto* collider = root->AddComponent<engine::BoxCollider>();
    // As tall as the passenger shows and not much deeper, so that a tap on a passenger's head
    // is not caught by the box of the one standing behind it (the camera looks from behind).
    float top = looks.headSize > 0 ? h + looks.headSize * 0.8f : h;
    collider->center = {0.0f, top / 2.0f, 0.0f};
    collider->size = {0.8f, top, std::max(looks.bodyWidth, looks.headSize)};
    BaseCharacterBehavior* passenger = nullptr;
    if (looks.passengerBehaviour == ElementLooks::PassengerBehaviour::Humanoid) {
        auto* humanoid = AddPassengerBehaviour<HumanoidCharacterBehavior>(root, looks);
        AddPassengerAnimator(root, graphics->transform(), looks.readyBounceHeight, humanoid->graphicsAnimator);
        humanoid->headRenderer = head;
        engine::GameObject* trail = engine::GameObject::Create("Trail", root->transform());
        auto* particles = trail->AddComponent<engine::ParticleSystem>();
        particles->settings = looks.trail;
        humanoid->trailParticleSystem = particles;
        passenger = humanoid;
    } else {
        passenger = AddPassengerBehaviour<GenericCharacterBehavior>(root, looks);
    }
    passenger->characterRenderer = body;
    passenger->shakeTransform = wobble->transform();
    return root;
}
}  // namespace

bool ElementLooks::ParseColour(const std::string& text, glm::vec4& out) {
    return LooksReader::ParseColour(text, out);
}

// A kind missing from the map is shown in light grey, so the caller gets a usable colour for any
// type.
glm::vec4 ElementLooks::PassengerColour(LevelElement::Type type) const {
    auto found = passengerColours.find(type);
    return found == passengerColours.end() ? glm::vec4(0.8f, 0.8f, 0.8f, 1.0f) : found->second;
}

// Written out case by case, so the marks do not move when the order of the enum changes. A kind
// that is not listed gives -1.
int ElementLooks::ColourMark(LevelElement::Type type) {
    switch (type) {
        case LevelElement::Type::Block_Red:
            return 0;
        case LevelElement::Type::Block_Yellow:
            return 1;
        case LevelElement::Type::Block_Green:
            return 2;
        case LevelElement::Type::Block_Teal:
            return 3;
        case LevelElement::Type::Block_Blue:
            return 4;
        case LevelElement::Type::Block_Purple:
            return 5;
        case LevelElement::Type::Block_Pink:
            return 6;
        default:
            return -1;
    }
}

// When the file cannot be read, the result is the default looks and not a failure.
ElementLooks ElementLooks::Load(const std::filesystem::path& path) {
    std::string text;
    if (!LooksReader::ReadFile("[Element Templates]", path, MAX_FILE_BYTES, text)) return ElementLooks();
    return Parse(text, path.string());
}

// Sections are optional and independent: an absent one leaves its fields at their defaults, and
// the others are read all the same.
ElementLooks ElementLooks::Parse(const std::string& text, const std::string& fileName) {
    ElementLooks looks;
    LooksReader in("[Element Templates]", fileName);
    json root;
    // Text that does not parse as an object gives the defaults throughout, as nothing has been
    // read yet.
    if (!in.ParseObject(text, root)) return looks;
    if (const json* p = in.Object(root, "passenger")) ReadPassenger(in, *p, looks);
    if (const json* c = in.Object(root, "passengerColours")) ReadColours(in, *c, looks);
    if (const json* w = in.Object(root, "wall")) {
        in.Colour(*w, "colour", "wall", looks.wallColour);
        in.Number(*w, "height", "wall", looks.wallHeight, 0.05f, MAX_SIZE);
    }
    if (const json* s = in.Object(root, "spawner")) {
        in.Colour(*s, "colour", "spawner", looks.spawnerColour);
        in.Colour(*s, "labelColour", "spawner", looks.spawnerLabelColour);
    }
    if (const json* c = in.Object(root, "crate")) {
        in.Colour(*c, "colour", "crate", looks.crateColour);
        in.Colour(*c, "markColour", "crate", looks.crateMarkColour);
    }
    if (const json* t = in.Object(root, "tiles")) {
        in.Colour(*t, "floor", "tiles", looks.floorColour);
        in.Colour(*t, "border", "tiles", looks.borderColour);
        // The lower bound keeps the border from having no height at all.
        in.Number(*t, "borderHeight", "tiles", looks.borderHeight, 0.01f, MAX_SIZE);
    }
    return looks;
}

engine::Prefab ElementTemplates::Passenger(LevelElement::Type type, const ElementLooks& looks) {
    const glm::vec4 body = looks.PassengerColour(type);
    // Seen from above the head is most of the passenger, so it wears the body's colour: a
    // lighter tone would crowd the seven colours' lightness steps together (the light from above
    // already shows it apart from the body). A kind without a colour of its own keeps the
    // authored head colour.
    const bool coloured = looks.passengerColours.count(type) != 0;
    PassengerMaterials materials{MakeMaterial(LevelElement::TypeName(type), body),
                                 MakeMaterial("Head", coloured ? body : looks.headColour)};
    return engine::Prefab(LevelElement::TypeName(type), [type, looks, materials](engine::Transform* parent) {
        return BuildPassenger(type, looks, materials, parent);
    });
}

engine::Prefab ElementTemplates::Wall(const ElementLooks& looks) {
    engine::MaterialPtr material = MakeMaterial("Wall", looks.wallColour);
    return engine::Prefab("Wall", [looks, material](engine::Transform* parent) {
        engine::GameObject* root = engine::GameObject::Create("Wall", parent);
        float h = looks.wallHeight;
        // A plain block from the floor's underside up, a border's thickness wider than its cell:
        // neighbouring walls merge into one, and the wall covers the hole the floor leaves for it
        // and the borders laid around that hole.
        const float bottom = -0.1f, side = 1.0f + 2.0f * WALL_OVERHANG;
        AddMesh(root, "Block", "Box", material, {0.0f, (h + bottom) / 2.0f, 0.0f}, {side, h - bottom, side});
        ElementTemplates::AddShadow(root, "ShadowSquare", glm::vec2(side + 0.5f), {0.0f, 0.0f, -0.1f});
        root->AddComponent<WallElementBehavior>();
        return root;
    });
}

engine::Prefab ElementTemplates::Spawner(const ElementLooks& looks) {
    engine::MaterialPtr material = MakeMaterial("Spawner", looks.spawnerColour);
    engine::MaterialPtr nose = MakeMaterial("Spawner Nose", looks.spawnerLabelColour);
    return engine::Prefab("Spawner", [looks, material, nose](engine::Transform* parent) {
        engine::GameObject* root = engine::GameObject::Create("Spawner", parent);
        engine::GameObject* graphics = engine::GameObject::Create("Graphics", root->transform());
        AddMesh(graphics, "Body", "RoundedBox", material, {0.0f, 0.35f, 0.0f}, {0.9f, 0.7f, 0.9f});
        ElementTemplates::AddShadow(root, "ShadowSquare", glm::vec2(1.35f), {0.0f, 0.0f, -0.1f});
        // The release side: the graphics turn so that this nose (local -x) faces the front cell.
        AddMesh(graphics, "Nose", "Box", nose, {-0.42f, 0.35f, 0.0f}, {0.12f, 0.3f, 0.5f});
        // An arrow on the lid at the release side's edge (the flat icon points along its own
        // +x), the count lying flat on the lid's other half: the two never cover each other,
        // whichever way the spawner faces.
        engine::GameObject* arrow = engine::GameObject::Create("Arrow", graphics->transform());
        arrow->transform()->SetLocalPosition({-0.27f, 0.71f, 0.0f});
        arrow->transform()->SetLocalEulerAngles({90.0f, 180.0f, 0.0f});
        auto* arrowSprite = arrow->AddComponent<engine::SpriteRenderer>();
        arrowSprite->sprite = "Arrow";
        arrowSprite->color = looks.spawnerLabelColour;
        arrowSprite->size = {0.3f, 0.3f};
        engine::GameObject* label = engine::GameObject::Create("Amount", root->transform());
        label->transform()->SetLocalPosition(SpawnerElementBehavior::LabelOffset());
        label->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});  // flat, reading from the camera's side
        auto* text = label->AddComponent<engine::TextMesh>();
        text->color = looks.spawnerLabelColour;
        text->characterSize = 0.36f;
        text->billboard = false;
        auto* spawner = root->AddComponent<SpawnerElementBehavior>();
        spawner->graphicsTransform = graphics->transform();
        spawner->amountText = text;
        spawner->juicyBounce.bounceScaleX = engine::AnimationCurve({{0.0f, 1.0f}, {0.4f, 1.15f}, {1.0f, 1.0f}});
        spawner->juicyBounce.bounceScaleY = engine::AnimationCurve({{0.0f, 1.0f}, {0.4f, 0.85f}, {1.0f, 1.0f}});
        spawner->juicyBounce.bounceScaleZ = spawner->juicyBounce.bounceScaleX;
        return root;
    });
}

engine::Prefab ElementTemplates::Crate(const ElementLooks& looks) {
    engine::MaterialPtr crate = MakeMaterial("Crate", looks.crateColour);
    return engine::Prefab("Hidden Crate", [looks, crate](engine::Transform* parent) {
        engine::GameObject* root = engine::GameObject::Create("Hidden Crate", parent);
        // A box over the passenger; the effect sits MARK_Z_OFFSET nearer the camera, so the box
        // steps back by as much to stand on its cell.
        const float crateHeight = looks.bodyHeight + looks.headSize * 0.8f;
        AddMesh(root, "Box", "RoundedBox", crate,
                {0.0f, crateHeight / 2.0f, -UnknownCharacterSpecialEffect::MARK_Z_OFFSET}, {0.86f, crateHeight, 0.86f});
        engine::GameObject* mark = engine::GameObject::Create("Mark", root->transform());
        // With a body of 1 and a head of 0.5 the mark is centred at 1.85. Its lower edge, 0.3
        // further down, is then 0.15 above the crate's top at 1.4.
        mark->transform()->SetLocalPosition({0.0f, looks.bodyHeight + looks.headSize + 0.35f, 0.0f});
        auto* sprite = mark->AddComponent<engine::SpriteRenderer>();
        sprite->sprite = "QuestionMark";
        sprite->color = looks.crateMarkColour;
        sprite->size = {0.6f, 0.6f};
        sprite->billboard = true;
        auto* effect = root->AddComponent<UnknownCharacterSpecialEffect>();
        effect->effectType = SpecialEffectType::Hidden;
        // The same material object as the box, so the effect and the box cannot differ in colour.
        effect->customMaterial = crate;
        effect->unknownMarkSpriteRenderer = sprite;
        return root;
    });
}

// Makes the four pieces that the floor and its edge are put together from. The three edge pieces
// share one material.
TileData ElementTemplates::Tiles(const ElementLooks& looks) {
    TileData tiles;
    engine::MaterialPtr floor = MakeMaterial("Floor", looks.floorColour);
    // Every other tile a shade darker, so that the cells can be counted.
    constexpr float CHECKER_SHADE = 0.955f;
    // A floor channel of 0.8 becomes 0.764 on the darker tiles. Alpha is left out of the shading
    // and set to 1.
    floor->SetColor("_CheckerColor", glm::vec4(glm::vec3(looks.floorColour) * CHECKER_SHADE, 1.0f));
    engine::MaterialPtr border = MakeMaterial("Border", looks.borderColour);
    float h = looks.borderHeight;
    auto piece = [](const char* name, const char* mesh, engine::MaterialPtr material, glm::vec3 offset,
                    glm::vec3 scale) {
        // The copy holds the pointers and not the characters, so name and mesh must outlive the
        // prefab; the string literals passed below do.
        return engine::Prefab(name, [=](engine::Transform* parent) {
            engine::GameObject* root = engine::GameObject::Create(name, parent);
            AddMesh(root, "Mesh", mesh, material, offset, scale);
            return root;
        });
    };
    // Sunk by half its thickness of 0.1, so that the upper face is at 0, where the elements stand.
    tiles.cellPrefab = piece("Floor Tile", "Box", floor, {0.0f, -0.05f, 0.0f}, {1.0f, 0.1f, 1.0f});
    // A border runs along its local x over one cell edge; the manager shortens it by scale.
    tiles.borderPrefab = piece("Border", "Box", border, {0.0f, h / 2.0f - 0.1f, 0.0f}, {1.0f, h, 0.16f});
    // As wide and deep as the border is thick, and at the same height, so that the edges join
    // without a step.
    tiles.innerCornerPrefab = piece("Inner Corner", "Box", border, {0.0f, h / 2.0f - 0.1f, 0.0f}, {0.16f, h, 0.16f});
    tiles.outerCornerPrefab =
        piece("Outer Corner", "Cylinder", border, {0.0f, h / 2.0f - 0.1f, 0.0f}, {0.16f, h, 0.16f});
    return tiles;
}

engine::SpriteRenderer* ElementTemplates::AddShadow(engine::GameObject* parent, const char* sprite, glm::vec2 size,
                                                    glm::vec3 offset) {
    constexpr float ABOVE_GROUND = 0.012f;  // over the floor and the dock's pads, under the pads' overlays
    engine::GameObject* object = engine::GameObject::Create("Shadow", parent->transform());
    object->transform()->SetLocalPosition(offset + glm::vec3(0.0f, ABOVE_GROUND, 0.0f));
    object->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});  // lying on the ground
    auto* shadow = object->AddComponent<engine::SpriteRenderer>();
    shadow->sprite = sprite;
    shadow->color = glm::vec4(0.0f, 0.0f, 0.0f, SHADOW_OPACITY);
    shadow->size = size;
    shadow->sortingOrder = SHADOW_SORTING_ORDER;
    return shadow;
}

// Both output arguments are replaced, not added to, so binding again with other looks leaves
// nothing of the earlier templates in them.
void ElementTemplates::Bind(LevelDatabase& database, std::vector<engine::Prefab>& effectTemplates, TileData& tiles,
                            const ElementLooks& looks) {
    // Taken by reference, because the prefab is set on the database's own entries. A kind that is
    // no passenger, wall or spawner keeps the prefab it had.
    for (LevelElement& element : database.LevelElements()) {
        LevelElement::Type type = element.ElementType();
        if (LevelElement::IsCharacterElement(type))
            element.SetPrefab(Passenger(type, looks));
        else if (type == LevelElement::Type::Wall)
            element.SetPrefab(Wall(looks));
        else if (type == LevelElement::Type::Spawner)
            element.SetPrefab(Spawner(looks));
    }
    effectTemplates = {Crate(looks)};
    tiles = Tiles(looks);
}

}  // namespace curbside
