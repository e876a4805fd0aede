#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "collections/collection_request.h"
#include "common/error.h"
#include "records/secret_codec.h"

namespace quorvel {

// "collection-secrets.json" in the data folder: never inside a collection folder.
[[nodiscard]] std::filesystem::path collection_secrets_path();

// The secrets of one collection's requests, sealed by a codec and kept in the user's own data
// folder, keyed by the collection's folder (its absolute path) and each request's path inside
// it. Loaded once, changed in memory, written by save() only when something changed.
// Not thread-safe: one owner at a time; save() is a unit across the process.
class CollectionSecrets {
  public:
    // The store's part for the collection at `root`; empty when the store does not exist.
    // Fails when the store file cannot be read or is damaged ("{path} is damaged: {why}").
    [[nodiscard]] static Result<CollectionSecrets> open(const std::filesystem::path& root,
                                                        const SecretCodec& codec);

    // The plain secret of one request's field; empty when none is kept. Fails when the
    // stored text cannot be opened in this session.
    [[nodiscard]] Result<std::string> get(std::string_view request_path, SecretField field) const;
    // Keeps (or, for an empty secret, forgets) one request's field. An unchanged value keeps
    // its stored text, so saving again changes nothing. Fails when the codec cannot seal.
    [[nodiscard]] Status set(std::string_view request_path, SecretField field,
                             std::string_view plain);
    // A request renamed or moved inside the collection takes its secrets along.
    void move_request(std::string_view from, std::string_view to);
    // Forgets every secret of a deleted request.
    void forget_request(std::string_view request_path);

    // Writes the store (durably, private to the user) when something changed.
    [[nodiscard]] Status save();

  private:
    using Fields = std::array<std::string, 3>;  // stored texts by SecretField

    CollectionSecrets(std::string key, const SecretCodec& codec)
        : key_(std::move(key)), codec_(&codec) {}

    std::string key_;
    const SecretCodec* codec_;
    std::map<std::string, Fields, std::less<>> requests_;
    bool changed_ = false;
};

}  // namespace quorvel
