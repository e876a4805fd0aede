#include "collections/file_names.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "collections/collection_limits.h"
#include "common/utf8.h"

namespace quorvel {

namespace {

constexpr std::string_view hex_digits = "0123456789ABCDEF";

// Names Windows refuses for any file, with or without an extension: a collection in git is
// also checked out there.
constexpr std::array<std::string_view, 22> reserved_device_names = {
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
    "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};

bool refused_byte(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F ||
           std::string_view("%/\\:*?\"<>|").find(static_cast<char>(byte)) != std::string_view::npos;
}

bool starts_with_device_name(std::string_view name) {
    const std::string_view stem = name.substr(0, name.find('.'));
    return std::ranges::any_of(reserved_device_names, [&](std::string_view device) {
        return stem.size() == device.size() &&
               std::equal(stem.begin(), stem.end(), device.begin(), [](char a, char b) {
                   return std::toupper(static_cast<unsigned char>(a)) == b;
               });
    });
}

void append_escaped(std::string& out, unsigned char byte) {
    out += '%';
    out += hex_digits[byte >> 4];
    out += hex_digits[byte & 0x0F];
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// The length of the longest start of `text` that ends on a whole escape and a whole UTF-8
// character and is at most `limit` bytes.
std::size_t whole_prefix(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) {
        return text.size();
    }
    std::size_t end = limit;
    // Back off a cut escape ("%4" of "%41") and a cut multi-byte character.
    for (std::size_t back = 1; back <= 2 && back <= end; ++back) {
        if (text[end - back] == '%') {
            end -= back;
            break;
        }
    }
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return end;
}

// The length of the valid UTF-8 character at the start of `text` (which begins with a byte of
// 0x80 or more), or 0 when it is not one.
std::size_t utf8_character_length(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || text.size() < length) {
        return 0;
    }
    return valid_utf8_prefix(text.substr(0, length)) == length ? length : 0;
}

std::string encode_with_first(std::string_view name, bool escape_first) {
    if (name.empty()) {
        return "%";
    }
    std::string out;
    out.reserve(name.size() + 8);
    const bool device = starts_with_device_name(name);
    std::size_t i = 0;
    while (i < name.size()) {
        const auto byte = static_cast<unsigned char>(name[i]);
        const bool first = i == 0;
        const bool last = i + 1 == name.size();
        if (byte >= 0x80) {
            // A whole valid character stays as it is; each byte of an invalid one is escaped.
            const std::size_t length = utf8_character_length(name.substr(i));
            if (length > 0) {
                out.append(name.substr(i, length));
                i += length;
                continue;
            }
            append_escaped(out, byte);
        } else if (refused_byte(byte) || (first && (byte == '.' || byte == ' ')) ||
                   (last && (byte == '.' || byte == ' ')) || (first && (device || escape_first))) {
            append_escaped(out, byte);
        } else {
            out += static_cast<char>(byte);
        }
        ++i;
    }
    return out;
}

}  // namespace

std::string encode_file_name(std::string_view name) {
    return encode_with_first(name, false);
}

std::string decode_file_name(std::string_view file_name) {
    if (file_name == "%") {
        return {};
    }
    std::string out;
    out.reserve(file_name.size());
    for (std::size_t i = 0; i < file_name.size(); ++i) {
        if (file_name[i] == '%' && i + 2 < file_name.size()) {
            const int high = hex_value(file_name[i + 1]);
            const int low = hex_value(file_name[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>((high << 4) | low);
                i += 2;
                continue;
            }
        }
        out += file_name[i];
    }
    return out;
}

RequestFileName request_file_name(std::string_view name) {
    const std::string stem = encode_file_name(name);
    const std::size_t room = file_name_max_bytes - request_file_suffix.size();
    const std::size_t kept = whole_prefix(stem, room);
    return {stem.substr(0, kept) + std::string(request_file_suffix), kept < stem.size()};
}

FolderFileName folder_file_name_for(std::string_view name, bool at_root) {
    const bool own_entry = at_root && (name == environments_folder_name ||
                                       name == folder_file_name || name == collection_file_name);
    const std::string encoded = encode_with_first(name, own_entry);
    const std::size_t kept = whole_prefix(encoded, file_name_max_bytes);
    return {encoded.substr(0, kept), kept < encoded.size()};
}

}  // namespace quorvel
