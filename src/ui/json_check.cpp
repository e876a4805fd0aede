/*
 * Checks that a UTF-16 text is one JSON value and, if not, says where and why. The walk is a loop
 * over tokens rather than a recursion: `want_` holds what may come next and `open_` the brackets
 * still open, so nesting grows a vector and not the call stack. Each round skips white space and
 * takes one token, which moves `at_` past it and sets the next `want_`. The first fault ends the
 * walk. A sink, when given, has by then received the pieces before the fault, so pieces alone do
 * not mean the text is valid.
 */
#include "ui/json_check.h"

#include <vector>

namespace quorvel {

namespace {

// Just the four characters JSON allows between tokens; a no-break space is not skipped and ends in
// a fault.
bool is_space(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool is_digit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// The underscore counts as a letter so that a word like "my_name" is read whole and faulted at its
// start.
bool is_letter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

bool is_hex(char16_t c) {
    return is_digit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// A character that can start a value: after a value it most likely means a missing ",".
bool starts_value(char16_t c) {
    return c == u'"' || c == u'{' || c == u'[' || c == u'-' || is_digit(c) || is_letter(c);
}

// The offset that a fault at the end of the text points at: after the last character that is
// not white space.
std::size_t end_point(std::u16string_view text) {
    // For "[1," followed by a line break this gives 3, just after the comma, and not a spot on the
    // empty last line.
    std::size_t end = text.size();
    while (end > 0 && is_space(text[end - 1])) {
        --end;
    }
    return end;
}

// Line and column count from 1. Only "\n" starts a new line, so a "\r" before it is one more
// character of the line it ends.
JsonFault fault_at(std::u16string_view text, std::size_t offset, std::string message) {
    std::size_t line = 1;
    std::size_t line_start = 0;
    for (std::size_t at = 0; at < offset; ++at) {
        if (text[at] == u'\n') {
            ++line;
            line_start = at + 1;
        }
    }
    std::size_t column = 1;
    for (std::size_t at = line_start; at < offset; ++at) {
        // The second half of a surrogate pair is the same character as the first.
        const bool low_half = text[at] >= 0xDC00 && text[at] <= 0xDFFF && at > line_start &&
                              text[at - 1] >= 0xD800 && text[at - 1] <= 0xDBFF;
        // For a quoted string holding one emoji, then a space and an "x", the x has offset 5 and
        // column 5, since the two halves count once; without this it would be column 6.
        column += low_half ? 0 : 1;
    }
    return {offset, line, column, std::move(message)};
}

// What the walk waits for next.
enum class Want : std::uint8_t {
    Value,
    FirstMember,   // after "{": a name or "}"
    Member,        // after "," in an object: a name
    FirstElement,  // after "[": a value or "]"
    Element,       // after "," in an array: a value
    Colon,
    AfterValue,  // "," or the closer of the open container, or the end
};

class Walk {
  public:
    Walk(std::u16string_view text, JsonPieceSink* sink) : text_(text), sink_(sink) {}

    std::optional<JsonFault> run() {
        for (;;) {
            skip_space();
            if (at_ >= text_.size()) {
                return at_end();
            }
            if (!step()) {
                return std::move(fault_);
            }
        }
    }

  private:
    // Returns false so that a caller can record the fault and stop in one statement; run then
    // hands the fault out.
    bool fail(std::size_t offset, std::string message) {
        fault_ = fault_at(text_, offset, std::move(message));
        return false;
    }

    // `end` is one past the last character, and a string's piece includes its quotes. Member names
    // are sent as Scalar too, so a sink tells them apart only by the Colon that follows.
    void emit(JsonPiece kind, std::size_t start, std::size_t end) {
        if (sink_ != nullptr) {
            sink_->piece(kind, start, end);
        }
    }

    void skip_space() {
        while (at_ < text_.size() && is_space(text_[at_])) {
            ++at_;
        }
    }

    std::optional<JsonFault> at_end() {
        const std::size_t end = end_point(text_);
        switch (want_) {
            case Want::AfterValue:
                // The only end without a fault: a value was read and each bracket is closed.
                if (open_.empty()) {
                    return std::nullopt;
                }
                return fault_at(
                    text_, end,
                    open_.back() == u'{' ? "expected ',' or '}'" : "expected ',' or ']'");
            case Want::FirstMember:
                return fault_at(text_, end, "expected a member name or '}'");
            case Want::Member:
                return fault_at(text_, end, "expected a member name");
            case Want::Colon:
                return fault_at(text_, end, "expected ':'");
            case Want::FirstElement:
                return fault_at(text_, end, "expected a value or ']'");
            case Want::Value:
            case Want::Element:
                break;
        }
        return fault_at(text_, end, "expected a value");
    }

    bool step() {
        const char16_t c = text_[at_];
        switch (want_) {
            case Want::Value:
                return value();
            case Want::FirstMember:
                if (c == u'}') {
                    return close();
                }
                return member_name();
            case Want::Member:
                // Member is wanted only after a comma, so a "}" here makes that comma the fault:
                // {"a":1,} is reported at offset 6, not at the brace.
                if (c == u'}') {
                    return fail(comma_, "trailing ','");
                }
                return member_name();
            case Want::FirstElement:
                if (c == u']') {
                    return close();
                }
                return value();
            case Want::Element:
                if (c == u']') {
                    return fail(comma_, "trailing ','");
                }
                return value();
            case Want::Colon:
                if (c != u':') {
                    return fail(at_, "expected ':'");
                }
                emit(JsonPiece::Colon, at_, at_ + 1);
                ++at_;
                want_ = Want::Value;
                return true;
            case Want::AfterValue:
                return after_value(c);
        }
        return true;
    }

    bool after_value(char16_t c) {
        if (open_.empty()) {
            return fail(at_, "text after the end of the value");
        }
        // Only the innermost bracket counts, so "[1}" is a fault at offset 2 and a "}" never
        // closes a "[".
        const char16_t closer = open_.back() == u'{' ? u'}' : u']';
        if (c == closer) {
            return close();
        }
        if (c == u',') {
            emit(JsonPiece::Comma, at_, at_ + 1);
            comma_ = at_++;
            want_ = open_.back() == u'{' ? Want::Member : Want::Element;
            return true;
        }
        // In "[1 2]" the 2 looks like another value, so the message names just the missing comma.
        if (starts_value(c)) {
            return fail(at_, "expected ','");
        }
        return fail(at_, closer == u'}' ? "expected ',' or '}'" : "expected ',' or ']'");
    }

    // Needs an open container. FirstMember and FirstElement follow directly on a push, and
    // after_value turns away the empty case before it gets here.
    bool close() {
        emit(JsonPiece::Close, at_, at_ + 1);
        ++at_;
        open_.pop_back();
        want_ = Want::AfterValue;
        return true;
    }

    bool member_name() {
        const char16_t c = text_[at_];
        if (c == u'"') {
            if (!string()) {
                return false;
            }
            want_ = Want::Colon;
            return true;
        }
        if (c == u'\'') {
            return fail(at_, "names and strings take double quotes");
        }
        if (c == u'/') {
            return fail(at_, "JSON has no comments");
        }
        return fail(at_, want_ == Want::Member ? "expected a member name"
                                               : "expected a member name or '}'");
    }

    bool value() {
        const char16_t c = text_[at_];
        if (c == u'{' || c == u'[') {
            emit(JsonPiece::Open, at_, at_ + 1);
            open_.push_back(c);
            ++at_;
            // Returns before the end of the method, as an opened container is not yet a finished
            // value.
            want_ = c == u'{' ? Want::FirstMember : Want::FirstElement;
            return true;
        }
        if (c == u'"') {
            if (!string()) {
                return false;
            }
        } else if (c == u'-' || is_digit(c)) {
            if (!number()) {
                return false;
            }
        } else if (is_letter(c)) {
            if (!word()) {
                return false;
            }
        } else if (c == u'\'') {
            return fail(at_, "names and strings take double quotes");
        } else if (c == u'/') {
            return fail(at_, "JSON has no comments");
        } else {
            return fail(at_, "expected a value");
        }
        want_ = Want::AfterValue;
        return true;
    }

    bool string() {
        // `at_` stays on the opening quote until the string is whole, so an unclosed one is
        // reported where it starts.
        const std::size_t start = at_;
        std::size_t at = at_ + 1;
        while (at < text_.size()) {
            const char16_t c = text_[at];
            if (c == u'"') {
                emit(JsonPiece::Scalar, start, at + 1);
                at_ = at + 1;
                return true;
            }
            // A line break ends the search with "string not closed" and not as a control
            // character, which is what the other characters below 0x20 get.
            if (c == u'\n' || c == u'\r') {
                break;
            }
            if (c < 0x20) {
                return fail(at, "control character in a string");
            }
            if (c == u'\\') {
                if (at + 1 >= text_.size()) {
                    break;
                }
                const char16_t escaped = text_[at + 1];
                if (escaped == u'u') {
                    // `at` is on the backslash, so the digits are at 2 to 5 and the escape is 6
                    // units long.
                    for (std::size_t i = 2; i < 6; ++i) {
                        if (at + i >= text_.size() || !is_hex(text_[at + i])) {
                            return fail(at, "expected four hex digits after \\u");
                        }
                    }
                    at += 6;
                    continue;
                }
                if (std::u16string_view(u"\"\\/bfnrt").find(escaped) == std::u16string_view::npos) {
                    return fail(at, "invalid escape");
                }
                at += 2;
                continue;
            }
            ++at;
        }
        return fail(start, "string not closed");
    }

    // Moves `at` only over digits and leaves it where it was when there are none, so the fault
    // points at the spot that lacks a digit: offset 2 for "1." and offset 3 for "1e+".
    bool digits(std::size_t& at) {
        const std::size_t start = at;
        while (at < text_.size() && is_digit(text_[at])) {
            ++at;
        }
        return at > start;
    }

    bool number() {
        const std::size_t start = at_;
        std::size_t at = at_;
        if (text_[at] == u'-') {
            ++at;
        }
        // A leading 0 stands alone, so in "01" the 1 is left over and the last check faults it at
        // offset 1.
        if (at < text_.size() && text_[at] == u'0') {
            ++at;
        } else if (!digits(at)) {
            return fail(at, "invalid number");
        }
        if (at < text_.size() && text_[at] == u'.') {
            ++at;
            if (!digits(at)) {
                return fail(at, "invalid number");
            }
        }
        if (at < text_.size() && (text_[at] == u'e' || text_[at] == u'E')) {
            ++at;
            if (at < text_.size() && (text_[at] == u'+' || text_[at] == u'-')) {
                ++at;
            }
            if (!digits(at)) {
                return fail(at, "invalid number");
            }
        }
        // "01", "1.2.3" and "12ab" are not a number followed by something else.
        if (at < text_.size() &&
            (is_digit(text_[at]) || is_letter(text_[at]) || text_[at] == u'.')) {
            return fail(at, "invalid number");
        }
        emit(JsonPiece::Scalar, start, at);
        at_ = at;
        return true;
    }

    bool word() {
        const std::size_t start = at_;
        std::size_t end = at_;
        // Takes the whole run of letters and digits first, so "trueish" is one unknown word and
        // not true with text after it.
        while (end < text_.size() && (is_letter(text_[end]) || is_digit(text_[end]))) {
            ++end;
        }
        const std::u16string_view found = text_.substr(start, end - start);
        if (found != u"true" && found != u"false" && found != u"null") {
            std::u16string lower(found);
            for (char16_t& c : lower) {
                c = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
            }
            // Lower-casing serves only the message: "True" is refused as well, with a hint about
            // the spelling.
            const bool literal = lower == u"true" || lower == u"false" || lower == u"null";
            return fail(start, literal ? "true, false and null are written in lower case"
                                       : "expected a value");
        }
        emit(JsonPiece::Scalar, start, end);
        at_ = end;
        return true;
    }

    std::u16string_view text_;
    JsonPieceSink* sink_;
    std::size_t at_ = 0;
    std::size_t comma_ = 0;  // the last "," met, for a trailing one
    Want want_ = Want::Value;
    std::vector<char16_t> open_;  // the open containers' brackets, innermost last
    std::optional<JsonFault> fault_;
};

}  // namespace

// The walk keeps a view of the text, which has to stay alive for the length of the call; `sink`
// may be null.
std::optional<JsonFault> check_json(std::u16string_view text, JsonPieceSink* sink) {
    return Walk(text, sink).run();
}

std::string json_fault_text(const JsonFault& fault) {
    return "line " + std::to_string(fault.line) + ", column " + std::to_string(fault.column) +
           ": " + fault.message;
}

}  // namespace quorvel
