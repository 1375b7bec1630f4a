#include "core/save/SaveGraphBinder.h"

#include "core/save/SaveFileCodec.h"

#include <fmt/format.h>

#include <string_view>

namespace curbside {

namespace {

using Kind = NrbfObject::Kind;

constexpr std::array<std::string_view, 6> SAVE_MEMBERS = {
    "saveObjects", "saveObjectsList", "gameTime", "lastExitTime", "lastFlushTime", SaveFileCodec::TIME_MEMBER};
constexpr std::array<std::string_view, 3> CONTAINER_MEMBERS = {"hash", "json", SaveFileCodec::RESTORED_MEMBER};
constexpr std::array<std::string_view, 3> LIST_MEMBERS = {"_items", "_size", "_version"};

template <std::size_t N>
bool Match(const NrbfClass& c, const std::array<std::string_view, N>& names, std::array<int, 6>& positions) {
    for (std::size_t i = 0; i < N; ++i)
        if ((positions[i] = c.IndexOf(names[i])) < 0) return false;
    return true;
}

}  // namespace

bool SaveGraphBinder::Fail(std::string what) {
    if (error.empty()) error = std::move(what);
    return false;
}

const SaveGraphBinder::Layout& SaveGraphBinder::LayoutOf(std::uint32_t classIndex) {
    if (layouts.empty()) {
        layouts.resize(graph.classes.size());
        layoutKnown.assign(graph.classes.size(), false);
    }
    Layout& layout = layouts[classIndex];
    if (layoutKnown[classIndex]) return layout;
    layoutKnown[classIndex] = true;
    const NrbfClass& c = graph.classes[classIndex];
    if (Match(c, SAVE_MEMBERS, layout.members))
        layout.shape = Shape::Save;
    else if (Match(c, CONTAINER_MEMBERS, layout.members))
        layout.shape = Shape::Container;
    else if (Match(c, LIST_MEMBERS, layout.members))
        layout.shape = Shape::List;
    return layout;
}

const NrbfObject* SaveGraphBinder::ClassObject(const NrbfValue& v, Shape shape, const Layout*& layout) {
    static constexpr const char* NAMES[] = {"a save", "a save container", "a list of containers"};
    const NrbfObject* o = v.kind == NrbfValue::Kind::Reference ? graph.Find(v.ReferenceId()) : nullptr;
    if (o && o->kind == Kind::Class) {
        layout = &LayoutOf(o->classIndex);
        if (layout->shape == shape) return o;
    }
    Fail(fmt::format("object {} is not {}", v.ReferenceId(), NAMES[static_cast<int>(shape)]));
    return nullptr;
}

bool SaveGraphBinder::Primitive(const NrbfObject& o, int member, NrbfPrimitive type, NrbfValue& out, const char* name) {
    out = graph.Value(o, static_cast<std::uint32_t>(member));
    return out.Is(type) || Fail(fmt::format("{} of object {} has the wrong type", name, o.id));
}

std::unique_ptr<GlobalSave> SaveGraphBinder::Bind() {
    NrbfValue rootRef;
    rootRef.kind = NrbfValue::Kind::Reference;
    rootRef.bits = static_cast<std::uint32_t>(graph.rootId);
    const Layout* layout = nullptr;
    const NrbfObject* root = ClassObject(rootRef, Shape::Save, layout);
    if (!root) return nullptr;
    const auto& m = layout->members;
    auto save = std::make_unique<GlobalSave>();
    NrbfValue gameTime, exitTime, flushTime, time;
    if (!Primitive(*root, m[2], NrbfPrimitive::Single, gameTime, "gameTime") ||
        !Primitive(*root, m[3], NrbfPrimitive::DateTime, exitTime, "lastExitTime") ||
        !Primitive(*root, m[4], NrbfPrimitive::Single, flushTime, "lastFlushTime") ||
        !Primitive(*root, m[5], NrbfPrimitive::Single, time, "Time"))
        return nullptr;
    save->gameTime = gameTime.AsSingle();
    save->lastExitTime = engine::DateTime::FromBinaryRaw(exitTime.bits);
    if (save->lastExitTime.ticks > engine::DateTime::MAX_TICKS) return Fail("lastExitTime is out of range"), nullptr;
    save->lastFlushTime = flushTime.AsSingle();
    save->SetTime(time.AsSingle());
    if (!BindContainers(graph.Value(*root, static_cast<std::uint32_t>(m[0])), -1, save->saveObjects)) return nullptr;
    if (!BindList(graph.Value(*root, static_cast<std::uint32_t>(m[1])), save->saveObjectsList)) return nullptr;
    return save;
}

// Nulls among the containers are dropped: nothing could be looked up in them.
bool SaveGraphBinder::BindContainers(const NrbfValue& arrayValue, std::int64_t limit, GlobalSave::ContainerList& out) {
    if (arrayValue.IsNull()) return true;
    const NrbfObject* array =
        arrayValue.kind == NrbfValue::Kind::Reference ? graph.Find(arrayValue.ReferenceId()) : nullptr;
    if (!array || array->kind != Kind::Array || array->primitiveElements || array->rank != 1)
        return Fail(fmt::format("object {} is not an array of containers", arrayValue.ReferenceId()));
    if (limit > array->length) return Fail("a list holds more containers than its items");
    out.reserve(limit < 0 ? array->valueCount
                          : static_cast<std::size_t>(std::min<std::int64_t>(limit, array->valueCount)));
    std::int64_t taken = 0;
    for (std::uint32_t i = 0; i < array->valueCount && (limit < 0 || taken < limit); ++i) {
        const NrbfValue& entry = graph.Value(*array, i);
        taken += entry.IsNull() ? entry.count : 1;
        if (entry.IsNull()) continue;
        auto container = entry.kind == NrbfValue::Kind::Reference ? Container(entry.ReferenceId()) : nullptr;
        if (!container) return Fail(fmt::format("array {} holds something other than a container", array->id));
        out.push_back(std::move(container));
    }
    return true;
}

std::shared_ptr<SavedDataContainer> SaveGraphBinder::Container(std::int32_t id) {
    const std::uint32_t position = graph.IndexOf(id);
    if (position == NrbfGraph::NONE) return nullptr;
    if (!block) ReserveContainers();
    if (containers[position]) return containers[position];
    NrbfValue ref;
    ref.kind = NrbfValue::Kind::Reference;
    ref.bits = static_cast<std::uint32_t>(id);
    const Layout* layout = nullptr;
    const NrbfObject* o = ClassObject(ref, Shape::Container, layout);
    NrbfValue hash, restored;
    if (!o || !Primitive(*o, layout->members[0], NrbfPrimitive::Int32, hash, "hash") ||
        !Primitive(*o, layout->members[2], NrbfPrimitive::Boolean, restored, "Restored"))
        return nullptr;
    const NrbfValue& jsonValue = graph.Value(*o, static_cast<std::uint32_t>(layout->members[1]));
    std::optional<std::string> json;
    if (!jsonValue.IsNull()) {
        const NrbfObject* text =
            jsonValue.kind == NrbfValue::Kind::Reference ? graph.Find(jsonValue.ReferenceId()) : nullptr;
        if (!text || text->kind != Kind::String)
            return Fail(fmt::format("json of object {} is not a string", id)), nullptr;
        json.emplace(text->text);
    }
    block->emplace_back(hash.AsInt32(), std::move(json), restored.AsBoolean());  // never past its capacity
    containers[position] = std::shared_ptr<SavedDataContainer>(block, &block->back());
    return containers[position];
}

void SaveGraphBinder::ReserveContainers() {
    containers.resize(graph.objects.size());
    std::size_t count = 0;
    for (const auto& o : graph.objects)
        if (o.kind == Kind::Class && LayoutOf(o.classIndex).shape == Shape::Container) ++count;
    block = std::make_shared<std::vector<SavedDataContainer>>();
    block->reserve(count);
}

bool SaveGraphBinder::BindList(const NrbfValue& listValue, GlobalSave::ContainerList& out) {
    if (listValue.IsNull()) return true;
    const Layout* layout = nullptr;
    const NrbfObject* list = ClassObject(listValue, Shape::List, layout);
    NrbfValue size, version;
    if (!list || !Primitive(*list, layout->members[1], NrbfPrimitive::Int32, size, "_size") ||
        !Primitive(*list, layout->members[2], NrbfPrimitive::Int32, version, "_version"))
        return false;
    if (size.AsInt32() < 0) return Fail("a list of negative size");
    const NrbfValue& items = graph.Value(*list, static_cast<std::uint32_t>(layout->members[0]));
    if (items.IsNull()) return size.AsInt32() == 0 || Fail("a list without items claims a size");
    return BindContainers(items, size.AsInt32(), out);
}

}  // namespace curbside
