/*
 * Reads JSON text token by token, with pos_ as the one read position. The public readers check
 * ok(), use peek to skip white space and look at the next byte, then let a scan function consume
 * the token. Containers go through enter, which opens a level, and after_item, which handles
 * commas and closes it, sharing depth_ and first_. Failures funnel into fail_at, whose recorded
 * offset makes ok() false from then on and is turned into a line and column by error.
 */
#include "json/json_cursor.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "json/number_parse.h"
#include "json/string_scan.h"

namespace quorvel {

namespace {

bool is_space(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

}  // namespace

void JsonCursor::skip_space() {
    while (pos_ < text_.size() && is_space(text_[pos_])) {
        ++pos_;
    }
}

// The '\0' result is ambiguous, since the text may hold a NUL byte. A caller that must tell the
// two apart compares pos_ with the text size, as skip_value does.
char JsonCursor::peek() {
    skip_space();
    return pos_ < text_.size() ? text_[pos_] : '\0';
}

bool JsonCursor::fail(std::string_view message) {
    return fail_at(pos_, message);
}

// Returns false so that callers can record and return in one statement. The offset is clamped to
// the text size, which also keeps it from equalling npos, the value that means no failure.
bool JsonCursor::fail_at(std::size_t offset, std::string_view message) {
    if (ok()) {
        error_offset_ = std::min(offset, text_.size());
        error_message_ = message;
    }
    return false;
}

// Line and column count from 1, and columns count bytes. For "[x]" failing at offset 1 the column
// is 2; for "[1," failing at the end, offset 3, it is 3. A text that ends in a line feed gives
// column 0 on the line after it.
Error JsonCursor::error() const {
    const std::size_t offset = ok() ? pos_ : error_offset_;
    const std::string_view before = text_.substr(0, offset);
    const std::size_t line = 1 + static_cast<std::size_t>(std::ranges::count(before, '\n'));
    const std::size_t line_start =
        before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
    // A failure at the end of the text points at its last byte, one inside the text at itself.
    const std::size_t column = offset - line_start + (offset < text_.size() ? 1 : 0);
    return make_error(error_message_ + " at line " + std::to_string(line) + " column " +
                      std::to_string(column));
}

// Expects pos_ on the first byte of the word, so callers peek first. On a mismatch, "nul" fails as
// an unfinished value at the end of the text, while "nulx" fails at offset 3. What follows the
// word is not looked at: in "nullx" the x is left for the next call to reject.
bool JsonCursor::expect_literal(std::string_view word) {
    token_ = pos_;
    if (text_.substr(pos_, word.size()) != word) {
        // Point at the first byte that differs, as a reader of the text would look for it.
        std::size_t i = 0;
        while (pos_ + i < text_.size() && i < word.size() && text_[pos_ + i] == word[i]) {
            ++i;
        }
        if (pos_ + i >= text_.size()) {
            return fail_at(text_.size(), "EOF while parsing a value");
        }
        return fail_at(pos_ + i, "expected ident");
    }
    pos_ += word.size();
    return true;
}

bool JsonCursor::read_null() {
    if (!ok()) {
        return false;
    }
    if (peek() != 'n') {
        return fail_type("null");
    }
    return expect_literal("null");
}

bool JsonCursor::read_bool(bool& out) {
    if (!ok()) {
        return false;
    }
    const char c = peek();
    if (c == 't') {
        // Set before the word is checked, so out has meaning only when the call returns true.
        out = true;
        return expect_literal("true");
    }
    if (c == 'f') {
        out = false;
        return expect_literal("false");
    }
    return fail_type("a boolean");
}

bool JsonCursor::read_number(JsonNumber& out) {
    if (!ok()) {
        return false;
    }
    const char c = peek();
    if (c != '-' && (c < '0' || c > '9')) {
        return fail_type("a number");
    }
    return scan_number(&out);
}

// Scans the number at pos_; a null out means the caller wants the syntax and range checked but not
// the value. pos_ moves past the number only after the conversion succeeds, so both conversion
// failures are reported at the number's first byte.
bool JsonCursor::scan_number(JsonNumber* out) {
    token_ = pos_;
    bool integer = false;
    const char* begin = text_.data() + pos_;
    const char* end = text_.data() + text_.size();
    const std::size_t length = json_detail::scan_number_syntax(begin, end, integer);
    if (length == 0) {
        return fail("invalid number");
    }
    // "01" and "1.5.2" are not one number followed by another token: reject them here.
    if (pos_ + length < text_.size()) {
        const char next = text_[pos_ + length];
        if ((next >= '0' && next <= '9') || next == '.' || next == 'e' || next == 'E' ||
            next == '+' || next == '-') {
            return fail_at(pos_ + length, "invalid number");
        }
    }
    JsonNumber scratch;
    JsonNumber& number = out != nullptr ? *out : scratch;
    const auto status =
        json_detail::convert_number(std::string_view(begin, length), integer, number);
    if (status == json_detail::NumberScan::OutOfRange) {
        return fail("number out of range");
    }
    if (status != json_detail::NumberScan::Ok) {
        return fail("invalid number");
    }
    pos_ += length;
    return true;
}

bool JsonCursor::read_string(std::string& out) {
    if (!ok()) {
        return false;
    }
    if (peek() != '"') {
        return fail_type("a string");
    }
    return scan_string(&out, nullptr);
}

// Reads the string at pos_. With raw set and no escapes inside, *raw views the source and
// nothing is copied; otherwise the decoded text goes to *decoded (which raw callers supply).
bool JsonCursor::scan_string(std::string* decoded, std::string_view* raw) {
    // pos_ is on the opening quote and stays there until the closing quote is found, so the
    // failures below pass their own offsets.
    token_ = pos_;
    const char* const base = text_.data();
    const char* const end = base + text_.size();
    const char* p = base + pos_ + 1;
    // Start of the source bytes not yet copied. Plain text is appended in whole runs, when an
    // escape or the closing quote ends one.
    const char* run = p;
    bool copying = raw == nullptr;
    if (copying) {
        decoded->clear();
    }
    for (;;) {
        // The scan must stop just at a quote, a backslash, a control byte or a byte from 0x80 up:
        // after the tests below, whatever is left is taken for a backslash.
        p = json_detail::find_string_special(p, end);
        if (p == end) {
            return fail_at(text_.size(), "EOF while parsing a string");
        }
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"') {
            if (copying) {
                decoded->append(run, p);
                if (raw != nullptr) {
                    *raw = *decoded;
                }
            } else {
                *raw = std::string_view(run, static_cast<std::size_t>(p - run));
            }
            pos_ = static_cast<std::size_t>(p - base) + 1;
            return true;
        }
        if (c >= 0x80) {
            const std::size_t length = json_detail::utf8_sequence_length(p, end);
            if (length == 0) {
                return fail_at(static_cast<std::size_t>(p - base), "invalid UTF-8 in string");
            }
            // The checked sequence stays in the current run and is copied with it, or viewed in
            // place.
            p += length;
            continue;
        }
        if (c < 0x20) {
            return fail_at(static_cast<std::size_t>(p - base),
                           "control character (\\u0000-\\u001F) found while parsing a string");
        }
        // A backslash: from here on the string needs decoding.
        if (!copying) {
            copying = true;
            decoded->clear();
        }
        // Flush the text before the backslash first, so that the decoded character lands after it.
        decoded->append(run, p);
        ++p;
        if (p == end) {
            return fail_at(text_.size(), "EOF while parsing a string");
        }
        switch (*p) {
            case '"':
                decoded->push_back('"');
                break;
            case '\\':
                decoded->push_back('\\');
                break;
            case '/':
                decoded->push_back('/');
                break;
            case 'b':
                decoded->push_back('\b');
                break;
            case 'f':
                decoded->push_back('\f');
                break;
            case 'n':
                decoded->push_back('\n');
                break;
            case 'r':
                decoded->push_back('\r');
                break;
            case 't':
                decoded->push_back('\t');
                break;
            case 'u': {
                const std::size_t at = static_cast<std::size_t>(p - base);
                // p is on the u, so the escape needs five bytes from here: the u and four digits.
                const int unit = end - p < 5 ? -1 : json_detail::parse_hex4(p + 1);
                if (unit < 0) {
                    // Four hex digits cut off by the end of the text are an unfinished string.
                    const bool cut = end - p < 5 && std::all_of(p + 1, end, [](char h) {
                                         return std::isxdigit(static_cast<unsigned char>(h));
                                     });
                    return cut ? fail_at(text_.size(), "EOF while parsing a string")
                               : fail_at(at, "invalid escape");
                }
                // Leaves p on the last hex digit; the shared ++p after the switch steps past it.
                p += 4;
                auto code_point = static_cast<std::uint32_t>(unit);
                if (unit >= 0xDC00 && unit <= 0xDFFF) {
                    return fail_at(at, "lone trailing surrogate in hex escape");
                }
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    if (end - p < 7 || p[1] != '\\' || p[2] != 'u') {
                        return fail_at(at, "lone leading surrogate in hex escape");
                    }
                    const int low = json_detail::parse_hex4(p + 3);
                    // A negative result, for bad hex digits, also falls below 0xDC00 and is caught
                    // here.
                    if (low < 0xDC00 || low > 0xDFFF) {
                        return fail_at(at, "lone leading surrogate in hex escape");
                    }
                    code_point = 0x10000 + ((code_point - 0xD800) << 10) +
                                 (static_cast<std::uint32_t>(low) - 0xDC00);
                    p += 6;
                }
                json_detail::append_utf8(*decoded, code_point);
                break;
            }
            default:
                return fail_at(static_cast<std::size_t>(p - base), "invalid escape");
        }
        ++p;
        run = p;
    }
}

// Steps over the bracket that the caller has already seen. The limit is tested before anything
// changes, so the failure points at the bracket. Levels count from 1, which is why first_ has one
// slot more than json_max_depth.
bool JsonCursor::enter() {
    token_ = pos_;
    if (depth_ >= json_max_depth) {
        return fail("recursion limit exceeded");
    }
    ++pos_;
    ++depth_;
    first_[depth_] = true;
    return true;
}

bool JsonCursor::begin_object() {
    if (!ok()) {
        return false;
    }
    if (peek() != '{') {
        return fail_type("a map");
    }
    return enter();
}

bool JsonCursor::begin_array() {
    if (!ok()) {
        return false;
    }
    if (peek() != '[') {
        return fail_type("a sequence");
    }
    return enter();
}

// Handles the separator or the closing bracket before the next item of the open container.
bool JsonCursor::after_item(char close, bool& more) {
    const bool is_object = close == '}';
    skip_space();
    if (pos_ >= text_.size()) {
        return fail_at(text_.size(),
                       is_object ? "EOF while parsing an object" : "EOF while parsing a list");
    }
    const char c = text_[pos_];
    // Tested before the comma rules, so an empty container closes without an item; the level is
    // given back here.
    if (c == close) {
        ++pos_;
        --depth_;
        more = false;
        return true;
    }
    // The first item has no comma before it. In "[,1]" the comma is therefore left in place, and
    // reading the element rejects it.
    if (first_[depth_]) {
        first_[depth_] = false;
    } else {
        if (c != ',') {
            return fail(is_object ? "expected `,` or `}`" : "expected `,` or `]`");
        }
        ++pos_;
        skip_space();
        // With "[1,]" the failure points at the bracket, not the comma. If the text ends after the
        // comma, more is still set and the caller's next read reports the end.
        if (pos_ < text_.size() && text_[pos_] == close) {
            return fail("trailing comma");
        }
    }
    more = true;
    return true;
}

// False means either closed or failed, so callers check ok() after their loop. A name with escapes
// lives in name_scratch_, which a nested object may overwrite; copy it before reading the value if
// it is needed later.
bool JsonCursor::next_member(std::string_view& name) {
    bool more = false;
    if (!ok() || !after_item('}', more) || !more) {
        return false;
    }
    if (pos_ >= text_.size()) {
        return fail_at(text_.size(), "EOF while parsing an object");
    }
    if (text_[pos_] != '"') {
        return fail("key must be a string");
    }
    if (!scan_string(&name_scratch_, &name)) {
        return false;
    }
    const std::size_t name_offset = token_;
    skip_space();
    if (pos_ >= text_.size()) {
        return fail_at(text_.size(), "EOF while parsing an object");
    }
    if (text_[pos_] != ':') {
        return fail("expected `:`");
    }
    ++pos_;
    token_ = name_offset;
    return true;
}

bool JsonCursor::next_element() {
    bool more = false;
    return ok() && after_item(']', more) && more;
}

// Applies the same checks as the typed readers. It calls itself for each member and element, and
// enter limits how deep that goes. Strings with escapes are decoded into skip_scratch_, so
// skipping a plain string leaves the current member name intact.
bool JsonCursor::skip_value() {
    if (!ok()) {
        return false;
    }
    switch (peek()) {
        case '"': {
            std::string_view raw;
            return scan_string(&skip_scratch_, &raw);
        }
        case '{': {
            if (!enter()) {
                return false;
            }
            std::string_view name;
            while (next_member(name)) {
                if (!skip_value()) {
                    return false;
                }
            }
            // The loop also ends on a failure inside next_member; ok() tells that from a normal
            // close.
            return ok();
        }
        case '[': {
            if (!enter()) {
                return false;
            }
            while (next_element()) {
                if (!skip_value()) {
                    return false;
                }
            }
            return ok();
        }
        case 't':
            return expect_literal("true");
        case 'f':
            return expect_literal("false");
        case 'n':
            return expect_literal("null");
        case '\0':
            if (pos_ >= text_.size()) {
                return fail_at(text_.size(), "EOF while parsing a value");
            }
            return fail("expected value");
        default:
            // Indexing is in range: peek gives '\0' at the end of the text, and that case has
            // returned already.
            if (text_[pos_] == '-' || (text_[pos_] >= '0' && text_[pos_] <= '9')) {
                return scan_number(nullptr);
            }
            return fail("expected value");
    }
}

bool JsonCursor::finish() {
    if (!ok()) {
        return false;
    }
    skip_space();
    if (pos_ < text_.size()) {
        return fail("trailing characters");
    }
    return true;
}

// Words the next value for a type error and then puts pos_ back. Scalars are really read, so a
// malformed one records its own syntax error; for containers the opening bracket is enough.
std::string JsonCursor::describe_next() {
    const std::size_t start = pos_;
    std::string description;
    switch (peek()) {
        case '"': {
            std::string text;
            if (scan_string(&text, nullptr)) {
                description = "string \"" + text + "\"";
            }
            break;
        }
        case '{':
            description = "map";
            break;
        case '[':
            description = "sequence";
            break;
        case 't':
        case 'f': {
            bool value = false;
            if (read_bool(value)) {
                description = value ? "boolean `true`" : "boolean `false`";
            }
            break;
        }
        case 'n':
            if (expect_literal("null")) {
                description = "null";
            }
            break;
        default: {
            JsonNumber number;
            if (pos_ < text_.size() &&
                (text_[pos_] == '-' || (text_[pos_] >= '0' && text_[pos_] <= '9')) &&
                scan_number(&number)) {
                description =
                    std::string(number.kind == JsonNumber::Kind::Double ? "floating point `"
                                                                        : "integer `") +
                    std::string(number.text) + "`";
            } else if (ok()) {
                (void)skip_value();  // records the syntax error
            }
        }
    }
    pos_ = start;
    return description;
}

// Looking at the value can itself fail, and that syntax error then stands: asking for a number at
// "tru" reports the unfinished literal. Asking for a string at 42 gives "invalid type: integer
// `42`, expected a string".
bool JsonCursor::fail_type(std::string_view expected) {
    if (!ok()) {
        return false;
    }
    const std::size_t start = pos_;
    const std::string found = describe_next();
    if (!ok()) {
        return false;
    }
    return fail_at(start, "invalid type: " + found + ", expected " + std::string(expected));
}

}  // namespace quorvel
