// Test seam of markup loading: texts that fail to load as a broken one would.
#include <string>
#include <utility>

#include "platform/markup_load_fault.h"
#include "platform/testing.h"

namespace quorvel::platform::testing {

void fail_markup_loads(std::string marker, Error error) {
    if (marker.empty()) {
        detail::markup_load_fault() = nullptr;
        return;
    }
    detail::markup_load_fault() = [marker = std::move(marker),
                                   error = std::move(error)](std::string_view text) {
        return text.find(marker) != std::string_view::npos ? std::optional<Error>(error)
                                                           : std::nullopt;
    };
}

}  // namespace quorvel::platform::testing
