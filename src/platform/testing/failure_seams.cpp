// Test seams that make a step fail as a real failure would: a markup text that does not load,
// an element whose handles answer as for a closed one.
#include <string>
#include <utility>

#include "markup/markup_load_fault.h"
#include "objects/node.h"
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

Status refuse_calls(const DependencyObject& element, bool refused) {
    // Not through resolve, which a refusing element answers with an error.
    detail::Node* node = element.life() ? element.life()->node : nullptr;
    if (node == nullptr) {
        return std::unexpected(detail::closed_error());
    }
    node->refuses_calls = refused;
    return {};
}

}  // namespace quorvel::platform::testing
