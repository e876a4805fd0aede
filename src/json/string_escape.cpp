/*
 * Appends text to the caller's buffer as a quoted JSON string. Text that is not valid UTF-8 goes
 * through decode_utf8_lossy first; then a 256-entry table built at compile time selects the escape
 * for each byte. Bytes from 0x80 up have no entry, so multi-byte characters are copied unchanged.
 */
#include <array>
#include <cstdint>

#include "common/utf8.h"
#include "json/json_writer.h"

namespace quorvel {

namespace {

// 0: copy as is; 'u': \u00xx; any other value: the letter after the backslash.
constexpr std::array<char, 256> escape_table = [] {
    std::array<char, 256> table{};
    for (int c = 0; c < 0x20; ++c) {
        table[static_cast<std::size_t>(c)] = 'u';
    }
    // These overwrite the 'u' entries set by the loop, so they have to follow it.
    table['\b'] = 'b';
    table['\f'] = 'f';
    table['\n'] = 'n';
    table['\r'] = 'r';
    table['\t'] = 't';
    table['"'] = '"';
    table['\\'] = '\\';
    return table;
}();

void append_escaped(std::string& out, std::string_view text) {
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char escape = escape_table[static_cast<unsigned char>(text[i])];
        if (escape == 0) {
            continue;
        }
        // Copies the pending plain bytes in one append.
        out.append(text.data() + run, i - run);
        run = i + 1;
        out.push_back('\\');
        if (escape == 'u') {
            constexpr char hex[] = "0123456789abcdef";
            const auto c = static_cast<unsigned char>(text[i]);
            out.append("u00");
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0xF]);
        } else {
            out.push_back(escape);
        }
    }
    out.append(text.data() + run, text.size() - run);
}

}  // namespace

void append_json_string(std::string& out, std::string_view text) {
    out.push_back('"');
    if (is_valid_utf8(text)) {
        append_escaped(out, text);
    } else {
        append_escaped(out, decode_utf8_lossy(text));
    }
    out.push_back('"');
}

}  // namespace quorvel
