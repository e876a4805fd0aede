#pragma once

// Inside the platform library: the test seam of markup loading (testing.h, fail_markup_loads).
// While set, it is asked before each text is loaded, and an error it gives is the load's result.

#include <functional>
#include <optional>
#include <string_view>

#include "common/error.h"

namespace quorvel::platform::detail {

using MarkupLoadFault = std::function<std::optional<Error>(std::string_view text)>;

MarkupLoadFault& markup_load_fault();

}  // namespace quorvel::platform::detail
