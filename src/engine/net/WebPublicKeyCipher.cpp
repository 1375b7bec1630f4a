// The browser build has no OpenSSL, and the browser's own cryptography offers no RSA with
// PKCS#1 v1.5 padding for encryption: sealing is refused there with a reason, so a service that
// needs a sealed value stays off in the page and says so. Base64 needs no cryptography.
#include "engine/net/PublicKeyCipher.h"

#include <cstdint>

namespace engine {

bool PublicKeyCipher::EncryptPkcs1(std::string_view, std::string_view, std::string& base64, std::string& error) {
    base64.clear();
    error = "RSA sealing is not available in the browser build";
    return false;
}

std::string PublicKeyCipher::Base64Encode(std::string_view bytes) {
    static constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve(4 * ((bytes.size() + 2) / 3));
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        std::uint32_t block = static_cast<std::uint8_t>(bytes[i]) << 16;
        if (left > 1) block |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
        if (left > 2) block |= static_cast<std::uint8_t>(bytes[i + 2]);
        out += ALPHABET[(block >> 18) & 63];
        out += ALPHABET[(block >> 12) & 63];
        out += left > 1 ? ALPHABET[(block >> 6) & 63] : '=';
        out += left > 2 ? ALPHABET[block & 63] : '=';
    }
    return out;
}

}  // namespace engine
