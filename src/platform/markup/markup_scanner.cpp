/*
 * Pulls XML tokens one at a time out of a string held in memory, moving a single cursor forward
 * and handing out views into that string rather than copies. readNext picks a routine from the
 * characters at the cursor. A start tag is read in stages: name, attributes, namespace
 * declarations, then prefixes. The stack of open names, the depth and the root flag carry the
 * nesting rules from one call to the next. A routine that meets input it does not accept reports
 * failure, and the error then stays for the life of the scanner. Text with references is decoded
 * into a separate buffer.
 */
#include "markup/markup_scanner.h"

#include <algorithm>

namespace quorvel::platform::detail {

namespace {

bool is_space(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// ASCII letters and underscore only. A name with any other letter fails or ends early, and its tag
// is then refused.
bool is_name_start(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool is_name_char(QChar c) {
    return is_name_start(c) || (c >= u'0' && c <= u'9') || c == u'.' || c == u'-';
}

// Characters XML allows literally; carriage returns are left to the full reader, which
// normalises line ends.
bool is_plain_char(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x20 && u != 0xFFFE && u != 0xFFFF) || u == u'\t' || u == u'\n';
}

// Surrogates (0xD800 to 0xDFFF) are left out, so a reference cannot put half a pair into the text.
bool is_xml_code_point(char32_t u) {
    return u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF) ||
           (u >= 0xE000 && u <= 0xFFFD) || (u >= 0x10000 && u <= 0x10FFFF);
}

// The code point of a character reference body ("#x41", "#65"); 0 when it is not one.
char32_t character_reference(QStringView body) {
    if (body.size() < 2 || body[0] != u'#') {
        return 0;
    }
    const bool hex = body[1] == u'x';
    const QStringView digits = body.mid(hex ? 2 : 1);
    // Eight digits cannot wrap 32 bits: FFFFFFFF just fits. A ninth hex digit could wrap an
    // invalid number back into the valid range.
    if (digits.isEmpty() || digits.size() > 8) {
        return 0;
    }
    char32_t value = 0;
    for (QChar c : digits) {
        int digit = -1;
        if (c >= u'0' && c <= u'9') {
            digit = c.unicode() - u'0';
        } else if (hex && c >= u'a' && c <= u'f') {
            digit = c.unicode() - u'a' + 10;
        } else if (hex && c >= u'A' && c <= u'F') {
            digit = c.unicode() - u'A' + 10;
        }
        if (digit < 0) {
            return 0;
        }
        // For "#x41" this gives 4, then 4 * 16 + 1 = 65, the letter A.
        value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
    }
    // Zero can stand for failure because U+0000 is not a valid XML character either.
    return is_xml_code_point(value) ? value : 0;
}

}  // namespace

// source_ views the buffer of text_, so text_ must stay declared before it in the class and must
// not be modified afterwards; names, raw values and the open stack all point into that buffer.
MarkupScanner::MarkupScanner(QString text) : text_(std::move(text)), source_(text_) {
    // Room for the attributes and nesting of a list row, so that reading one allocates little.
    attributes_.items_.resize(8);
    open_.reserve(8);
    declarations_.reserve(2);
}

// Compares names as written, prefix included, so asking for "Name" does not find "x:Name".
QStringView ScannedAttributes::value(QLatin1String name) const {
    for (const ScannedAttribute& attribute : *this) {
        if (attribute.qualifiedName() == name) {
            return attribute.value();
        }
    }
    return {};
}

bool MarkupScanner::isWhitespace() const {
    return token_ == QXmlStreamReader::Characters &&
           std::all_of(text_token_.begin(), text_token_.end(), is_space);
}

QXmlStreamReader::TokenType MarkupScanner::fail() {
    error_ = true;
    token_ = QXmlStreamReader::Invalid;
    return token_;
}

// Produces one token per call. There is no StartDocument: the first call already returns the first
// comment, text or element.
QXmlStreamReader::TokenType MarkupScanner::readNext() {
    // After an error or the end of the document, further calls repeat the last token and change
    // nothing.
    if (error_ || at_end_) {
        return token_;
    }
    // "<a/>" is one tag but two tokens. The names and namespace still hold what the start tag set,
    // so the end element reports the same ones.
    if (pending_end_) {
        pending_end_ = false;
        open_.pop_back();
        // The depth is lowered first and then compared; the root is done when it returns to zero.
        root_done_ = --depth_ == 0;
        token_ = QXmlStreamReader::EndElement;
        return token_;
    }
    if (at_ >= source_.size()) {
        // Covers empty input as well as elements left open, since the flag is set only when the
        // root closes.
        if (!root_done_) {
            return fail();
        }
        at_end_ = true;
        token_ = QXmlStreamReader::EndDocument;
        return token_;
    }
    const QStringView rest = source_.mid(at_);
    if (rest[0] != u'<') {
        return characters();
    }
    // Checked by character: startsWith would compare through a library call for every tag.
    if (rest.size() >= 4 && rest[1] == u'!' && rest[2] == u'-' && rest[3] == u'-') {
        if (!skip_comment()) {
            return fail();
        }
        token_ = QXmlStreamReader::Comment;
        return token_;
    }
    // Stops on a lone "<", on CDATA and DOCTYPE, and on processing instructions, including an XML
    // declaration at the start. The size test must come first, as rest[1] is read here and below.
    if (rest.size() < 2 || rest[1] == u'!' || rest[1] == u'?') {
        return fail();
    }
    return rest[1] == u'/' ? end_tag() : start_tag();
}

bool MarkupScanner::skip_comment() {
    // The search starts behind "<!--". XML forbids "--" inside a comment, so the first one found
    // must belong to the closing "-->". In "<!--a-->" at position 0 it is found at 5, the ">" is
    // at 7, and the cursor moves to 8.
    const qsizetype close = source_.indexOf(u"--", at_ + 4);
    if (close < 0 || close + 2 >= source_.size() || source_[close + 2] != u'>') {
        return false;
    }
    const QStringView body = source_.mid(at_ + 4, close - at_ - 4);
    if (!std::all_of(body.begin(), body.end(), is_plain_char)) {
        return false;
    }
    at_ = close + 3;
    return true;
}

QXmlStreamReader::TokenType MarkupScanner::characters() {
    // One pass finds the end of the text and what needs a closer look: references to decode,
    // a "]]>" (which text may not hold) and characters XML does not take literally.
    const qsizetype size = source_.size();
    qsizetype end = at_;
    bool references = false;
    bool plain = true;
    for (; end < size && source_[end] != u'<'; ++end) {
        const QChar c = source_[end];
        if (c == u'&') {
            references = true;
        } else if (c == u'>' && end - at_ >= 2 && source_[end - 1] == u']' &&
                   source_[end - 2] == u']') {
            return fail();
        } else if (!is_plain_char(c)) {
            plain = false;
        }
    }
    const QStringView raw = source_.mid(at_, end - at_);
    at_ = end;
    // decode checks every literal character again, so the plain flag matters only when there are
    // no references.
    if (references) {
        if (!decode(raw, decoded_text_, false)) {
            return fail();
        }
        text_token_ = decoded_text_;
    } else {
        if (!plain) {
            return fail();
        }
        text_token_ = raw;
    }
    name_ = qualified_ = uri_ = {};
    // isWhitespace reads token_ and text_token_, so both must be set before the check below.
    token_ = QXmlStreamReader::Characters;
    // Outside the root XML allows white space only as it is written: a reference there, even
    // to a space, makes the full reader refuse the text.
    if (depth_ == 0 && (references || !isWhitespace())) {
        return fail();
    }
    return token_;
}

// The loops below count in locals: stepping the member on every character costs a store each.
void MarkupScanner::skip_space() {
    const qsizetype size = source_.size();
    qsizetype i = at_;
    while (i < size && is_space(source_[i])) {
        ++i;
    }
    at_ = i;
}

// Reads a name at the cursor and splits it at its colon: "x:Name" gives prefix "x" and local
// "Name", and without a colon the prefix is empty. The cursor moves only on success.
bool MarkupScanner::read_name(QStringView& qualified, QStringView& local, QStringView& prefix) {
    const qsizetype start = at_;
    const qsizetype size = source_.size();
    qsizetype colon = -1;
    if (start >= size || !is_name_start(source_[start])) {
        return false;
    }
    qsizetype i = start + 1;
    for (; i < size; ++i) {
        const QChar c = source_[i];
        // A colon counts only once and only before a name start. Any other colon ends the name:
        // "a:b:c" stops after "a:b", and the callers then refuse the leftover ":c".
        if (c == u':' && colon < 0 && i + 1 < size && is_name_start(source_[i + 1])) {
            colon = i;
        } else if (!is_name_char(c)) {
            break;
        }
    }
    at_ = i;
    qualified = source_.mid(start, at_ - start);
    prefix = colon < 0 ? QStringView() : source_.mid(start, colon - start);
    local = colon < 0 ? qualified : source_.mid(colon + 1, at_ - colon - 1);
    return true;
}

// Writes raw to out with its references replaced. On failure out may hold a partial result, so
// callers must not use it. With attribute set, the stricter rules for attribute values apply.
bool MarkupScanner::decode(QStringView raw, QString& out, bool attribute) const {
    out.clear();
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c == u'&') {
            const qsizetype semicolon = raw.indexOf(u';', i + 1);
            // Bounds the reference body to 11 characters, enough for the longest accepted form,
            // "#x" with eight digits.
            if (semicolon < 0 || semicolon - i > 12) {
                return false;
            }
            const QStringView body = raw.mid(i + 1, semicolon - i - 1);
            if (body == u"lt") {
                out += u'<';
            } else if (body == u"gt") {
                out += u'>';
            } else if (body == u"amp") {
                out += u'&';
            } else if (body == u"quot") {
                out += u'"';
            } else if (body == u"apos") {
                out += u'\'';
            } else if (const char32_t code = character_reference(body); code != 0) {
                // A code point above 0xFFFF becomes two UTF-16 units, which is why this goes
                // through a string and not a single QChar.
                out += QString::fromUcs4(&code, 1);
            } else {
                return false;
            }
            i = semicolon;
        } else if (!is_plain_char(c) || (attribute && c == u'<')) {
            return false;
        } else if (attribute && (c == u'\t' || c == u'\n')) {
            out += u' ';
        } else {
            out += c;
        }
    }
    return true;
}

bool MarkupScanner::read_attributes() {
    attributes_.count_ = 0;
    for (;;) {
        const qsizetype before = at_;
        skip_space();
        if (at_ >= source_.size()) {
            return false;
        }
        if (source_[at_] == u'>' || source_[at_] == u'/') {
            return close_start_tag();
        }
        // Attributes are separated by space.
        if (at_ == before || !read_attribute()) {
            return false;
        }
    }
}

bool MarkupScanner::close_start_tag() {
    if (source_[at_] == u'>') {
        ++at_;
        return true;
    }
    if (at_ + 1 >= source_.size() || source_[at_ + 1] != u'>') {
        return false;
    }
    // The end element is not reported now; readNext delivers it on its next call, after the start
    // element.
    at_ += 2;
    pending_end_ = true;
    return true;
}

bool MarkupScanner::read_attribute() {
    // Slots are reused from tag to tag and the vector only grows. Growing may move the elements,
    // so the reference below is taken afterwards.
    if (attributes_.count_ == attributes_.items_.size()) {
        attributes_.items_.emplace_back();
    }
    ScannedAttribute& attribute = attributes_.items_[attributes_.count_];
    QStringView prefix;
    if (!read_name(attribute.qualified_, attribute.name_, prefix)) {
        return false;
    }
    attribute.uri_ = prefix;  // resolved once the whole tag is read
    skip_space();
    if (at_ >= source_.size() || source_[at_] != u'=') {
        return false;
    }
    ++at_;
    skip_space();
    if (!read_attribute_value(attribute)) {
        return false;
    }
    // Compares with the finished attributes only; the current one is not counted until it passes,
    // so it cannot match itself.
    for (std::size_t i = 0; i < attributes_.count_; ++i) {
        if (attributes_.items_[i].qualified_ == attribute.qualified_) {
            return false;
        }
    }
    ++attributes_.count_;
    return true;
}

bool MarkupScanner::read_attribute_value(ScannedAttribute& attribute) {
    if (at_ >= source_.size() || (source_[at_] != u'"' && source_[at_] != u'\'')) {
        return false;
    }
    // One pass finds the closing quote and whether the value needs decoding.
    const QChar quote = source_[at_];
    const qsizetype size = source_.size();
    qsizetype close = at_ + 1;
    bool plain = true;
    for (; close < size && source_[close] != quote; ++close) {
        const QChar c = source_[close];
        // Tabs and line feeds need turning into spaces, and "<" needs refusing, so both send the
        // value through decode even without a reference.
        plain = plain && is_plain_char(c) && c != u'&' && c != u'<' && c != u'\t' && c != u'\n';
    }
    if (close >= size) {
        return false;
    }
    attribute.raw_ = source_.mid(at_ + 1, close - at_ - 1);
    at_ = close + 1;
    // A slot may still hold the previous tag's decoded text. It must become null again, because
    // value() falls back to the raw view only for a null string.
    attribute.decoded_ = QString();
    const QStringView raw = attribute.raw_;
    return plain || decode(raw, attribute.decoded_, true);
}

// Without a prefix this succeeds even when no default namespace was declared, giving an empty one.
// The only prefix known is "x", and only once the root has declared it.
bool MarkupScanner::resolve(QStringView prefix, QStringView& uri) const {
    if (prefix.isEmpty()) {
        uri = default_uri_;
        return true;
    }
    if (prefix == u"x" && !x_uri_.isEmpty()) {
        uri = x_uri_;
        return true;
    }
    return false;
}

QXmlStreamReader::TokenType MarkupScanner::start_tag() {
    if (root_done_) {
        return fail();
    }
    ++at_;
    QStringView prefix;
    // The order matters: declarations must be taken before any prefix is resolved, because the
    // root may use a prefix it declares itself. The depth is raised only afterwards, since a depth
    // of zero is how the declaration step recognises the root.
    if (!read_name(qualified_, name_, prefix) || !read_attributes() ||
        !take_namespace_declarations() || !resolve_attribute_prefixes() || !resolve(prefix, uri_)) {
        return fail();
    }
    ++depth_;
    open_.push_back(qualified_);
    token_ = QXmlStreamReader::StartElement;
    return token_;
}

// Namespace declarations leave the attributes, as they do in QXmlStreamReader.
bool MarkupScanner::take_namespace_declarations() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < attributes_.count_; ++i) {
        ScannedAttribute& attribute = attributes_.items_[i];
        const bool declares = attribute.qualified_ == u"xmlns" || attribute.uri_ == u"xmlns";
        if (!declares) {
            // Moves kept attributes forward over removed ones. With xmlns, xmlns:x and Width,
            // Width at 2 is swapped into slot 0 and the count becomes 1. Swapping keeps each
            // decoded string together with its views.
            if (kept != i) {
                std::swap(attributes_.items_[kept], attribute);
            }
            ++kept;
            continue;
        }
        if (depth_ != 0 || attribute.value().isEmpty()) {
            return false;
        }
        if (attribute.qualified_ == u"xmlns") {
            // Copied into a member because the namespace views of later elements point to it, long
            // after this attribute slot has been reused.
            default_uri_ = attribute.value().toString();
            declarations_.append(QXmlStreamNamespaceDeclaration(QString(), default_uri_));
        } else if (attribute.name_ == u"x") {
            x_uri_ = attribute.value().toString();
            declarations_.append(QXmlStreamNamespaceDeclaration(QStringLiteral("x"), x_uri_));
        } else {
            return false;
        }
    }
    attributes_.count_ = kept;
    return true;
}

// Until here an attribute's uri holds its prefix.
bool MarkupScanner::resolve_attribute_prefixes() {
    for (std::size_t i = 0; i < attributes_.count_; ++i) {
        ScannedAttribute& attribute = attributes_.items_[i];
        const QStringView attribute_prefix = attribute.uri_;
        attribute.uri_ = {};
        // An unprefixed attribute keeps an empty namespace: by the XML rules the default namespace
        // applies to elements only.
        if (!attribute_prefix.isEmpty() && !resolve(attribute_prefix, attribute.uri_)) {
            return false;
        }
    }
    return true;
}

QXmlStreamReader::TokenType MarkupScanner::end_tag() {
    at_ += 2;
    QStringView prefix;
    // The whole name as written must match the innermost open element, so "<a><b></a>" fails at
    // "</a>". The emptiness test comes first, as back() needs an element.
    if (open_.empty() || !read_name(qualified_, name_, prefix) || qualified_ != open_.back()) {
        return fail();
    }
    skip_space();
    if (at_ >= source_.size() || source_[at_] != u'>' || !resolve(prefix, uri_)) {
        return fail();
    }
    ++at_;
    open_.pop_back();
    root_done_ = --depth_ == 0;
    attributes_.count_ = 0;
    token_ = QXmlStreamReader::EndElement;
    return token_;
}

}  // namespace quorvel::platform::detail
