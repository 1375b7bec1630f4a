#include "core/save/SaveFileCodec.h"

#include "core/save/NrbfReader.h"
#include "core/save/NrbfWriter.h"
#include "core/save/SaveFileLayout.h"
#include "core/save/SaveGraphBinder.h"
#include "core/save/SaveLayoutReader.h"

#include <array>
#include <cstddef>
#include <unordered_map>
#include "engine/MemoryResource.h"

namespace curbside {

namespace {

using Record = NrbfRecordType;
using Layout = SaveFileLayout;

constexpr std::size_t DECODE_BUFFER_BYTES = 24 * 1024;

void ListRecord(NrbfWriter& w, std::int32_t itemsId, std::int32_t size) {
    w.Raw(Layout::ListHead());
    w.Int32(itemsId);
    w.Int32(size);
    w.Int32(size);  // the list's modification count: any value reads back
}

void ArrayRecord(NrbfWriter& w, std::int32_t id, const std::vector<std::int32_t>& elementIds) {
    w.Record(Record::BinaryArray);
    w.Int32(id);
    w.Raw(Layout::ArrayShape());
    w.Int32(static_cast<std::int32_t>(elementIds.size()));
    w.Raw(Layout::ArrayElements());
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
    auto next = Layout::FIRST_CONTAINER_ID;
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
        const auto id = static_cast<std::int32_t>(Layout::FIRST_CONTAINER_ID + i);
        if (i == 0) {
            w.Raw(Layout::ContainerHead());
        } else {
            w.Record(Record::ClassWithId);
            w.Int32(id);
            w.Int32(Layout::FIRST_CONTAINER_ID);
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
    w.Raw(Layout::Prefix());
    w.Record(Record::MemberReference);
    w.Int32(Layout::ARRAY_ID);
    w.Record(Record::MemberReference);
    w.Int32(Layout::LIST_ID);
    w.Single(g.gameTime);
    w.UInt64(g.lastExitTime.ToBinaryRaw());
    w.Single(g.lastFlushTime);
    w.Single(g.Time());
    ArrayRecord(w, Layout::ARRAY_ID, plan.arrayIds);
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
    // Our own files, nearly all there are, read without the general graph; anything else (or
    // anything wrong) goes the general way, which accepts every writer and gives the reasons.
    if (auto save = SaveLayoutReader::Read(bytes)) {
        error.clear();
        return save;
    }
    // The graph and the binder's tables of a save of a few kilobytes fit here; a larger file
    // takes the rest from the heap.
    std::array<std::byte, DECODE_BUFFER_BYTES> buffer;
    engine::pmr::monotonic_buffer_resource memory(buffer.data(), buffer.size());
    NrbfGraph graph(&memory);
    if (!NrbfReader::Read(bytes, graph, error)) return nullptr;
    SaveGraphBinder binder(graph, error);
    return binder.Bind();
}

}  // namespace curbside
