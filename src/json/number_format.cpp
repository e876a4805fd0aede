#include <charconv>
#include <cmath>
#include <string_view>

#include "json/json_writer.h"

namespace quorvel {

void append_json_double(std::string& out, double d) {
    if (!std::isfinite(d)) {
        out.append("null");
        return;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    out.append(text);
    // A double always reads as one: "100" would come back as an integer.
    bool marked = false;
    for (const char c : text) {
        marked = marked || c == '.' || c == 'e';
    }
    if (!marked) {
        out.append(".0");
    }
}

}  // namespace quorvel
