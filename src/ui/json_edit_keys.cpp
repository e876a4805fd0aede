/*
 * Each key is answered by computing one replacement on the current text and the selection that
 * follows it; nothing here changes the text itself. on_key is the way in: it checks the revision,
 * has decide choose the edit, then moves the remembered closer offsets so they fit the text as it
 * will be once the edit is made. That works only if the returned edit is applied as a single
 * change before the next key arrives. The free functions keep no state, so what lasts between keys
 * is held in JsonEditKeys alone.
 */
#include "ui/json_edit_keys.h"

#include <algorithm>

namespace quorvel {

namespace {

bool is_blank(char16_t c) {
    return c == u' ' || c == u'\t';
}

// An offset just after a line break is already the start of its line and comes back unchanged.
// Offset 0 is kept apart because offset - 1 would wrap round and make rfind search the whole text.
std::size_t line_start(std::u16string_view text, std::size_t offset) {
    const std::size_t before =
        offset == 0 ? std::u16string_view::npos : text.rfind(u'\n', offset - 1);
    return before == std::u16string_view::npos ? 0 : before + 1;
}

// Stops before the \r of a \r\n break, but does not go back past offset, even when offset stands
// between the two.
std::size_t line_end(std::u16string_view text, std::size_t offset) {
    const std::size_t found = text.find(u'\n', offset);
    std::size_t end = found == std::u16string_view::npos ? text.size() : found;
    if (end > offset && text[end - 1] == u'\r') {
        --end;
    }
    return end;
}

// Whether `offset` lies inside a string: JSON strings never hold a line break, so the quotes
// from the line's start decide.
bool in_string(std::u16string_view text, std::size_t offset) {
    bool inside = false;
    for (std::size_t at = line_start(text, offset); at < offset; ++at) {
        if (text[at] == u'"') {
            inside = !inside;
        } else if (inside && text[at] == u'\\') {
            // Steps over the escaped character, so in "a\"b" the middle quote does not end the
            // string.
            ++at;
        }
    }
    return inside;
}

// Where a pair may open: before the end, white space or what follows a value.
bool pair_fits_before(std::u16string_view text, std::size_t offset) {
    if (offset >= text.size()) {
        return true;
    }
    const char16_t next = text[offset];
    return next == u' ' || next == u'\t' || next == u'\n' || next == u'\r' || next == u'}' ||
           next == u']' || next == u',' || next == u':';
}

// Any other character gives a quote, so callers first make sure that they hold one of the three
// openers.
char16_t closer_of(char16_t opener) {
    return opener == u'{' ? u'}' : opener == u'[' ? u']' : u'"';
}

BodyEdit replace(std::size_t start, std::size_t end, std::u16string text, std::size_t caret,
                 bool typed = false) {
    return {start, end, std::move(text), caret, caret, typed};
}

BodyEdit enter(const BodyText& now) {
    const std::u16string_view text = now.text;
    const std::size_t start = std::min(now.anchor, now.caret);
    std::size_t end = std::max(now.anchor, now.caret);
    const std::size_t first = line_start(text, start);
    std::size_t indent_end = first;
    // Only blanks left of the selection count, so Enter in the middle of the indentation copies
    // just the part before it.
    while (indent_end < start && is_blank(text[indent_end])) {
        ++indent_end;
    }
    const std::u16string indent(text.substr(first, indent_end - first));
    // The text after the caret starts the new line at its indentation.
    while (end < text.size() && is_blank(text[end])) {
        ++end;
    }
    std::size_t before = start;
    while (before > first && is_blank(text[before - 1])) {
        --before;
    }
    const char16_t opener = before > first ? text[before - 1] : u'\0';
    const char16_t next = end < text.size() ? text[end] : u'\0';
    // The test is made at the opener's own position, so a brace that is part of a string does not
    // indent the next line.
    const bool opens = (opener == u'{' || opener == u'[') && !in_string(text, before - 1);
    std::u16string inserted = u"\n" + indent;
    if (opens) {
        inserted += json_indent_unit;
        // Taken before the closer's line is added. Between { and } on a line indented by two, the
        // insert is a break, four spaces, a break and two spaces: the caret lands after the four,
        // and the closer gets its own line at the opener's indentation.
        const std::size_t caret = start + inserted.size();
        if (next == closer_of(opener)) {
            inserted += u"\n" + indent;
        }
        return replace(start, end, std::move(inserted), caret);
    }
    // A closer after the caret goes back one level.
    if ((next == u'}' || next == u']') && inserted.ends_with(json_indent_unit)) {
        inserted.resize(inserted.size() - json_indent_unit.size());
    }
    const std::size_t caret = start + inserted.size();
    return replace(start, end, std::move(inserted), caret);
}

}  // namespace

BodyEdit indent_lines(std::u16string_view text, std::size_t start, std::size_t end, bool outdent) {
    const std::size_t first = line_start(text, start);
    // Stepping back onto the break keeps line_end from running on to the end of the next line.
    if (end > start && end > 0 && text[end - 1] == u'\n') {
        --end;
    }
    const std::size_t last = line_end(text, std::max(end, start));
    std::u16string out;
    out.reserve(last - first + (last - first) / 8 + 2);
    std::size_t at = first;
    for (;;) {
        std::size_t stop = text.find(u'\n', at);
        // With \r\n breaks, last may lie before the \r, so a break found beyond it must not
        // stretch the final line.
        stop = stop == std::u16string_view::npos || stop > last ? last : stop;
        std::u16string_view line = text.substr(at, stop - at);
        if (outdent) {
            if (line.starts_with(json_indent_unit)) {
                line.remove_prefix(json_indent_unit.size());
            } else if (!line.empty() && is_blank(line.front())) {
                line.remove_prefix(1);
            }
        } else if (!line.empty() && line != u"\r") {
            // Blank lines, including those that hold only the \r of their break, get no trailing
            // spaces.
            out += json_indent_unit;
        }
        out += line;
        if (stop >= last) {
            break;
        }
        out += u'\n';
        at = stop + 1;
    }
    const std::size_t size = out.size();
    return {first, last, std::move(out), first, first + size, false};
}

std::optional<BodyEdit> JsonEditKeys::on_key(BodyKey key, std::u16string_view typed,
                                             const BodyText& now, std::uint64_t revision) {
    if (revision != expected_revision_) {
        closers_.clear();
    }
    new_closer_.reset();
    std::optional<BodyEdit> edit = decide(key, typed, now);
    if (!edit) {
        // The box acts on its own: what it does is not followed.
        closers_.clear();
        return edit;
    }
    // A pure selection move has an empty range and an empty text; it must not count as a change
    // below.
    const bool changes = edit->start != edit->end || !edit->text.empty();
    // follow works on offsets in the old text, while new_closer_ already counts in the new one and
    // would be shifted twice if it were added first. Typing [ inside {} moves the outer closer
    // from 1 to 3, then adds 2, which fits {[]}.
    follow(*edit);
    if (new_closer_) {
        closers_.push_back(*new_closer_);
    }
    // The next key must arrive with exactly this count, one higher if the text changes, or the
    // closers are forgotten.
    expected_revision_ = revision + (changes ? 1 : 0);
    return edit;
}

std::optional<BodyEdit> JsonEditKeys::decide(BodyKey key, std::u16string_view typed,
                                             const BodyText& now) {
    const std::size_t start = std::min(now.anchor, now.caret);
    const std::size_t end = std::max(now.anchor, now.caret);
    switch (key) {
        case BodyKey::Text:
            return typed_text(typed, now);
        case BodyKey::Enter:
            return enter(now);
        case BodyKey::Tab:
        case BodyKey::BackTab:
            if (start == end) {
                return std::nullopt;
            }
            {
                BodyEdit edit = indent_lines(now.text, start, end, key == BodyKey::BackTab);
                if (now.text.substr(edit.start, edit.end - edit.start) == edit.text) {
                    // Nothing to outdent: the lines are selected, the text and Undo untouched.
                    return BodyEdit{edit.start, edit.start, {}, edit.anchor, edit.caret, false};
                }
                return edit;
            }
        case BodyKey::Backspace: {
            if (start != end || start == 0) {
                return std::nullopt;
            }
            const char16_t before = now.text[start - 1];
            const char16_t after = start < now.text.size() ? now.text[start] : u'\0';
            // The closer must be a remembered one: in an equal pair that was already in the text,
            // Backspace removes just the opener.
            const bool pair = (before == u'{' || before == u'[' || before == u'"') &&
                              after == closer_of(before) && closer_at(start);
            if (pair) {
                return replace(start - 1, start + 1, {}, start - 1);
            }
            // Outside ASCII one visible character may take several units, and \n may have a \r
            // before it, so removing a single unit could split them.
            if (before >= 0x80 || before == u'\n') {
                return std::nullopt;
            }
            return replace(start - 1, start, {}, start - 1);
        }
    }
    return std::nullopt;
}

std::optional<BodyEdit> JsonEditKeys::typed_text(std::u16string_view typed, const BodyText& now) {
    const std::u16string_view text = now.text;
    const std::size_t start = std::min(now.anchor, now.caret);
    const std::size_t end = std::max(now.anchor, now.caret);
    const auto plain = [&] {
        return replace(start, end, std::u16string(typed), start + typed.size(), true);
    };
    if (typed.size() != 1) {
        return plain();
    }
    const char16_t c = typed.front();
    const bool is_closer = c == u'}' || c == u']' || c == u'"';
    // Tested before in_string, because a caret right before a closing quote counts as inside the
    // string, and the quote would be inserted a second time.
    if (is_closer && start == end && start < text.size() && text[start] == c && closer_at(start)) {
        // Over the closer this box put in: step over it.
        std::erase(closers_, start);
        return BodyEdit{start, start, {}, start + 1, start + 1, false};
    }
    if (c != u'{' && c != u'[' && c != u'"') {
        return plain();
    }
    if (in_string(text, start)) {
        return plain();
    }
    const char16_t closer = closer_of(c);
    if (start != end) {
        // Around a selection: the selection stays, inside the pair.
        std::u16string wrapped =
            std::u16string(1, c) + std::u16string(text.substr(start, end - start));
        wrapped += closer;
        // Counted in the new text: wrapping ab at [0, 2) gives {ab} with the closer at 3 and units
        // 1 to 3 selected.
        new_closer_ = end + 1;
        return BodyEdit{start, end, std::move(wrapped), start + 1, end + 1, false};
    }
    // With a value such as 12 right after the caret the opener goes in alone, since a pair would
    // leave the value outside it, as in []12.
    if (!pair_fits_before(text, start)) {
        return plain();
    }
    new_closer_ = start + 1;
    return replace(start, end, std::u16string{c, closer}, start + 1);
}

bool JsonEditKeys::closer_at(std::size_t offset) const {
    return std::ranges::find(closers_, offset) != closers_.end();
}

void JsonEditKeys::follow(const BodyEdit& edit) {
    // Signed, because an edit may shrink the text: deleting one character gives -1.
    const auto shift = static_cast<std::ptrdiff_t>(edit.text.size()) -
                       static_cast<std::ptrdiff_t>(edit.end - edit.start);
    // A pure insertion has an empty range and so erases nothing; a closer right at the caret is
    // moved behind the new text by the loop below.
    std::erase_if(closers_, [&](std::size_t at) { return at >= edit.start && at < edit.end; });
    for (std::size_t& at : closers_) {
        if (at >= edit.end) {
            at = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(at) + shift);
        }
    }
}

}  // namespace quorvel
