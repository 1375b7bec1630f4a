#pragma once
// Reads a save file written in exactly the layout SaveFileCodec writes (SaveFileLayout) straight
// into a GlobalSave, without building the general record graph first. Every byte is checked:
// the runs that are the same in every file, the ids the layout fixes, every length against the
// bytes left before anything is reserved. A file that differs in anything is declined, never
// rejected: the general reader then decides about it, so a file reads the same either way.

#include "core/save/GlobalSave.h"

#include <memory>
#include <string_view>

namespace curbside {

class SaveLayoutReader {
public:
    // Null when the bytes are not in that layout, or are but break a rule of the general reader
    // (which will then give the reason).
    static std::unique_ptr<GlobalSave> Read(std::string_view bytes);
};

}  // namespace curbside
