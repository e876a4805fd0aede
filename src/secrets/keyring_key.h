#pragma once

#include <chrono>
#include <optional>

#include "common/error.h"
#include "secrets/secret_key.h"

namespace quorvel {

// How long one Secret Service call may take before it counts as not answering.
inline constexpr std::chrono::milliseconds keyring_timeout{3000};

// True when a session bus can be reached without starting one (DBUS_SESSION_BUS_ADDRESS set,
// or a socket at $XDG_RUNTIME_DIR/bus); without it the Secret Service is not asked at all.
[[nodiscard]] bool session_bus_available();

// The key stored in the desktop's Secret Service; empty when it holds none. Fails when the
// service does not answer within keyring_timeout or reports an error.
[[nodiscard]] Result<std::optional<SecretKey>> lookup_keyring_key();

// Stores the key in the default collection of the Secret Service, replacing an older one.
[[nodiscard]] Status store_keyring_key(const SecretKey& key);

}  // namespace quorvel
