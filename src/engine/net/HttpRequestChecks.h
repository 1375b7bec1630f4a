#pragma once
// What every HTTP back-end refuses before a request leaves: anything but an https address, and
// a header that could end its line early and smuggle another one in.

#include "engine/net/HttpClient.h"

#include <algorithm>
#include <string>

namespace engine::http {

inline bool IsHttps(const std::string& url) {
    return url.rfind("https://", 0) == 0 && url.size() > 8;
}

inline bool IsSafeHeader(const HttpClient::Header& header) {
    auto bad = [](char c) { return c == '\r' || c == '\n' || c == '\0'; };
    return !header.first.empty() && std::none_of(header.first.begin(), header.first.end(), bad) &&
           header.first.find(':') == std::string::npos && std::none_of(header.second.begin(), header.second.end(), bad);
}

// The refusal of a request that fails these checks; empty when it passes them.
inline std::string RefusalOf(const HttpClient::Request& request) {
    if (!IsHttps(request.url)) return "only https addresses are requested";
    if (!std::all_of(request.headers.begin(), request.headers.end(), IsSafeHeader))
        return "a request header holds a line break";
    return {};
}

}  // namespace engine::http
