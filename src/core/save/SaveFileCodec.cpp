#include "core/save/SaveFileCodec.h"

#include "core/save/NrbfReader.h"
#include "core/save/NrbfWriter.h"
#include "core/save/SaveGraphBinder.h"

#include <fmt/format.h>

#include <array>
#include <cstddef>
#include <memory_resource>
#include <unordered_map>

namespace curbside {

namespace {

using Record = NrbfRecordType;
using Binary = NrbfBinaryType;
using Prim = NrbfPrimitive;

constexpr std::int32_t ROOT_ID = 1;
constexpr std::int32_t LIBRARY_ID = 2;
constexpr std::int32_t ARRAY_ID = 3;
constexpr std::int32_t LIST_ID = 4;
constexpr std::int32_t FIRST_CONTAINER_ID = 5;
constexpr std::size_t DECODE_BUFFER_BYTES = 24 * 1024;

const std::string& ContainerArrayName() {
    static const std::string name = std::string(SaveFileCodec::CONTAINER_CLASS) + "[]";
    return name;
}

const std::string& ListName() {
    static const std::string name = fmt::format("System.Collections.Generic.List`1[[{}, {}]]",
                                                SaveFileCodec::CONTAINER_CLASS, SaveFileCodec::LIBRARY_NAME);
    return name;
}

void Byte(NrbfWriter& w, Binary t) {
    w.Byte(static_cast<std::uint8_t>(t));
}
void Byte(NrbfWriter& w, Prim p) {
    w.Byte(static_cast<std::uint8_t>(p));
}

// Everything before the first varying value is the same in every file of ours.
const std::string& Prefix() {
    static const std::string bytes = [] {
        std::string out;
        NrbfWriter w(out);
        w.Record(Record::SerializedStreamHeader);
        for (std::int32_t v : {ROOT_ID, -1, 1, 0}) w.Int32(v);
        w.Record(Record::BinaryLibrary);
        w.Int32(LIBRARY_ID);
        w.String(SaveFileCodec::LIBRARY_NAME);
        w.Record(Record::ClassWithMembersAndTypes);
        w.Int32(ROOT_ID);
        w.String(SaveFileCodec::GLOBAL_SAVE_CLASS);
        w.Int32(6);
        for (const char* m : {"saveObjects", "saveObjectsList", "gameTime", "lastExitTime", "lastFlushTime",
                              SaveFileCodec::TIME_MEMBER})
            w.String(m);
        for (Binary t : {Binary::Class, Binary::SystemClass, Binary::Primitive, Binary::Primitive, Binary::Primitive,
                         Binary::Primitive})
            Byte(w, t);
        w.String(ContainerArrayName());
        w.Int32(LIBRARY_ID);
        w.String(ListName());
        for (Prim p : {Prim::Single, Prim::DateTime, Prim::Single, Prim::Single}) Byte(w, p);
        w.Int32(LIBRARY_ID);
        return out;
    }();
    return bytes;
}

void ContainerMetadata(NrbfWriter& w, std::int32_t id) {
    w.Record(Record::ClassWithMembersAndTypes);
    w.Int32(id);
    w.String(SaveFileCodec::CONTAINER_CLASS);
    w.Int32(3);
    w.String("hash");
    w.String("json");
    w.String(SaveFileCodec::RESTORED_MEMBER);
    for (Binary t : {Binary::Primitive, Binary::String, Binary::Primitive}) Byte(w, t);
    Byte(w, Prim::Int32);
    Byte(w, Prim::Boolean);
    w.Int32(LIBRARY_ID);
}

void ListRecord(NrbfWriter& w, std::int32_t itemsId, std::int32_t size) {
    w.Record(Record::SystemClassWithMembersAndTypes);
    w.Int32(LIST_ID);
    w.String(ListName());
    w.Int32(3);
    for (const char* m : {"_items", "_size", "_version"}) w.String(m);
    for (Binary t : {Binary::Class, Binary::Primitive, Binary::Primitive}) Byte(w, t);
    w.String(ContainerArrayName());
    w.Int32(LIBRARY_ID);
    Byte(w, Prim::Int32);
    Byte(w, Prim::Int32);
    w.Record(Record::MemberReference);
    w.Int32(itemsId);
    w.Int32(size);
    w.Int32(size);  // the list's modification count: any value reads back
}

void ArrayRecord(NrbfWriter& w, std::int32_t id, const std::vector<std::int32_t>& elementIds) {
    w.Record(Record::BinaryArray);
    w.Int32(id);
    w.Byte(0);  // single-dimensional, zero-based
    w.Int32(1);
    w.Int32(static_cast<std::int32_t>(elementIds.size()));
    Byte(w, Binary::Class);
    w.String(SaveFileCodec::CONTAINER_CLASS);
    w.Int32(LIBRARY_ID);
    for (std::int32_t e : elementIds) {
        if (e == 0) {
            w.Record(Record::ObjectNull);
            continue;
        }
        w.Record(Record::MemberReference);
        w.Int32(e);
    }
}

// Object ids of the containers: the array's in order, then any the list alone holds.
struct IdPlan {
    std::vector<const SavedDataContainer*> written;  // in id order from FIRST_CONTAINER_ID
    std::vector<std::int32_t> arrayIds, listIds;
    std::int32_t itemsId = 0;
};

IdPlan PlanIds(const GlobalSave& g) {
    IdPlan plan;
    const bool same = g.saveObjects == g.saveObjectsList;
    auto next = FIRST_CONTAINER_ID;
    std::unordered_map<const SavedDataContainer*, std::int32_t> known;
    auto idOf = [&](const std::shared_ptr<SavedDataContainer>& c) -> std::int32_t {
        if (!c) return 0;
        if (!same) {
            auto [it, added] = known.emplace(c.get(), next);
            if (!added) return it->second;
        }
        plan.written.push_back(c.get());
        return next++;
    };
    for (auto& c : g.saveObjects) plan.arrayIds.push_back(idOf(c));
    if (same)
        plan.listIds = plan.arrayIds;
    else
        for (auto& c : g.saveObjectsList) plan.listIds.push_back(idOf(c));
    plan.itemsId = next;
    return plan;
}

void ContainerRecords(NrbfWriter& w, const IdPlan& plan) {
    std::int32_t stringId = plan.itemsId + 1;
    for (std::size_t i = 0; i < plan.written.size(); ++i) {
        const auto id = static_cast<std::int32_t>(FIRST_CONTAINER_ID + i);
        if (i == 0) {
            ContainerMetadata(w, id);
        } else {
            w.Record(Record::ClassWithId);
            w.Int32(id);
            w.Int32(FIRST_CONTAINER_ID);
        }
        const SavedDataContainer& c = *plan.written[i];
        w.Int32(c.hash);
        if (c.json) {
            w.Record(Record::BinaryObjectString);
            w.Int32(stringId++);
            w.String(*c.json);
        } else {
            w.Record(Record::ObjectNull);
        }
        w.Byte(c.Restored() ? 1 : 0);
    }
}

}  // namespace

void SaveFileCodec::Encode(const GlobalSave& g, std::string& out) {
    const IdPlan plan = PlanIds(g);
    NrbfWriter w(out);
    w.Raw(Prefix());
    w.Record(Record::MemberReference);
    w.Int32(ARRAY_ID);
    w.Record(Record::MemberReference);
    w.Int32(LIST_ID);
    w.Single(g.gameTime);
    w.UInt64(g.lastExitTime.ToBinaryRaw());
    w.Single(g.lastFlushTime);
    w.Single(g.Time());
    ArrayRecord(w, ARRAY_ID, plan.arrayIds);
    ListRecord(w, plan.itemsId, static_cast<std::int32_t>(plan.listIds.size()));
    ContainerRecords(w, plan);
    ArrayRecord(w, plan.itemsId, plan.listIds);
    w.Record(Record::MessageEnd);
}

std::string SaveFileCodec::Encode(const GlobalSave& globalSave) {
    std::string out;
    out.reserve(512 + globalSave.saveObjectsList.size() * 160);
    Encode(globalSave, out);
    return out;
}

std::unique_ptr<GlobalSave> SaveFileCodec::Decode(std::string_view bytes, std::string& error) {
    // The graph and the binder's tables of a save of a few kilobytes fit here; a larger file
    // takes the rest from the heap.
    std::array<std::byte, DECODE_BUFFER_BYTES> buffer;
    std::pmr::monotonic_buffer_resource memory(buffer.data(), buffer.size());
    NrbfGraph graph(&memory);
    if (!NrbfReader::Read(bytes, graph, error)) return nullptr;
    SaveGraphBinder binder(graph, error);
    return binder.Bind();
}

}  // namespace curbside
