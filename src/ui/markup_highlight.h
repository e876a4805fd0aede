#pragma once

// Colouring HTML and XML one line at a time, for the response body view: tag names, attribute
// names and values, comments, declarations (<!DOCTYPE …>, <?xml …?>, CDATA markers), entities
// and the punctuation of tags. Pure and free of the user interface. Unlike JSON, a tag or a
// comment may run over many lines, so each line starts from the state the line before it ended
// in (MarkupState): lines are the pieces, and the state is carried from one to the next.
//
// Nothing the scan looks ahead for ("<!--", "-->", "]]>", "</script", "&amp;") holds white
// space, and the end of a line counts as white space, so colouring a text line by line with the
// state carried gives the colours the whole text would get as one line with its line breaks.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace quorvel {

enum class MarkupToken : std::uint8_t {
    TagName,
    AttributeName,
    AttributeValue,  // with its quotes
    Comment,         // "<!--" to "-->"
    Punctuation,     // "<", "</", ">", "/>", "="
    Declaration,     // "<!DOCTYPE …>", "<?…?>", "<![CDATA[", "]]>"
    Entity,          // "&amp;", "&#38;", "&#x26;" in text
};

// Where the scan stands between two lines. Small, so that a view can keep one per line.
struct MarkupState {
    enum class Context : std::uint8_t {
        Text,
        Tag,          // inside a start or end tag, after its name
        AfterEquals,  // after "=", before the value
        QuotedValue,  // inside a value quoted by `quote`
        Comment,      // inside "<!--"
        CData,        // inside "<![CDATA["
        Declaration,  // inside "<!…" or "<?…"
        RawText,      // inside <script> or <style>: no tags until its end tag
    };
    Context context = Context::Text;
    char quote = 0;  // '"' or '\'' inside a quoted value
    // The element whose text is raw, while in its start tag and its text: 0 none, 1 script,
    // 2 style.
    std::uint8_t raw = 0;

    bool operator==(const MarkupState&) const = default;
};

// One token, or the part of it inside the range asked for. Offsets are code units from the
// line's start (UTF-16 as the body view counts them, or bytes).
struct MarkupSpan {
    std::size_t start = 0;
    std::size_t length = 0;
    MarkupToken token = MarkupToken::Punctuation;

    bool operator==(const MarkupSpan&) const = default;
};

// The tokens of `line` that overlap [from, to), in order and cut to that range, for a line that
// starts in `state`. Text between tags gets no span. Costs the length of the line up to `to`
// and a few characters beyond it.
[[nodiscard]] std::vector<MarkupSpan> markup_line_spans(std::u16string_view line, MarkupState state,
                                                        std::size_t from, std::size_t to);

// The state the next line starts in, after `line` (without its line break) started in `state`.
// The same for UTF-16 and for UTF-8 text: only ASCII characters steer the scan.
[[nodiscard]] MarkupState markup_line_end_state(std::u16string_view line, MarkupState state);
[[nodiscard]] MarkupState markup_line_end_state(std::string_view line, MarkupState state);

}  // namespace quorvel
