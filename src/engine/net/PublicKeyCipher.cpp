/*
 * Seals a short text with an RSA public key through OpenSSL and returns the block as Base64. The
 * PEM text is decoded into a key, the key's modulus sets the longest text taken, and the encrypted
 * bytes then pass through Base64Encode. OpenSSL's objects are held by unique_ptrs with matching
 * deleters, so an early return releases them. Nothing is kept between calls.
 */
#include "engine/net/PublicKeyCipher.h"

#include <openssl/decoder.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <memory>
#include <vector>

namespace engine {

namespace {
constexpr std::size_t PKCS1_PADDING_BYTES = 11;
constexpr std::size_t MAX_PEM_BYTES = 16u << 10;

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CtxFree {
    void operator()(EVP_PKEY_CTX* ctx) const { EVP_PKEY_CTX_free(ctx); }
};
struct DecoderFree {
    void operator()(OSSL_DECODER_CTX* ctx) const { OSSL_DECODER_CTX_free(ctx); }
};

std::unique_ptr<EVP_PKEY, KeyFree> ReadRsaPublicKey(std::string_view pem) {
    if (pem.empty() || pem.size() > MAX_PEM_BYTES) return nullptr;
    EVP_PKEY* key = nullptr;
    std::unique_ptr<OSSL_DECODER_CTX, DecoderFree> decoder(
        OSSL_DECODER_CTX_new_for_pkey(&key, "PEM", "type-specific", "RSA", EVP_PKEY_PUBLIC_KEY, nullptr, nullptr));
    if (!decoder) return nullptr;
    const auto* data = reinterpret_cast<const unsigned char*>(pem.data());
    std::size_t length = pem.size();
    // Decoding advances data and length as it consumes input, so both are local copies.
    // EVP_PKEY_free takes null, which covers a failure before any key was made.
    if (!OSSL_DECODER_from_data(decoder.get(), &data, &length)) {
        EVP_PKEY_free(key);
        return nullptr;
    }
    return std::unique_ptr<EVP_PKEY, KeyFree>(key);
}
}  // namespace

bool PublicKeyCipher::EncryptPkcs1(std::string_view clearText, std::string_view pemKey, std::string& base64,
                                   std::string& error) {
    base64.clear();
    auto key = ReadRsaPublicKey(pemKey);
    if (!key) {
        error = "the public key is not a readable PEM RSA public key";
        return false;
    }
    const int modulusBytes = EVP_PKEY_get_size(key.get());
    // The first test guards the unsigned subtraction in the second, which would wrap to a huge
    // limit for a tiny or failed size. A 2048-bit key has 256 modulus bytes, so 245 bytes of text
    // pass and 246 are refused.
    if (modulusBytes <= static_cast<int>(PKCS1_PADDING_BYTES) ||
        clearText.size() > static_cast<std::size_t>(modulusBytes) - PKCS1_PADDING_BYTES) {
        error = "the text is too long for one block of this key (" + std::to_string(clearText.size()) + " bytes)";
        return false;
    }
    std::unique_ptr<EVP_PKEY_CTX, CtxFree> ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0) {
        error = "the key cannot encrypt";
        return false;
    }
    std::vector<unsigned char> sealed(static_cast<std::size_t>(modulusBytes));
    // Goes in as the buffer's capacity and comes back as the number of bytes written.
    std::size_t sealedLength = sealed.size();
    if (EVP_PKEY_encrypt(ctx.get(), sealed.data(), &sealedLength,
                         reinterpret_cast<const unsigned char*>(clearText.data()), clearText.size()) <= 0) {
        error = "the encryption failed";
        return false;
    }
    base64 = Base64Encode(std::string_view(reinterpret_cast<const char*>(sealed.data()), sealedLength));
    return true;
}

std::string PublicKeyCipher::Base64Encode(std::string_view bytes) {
    // EVP_EncodeBlock ends its text with a NUL, hence the extra byte: 256 bytes need 4 * 86 + 1 =
    // 345, and the resize below leaves 344.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
    return out;
}

}  // namespace engine
