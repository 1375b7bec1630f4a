/*
 * Checks a web address and passes it to the one installed handler. Open runs each address through
 * IsAcceptedUrl first, and only then copies it into a string for the handler, or logs it when none
 * is set. The handler is static state shared by all callers, with no lock around it, and
 * ResetStatics clears it.
 */
#include "engine/Links.h"

#include "engine/Log.h"
#include "engine/Statics.h"

#include <cctype>

namespace engine {

ENGINE_REGISTER_STATICS(Links);

namespace {
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    // Only text is lowered, so prefix must already be in lower case.
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// Printable ASCII only, and none of the characters a shell or an opener could read as more
// than one argument or as quoting.
bool SafeCharacter(char c) {
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7F) return false;
    return c != '"' && c != '\'' && c != '`' && c != '\\' && c != '<' && c != '>';
}
}  // namespace

bool Links::IsAcceptedUrl(std::string_view url) {
    if (url.empty() || url.size() > MAX_URL_LENGTH) return false;
    std::size_t hostStart = 0;
    if (StartsWithNoCase(url, "https://"))
        hostStart = 8;
    else if (StartsWithNoCase(url, "http://"))
        hostStart = 7;
    else
        return false;
    if (hostStart >= url.size() || url[hostStart] == '/') return false;
    for (char c : url)
        if (!SafeCharacter(c)) return false;
    return true;
}

bool Links::Open(std::string_view url) {
    if (!IsAcceptedUrl(url)) {
        Log::Warning("[Links]: refused to open an address that is not a plain http(s) link ({0} characters)",
                     url.size());
        return false;
    }
    std::string text(url);
    if (!handler) {
        // With no handler an accepted address still counts as opened, so callers see true.
        Log::Info("[Links]: would open {0} (no opener installed)", text);
        return true;
    }
    return handler(text);
}

void Links::SetHandler(Handler value) {
    handler = std::move(value);
}

void Links::ResetStatics() {
    handler = nullptr;
}

}  // namespace engine
