#pragma once
// RSA encryption with a public key given as PEM text (the PKCS#1 "RSA PUBLIC KEY" structure),
// one block with PKCS#1 v1.5 padding, and the Base64 text that carries the result. Failures are
// returned, never thrown: a key that cannot be read, or a text too long for one block.

#include <string>
#include <string_view>

namespace engine {

class PublicKeyCipher {
public:
    // clearText's bytes sealed for the key's owner, as Base64 (344 characters for a 2048-bit
    // key). False, with error saying why, when the key is unreadable or the text is longer than
    // one block takes (modulus bytes - 11).
    static bool EncryptPkcs1(std::string_view clearText, std::string_view pemKey, std::string& base64,
                             std::string& error);
    static std::string Base64Encode(std::string_view bytes);
};

}  // namespace engine
