#include "request/base64.h"

#include <sodium.h>

namespace quorvel {

std::string encode_base64(std::string_view bytes) {
    constexpr int variant = sodium_base64_VARIANT_ORIGINAL;
    // The encoded length macro counts the terminating NUL that sodium writes.
    std::string encoded(sodium_base64_ENCODED_LEN(bytes.size(), variant), '\0');
    sodium_bin2base64(encoded.data(), encoded.size(),
                      reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), variant);
    encoded.pop_back();
    return encoded;
}

}  // namespace quorvel
