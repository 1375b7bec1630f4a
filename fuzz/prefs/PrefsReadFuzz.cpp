// Any bytes as the preferences file: the reader keeps a flat object of numbers and texts, whether
// the text is well formed or salvaged; the text written from it reads back to the same values,
// well formed and with nothing dropped; on a well-formed text the salvaging reader alone agrees
// with strict reading; and the line that names what was dropped is one line.
#include "engine/PrefsReader.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::PrefsReader;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    PrefsReader::Result read = PrefsReader::Read(input);
    if (PrefsReader::DescribeDropped(read).find('\n') != std::string::npos) std::abort();
    if (!read.values.is_object() || read.droppedNames.size() > read.droppedCount) std::abort();
    for (const auto& entry : read.values.items()) {
        if (!entry.value().is_number() && !entry.value().is_string()) std::abort();
    }
    if (read.wellFormed) {
        PrefsReader::Result salvaged = PrefsReader::Salvage(input);
        if (salvaged.values != read.values || salvaged.droppedNames != read.droppedNames ||
            salvaged.droppedCount != read.droppedCount)
            std::abort();
    }
    // Salvaged texts and names are valid UTF-8, so writing them replaces nothing.
    std::string text = read.values.dump(2, ' ', false, nlohmann::json::error_handler_t::strict);
    PrefsReader::Result again = PrefsReader::Read(text);
    if (!again.wellFormed || again.droppedCount != 0 || again.values != read.values) std::abort();
    return 0;
}
