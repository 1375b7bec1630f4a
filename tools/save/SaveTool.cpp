/*
 * Decodes a save file into a single line of JSON, or prints the hash of a save name. Run picks the
 * command, DumpFile reads the file and Dump converts its bytes, working in memory alone. A failure
 * to read and a failure to decode share one error string and one exit code.
 */
#include "SaveTool.h"

#include "core/save/SaveController.h"
#include "core/save/SaveFileCodec.h"
#include "core/save/Serializer.h"
#include "engine/Files.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace curbside {

namespace {

constexpr const char* USAGE =
    "usage: curbside-save dump FILE   print the save file as JSON\n"
    "       curbside-save hash NAME   print the hash of a save name\n";

// Order matters: a, b against b, a counts as different. The size check comes first so that index i
// is valid in both lists.
bool SameContainers(const GlobalSave& save) {
    if (save.saveObjects.size() != save.saveObjectsList.size()) return false;
    for (std::size_t i = 0; i < save.saveObjects.size(); ++i)
        if (save.saveObjects[i] != save.saveObjectsList[i]) return false;
    return true;
}

nlohmann::ordered_json Containers(const GlobalSave& save) {
    auto list = nlohmann::ordered_json::array();
    for (const auto& c : save.saveObjectsList) {
        nlohmann::ordered_json entry;
        entry["hash"] = c->hash;
        // A container without json gets null rather than losing the key, so each entry has the
        // same three keys.
        entry["json"] = c->json ? nlohmann::ordered_json(*c->json) : nlohmann::ordered_json(nullptr);
        entry["restored"] = c->Restored();
        list.push_back(std::move(entry));
    }
    return list;
}

int DumpFile(const std::string& path, std::ostream& out, std::ostream& err) {
    std::string bytes, error, json;
    // Dump runs only once the read has succeeded, so error holds the reason of whichever step
    // failed. The size limit is handed to the read itself.
    if (!engine::Files::ReadAll(path, bytes, error, Serializer::MAX_FILE_BYTES) ||
        !SaveTool::Dump(bytes, json, error)) {
        err << "curbside-save: " << path << ": " << error << "\n";
        return 1;
    }
    out << json << "\n";
    return 0;
}

}  // namespace

bool SaveTool::Dump(std::string_view bytes, std::string& json, std::string& error) {
    auto save = SaveFileCodec::Decode(bytes, error);
    // On this path json is left as the caller passed it.
    if (!save) return false;
    nlohmann::ordered_json j;
    j["gameTime"] = save->gameTime;
    j["lastFlushTime"] = save->lastFlushTime;
    j["time"] = save->Time();
    j["lastExitTimeTicks"] = save->lastExitTime.ticks;
    j["lastExitTimeKind"] = static_cast<int>(save->lastExitTime.kind);
    j["sameContainers"] = SameContainers(*save);
    j["containers"] = Containers(*save);
    // Indent -1 keeps the output on one line. The replace handler puts a substitute character for
    // invalid UTF-8, where the default handler would throw and the dump would be lost.
    json = j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return true;
}

int SaveTool::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 2 && args[0] == "dump") return DumpFile(args[1], out, err);
    if (args.size() == 2 && args[0] == "hash") {
        out << SaveController::GetHash(args[1]) << "\n";
        return 0;
    }
    err << USAGE;
    return 2;
}

}  // namespace curbside
