/*
 * Copies secrets unchanged in both directions and reports no text as protected, so read_passphrase
 * never calls unprotect on it; one static instance serves each caller.
 */
#include "records/secret_codec.h"

namespace quorvel {

namespace {

class PlainSecretCodec final : public SecretCodec {
  public:
    Result<std::string> protect(std::string_view plain) const override {
        return std::string(plain);
    }
    bool is_protected(std::string_view) const override { return false; }
    Result<std::string> unprotect(std::string_view stored) const override {
        return std::string(stored);
    }
};

}  // namespace

const SecretCodec& plain_secret_codec() {
    static const PlainSecretCodec codec;
    return codec;
}

}  // namespace quorvel
