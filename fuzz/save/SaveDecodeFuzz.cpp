// Any bytes as a save file: decoding must fail cleanly or give a container that encodes and
// decodes again to the same values.
#include "core/save/SaveFileCodec.h"
#include "engine/Log.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// Entries are compared by position, so the round trip must keep their order as well as their
// values. saveObjects is held to its size only.
void ExpectSame(const curbside::GlobalSave& a, const curbside::GlobalSave& b) {
    // Sizes come first, because the loop below indexes b by the count of a.
    Check(a.saveObjects.size() == b.saveObjects.size() && a.saveObjectsList.size() == b.saveObjectsList.size());
    Check(a.lastExitTime.ticks == b.lastExitTime.ticks && a.lastExitTime.kind == b.lastExitTime.kind);
    for (std::size_t i = 0; i < a.saveObjectsList.size(); ++i) {
        const auto &x = *a.saveObjectsList[i], &y = *b.saveObjectsList[i];
        Check(x.hash == y.hash && x.json == y.json && x.Restored() == y.Restored());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so the sink is added on the first input only and not again for each one that
    // follows.
    static const int quiet = engine::Log::AddSink([](const engine::LogEntry&) {});
    (void)quiet;
    std::string error;
    auto save = curbside::SaveFileCodec::Decode(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!save) {
        // A refusal has to come with a reason.
        Check(!error.empty());
        return 0;
    }
    std::string again;
    auto back = curbside::SaveFileCodec::Decode(curbside::SaveFileCodec::Encode(*save), again);
    Check(back != nullptr);
    ExpectSame(*save, *back);
    return 0;
}
