/*
 * Runs an HTTPS endpoint inside the test process, with keys and a certificate generated for each
 * instance. Construction writes the certificate and key files, loads them into the httplib server,
 * binds a free port and starts a listening thread; a failure on the way leaves IsRunning false, so
 * callers check that before using Host. Each ping is recorded and takes a copy of the current
 * answer under one mutex, then may wait on a condition variable. Stop wakes those waits before it
 * joins the listening thread.
 */
#pragma once
// A real HTTPS server on 127.0.0.1 for the reward-app tests: a certificate for that address made
// at start (its own authority, handed to the game as its trusted certificates), a test RSA key
// pair whose public half the game seals the advertising id with, and a ping handler whose answer
// each test sets. The server decrypts every "Authorization" header it receives with the private
// key, so a test can check what the game actually sent.

#include <httplib.h>
#include <openssl/decoder.h>
#include <openssl/encoder.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace servicestest {

// The selection picks the public or the whole key and the structure name picks its encoding.
// OpenSSL allocates the buffer because data starts as null, so it is freed here; any failure gives
// an empty string.
inline std::string PemOf(EVP_PKEY* key, int selection, const char* structure) {
    OSSL_ENCODER_CTX* ctx = OSSL_ENCODER_CTX_new_for_pkey(key, selection, "PEM", structure, nullptr);
    unsigned char* data = nullptr;
    std::size_t length = 0;
    std::string out;
    if (ctx && OSSL_ENCODER_to_data(ctx, &data, &length)) out.assign(reinterpret_cast<char*>(data), length);
    OPENSSL_free(data);
    OSSL_ENCODER_CTX_free(ctx);
    return out;
}

// EVP_DecodeBlock yields 3 bytes for every 4 characters and counts padding as zero bytes, so each
// trailing '=' takes one off: "TWE=" decodes to 3 bytes, cut to the 2 of "Ma". Malformed text
// gives an empty string.
inline std::string Base64Decode(const std::string& text) {
    std::string out(text.size(), '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return {};
    std::size_t size = static_cast<std::size_t>(n);
    if (text.size() >= 1 && text.back() == '=') --size;
    if (text.size() >= 2 && text[text.size() - 2] == '=') --size;
    out.resize(size);
    return out;
}

// Owns its EVP_PKEY. Copying is deleted because two owners would free the same key.
class KeyPair {
public:
    KeyPair() : key(EVP_RSA_gen(2048)) {}
    ~KeyPair() { EVP_PKEY_free(key); }
    KeyPair(const KeyPair&) = delete;
    KeyPair& operator=(const KeyPair&) = delete;

    // The PKCS#1 "RSA PUBLIC KEY" PEM, lines joined by CR LF as the service writes it.
    std::string PublicPem() const {
        // For an RSA key "type-specific" selects the PKCS#1 form instead of the general
        // SubjectPublicKeyInfo one.
        std::string pem = PemOf(key, EVP_PKEY_PUBLIC_KEY, "type-specific");
        std::string crlf;
        // Every LF becomes CR LF, then the trailing line ends are dropped: "A\nB\n" ends as
        // "A\r\nB".
        for (char c : pem) {
            if (c == '\n')
                crlf += "\r\n";
            else
                crlf.push_back(c);
        }
        while (crlf.size() >= 2 && crlf.substr(crlf.size() - 2) == "\r\n") crlf.resize(crlf.size() - 2);
        return crlf;
    }
    std::string PrivatePem() const { return PemOf(key, EVP_PKEY_KEYPAIR, "PrivateKeyInfo"); }
    EVP_PKEY* Get() const { return key; }

    // The clear text of a Base64 PKCS#1 v1.5 block, or empty.
    std::string Decrypt(const std::string& base64) const {
        const std::string sealed = Base64Decode(base64);
        if (sealed.empty()) return {};
        EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr);
        // A 2048-bit key works on 256-byte blocks, so 512 bytes are ample. The length goes in as
        // the capacity and comes back as the clear text's size.
        std::string out(512, '\0');
        std::size_t length = out.size();
        bool ok = ctx && EVP_PKEY_decrypt_init(ctx) > 0 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) > 0 &&
                  EVP_PKEY_decrypt(ctx, reinterpret_cast<unsigned char*>(out.data()), &length,
                                   reinterpret_cast<const unsigned char*>(sealed.data()), sealed.size()) > 0;
        EVP_PKEY_CTX_free(ctx);
        if (!ok) return {};
        out.resize(length);
        return out;
    }

private:
    EVP_PKEY* key;
};

// A certificate for 127.0.0.1 signed by its own key: the test's authority and the server's.
inline bool WriteSelfSignedCertificate(const KeyPair& key, const std::filesystem::path& certFile,
                                       const std::filesystem::path& keyFile) {
    X509* cert = X509_new();
    // X.509 versions count from 0, so 2 means version 3, which extensions require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Starting an hour in the past keeps a small clock difference from making the certificate not
    // yet valid.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key.Get());
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is both issuer and subject here. The "hash" extension below is computed from
    // its public key, which must already be set.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    // CA:TRUE and keyCertSign let the certificate serve as its own authority. The address must be
    // an IP alternative name, since that is what clients match for a numeric host.
    for (auto [nid, value] : std::vector<std::pair<int, const char*>>{
             {NID_basic_constraints, "critical,CA:TRUE"},
             {NID_key_usage, "critical,digitalSignature,keyEncipherment,keyCertSign"},
             {NID_subject_alt_name, "IP:127.0.0.1"},
             {NID_subject_key_identifier, "hash"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        if (!ext) {
            X509_free(cert);
            return false;
        }
        // X509_add_ext stores a copy, so the extension is still freed here.
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
    // Signing comes last because the signature covers every field and extension set above.
    bool ok = X509_sign(cert, key.Get(), EVP_sha256()) > 0;
    if (ok) {
        BIO* out = BIO_new_file(certFile.string().c_str(), "w");
        ok = out && PEM_write_bio_X509(out, cert) == 1;
        BIO_free(out);
    }
    X509_free(cert);
    if (ok) {
        BIO* out = BIO_new_file(keyFile.string().c_str(), "w");
        const std::string pem = key.PrivatePem();
        ok = out && BIO_write(out, pem.data(), static_cast<int>(pem.size())) == static_cast<int>(pem.size());
        BIO_free(out);
    }
    return ok;
}

class TestHttpsServer {
public:
    struct Answer {
        int status = 200;
        std::string body = "{\"id\":4711}";
        int delayMs = 0;
        bool hang = false;  // never answers until the server stops
    };

    explicit TestHttpsServer(const std::filesystem::path& folder)
        : certFile(folder / "server-cert.pem"), keyFile(folder / "server-key.pem") {
        if (!WriteSelfSignedCertificate(tlsKey, certFile, keyFile)) return;
        server = std::make_unique<httplib::SSLServer>(certFile.string().c_str(), keyFile.string().c_str());
        if (!server->is_valid()) return;
        // Runs on httplib's worker threads. The answer is copied so the lock isn't held through a
        // delay, and a SetAnswer made meanwhile affects later requests only.
        auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            Answer answer;
            {
                std::lock_guard lock(mutex);
                authorizations.push_back(request.get_header_value("Authorization"));
                paths.push_back(request.path);
                answer = this->answer;
            }
            // Counted after the header and path are stored, so a test that sees n requests finds
            // at least n entries in both lists.
            ++requests;
            if (answer.hang) {
                std::unique_lock lock(mutex);
                // The predicate covers a Stop that came before the wait began, as well as spurious
                // wake-ups.
                released.wait(lock, [this] { return stopping; });
                return;
            }
            if (answer.delayMs > 0) {
                std::unique_lock lock(mutex);
                released.wait_for(lock, std::chrono::milliseconds(answer.delayMs), [this] { return stopping; });
            }
            response.status = answer.status;
            response.set_content(answer.body, "application/json");
        };
        // One request per connection: stopping never waits for an idle kept-alive one.
        server->set_keep_alive_max_count(1);
        server->Post(R"(/games_api/.*/ping)", handler);
        // HEAD requests reach the GET handlers.
        server->Get("/", [this](const httplib::Request&, httplib::Response& response) {
            ++probes;
            response.status = 200;
        });
        // Binding before the thread starts means the port is known by the time the constructor
        // returns.
        port = server->bind_to_any_port("127.0.0.1");
        if (port <= 0) return;
        thread = std::thread([this] { server->listen_after_bind(); });
        // Waits up to about a second for the listening loop, because httplib's stop has no effect
        // on a server that isn't running yet.
        for (int i = 0; i < 500 && !server->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~TestHttpsServer() { Stop(); }

    // The flag is set under the mutex so a handler can't miss the notification between checking
    // and sleeping. Handlers must be released before the join, which waits for them. A second
    // call, as from the destructor, finds nothing left to join.
    void Stop() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        released.notify_all();
        if (server) server->stop();
        if (thread.joinable()) thread.join();
    }

    bool IsRunning() const { return port > 0 && thread.joinable(); }
    std::string Host() const { return "https://127.0.0.1:" + std::to_string(port); }
    const std::filesystem::path& CaFile() const { return certFile; }
    void SetAnswer(Answer value) {
        std::lock_guard lock(mutex);
        answer = std::move(value);
    }
    // Returns a copy, so a test can read it while handlers go on appending.
    std::vector<std::string> Authorizations() {
        std::lock_guard lock(mutex);
        return authorizations;
    }
    std::vector<std::string> Paths() {
        std::lock_guard lock(mutex);
        return paths;
    }
    int Requests() const { return requests.load(); }
    int Probes() const { return probes.load(); }

    KeyPair sealing;  // the service's key pair for the advertising id

private:
    KeyPair tlsKey;
    std::filesystem::path certFile, keyFile;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = -1;
    std::mutex mutex;
    std::condition_variable released;
    // Guarded by the mutex and never reset, so a stopped instance can't serve again.
    bool stopping = false;
    Answer answer;
    std::vector<std::string> authorizations, paths;
    std::atomic<int> requests{0}, probes{0};
};

}  // namespace servicestest
