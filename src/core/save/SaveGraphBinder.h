#pragma once
// Turns a decoded MS-NRBF graph into a GlobalSave. Classes are recognised by their member
// lists, never by the type names in the file, and only three shapes are accepted: the save,
// its containers, and the generic list that holds them. A reference to an object of another
// kind, a member of the wrong type, or a list size beyond its items rejects the whole file.
// A container named by both the array and the list (or twice by either) is built once and shared.

#include "core/save/GlobalSave.h"
#include "core/save/NrbfGraph.h"

#include <array>
#include <memory>
#include <string>
#include <vector>
#include "engine/MemoryResource.h"

namespace curbside {

class SaveGraphBinder {
public:
    SaveGraphBinder(const NrbfGraph& graph, std::string& error) : graph(graph), error(error) {}

    std::unique_ptr<GlobalSave> Bind();

private:
    enum class Shape : std::int8_t { NotMatched = -2, Unknown = -1, Save, Container, List };
    struct Layout {
        Shape shape = Shape::Unknown;  // Unknown: not looked at yet
        std::array<int, 6> members{};  // member positions, in the order of the shape's names
    };

    // Where a container already built went: its index in saveObjects, or in saveObjectsList
    // with IN_LIST set.
    static constexpr std::uint32_t IN_LIST = 0x80000000u;

    const Layout& LayoutOf(std::uint32_t classIndex);
    const NrbfObject* ClassObject(const NrbfValue& v, Shape shape, const Layout*& layout);
    const NrbfObject* ContainerArray(const NrbfValue& v);
    bool BindTimes(const NrbfObject& root, const Layout& layout, GlobalSave& save);
    bool BindContainers(const NrbfObject* array, std::int64_t limit, bool list);
    bool AddContainer(const NrbfValue& entry, bool list);
    std::shared_ptr<SavedDataContainer> MakeContainer(const NrbfValue& entry);
    bool BindList(const NrbfValue& listValue, const NrbfObject*& items, std::int64_t& size);
    bool Primitive(const NrbfObject& o, int member, NrbfPrimitive type, NrbfValue& out, const char* name);
    bool Fail(std::string what);

    const NrbfGraph& graph;
    std::string& error;
    GlobalSave* save = nullptr;
    // Scratch, from the graph's memory.
    engine::pmr::vector<Layout> layouts{graph.objects.get_allocator().resource()};       // by class index
    engine::pmr::vector<std::uint32_t> slots{graph.objects.get_allocator().resource()};  // by object position
};

}  // namespace curbside
