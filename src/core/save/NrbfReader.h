#pragma once
// Reads an MS-NRBF stream into an NrbfGraph. The bytes are outside input: every declared
// length or count is checked against the bytes left before anything is allocated, inline
// records nest at most MAX_DEPTH deep, object ids are unique, and every reference must name an
// object of the stream. Nothing is bound to a type here.

#include "core/save/NrbfGraph.h"

#include <string>
#include <string_view>

namespace curbside {

class NrbfReader {
public:
    static constexpr int MAX_DEPTH = 32;
    // Far beyond any class of a save; keeps a hostile member table from costing much.
    static constexpr int MAX_MEMBERS = 4096;

    // False with the reason in error; graph then holds nothing usable.
    static bool Read(std::string_view bytes, NrbfGraph& graph, std::string& error);
};

}  // namespace curbside
