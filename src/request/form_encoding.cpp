#include "request/form_encoding.h"

#include "request/percent_encoding.h"

namespace quorvel {
namespace {

std::string encode_side(std::string_view text) {
    std::string encoded = percent_encode_component(text);
    std::string spaced;
    spaced.reserve(encoded.size());
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (encoded.compare(i, 3, "%20") == 0) {
            spaced.push_back('+');
            i += 2;
        } else {
            spaced.push_back(encoded[i]);
        }
    }
    return spaced;
}

int hex_value(char ch) {
    if (ch >= '0' && ch <= '9') {
        return ch - '0';
    }
    if (ch >= 'a' && ch <= 'f') {
        return ch - 'a' + 10;
    }
    if (ch >= 'A' && ch <= 'F') {
        return ch - 'A' + 10;
    }
    return -1;
}

std::string decode_side(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '+') {
            decoded.push_back(' ');
            continue;
        }
        if (ch == '%' && i + 2 < text.size()) {
            const int high = hex_value(text[i + 1]);
            const int low = hex_value(text[i + 2]);
            if (high >= 0 && low >= 0) {
                decoded.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        decoded.push_back(ch);
    }
    return decoded;
}

}  // namespace

std::string encode_form_rows(std::span<const KeyValue> rows) {
    std::string text;
    for (const KeyValue& row : rows) {
        if (!row.enabled || row.key.empty()) {
            continue;
        }
        if (!text.empty()) {
            text.push_back('&');
        }
        text += encode_side(row.key);
        text.push_back('=');
        text += encode_side(row.value);
    }
    return text;
}

std::vector<KeyValue> decode_form_body(std::string_view text) {
    std::vector<KeyValue> rows;
    while (!text.empty()) {
        const std::size_t end = text.find('&');
        const std::string_view piece = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (piece.empty()) {
            continue;
        }
        const std::size_t equals = piece.find('=');
        rows.push_back({decode_side(piece.substr(0, equals)),
                        equals == std::string_view::npos ? std::string()
                                                         : decode_side(piece.substr(equals + 1)),
                        true});
    }
    return rows;
}

}  // namespace quorvel
