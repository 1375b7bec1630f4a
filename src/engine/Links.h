#pragma once
// Opens a web address with the desktop's own opener. The platform layer installs the handler
// that does it (the window back-end hands the address to the system); without one the request
// is only logged, so headless runs and tests never launch anything. Only plain http and https
// addresses are passed on: nothing else an authored or remote address says can pick a program
// to run or a file to open.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Links {
public:
    using Handler = std::function<bool(const std::string& url)>;
    static constexpr std::size_t MAX_URL_LENGTH = 2048;

    // True when the address was accepted and the handler took it.
    static bool Open(std::string_view url);
    // An http:// or https:// address with a host, printable ASCII without spaces or quotes, at
    // most MAX_URL_LENGTH characters.
    static bool IsAcceptedUrl(std::string_view url);
    // Null restores the default (log only).
    static void SetHandler(Handler handler);
    static void ResetStatics();

private:
    static inline Handler handler;
};

}  // namespace engine
