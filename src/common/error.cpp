#include "common/error.h"

#include <fmt/format.h>
#include <cstdio>
#include <cstring>

namespace quorvel {

Error make_error(std::string message) {
    return Error{generic_failure_code, std::move(message)};
}

std::string hex_code(std::uint32_t code) {
    return fmt::format("0x{:08X}", code);
}

std::string display_text(const Error& error) {
    if (error.message.empty()) {
        return hex_code(error.code);
    }
    return fmt::format("{} ({})", error.message, hex_code(error.code));
}

namespace {

void append_debug_escaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\0':
                out += "\\0";
                break;
            default:
                if (byte < 0x20 || byte == 0x7F) {
                    out += fmt::format("\\u{{{:x}}}", byte);
                } else {
                    out += c;
                }
        }
    }
}

}  // namespace

std::string structured_text(const Error& error) {
    std::string out = fmt::format("Error {{ code: HRESULT({}), message: \"", hex_code(error.code));
    append_debug_escaped(out, error.message);
    out += "\" }";
    return out;
}

Error os_error(int errnum) {
    // strerror_r in its GNU form may return a static string rather than fill the buffer.
    char buffer[256] = {};
    const char* text = strerror_r(errnum, buffer, sizeof buffer);
    return make_error(fmt::format("{} (os error {})", text, errnum));
}

}  // namespace quorvel
