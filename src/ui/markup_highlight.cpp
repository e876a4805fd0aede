/*
 * Splits one line of HTML or XML into coloured spans, or works out only the state the next line
 * starts in, with the same state machine for both. The public functions put a LineScanner on the
 * line and the carried MarkupState; its loop hands the current position to the handler of the
 * current context, which moves the position, reports tokens and picks the next context. Tokens go
 * to a Sink: SpanSink cuts them to the range asked for, and a null sink drops them when only the
 * end state is wanted. A construct still open at the line's end stays in the returned state, so
 * lines must be scanned in order.
 */
#include "ui/markup_highlight.h"

#include <algorithm>
#include <array>
#include <string>

namespace quorvel {

namespace {

using Context = MarkupState::Context;

// The elements whose text holds no tags, by MarkupState::raw.
constexpr std::array<std::string_view, 3> raw_elements = {"", "script", "style"};

template <class Char>
bool is_space(Char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

template <class Char>
bool is_ascii_letter(Char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Every unit beyond ASCII counts as part of a name, in UTF-8 and in UTF-16 alike.
template <class Char>
bool is_name_start(Char c) {
    // Where char is signed, the cast wraps a UTF-8 byte above 0x7F to a large unsigned value, so
    // the test holds for it just as for a char16_t beyond ASCII.
    return is_ascii_letter(c) || c == '_' || c == ':' || static_cast<unsigned>(c) >= 0x80;
}

template <class Char>
bool is_name_char(Char c) {
    return is_name_start(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

template <class Char>
bool is_hex_digit(Char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Gives 0 for a unit beyond ASCII, which equals no letter of an element's name. Narrowing alone
// would not do: U+0173 would be cut to 0x73, the letter "s", and could pass for the first letter
// of "script".
template <class Char>
char lower_ascii(Char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a')
                                : static_cast<char>(static_cast<unsigned>(c) < 0x80 ? c : 0);
}

// Scans one line from a state; reports tokens to `emit` until `stop` is reached.
template <class Char>
class LineScanner {
  public:
    using View = std::basic_string_view<Char>;
    struct Sink {
        virtual void add(std::size_t start, std::size_t end, MarkupToken token) = 0;

      protected:
        // Protected, so a sink cannot be deleted through this interface and the destructor need
        // not be virtual.
        ~Sink() = default;
    };

    LineScanner(View line, MarkupState state, Sink* sink)
        : line_(line), state_(state), sink_(sink) {}

    // Scans until the next token would start at or after `stop` (or the line ends).
    MarkupState run(std::size_t stop) {
        // A token that starts before `stop` is scanned to its end on this line, even past `stop`.
        // One step can also report a token that starts at `stop` or later, such as a tag name
        // right behind its "<", so cutting to a range is left to the sink.
        while (at_ < line_.size() && at_ < stop) {
            step();
        }
        return state_;
    }

  private:
    void emit(std::size_t start, std::size_t end, MarkupToken token) {
        // Without a sink the scan takes the same steps and changes the same state; only the
        // reports are dropped.
        if (sink_ != nullptr && start < end) {
            sink_->add(start, end, token);
        }
    }

    bool starts_with_at(std::size_t at, std::string_view text) const {
        // `at` must not exceed the line's size, or the unsigned difference would wrap and the loop
        // below would read past the end.
        if (line_.size() - at < text.size()) {
            return false;
        }
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (line_[at + i] != static_cast<Char>(text[i])) {
                return false;
            }
        }
        return true;
    }

    std::size_t find(std::string_view text, std::size_t from) const {
        for (std::size_t at = from; at < line_.size(); ++at) {
            if (starts_with_at(at, text)) {
                return at;
            }
        }
        return View::npos;
    }

    std::size_t name_end(std::size_t at) const {
        while (at < line_.size() && is_name_char(line_[at])) {
            ++at;
        }
        return at;
    }

    // The raw element a tag name names, ignoring ASCII case; 0 for any other.
    std::uint8_t raw_element(std::size_t start, std::size_t end) const {
        // Entry 0 stands for no raw element, so the search starts at 1. The index found is the
        // very number kept in MarkupState::raw.
        for (std::size_t raw = 1; raw < raw_elements.size(); ++raw) {
            const std::string_view name = raw_elements[raw];
            if (end - start != name.size()) {
                continue;
            }
            bool same = true;
            for (std::size_t i = 0; i < name.size() && same; ++i) {
                same = lower_ascii(line_[start + i]) == name[i];
            }
            if (same) {
                return static_cast<std::uint8_t>(raw);
            }
        }
        return 0;
    }

    void step() {
        // A handler must move at_ forward or switch to a context whose handler does, as
        // after_equals does on ">"; otherwise run would not end.
        switch (state_.context) {
            case Context::Text:
                return text();
            case Context::Tag:
                return tag();
            case Context::AfterEquals:
                return after_equals();
            case Context::QuotedValue:
                return quoted_value(at_);
            case Context::Comment:
                return until(at_, "-->", MarkupToken::Comment);
            case Context::CData:
                return cdata();
            case Context::Declaration:
                return until(at_, ">", MarkupToken::Declaration);
            case Context::RawText:
                return raw_text();
        }
    }

    void text() {
        const Char c = line_[at_];
        if (c == '&') {
            return entity();
        }
        if (c != '<') {
            ++at_;
            return;
        }
        // The longer openings are tested first, since "<!--" and the CDATA marker also start with
        // "<!" and would otherwise be taken for declarations.
        if (starts_with_at(at_, "<!--")) {
            const std::size_t start = at_;
            // The search for the close starts behind the opening marker while the span starts at
            // it. So the dashes of "<!--" cannot serve as those of "-->": "<!-->" alone leaves the
            // comment open.
            at_ += 4;
            until(start, "-->", MarkupToken::Comment);
        } else if (starts_with_at(at_, "<![CDATA[")) {
            emit(at_, at_ + 9, MarkupToken::Declaration);
            at_ += 9;
            state_.context = Context::CData;
        } else if (starts_with_at(at_, "<!") || starts_with_at(at_, "<?")) {
            const std::size_t start = at_;
            at_ += 2;
            until(start, ">", MarkupToken::Declaration);
        } else if (starts_with_at(at_, "</") && at_ + 2 < line_.size() &&
                   is_name_start(line_[at_ + 2])) {
            open_tag(2);
            state_.raw = 0;
        } else if (at_ + 1 < line_.size() && is_name_start(line_[at_ + 1])) {
            // open_tag moves at_ to the end of the name, so the name's start is kept here to look
            // it up afterwards.
            const std::size_t name = at_ + 1;
            open_tag(1);
            state_.raw = raw_element(name, at_);
        } else {
            ++at_;  // a "<" that opens nothing is text
        }
    }

    // "<" or "</" (`marker` units) and the tag name after it.
    void open_tag(std::size_t marker) {
        emit(at_, at_ + marker, MarkupToken::Punctuation);
        const std::size_t end = name_end(at_ + marker);
        emit(at_ + marker, end, MarkupToken::TagName);
        at_ = end;
        state_.context = Context::Tag;
    }

    // Takes a whole reference or nothing. For "&amp;" at 0 the letters end at 4, where the ";"
    // stands, and the span is 0 to 5. Without the ";" on this line, only the "&" is passed over,
    // and what follows is scanned as ordinary text.
    void entity() {
        std::size_t end = at_ + 1;
        if (end < line_.size() && line_[end] == '#') {
            ++end;
            const bool hex = end < line_.size() && (line_[end] == 'x' || line_[end] == 'X');
            end += hex ? 1 : 0;
            const std::size_t digits = end;
            while (end < line_.size() &&
                   (hex ? is_hex_digit(line_[end]) : (line_[end] >= '0' && line_[end] <= '9'))) {
                ++end;
            }
            // "&#" or "&#x" without a digit is no reference; moving `end` back makes the test
            // below fail.
            if (end == digits) {
                end = at_ + 1;
            }
        } else if (end < line_.size() && is_ascii_letter(line_[end])) {
            while (end < line_.size() &&
                   (is_ascii_letter(line_[end]) || (line_[end] >= '0' && line_[end] <= '9'))) {
                ++end;
            }
        }
        if (end > at_ + 1 && end < line_.size() && line_[end] == ';') {
            emit(at_, end + 1, MarkupToken::Entity);
            at_ = end + 1;
        } else {
            ++at_;
        }
    }

    void tag() {
        const Char c = line_[at_];
        if (is_space(c)) {
            ++at_;
        } else if (c == '>') {
            emit(at_, at_ + 1, MarkupToken::Punctuation);
            ++at_;
            // `raw` was set from the tag's name and has to last through its attributes, even over
            // several lines, until this ">" decides how the text after it is read.
            state_.context = state_.raw != 0 ? Context::RawText : Context::Text;
        } else if (c == '/' && at_ + 1 < line_.size() && line_[at_ + 1] == '>') {
            emit(at_, at_ + 2, MarkupToken::Punctuation);
            at_ += 2;
            state_.context = Context::Text;  // a raw element closed at once has no text
            state_.raw = 0;
        } else if (c == '/' || c == '=') {
            emit(at_, at_ + 1, MarkupToken::Punctuation);
            ++at_;
            if (c == '=') {
                state_.context = Context::AfterEquals;
            }
        } else if (c == '"' || c == '\'') {
            open_quote();
        } else {
            // The current unit is none of those that stop the loop, as the branches above took
            // them, so the name has at least one unit and the scan moves on.
            std::size_t end = at_;
            while (end < line_.size() && !is_space(line_[end]) && line_[end] != '>' &&
                   line_[end] != '/' && line_[end] != '=' && line_[end] != '"' &&
                   line_[end] != '\'') {
                ++end;
            }
            emit(at_, end, MarkupToken::AttributeName);
            at_ = end;
        }
    }

    void after_equals() {
        const Char c = line_[at_];
        if (is_space(c)) {
            ++at_;
        } else if (c == '"' || c == '\'') {
            open_quote();
        } else if (c == '>') {
            state_.context = Context::Tag;  // no value: the tag's scan closes it
        } else {
            std::size_t end = at_;
            // A "/" does not end an unquoted value, so that paths stay whole: in "a=b/>" the value
            // is "b/" and the ">" then closes an ordinary start tag.
            while (end < line_.size() && !is_space(line_[end]) && line_[end] != '>') {
                ++end;
            }
            emit(at_, end, MarkupToken::AttributeValue);
            at_ = end;
            state_.context = Context::Tag;
        }
    }

    void open_quote() {
        state_.quote = static_cast<char>(line_[at_]);
        state_.context = Context::QuotedValue;
        const std::size_t start = at_;
        ++at_;
        quoted_value(start);
    }

    // The value from `start` (its opening quote, or the line's start) to its closing quote.
    void quoted_value(std::size_t start) {
        std::size_t end = at_;
        while (end < line_.size() && line_[end] != static_cast<Char>(state_.quote)) {
            ++end;
        }
        // Without the closing quote on this line, the context and the quote character stay in the
        // state, and the next line goes on inside the value from its first unit.
        if (end < line_.size()) {
            ++end;
            state_.context = Context::Tag;
            state_.quote = 0;
        }
        emit(start, end, MarkupToken::AttributeValue);
        at_ = end;
    }

    // A comment or declaration from `start`, whose scan for its `close` goes on from here:
    // coloured with `token` up to and including `close`, or to the line's end when it does not
    // close on this line (and then the next line goes on inside it).
    void until(std::size_t start, std::string_view close, MarkupToken token) {
        // For "c --> d" scanned in the Comment context, the close is found at 2, so the span runs
        // from 0 to 5 and the scan goes on as Text at 5. The token also tells which context to
        // stay in when nothing is found.
        const std::size_t found = find(close, at_);
        const std::size_t end = found == View::npos ? line_.size() : found + close.size();
        emit(start, end, token);
        at_ = end;
        state_.context =
            found == View::npos
                ? (token == MarkupToken::Comment ? Context::Comment : Context::Declaration)
                : Context::Text;
    }

    // The content gets no span and its tags and references are not looked at; only the closing
    // marker is reported.
    void cdata() {
        const std::size_t found = find("]]>", at_);
        if (found == View::npos) {
            at_ = line_.size();
            return;
        }
        emit(found, found + 3, MarkupToken::Declaration);
        at_ = found + 3;
        state_.context = Context::Text;
    }

    // Looks for the end tag of the very element that is open. Other tags are passed over: inside a
    // script, "</style" names another element and "</scripts" is read as one longer name that
    // matches none.
    void raw_text() {
        for (std::size_t at = at_; at + 1 < line_.size(); ++at) {
            if (line_[at] != '<' || line_[at + 1] != '/') {
                continue;
            }
            const std::size_t end = name_end(at + 2);
            if (end > at + 2 && raw_element(at + 2, end) == state_.raw) {
                at_ = at;
                open_tag(2);
                // Cleared so that the ">" of this end tag leads back to Text and not into raw text
                // again.
                state_.raw = 0;
                return;
            }
        }
        at_ = line_.size();
    }

    View line_;
    MarkupState state_;
    Sink* sink_;
    std::size_t at_ = 0;
};

class SpanSink final : public LineScanner<char16_t>::Sink {
  public:
    SpanSink(std::size_t from, std::size_t to) : from_(from), to_(to) {}

    void add(std::size_t start, std::size_t end, MarkupToken token) override {
        // With the range 3 to 8, a token from 1 to 5 is kept as start 3 and length 2; one that
        // lies wholly outside is dropped.
        start = std::max(start, from_);
        end = std::min(end, to_);
        if (start >= end) {
            return;
        }
        spans_.push_back({start, end - start, token});
    }

    std::vector<MarkupSpan> take() { return std::move(spans_); }

  private:
    std::size_t from_;
    std::size_t to_;
    std::vector<MarkupSpan> spans_;
};

}  // namespace

std::vector<MarkupSpan> markup_line_spans(std::u16string_view line, MarkupState state,
                                          std::size_t from, std::size_t to) {
    // `to` is clamped first so that `from` can be clamped to it, which gives from <= to <= the
    // line's size. On a line of 8 units, 10 to 50 becomes the empty range 8 to 8 and yields no
    // spans.
    to = std::min(to, line.size());
    from = std::min(from, to);
    SpanSink sink(from, to);
    // The scan starts at the line's beginning even when `from` is larger, because the context at
    // `from` depends on all that stands before it.
    LineScanner<char16_t>(line, state, &sink).run(to);
    return sink.take();
}

MarkupState markup_line_end_state(std::u16string_view line, MarkupState state) {
    return LineScanner<char16_t>(line, state, nullptr).run(line.size());
}

MarkupState markup_line_end_state(std::string_view line, MarkupState state) {
    return LineScanner<char>(line, state, nullptr).run(line.size());
}

}  // namespace quorvel
