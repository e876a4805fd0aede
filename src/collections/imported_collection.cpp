/*
 * Turns the loose text found in another program's export into the fields a collection request
 * keeps: form bodies, split URLs, upper-case methods and a Basic or Bearer auth lifted out of a
 * header. The encoding, Base64 and trimming helpers in the unnamed namespace serve the public
 * functions below them, which keep no state between calls. move_authorization_header is the one
 * public function that changes its argument, and it respects an auth already there, so an importer
 * sets the request's auth before calling it. not_imported_summary is for the end of an import,
 * once the notes are collected.
 */
#include "collections/imported_collection.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

namespace quorvel {

namespace {

constexpr std::string_view hex_digits = "0123456789ABCDEF";

// Takes an unsigned char because isalnum is undefined for a negative char, which a UTF-8 byte can
// be.
bool unreserved(unsigned char c) {
    return std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~';
}

void append_form_encoded(std::string& out, std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        // A closed reference is copied with its braces: `a b&{{id}}` becomes `a+b%26{{id}}`.
        // Without a closing `}}` the braces fall through and are encoded like other bytes, `{` as
        // %7B.
        if (text.substr(i).starts_with("{{")) {
            const std::size_t end = text.find("}}", i + 2);
            if (end != std::string_view::npos) {
                out.append(text.substr(i, end + 2 - i));
                i = end + 2;
                continue;
            }
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (unreserved(c)) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            // Works byte by byte, so é in UTF-8 (C3 A9) becomes %C3%A9.
            out += '%';
            out += hex_digits[c >> 4];
            out += hex_digits[c & 0x0F];
        }
        ++i;
    }
}

int base64_value(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    return c == '+' ? 62 : c == '/' ? 63 : -1;
}

// Standard Base64 with optional padding; nothing on a broken text.
bool decode_base64(std::string_view text, std::string& out) {
    while (text.ends_with('=')) {
        text.remove_suffix(1);
    }
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        const int value = base64_value(c);
        if (value < 0) {
            // out may already hold the bytes decoded before this character, so a caller must
            // ignore it after false.
            return false;
        }
        // A character adds six bits, and a byte leaves once eight are waiting: `YT` gives 24 and
        // 19, so bits is 1555 with count 12, and 1555 >> 4 is 97, `a`. Bits already used shift out
        // of the top of the unsigned value, and those left over at the end are ignored.
        bits = (bits << 6) | static_cast<unsigned>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return true;
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) {
        text.remove_suffix(1);
    }
    return text;
}

// The auth an Authorization header value stands for; None when it is neither scheme.
Auth auth_of_header(std::string_view value) {
    value = trim(value);
    const std::size_t space = value.find(' ');
    const std::string_view scheme = value.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? "" : trim(value.substr(space));
    Auth auth;
    // A scheme with nothing after it stays None, so the caller leaves its header in place.
    if (rest.empty()) {
        return auth;
    }
    if (equals_ignoring_case(scheme, "Bearer")) {
        auth.kind = AuthKind::Bearer;
        auth.token = std::string(rest);
    } else if (std::string pair; equals_ignoring_case(scheme, "Basic") &&
                                 decode_base64(rest, pair) && pair.find(':') != std::string::npos) {
        auth.kind = AuthKind::Basic;
        // The first colon divides the pair, so a password may hold more of them: `YTpiOmM=`
        // decodes to `a:b:c`, which is user `a` and password `b:c`.
        auth.username = pair.substr(0, pair.find(':'));
        auth.password = pair.substr(pair.find(':') + 1);
    }
    return auth;
}

}  // namespace

std::size_t ImportedCollection::request_count() const {
    return static_cast<std::size_t>(std::ranges::count_if(
        nodes, [](const ImportedNode& n) { return n.kind == ImportedNode::Kind::Request; }));
}

std::string not_imported_summary(const ImportedCollection& collection) {
    if (collection.not_imported.empty()) {
        return {};
    }
    // Kinds in the order they were first met, each with its places.
    std::vector<std::string> kinds;
    std::map<std::string, std::vector<std::string>, std::less<>> places;
    for (const NotImported& item : collection.not_imported) {
        auto [found, added] = places.try_emplace(item.what);
        if (added) {
            kinds.push_back(item.what);
        }
        // A note without a place concerns the whole file and is shown under the collection's name.
        found->second.push_back(item.where.empty() ? collection.name : item.where);
    }
    std::string text = "Not imported:";
    for (const std::string& kind : kinds) {
        const std::vector<std::string>& where = places[kind];
        text += "\n- " + kind + " (" + std::to_string(where.size()) + "): ";
        for (std::size_t i = 0; i < where.size() && i < 3; ++i) {
            text += (i > 0 ? ", " : "") + where[i];
        }
        // The count in brackets is the full number, so five places print as `(5): a, b, c, …`.
        if (where.size() > 3) {
            text += ", …";
        }
    }
    return text;
}

// Does not look at `enabled`, so disabled fields must be dropped by the caller.
std::string form_body(const std::vector<KeyValue>& fields) {
    std::string body;
    for (const KeyValue& field : fields) {
        // The `=` is written even for an empty name and value, so body is non-empty after the
        // first field and this test is enough to place the `&`.
        if (!body.empty()) {
            body += '&';
        }
        append_form_encoded(body, field.key);
        body += '=';
        append_form_encoded(body, field.value);
    }
    return body;
}

SplitUrl split_url(std::string_view url) {
    SplitUrl split;
    // The fragment is cut first, so a `?` behind the `#` is not taken for a query.
    const std::size_t hash = url.find('#');
    if (hash != std::string_view::npos) {
        split.had_fragment = true;
        url = url.substr(0, hash);
    }
    const std::size_t question = url.find('?');
    split.base = std::string(url.substr(0, question));
    if (question == std::string_view::npos) {
        return split;
    }
    std::string_view query = url.substr(question + 1);
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        // Empty pairs are skipped and the first `=` divides the others: `a=b=c&&d` gives `a` with
        // `b=c` and `d` with an empty value.
        if (!pair.empty()) {
            const std::size_t eq = pair.find('=');
            split.query.push_back(
                {std::string(pair.substr(0, eq)),
                 eq == std::string_view::npos ? std::string() : std::string(pair.substr(eq + 1)),
                 true});
        }
        if (amp == std::string_view::npos) {
            break;
        }
        query.remove_prefix(amp + 1);
    }
    return split;
}

void move_authorization_header(CollectionRequest& request) {
    if (request.auth.kind != AuthKind::None) {
        return;
    }
    for (auto row = request.headers.begin(); row != request.headers.end(); ++row) {
        if (!row->enabled || !equals_ignoring_case(row->key, "Authorization")) {
            continue;
        }
        // Only the first enabled Authorization header is tried. With another scheme, such as
        // Digest, it stays a header and the search ends.
        Auth auth = auth_of_header(row->value);
        if (auth.kind != AuthKind::None) {
            request.auth = std::move(auth);
            // erase invalidates row; the return below keeps the loop from stepping it.
            request.headers.erase(row);
        }
        return;
    }
}

std::string imported_method(std::string_view method) {
    method = trim(method);
    std::string out(method.empty() ? std::string_view("GET") : method);
    for (char& c : out) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

}  // namespace quorvel
