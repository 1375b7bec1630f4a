/*
 * Follows the graph from its root to the times, the array and the list, checks each value's kind
 * and type on the way, and builds the containers that both collections share. Two tables carry
 * state between the steps: layouts keeps the member positions of each class, so names are compared
 * once per class and not per object, and slots records where each container already built was put.
 * BindList only checks the list and yields its items and size; the containers are bound after it,
 * the array's first. A failure travels up as false or null until Bind drops the half-filled save.
 */
#include "core/save/SaveGraphBinder.h"

#include "core/save/SaveFileCodec.h"

#include <fmt/format.h>

#include <string_view>

namespace curbside {

namespace {

using Kind = NrbfObject::Kind;

// A name's place here is the index its position gets in Layout::members. gameTime is therefore
// members[2] wherever the file puts it, and the functions below rely on these numbers.
constexpr std::array<std::string_view, 6> SAVE_MEMBERS = {
    "saveObjects", "saveObjectsList", "gameTime", "lastExitTime", "lastFlushTime", SaveFileCodec::TIME_MEMBER};
constexpr std::array<std::string_view, 3> CONTAINER_MEMBERS = {"hash", "json", SaveFileCodec::RESTORED_MEMBER};
constexpr std::array<std::string_view, 3> LIST_MEMBERS = {"_items", "_size", "_version"};

// Members may stand in any order and further ones are allowed, as each name only has to be found.
// A failed match can leave some positions written; the next attempt overwrites the ones it needs.
template <std::size_t N>
bool Match(const NrbfGraph& graph, const NrbfClass& c, const std::array<std::string_view, N>& names,
           std::array<int, 6>& positions) {
    if (c.memberCount < N) return false;
    for (std::size_t i = 0; i < N; ++i)
        if ((positions[i] = graph.MemberIndex(c, names[i])) < 0) return false;
    return true;
}

}  // namespace

// The first reason stays. If a container's hash has the wrong type, MakeContainer reports that,
// and the broader message BindContainers adds on the way out is ignored. A text already in error
// on entry would stay as well.
bool SaveGraphBinder::Fail(std::string what) {
    if (error.empty()) error = std::move(what);
    return false;
}

// The table gets its full size on the first call and does not grow afterwards, so the references
// handed out stay valid. Bind depends on this: it still uses the root's layout after other classes
// have been looked up.
const SaveGraphBinder::Layout& SaveGraphBinder::LayoutOf(std::uint32_t classIndex) {
    if (layouts.empty()) layouts.resize(graph.classes.size());
    Layout& layout = layouts[classIndex];
    if (layout.shape != Shape::Unknown) return layout;
    const NrbfClass& c = graph.classes[classIndex];
    // The first shape that fits wins, so a class with the members of both a save and a container
    // counts as a save. A class that fits none is remembered too and not compared again.
    if (Match(graph, c, SAVE_MEMBERS, layout.members))
        layout.shape = Shape::Save;
    else if (Match(graph, c, CONTAINER_MEMBERS, layout.members))
        layout.shape = Shape::Container;
    else if (Match(graph, c, LIST_MEMBERS, layout.members))
        layout.shape = Shape::List;
    else
        layout.shape = Shape::NotMatched;
    return layout;
}

const NrbfObject* SaveGraphBinder::ClassObject(const NrbfValue& v, Shape shape, const Layout*& layout) {
    // Indexed by the shape asked for, so Save, Container and List have to keep the values 0, 1 and
    // 2, and no other shape may be passed.
    static constexpr const char* NAMES[] = {"a save", "a save container", "a list of containers"};
    const NrbfObject* o = v.IsReference() ? &graph.objects[v.Target()] : nullptr;
    if (o && o->kind == Kind::Class) {
        layout = &LayoutOf(o->classIndex);
        if (layout->shape == shape) return o;
    }
    Fail(fmt::format("object {} is not {}", v.Id(), NAMES[static_cast<int>(shape)]));
    return nullptr;
}

// out is overwritten even when the type is wrong, so it is to be used only after true.
bool SaveGraphBinder::Primitive(const NrbfObject& o, int member, NrbfPrimitive type, NrbfValue& out, const char* name) {
    out = graph.Value(o, static_cast<std::uint32_t>(member));
    return out.Is(type) || Fail(fmt::format("{} of object {} has the wrong type", name, o.id));
}

std::unique_ptr<GlobalSave> SaveGraphBinder::Bind() {
    const NrbfValue rootRef = NrbfValue::Reference(graph.rootId, graph.root);
    const Layout* layout = nullptr;
    const NrbfObject* root = ClassObject(rootRef, Shape::Save, layout);
    auto result = std::make_unique<GlobalSave>();
    // The helpers fill the save through this pointer, while result keeps the ownership.
    save = result.get();
    if (!root || !BindTimes(*root, *layout, *save)) return nullptr;
    const NrbfValue& arrayValue = graph.Value(*root, static_cast<std::uint32_t>(layout->members[0]));
    // A null array is accepted and leaves saveObjects empty; a value that is there but is no array
    // fails.
    const NrbfObject* array = arrayValue.IsNull() ? nullptr : ContainerArray(arrayValue);
    if (!arrayValue.IsNull() && !array) return nullptr;
    const NrbfObject* items = nullptr;
    std::int64_t size = 0;
    if (!BindList(graph.Value(*root, static_cast<std::uint32_t>(layout->members[1])), items, size)) return nullptr;
    // One table serves both calls below, which is how a list entry finds the container the array
    // has already built.
    slots.assign(graph.objects.size(), NrbfGraph::NONE);
    if (!BindContainers(array, -1, false) || !BindContainers(items, size, true)) return nullptr;
    return result;
}

bool SaveGraphBinder::BindTimes(const NrbfObject& root, const Layout& layout, GlobalSave& save) {
    const auto& m = layout.members;
    NrbfValue gameTime, exitTime, flushTime, time;
    if (!Primitive(root, m[2], NrbfPrimitive::Single, gameTime, "gameTime") ||
        !Primitive(root, m[3], NrbfPrimitive::DateTime, exitTime, "lastExitTime") ||
        !Primitive(root, m[4], NrbfPrimitive::Single, flushTime, "lastFlushTime") ||
        !Primitive(root, m[5], NrbfPrimitive::Single, time, "Time"))
        return false;
    save.gameTime = gameTime.AsSingle();
    save.lastExitTime = engine::DateTime::FromBinaryRaw(exitTime.bits);
    if (save.lastExitTime.ticks > engine::DateTime::MAX_TICKS) return Fail("lastExitTime is out of range");
    save.lastFlushTime = flushTime.AsSingle();
    save.SetTime(time.AsSingle());
    return true;
}

// Only the array's form is checked here. What its elements are comes out in AddContainer, one
// entry at a time.
const NrbfObject* SaveGraphBinder::ContainerArray(const NrbfValue& v) {
    const NrbfObject* array = v.IsReference() ? &graph.objects[v.Target()] : nullptr;
    if (array && array->kind == Kind::Array && !array->primitiveElements && array->rank == 1) return array;
    Fail(fmt::format("object {} is not an array of containers", v.Id()));
    return nullptr;
}

// Nulls among the containers are dropped: nothing could be looked up in them. A limit below 0
// takes the whole array.
bool SaveGraphBinder::BindContainers(const NrbfObject* array, std::int64_t limit, bool list) {
    if (!array) return true;
    GlobalSave::ContainerList& out = list ? save->saveObjectsList : save->saveObjects;
    out.reserve(limit < 0 ? array->valueCount
                          : static_cast<std::size_t>(std::min<std::int64_t>(limit, array->valueCount)));
    std::int64_t taken = 0;
    for (const NrbfValue& entry : graph.Values(*array)) {
        if (limit >= 0 && taken >= limit) break;
        // One stored value can stand for several elements, and the limit counts elements. With a
        // limit of 4 and the values container, three nulls, container, taken goes to 1 and then 4,
        // and the last container is left out.
        taken += entry.Count();
        if (entry.IsNull()) continue;
        if (!AddContainer(entry, list))
            return Fail(fmt::format("array {} holds something other than a container", array->id));
    }
    return true;
}

// Appends the container the entry names to its list, building it the first time it is met.
bool SaveGraphBinder::AddContainer(const NrbfValue& entry, bool list) {
    if (!entry.IsReference()) return false;
    GlobalSave::ContainerList& out = list ? save->saveObjectsList : save->saveObjects;
    std::uint32_t& slot = slots[entry.Target()];
    if (slot != NrbfGraph::NONE) {
        // The top bit picks the collection and the rest is the index: 0x80000002 is
        // saveObjectsList[2], and 2 is saveObjects[2].
        const auto& owner = slot & IN_LIST ? save->saveObjectsList : save->saveObjects;
        out.push_back(owner[slot & ~IN_LIST]);
        return true;
    }
    auto container = MakeContainer(entry);
    if (!container) return false;
    // Taken before the push, when the size is still the index the container is about to get.
    slot = static_cast<std::uint32_t>(out.size()) | (list ? IN_LIST : 0);
    out.push_back(std::move(container));
    return true;
}

std::shared_ptr<SavedDataContainer> SaveGraphBinder::MakeContainer(const NrbfValue& entry) {
    const Layout* layout = nullptr;
    const NrbfObject* o = ClassObject(entry, Shape::Container, layout);
    NrbfValue hash, restored;
    if (!o || !Primitive(*o, layout->members[0], NrbfPrimitive::Int32, hash, "hash") ||
        !Primitive(*o, layout->members[2], NrbfPrimitive::Boolean, restored, "Restored"))
        return nullptr;
    const NrbfValue& json = graph.Value(*o, static_cast<std::uint32_t>(layout->members[1]));
    const NrbfObject* text = json.IsReference() ? &graph.objects[json.Target()] : nullptr;
    // A null text is valid and leaves json without a value, which is not the same as an empty
    // text.
    if (!json.IsNull() && (!text || text->kind != Kind::String))
        return Fail(fmt::format("json of object {} is not a string", o->id)), nullptr;
    auto container = std::make_shared<SavedDataContainer>(hash.AsInt32(), std::nullopt, restored.AsBoolean());
    if (text) container->json.emplace(text->text);
    return container;
}

bool SaveGraphBinder::BindList(const NrbfValue& listValue, const NrbfObject*& items, std::int64_t& size) {
    // items and size keep the null and 0 that Bind gave them, so binding the list's containers
    // then does nothing.
    if (listValue.IsNull()) return true;
    const Layout* layout = nullptr;
    const NrbfObject* list = ClassObject(listValue, Shape::List, layout);
    NrbfValue sizeValue, version;
    // The version is checked for its type and then dropped.
    if (!list || !Primitive(*list, layout->members[1], NrbfPrimitive::Int32, sizeValue, "_size") ||
        !Primitive(*list, layout->members[2], NrbfPrimitive::Int32, version, "_version"))
        return false;
    size = sizeValue.AsInt32();
    if (size < 0) return Fail("a list of negative size");
    const NrbfValue& itemsValue = graph.Value(*list, static_cast<std::uint32_t>(layout->members[0]));
    if (itemsValue.IsNull()) return size == 0 || Fail("a list without items claims a size");
    if (!(items = ContainerArray(itemsValue))) return false;
    return size <= items->length || Fail("a list holds more containers than its items");
}

}  // namespace curbside
