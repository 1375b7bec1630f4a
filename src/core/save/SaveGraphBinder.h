#pragma once
// Turns a decoded MS-NRBF graph into a GlobalSave. Classes are recognised by their member
// lists, never by the type names in the file, and only three shapes are accepted: the save,
// its containers, and the generic list that holds them. A reference to an object of another
// kind, a member of the wrong type, or a list size beyond its items rejects the whole file.
// A container named by both the array and the list is built once and shared.

#include "core/save/GlobalSave.h"
#include "core/save/NrbfGraph.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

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

    const Layout& LayoutOf(std::uint32_t classIndex);
    const NrbfObject* ClassObject(const NrbfValue& v, Shape shape, const Layout*& layout);
    const NrbfObject* ContainerArray(const NrbfValue& v);
    bool BindTimes(const NrbfObject& root, const Layout& layout, GlobalSave& save);
    bool BindContainers(const NrbfObject* array, std::int64_t limit, GlobalSave::ContainerList& out);
    bool Container(const NrbfValue& entry, std::uint32_t& slot);
    bool BindList(const NrbfValue& listValue, const NrbfObject*& items, std::int64_t& size);
    bool Primitive(const NrbfObject& o, int member, NrbfPrimitive type, NrbfValue& out, const char* name);
    bool Fail(std::string what);

    const NrbfGraph& graph;
    std::string& error;
    std::vector<Layout> layouts;       // by class index
    std::vector<std::uint32_t> slots;  // by object position: the container's place in block
    // All containers of the file live in one block; each shared pointer aliases into it.
    std::shared_ptr<std::vector<SavedDataContainer>> block;
};

}  // namespace curbside
