#pragma once
// Where the publisher's network services are: the "services" object of content/publisher.json.
//
//   "services": {
//     "quidoraHost": "https://rewards.example",   // empty: the reward-app service is off
//     "quidoraPublicKey": "-----BEGIN RSA PUBLIC KEY-----\r\n...",
//     "quidoraPartnerUrl": "https://...",           // the partner app's page
//     "storeUrl": "https://...",                    // this game's store page (the review flow)
//     "caFile": ""                                  // trusted certificates instead of the system's
//   }
//
// Every field may be left out. A host that is not a plain https address, or an address the link
// rules refuse, is logged and left empty, so a wrong value turns its service off and nothing else.

#include <string>

namespace curbside {

struct ManagerQuidoraConfig {
    static constexpr const char* FILE_NAME = "publisher.json";
    static constexpr const char* OBJECT_KEY = "services";
    static constexpr std::size_t MAX_KEY_LENGTH = 8192;

    std::string host;  // scheme and authority, no trailing slash
    std::string publicKey;
    std::string partnerUrl;
    std::string storeUrl;
    std::string caFile;  // absolute, or empty

    bool HasHost() const { return !host.empty(); }

    // Read once from the content folder, then kept until ResetStatics.
    static const ManagerQuidoraConfig& Get();
    // Reads a publisher.json text (contentFolder resolves a relative caFile).
    static ManagerQuidoraConfig FromText(const std::string& text, const std::string& contentFolder);
    // Replaces what Get returns (a test's own services).
    static void Set(ManagerQuidoraConfig config);
    static void ResetStatics();
};

}  // namespace curbside
