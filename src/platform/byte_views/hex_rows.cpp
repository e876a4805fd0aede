/*
 * Formats bytes as fixed-column hex rows. append_hex_row does the work by writing into the end of
 * a buffer the caller can reuse, and hex_row wraps it for a single row.
 */
#include "byte_views/hex_rows.h"

namespace quorvel::platform::detail {

namespace {

constexpr char16_t digits[] = u"0123456789abcdef";

// "00000000  " + 16 × "xx " + one extra gap + " " before the characters.
constexpr qsizetype text_column = 10 + hex_row_bytes * 3 + 1 + 1;

}  // namespace

void append_hex_row(QString& text, std::string_view bytes, qsizetype row) {
    const auto first = static_cast<std::size_t>(row * hex_row_bytes);
    const std::string_view part =
        first < bytes.size() ? bytes.substr(first, hex_row_bytes) : std::string_view();
    const qsizetype start = text.size();
    // Filling with spaces first supplies the gaps and the places of missing bytes. The characters
    // start at column 60, so a row of 3 bytes is 63 long. A row past the end gets its offset and
    // no bytes.
    text.resize(start + text_column + static_cast<qsizetype>(part.size()), u' ');
    QChar* out = text.data() + start;
    auto offset = static_cast<std::uint64_t>(first);
    // Written from the lowest digit up: row 1 starts at byte 16 and gives "00000010".
    for (int digit = 7; digit >= 0; --digit) {
        out[digit] = QChar(digits[offset & 0xF]);
        offset >>= 4;
    }
    for (std::size_t i = 0; i < part.size(); ++i) {
        // A plain char may be signed, and a negative value would index outside the digits.
        const auto byte = static_cast<unsigned char>(part[i]);
        // Byte 7 lands at column 31 and byte 8 at 35, one further than the usual step of three.
        const qsizetype at = 10 + static_cast<qsizetype>(i) * 3 + (i >= 8 ? 1 : 0);
        out[at] = QChar(digits[byte >> 4]);
        out[at + 1] = QChar(digits[byte & 0xF]);
        out[text_column + static_cast<qsizetype>(i)] =
            byte >= 0x20 && byte < 0x7F ? QChar(static_cast<char16_t>(byte)) : QChar(u'.');
    }
}

QString hex_row(std::string_view bytes, qsizetype row) {
    QString text;
    append_hex_row(text, bytes, row);
    return text;
}

}  // namespace quorvel::platform::detail
