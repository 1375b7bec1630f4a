#pragma once
// The layout of the save files the game writes: their object ids and the runs of bytes that are
// the same in every file. SaveFileCodec writes with these pieces and SaveLayoutReader
// recognises them, so the two cannot drift apart.

#include <cstdint>
#include <string>

namespace curbside {

class SaveFileLayout {
public:
    static constexpr std::int32_t ROOT_ID = 1;
    static constexpr std::int32_t LIBRARY_ID = 2;
    static constexpr std::int32_t ARRAY_ID = 3;
    static constexpr std::int32_t LIST_ID = 4;
    static constexpr std::int32_t FIRST_CONTAINER_ID = 5;
    // The members of the container class, in the order they are written.
    static constexpr int CONTAINER_MEMBERS = 3;

    // The stream header, the library and the root's class, up to the root's first value.
    static const std::string& Prefix();
    // A container array's record after its id, up to its length: one dimension, zero-based.
    static const std::string& ArrayShape();
    // A container array's record after its length, up to its first element: the element class.
    static const std::string& ArrayElements();
    // The list's record up to the id of its items (the MemberReference record type included);
    // then come that id, the size and the modification count.
    static const std::string& ListHead();
    // The first container's record up to its values: its id and its class, with the member
    // types. The others refer to that class by the first container's id.
    static const std::string& ContainerHead();
};

}  // namespace curbside
