/*
 * Builds each event's JSON line first, since its length decides whether the current file is moved
 * aside, then appends it and reports a failure at any step through Fail.
 */
#include "publisher/ManagerAnalyticsBackend.h"

#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <system_error>

namespace curbside {

void ManagerAnalyticsJsonLines::Fail(const std::string& why) {
    if (failureLogged) return;
    failureLogged = true;
    engine::Log::Error("[Analytics]: {0}; analytics events are dropped from now on", why);
}

void ManagerAnalyticsJsonLines::LogEvent(std::string_view name, std::int64_t unixSeconds) {
    if (folder.empty()) {
        Fail("there is no data folder to keep analytics in");
        return;
    }
    std::string event(name.substr(0, MAX_EVENT_NAME));
    // Cutting the name at 64 bytes can split a UTF-8 character; the replace handler substitutes
    // the broken bytes, where the default handler would throw.
    const std::string line = nlohmann::json{{"time", unixSeconds}, {"event", event}}.dump(
                                 -1, ' ', false, nlohmann::json::error_handler_t::replace) +
                             "\n";
    const std::filesystem::path path = FilePath();
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // A file that does not exist yet sets ec, so the move is skipped and the append below creates
    // it.
    if (!ec && size + line.size() > MAX_FILE_BYTES) {
        std::filesystem::rename(path, folder / ROTATED_FILE_NAME, ec);
        if (ec) {
            Fail("cannot move " + path.string() + " aside: " + ec.message());
            return;
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out || !(out << line) || !out.flush()) Fail("cannot write " + path.string());
}

}  // namespace curbside
