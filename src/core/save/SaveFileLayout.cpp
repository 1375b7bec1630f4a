/*
 * Builds the byte runs that do not vary between saves, each one on first use, by running an
 * NrbfWriter into a static string. The parts that vary go between them: the root's values after
 * Prefix, an array's id and length on either side of ArrayShape, the items id and the counts after
 * ListHead, and a container's values after ContainerHead. SaveLayoutReader compares these runs
 * byte for byte, so changing a name, a type or the order of two writes makes it stop recognising
 * files written before.
 */
#include "core/save/SaveFileLayout.h"

#include "core/save/NrbfWriter.h"
#include "core/save/SaveFileCodec.h"

#include <fmt/format.h>

#include <functional>

namespace curbside {

namespace {

using Record = NrbfRecordType;
using Binary = NrbfBinaryType;
using Prim = NrbfPrimitive;

void Byte(NrbfWriter& w, Binary t) {
    w.Byte(static_cast<std::uint8_t>(t));
}
void Byte(NrbfWriter& w, Prim p) {
    w.Byte(static_cast<std::uint8_t>(p));
}

std::string Bytes(const std::function<void(NrbfWriter&)>& write) {
    std::string out;
    NrbfWriter w(out);
    write(w);
    return out;
}

const std::string& ContainerArrayName() {
    static const std::string name = std::string(SaveFileCodec::CONTAINER_CLASS) + "[]";
    return name;
}

// The inner brackets hold the element's class together with its library, whose name contains
// commas of its own.
const std::string& ListName() {
    static const std::string name = fmt::format("System.Collections.Generic.List`1[[{}, {}]]",
                                                SaveFileCodec::CONTAINER_CLASS, SaveFileCodec::LIBRARY_NAME);
    return name;
}

}  // namespace

const std::string& SaveFileLayout::Prefix() {
    static const std::string bytes = Bytes([](NrbfWriter& w) {
        w.Record(Record::SerializedStreamHeader);
        // The root's id, the header id, then the format's major and minor version.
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
        // One type per member, in the order of the names above: the array, the list, then the four
        // times.
        for (Binary t : {Binary::Class, Binary::SystemClass, Binary::Primitive, Binary::Primitive, Binary::Primitive,
                         Binary::Primitive})
            Byte(w, t);
        // Details follow in member order, and their form depends on the type: a class gives its
        // name and library id, a system class its name alone, a primitive one byte.
        w.String(ContainerArrayName());
        w.Int32(LIBRARY_ID);
        w.String(ListName());
        for (Prim p : {Prim::Single, Prim::DateTime, Prim::Single, Prim::Single}) Byte(w, p);
        // This is the library of the root class itself and closes its description; the id written
        // above belongs to the array member.
        w.Int32(LIBRARY_ID);
    });
    return bytes;
}

const std::string& SaveFileLayout::ArrayShape() {
    static const std::string bytes = Bytes([](NrbfWriter& w) {
        w.Byte(0);  // single-dimensional, zero-based
        w.Int32(1);
    });
    return bytes;
}

const std::string& SaveFileLayout::ArrayElements() {
    static const std::string bytes = Bytes([](NrbfWriter& w) {
        Byte(w, Binary::Class);
        w.String(SaveFileCodec::CONTAINER_CLASS);
        w.Int32(LIBRARY_ID);
    });
    return bytes;
}

const std::string& SaveFileLayout::ListHead() {
    static const std::string bytes = Bytes([](NrbfWriter& w) {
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
        // The items are always a reference, so its record type is fixed, but the id moves with the
        // number of containers: three of them take ids 5, 6 and 7, and the items array is 8.
        w.Record(Record::MemberReference);
    });
    return bytes;
}

const std::string& SaveFileLayout::ContainerHead() {
    static const std::string bytes = Bytes([](NrbfWriter& w) {
        w.Record(Record::ClassWithMembersAndTypes);
        w.Int32(FIRST_CONTAINER_ID);
        w.String(SaveFileCodec::CONTAINER_CLASS);
        w.Int32(CONTAINER_MEMBERS);
        w.String("hash");
        w.String("json");
        w.String(SaveFileCodec::RESTORED_MEMBER);
        // Three types but only two details after them, since a string member needs none.
        for (Binary t : {Binary::Primitive, Binary::String, Binary::Primitive}) Byte(w, t);
        Byte(w, Prim::Int32);
        Byte(w, Prim::Boolean);
        w.Int32(LIBRARY_ID);
    });
    return bytes;
}

}  // namespace curbside
