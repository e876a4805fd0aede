/*
 * Hands out text a byte at a time while tracking the line and column of the next byte, and words
 * the errors that quote such a place. Position and place move together in take(), so the line
 * break helper goes through it.
 */
#include "curl_command/shell_text_reader.h"

namespace quorvel::shell_detail {
namespace {

std::string where(TextPlace place) {
    return "line " + std::to_string(place.line) + ", column " + std::to_string(place.column);
}

}  // namespace

char TextReader::take() {
    const char byte = text_[at_++];
    if (byte == '\n') {
        ++place_.line;
        // A two-byte character such as C3 A9 moves the column once, on C3.
        place_.column = 1;
    } else if ((static_cast<unsigned char>(byte) & 0xC0U) != 0x80U) {
        // UTF-8 continuation bytes belong to the character their lead byte counted.
        ++place_.column;
    }
    return byte;
}

bool TextReader::take_line_break() {
    if (peek() == '\n') {
        take();
        return true;
    }
    // A lone "\r" is no line break and stays unread.
    if (peek() == '\r' && peek(1) == '\n') {
        take();
        take();
        return true;
    }
    return false;
}

Error unclosed_error(std::string_view what, TextPlace place) {
    return make_error("The command is not complete: the " + std::string(what) + " at " +
                      where(place) + " is never closed.");
}

Error dangling_escape_error(std::string_view what, TextPlace place) {
    return make_error("The command ends inside an escape: the " + std::string(what) + " at " +
                      where(place) + " escapes nothing.");
}

}  // namespace quorvel::shell_detail
