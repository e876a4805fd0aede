#pragma once

#include <string>
#include <string_view>

#include "common/error.h"

namespace quorvel {

// How the three Auth secrets (password, token, API key value) become stored text and back.
// The records' JSON codecs call it; the storage layer supplies the real protection at rest.
class SecretCodec {
  public:
    virtual ~SecretCodec() = default;

    // The stored form of a non-empty plain secret. A failure fails the whole write:
    // a secret is never written in the clear by a protecting codec.
    [[nodiscard]] virtual Result<std::string> protect(std::string_view plain) const = 0;

    // True when a stored text is in this codec's protected form. Any other text is read as
    // the plain secret, so files written before protection existed still load.
    [[nodiscard]] virtual bool is_protected(std::string_view stored) const = 0;

    // The plain secret of a protected text. On failure the reader keeps the record, reads
    // the secret as empty and keeps the stored text in Auth::unopened, written back as it was.
    [[nodiscard]] virtual Result<std::string> unprotect(std::string_view stored) const = 0;
};

// Writes secrets as they are and recognises no protected form. For tests and tools only.
[[nodiscard]] const SecretCodec& plain_secret_codec();

}  // namespace quorvel
