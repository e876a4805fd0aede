#pragma once

// Whether a crash may leave a core dump, which would hold the key and the secrets in memory.

#include <string_view>

#include "common/error.h"

namespace quorvel {

// The variable that, set to "1", lets a release build leave core dumps for debugging.
inline constexpr std::string_view allow_core_dumps_variable = "QUORVEL_ALLOW_CORE_DUMPS";

// A build for debugging always may dump; a release build only when the variable's value
// (null when unset) is "1".
[[nodiscard]] bool core_dumps_allowed(bool release_build, const char* allow_value);

// Makes the process not dumpable (PR_SET_DUMPABLE 0: no core file, no ptrace attach by other
// processes of the user) unless core_dumps_allowed; nothing otherwise. Fails with the OS error.
[[nodiscard]] Status apply_core_dump_policy(bool release_build, const char* allow_value);

// apply_core_dump_policy for this build (release when NDEBUG is defined) and environment. Call
// at start, before any secret is in memory.
[[nodiscard]] Status restrict_core_dumps();

}  // namespace quorvel
