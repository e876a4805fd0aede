/*
 * Keeps the secrets key as Base64 text in the desktop's Secret Service through libsecret. Lookup
 * and store use the same schema and attribute, which is how one finds what the other wrote, and
 * each blocks its caller under a Deadline of its own, whose second thread cancels the call on
 * timeout. session_bus_available is a separate check that does not contact the service.
 */
#include "secrets/keyring_key.h"

#include <libsecret/secret.h>
#include <sodium.h>
#include <sys/stat.h>

#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

namespace quorvel {
namespace {

// Together with the schema name, the attribute and its value identify the stored item; changing
// one would leave a key stored earlier unfound.
constexpr const char* purpose_attribute = "purpose";
constexpr const char* purpose_value = "secrets-at-rest";
constexpr const char* item_label = "Quorvel secrets key";
constexpr int base64_variant = sodium_base64_VARIANT_ORIGINAL;

const SecretSchema* key_schema() {
    static const SecretSchema schema = [] {
        // Zeroed first, since libsecret reads attributes up to the first one without a name.
        SecretSchema s{};
        s.name = "org.quorvel.SecretsKey";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0].name = purpose_attribute;
        s.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
        return s;
    }();
    return &schema;
}

struct HashTableFree {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
using Attributes = std::unique_ptr<GHashTable, HashTableFree>;

Attributes key_attributes() {
    // No free functions are given, so the table only borrows the two constants and dropping it
    // frees neither.
    Attributes table(g_hash_table_new(g_str_hash, g_str_equal));
    g_hash_table_insert(table.get(), const_cast<char*>(purpose_attribute),
                        const_cast<char*>(purpose_value));
    return table;
}

// Cancels a Secret Service call that has not finished in time, so that a hung service, a locked
// collection waiting for a prompt nobody sees, or a slow activation never stalls the caller.
class Deadline {
  public:
    Deadline()
        : cancellable_(g_cancellable_new()), watchdog_([this](std::stop_token stop) {
              std::unique_lock lock(mutex_);
              // The predicate stays false so that a spurious wake-up does not end the wait; only
              // the timeout or a stop request does, and the next line tells the two apart.
              woken_.wait_for(lock, stop, keyring_timeout, [] { return false; });
              if (!stop.stop_requested()) {
                  g_cancellable_cancel(cancellable_);
              }
          }) {}
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;
    ~Deadline() {
        // Joined before the release, because the watchdog may still be cancelling the object.
        watchdog_.request_stop();
        watchdog_.join();
        g_object_unref(cancellable_);
    }
    [[nodiscard]] GCancellable* cancellable() const { return cancellable_; }

  private:
    GCancellable* cancellable_;
    std::mutex mutex_;
    std::condition_variable_any woken_;
    // Kept last: the thread starts during construction and uses the members above, which must
    // exist by then.
    std::jthread watchdog_;
};

Error keyring_error(GError* error) {
    std::string message = "the Secret Service did not answer";
    if (error != nullptr) {
        message = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)
                      ? "the Secret Service did not answer in time"
                      : "the Secret Service failed: " + std::string(error->message);
        g_error_free(error);
    }
    return make_error(std::move(message));
}

}  // namespace

bool session_bus_available() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        address != nullptr && address[0] != '\0') {
        return true;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || runtime[0] != '/') {
        return false;
    }
    struct stat st {};
    const std::string socket = std::string(runtime) + "/bus";
    return ::stat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

Result<std::optional<SecretKey>> lookup_keyring_key() {
    GError* error = nullptr;
    gchar* stored = nullptr;
    {
        const Deadline deadline;
        stored = secret_password_lookupv_sync(key_schema(), key_attributes().get(),
                                              deadline.cancellable(), &error);
    }
    // Checked before the null test, because a null result comes with a failure as well as with a
    // missing item.
    if (error != nullptr) {
        return std::unexpected(keyring_error(error));
    }
    if (stored == nullptr) {
        return std::optional<SecretKey>{};
    }
    SecretKey key{};
    std::size_t size = 0;
    const char* end = nullptr;
    const std::size_t length = std::char_traits<char>::length(stored);
    // A longer key fails in the decoder and a shorter one on size; since an end pointer is passed,
    // trailing characters show only in end.
    const bool decoded = sodium_base642bin(key.data(), key.size(), stored, length, nullptr, &size,
                                           &end, base64_variant) == 0 &&
                         size == key.size() && end == stored + length;
    // Clears the text before freeing it, and comes only after end has been compared with it.
    secret_password_free(stored);
    if (!decoded) {
        return std::unexpected(make_error("the key in the Secret Service is damaged"));
    }
    return std::optional<SecretKey>{key};
}

Status store_keyring_key(const SecretKey& key) {
    // The length counts the terminating zero: a 32-byte key takes 44 characters and so 45 bytes.
    std::string encoded(sodium_base64_encoded_len(key.size(), base64_variant), '\0');
    sodium_bin2base64(encoded.data(), encoded.size(), key.data(), key.size(), base64_variant);
    GError* error = nullptr;
    gboolean stored = FALSE;
    {
        const Deadline deadline;
        stored = secret_password_storev_sync(key_schema(), key_attributes().get(),
                                             SECRET_COLLECTION_DEFAULT, item_label, encoded.c_str(),
                                             deadline.cancellable(), &error);
    }
    // Done before the check, so that the text is wiped on failure too.
    sodium_memzero(encoded.data(), encoded.size());
    if (!stored) {
        return std::unexpected(keyring_error(error));
    }
    return {};
}

}  // namespace quorvel
