#pragma once

// The text form of the environments file: one pretty-printed JSON object, secret values sealed.

#include <string>
#include <string_view>

#include "common/error.h"
#include "records/secret_codec.h"
#include "variables/environment.h"

namespace quorvel {

// {"active": name (left out when none), "globals": [variables], "environments": [{"name",
// "variables"}]}; a variable is {"name", "value", "enabled", "secret"}. A secret value goes
// through the codec (an empty one holding an unopened text writes that text back); fails only
// when the codec cannot protect one. Two-space indented, no final line feed.
[[nodiscard]] Result<std::string> write_environments(const Environments& environments,
                                                     const SecretCodec& secrets);

// The environments of a whole JSON text. Members may come in any order and unknown ones are
// skipped; a variable needs "name" and "value", an environment "name". A secret value in the
// codec's form that cannot be opened reads as empty with its text kept in `unopened`.
// Errors end in " at line {} column {}".
[[nodiscard]] Result<Environments> read_environments(std::string_view text,
                                                     const SecretCodec& secrets);

}  // namespace quorvel
