/*
 * Seals a secret into one line of text and opens it again. The bytes are nonce, ciphertext and tag
 * in that order, Base64-encoded behind sealed_secret_prefix; opening undoes the steps in reverse
 * and returns an error at the first that does not fit. Both directions initialise libsodium first
 * and must agree on the layout and the associated data.
 */
#include "secrets/sealed_secret.h"

#include <sodium.h>

#include <vector>

#include "secrets/at_rest_codec.h"

namespace quorvel {
namespace {

constexpr std::size_t nonce_size = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t tag_size = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr int base64_variant = sodium_base64_VARIANT_ORIGINAL;

// Binds the ciphertext to its purpose, so a sealed text cannot be replayed as something else
// sealed with the same key later on.
constexpr std::string_view associated_data = "quorvel auth secret";

const unsigned char* bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

void ensure_sodium() {
    // Idempotent and thread-safe; returns 1 when already initialised, -1 only on a broken system.
    if (sodium_init() < 0) {
        std::abort();
    }
}

}  // namespace

std::string seal_secret(std::string_view plain, const SecretKey& key) {
    ensure_sodium();
    // A 5-byte secret needs 24 + 5 + 16 = 45 bytes, which become 60 Base64 characters.
    std::vector<unsigned char> sealed(nonce_size + plain.size() + tag_size);
    // Each call draws a fresh random nonce, as reusing one with the same key would break the
    // cipher's protection; it need not be secret and travels in front.
    randombytes_buf(sealed.data(), nonce_size);
    unsigned long long cipher_size = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        sealed.data() + nonce_size, &cipher_size, bytes(plain), plain.size(),
        bytes(associated_data), associated_data.size(), nullptr, sealed.data(), key.data());

    std::string out(sealed_secret_prefix);
    const std::size_t prefix_size = out.size();
    out.resize(prefix_size + sodium_base64_encoded_len(sealed.size(), base64_variant));
    sodium_bin2base64(out.data() + prefix_size, out.size() - prefix_size, sealed.data(),
                      sealed.size(), base64_variant);
    out.pop_back();  // the terminating zero sodium writes
    return out;
}

Result<std::string> open_sealed_secret(std::string_view stored, const SecretKey& key) {
    ensure_sodium();
    if (!stored.starts_with(sealed_secret_prefix)) {
        return std::unexpected(make_error("not a sealed secret"));
    }
    const std::string_view encoded = stored.substr(sealed_secret_prefix.size());
    // An upper bound for the decoded size: 60 characters give room for 48 bytes, of which at most
    // 45 are used.
    std::vector<unsigned char> sealed(encoded.size() / 4 * 3 + 3);
    std::size_t sealed_size = 0;
    const char* end = nullptr;
    // The minimum size keeps the subtraction below from wrapping; exactly nonce plus tag is an
    // empty secret.
    if (sodium_base642bin(sealed.data(), sealed.size(), encoded.data(), encoded.size(), nullptr,
                          &sealed_size, &end, base64_variant) != 0 ||
        end != encoded.data() + encoded.size() || sealed_size < nonce_size + tag_size) {
        return std::unexpected(make_error("sealed secret is malformed"));
    }
    std::string plain(sealed_size - nonce_size - tag_size, '\0');
    unsigned long long plain_size = 0;
    // Verifies the tag, so a wrong key or a changed byte ends here and no text is returned.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(
            reinterpret_cast<unsigned char*>(plain.data()), &plain_size, nullptr,
            sealed.data() + nonce_size, sealed_size - nonce_size, bytes(associated_data),
            associated_data.size(), sealed.data(), key.data()) != 0) {
        return std::unexpected(make_error("sealed secret cannot be opened with this user's key"));
    }
    return plain;
}

}  // namespace quorvel
