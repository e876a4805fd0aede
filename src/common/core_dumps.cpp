#include "common/core_dumps.h"

#include <sys/prctl.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace quorvel {

bool core_dumps_allowed(bool release_build, const char* allow_value) {
    return !release_build || (allow_value != nullptr && std::string_view(allow_value) == "1");
}

Status apply_core_dump_policy(bool release_build, const char* allow_value) {
    if (core_dumps_allowed(release_build, allow_value)) {
        return {};
    }
    if (::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) != 0) {
        return std::unexpected(os_error(errno));
    }
    return {};
}

Status restrict_core_dumps() {
#ifdef NDEBUG
    constexpr bool release_build = true;
#else
    constexpr bool release_build = false;
#endif
    return apply_core_dump_policy(release_build,
                                  std::getenv(std::string(allow_core_dumps_variable).c_str()));
}

}  // namespace quorvel
