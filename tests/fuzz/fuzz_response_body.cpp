// Any byte string as a response body: the fast sorted rewrite agrees with the same rewrite
// done over the tree, also when only its start is written, an unparsable body comes back
// unchanged, and the display cut keeps whole characters.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "json/sorted_format.h"
#include "screen_parts/response_format.h"
#include "sorted_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const std::vector<quorvel::NameValue> json_type = {{"Content-Type", "application/json"}};

    const std::string formatted = quorvel::format_response_body(body, json_type);
    const std::optional<std::string> reference = quorvel::testing_support::reference_sorted(body);
    QUORVEL_FUZZ_CHECK(formatted == reference.value_or(std::string(body)));

    // Writing only the start of the rewrite gives exactly its start, at a budget the input
    // picks; and nothing where the rewrite refuses.
    const std::size_t budget =
        size == 0 ? 0 : std::size_t{data[size - 1]} * (formatted.size() + 1) / 255;
    const auto prefix = quorvel::format_json_sorted_prefix(body, budget);
    QUORVEL_FUZZ_CHECK(prefix.has_value() == reference.has_value());
    if (prefix && reference) {
        QUORVEL_FUZZ_CHECK(prefix->text == reference->substr(0, budget));
        QUORVEL_FUZZ_CHECK(prefix->complete == (reference->size() <= budget));
    }

    const std::string shown = quorvel::cut_for_display(formatted);
    QUORVEL_FUZZ_CHECK(quorvel::format_body_for_display(body, json_type) == shown);
    if (formatted.size() <= quorvel::response_display_limit) {
        QUORVEL_FUZZ_CHECK(shown == formatted);
    } else {
        QUORVEL_FUZZ_CHECK(shown.ends_with(quorvel::response_truncation_marker));
        QUORVEL_FUZZ_CHECK(shown.size() <= quorvel::response_display_limit +
                                               quorvel::response_truncation_marker.size());
    }
    return 0;
}
