#include "ui/body_file_name.h"

#include <array>

#include "common/unicode_text.h"
#include "common/utf8.h"

namespace quorvel {

namespace {

// Longest file name most Linux file systems take, in bytes.
constexpr std::size_t name_limit = 255;

struct TypeExtension {
    std::string_view media_type;
    std::string_view extension;  // the one added
    std::string_view also;       // another one the name may already end in
    // Plain text is what servers send for many kinds of files: a name with an extension of
    // its own keeps it.
    bool weak = false;
};

constexpr std::array<TypeExtension, 20> type_extensions = {{
    {"application/json", "json", ""},
    {"text/json", "json", ""},
    {"application/xml", "xml", ""},
    {"text/xml", "xml", ""},
    {"text/html", "html", "htm"},
    {"text/plain", "txt", "", true},
    {"text/csv", "csv", ""},
    {"text/css", "css", ""},
    {"text/javascript", "js", "mjs"},
    {"application/javascript", "js", "mjs"},
    {"application/yaml", "yaml", "yml"},
    {"application/pdf", "pdf", ""},
    {"application/zip", "zip", ""},
    {"application/gzip", "gz", "tgz"},
    {"image/png", "png", ""},
    {"image/jpeg", "jpg", "jpeg"},
    {"image/gif", "gif", ""},
    {"image/webp", "webp", ""},
    {"image/svg+xml", "svg", ""},
    {"application/wasm", "wasm", ""},
}};

std::string ascii_lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

// The path of a URL, without scheme, authority, query and fragment.
std::string_view url_path(std::string_view url) {
    url = url.substr(0, url.find_first_of("?#"));
    if (const auto scheme = url.find("://"); scheme != std::string_view::npos) {
        url.remove_prefix(scheme + 3);
    }
    const auto slash = url.find('/');
    return slash == std::string_view::npos ? std::string_view() : url.substr(slash);
}

std::string_view last_segment(std::string_view path) {
    while (!path.empty() && path.back() == '/') {
        path.remove_suffix(1);
    }
    return path.substr(path.rfind('/') + 1);
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// "%" and two hexadecimal digits become their byte; any other "%" stays as it is.
std::string percent_decoded(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 &&
            hex_value(text[i + 2]) >= 0) {
            bytes.push_back(
                static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2])));
            i += 2;
        } else {
            bytes.push_back(text[i]);
        }
    }
    return bytes;
}

// Path separators become "_"; C0 and C1 control characters and DEL go. The text is valid
// UTF-8, so U+0080 to U+009F are the two bytes C2 80 to C2 9F.
std::string without_unsafe_characters(std::string_view text) {
    std::string safe;
    safe.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '/' || byte == '\\') {
            safe.push_back('_');
        } else if (byte < 0x20 || byte == 0x7F) {
            continue;
        } else if (byte == 0xC2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            ++i;
        } else {
            safe.push_back(text[i]);
        }
    }
    return safe;
}

// A leading dot would hide the file; dots and spaces at the end are easily lost.
std::string_view trimmed_name(std::string_view name) {
    while (!name.empty() && (name.front() == '.' || name.front() == ' ')) {
        name.remove_prefix(1);
    }
    while (!name.empty() && (name.back() == '.' || name.back() == ' ')) {
        name.remove_suffix(1);
    }
    return name;
}

const TypeExtension* extension_of(std::span<const NameValue> headers) {
    for (const NameValue& header : headers) {
        if (!equals_ignoring_ascii_case(header.name, "content-type")) {
            continue;
        }
        const std::string type = ascii_lower(
            trim_white_space(std::string_view(header.value).substr(0, header.value.find(';'))));
        for (const TypeExtension& known : type_extensions) {
            if (type == known.media_type) {
                return &known;
            }
        }
        if (type.ends_with("+json")) {
            return &type_extensions[0];
        }
        if (type.ends_with("+xml")) {
            return &type_extensions[2];
        }
        return nullptr;
    }
    return nullptr;
}

bool has_any_extension(std::string_view name) {
    const auto dot = name.rfind('.');
    return dot != std::string_view::npos && dot + 1 < name.size();
}

bool has_extension(std::string_view name, std::string_view extension) {
    if (extension.empty() || name.size() <= extension.size()) {
        return false;
    }
    const std::string_view tail = name.substr(name.size() - extension.size() - 1);
    return tail.front() == '.' && equals_ignoring_ascii_case(tail.substr(1), extension);
}

// Cuts at a character boundary so that at most `limit` bytes remain.
std::string_view cut_to(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) {
        return text;
    }
    while (limit > 0 && (static_cast<unsigned char>(text[limit]) & 0xC0) == 0x80) {
        --limit;
    }
    return text.substr(0, limit);
}

}  // namespace

std::string body_file_name(std::string_view url, std::span<const NameValue> response_headers) {
    const std::string decoded =
        decode_utf8_lossy(percent_decoded(last_segment(url_path(trim_white_space(url)))));
    const std::string safe = without_unsafe_characters(decoded);
    std::string_view stem = trimmed_name(safe);
    if (stem.empty()) {
        stem = fallback_body_file_name;
    }
    const TypeExtension* type = extension_of(response_headers);
    const bool add = type != nullptr && !has_extension(stem, type->extension) &&
                     !has_extension(stem, type->also) && !(type->weak && has_any_extension(stem));
    const std::size_t suffix = add ? type->extension.size() + 1 : 0;
    std::string name(trimmed_name(cut_to(stem, name_limit - suffix)));
    if (name.empty()) {
        name = fallback_body_file_name;
    }
    if (add) {
        name.append(".").append(type->extension);
    }
    return name;
}

}  // namespace quorvel
