#pragma once

// Reading command text one byte at a time while knowing the line and column of each byte, so
// that a splitting error can say where it broke.

#include <cstddef>
#include <string>
#include <string_view>

#include "common/error.h"

namespace quorvel::shell_detail {

// A place in the text: line and column from 1, the column counted in characters.
struct TextPlace {
    std::size_t line = 1;
    std::size_t column = 1;
};

class TextReader {
  public:
    explicit TextReader(std::string_view text) : text_(text) {}

    [[nodiscard]] bool done() const { return at_ >= text_.size(); }
    // The byte `ahead` places on, or '\0' past the end.
    [[nodiscard]] char peek(std::size_t ahead = 0) const {
        return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0';
    }
    // Where the next byte stands.
    [[nodiscard]] TextPlace place() const { return place_; }
    // The next byte; the caller checks done() first.
    char take();
    // True, with the line break taken, when a line break ("\n" or "\r\n") comes next.
    bool take_line_break();

  private:
    std::string_view text_;
    std::size_t at_ = 0;
    TextPlace place_;
};

// "The command is not complete: the {what} at line {l}, column {c} is never closed."
[[nodiscard]] Error unclosed_error(std::string_view what, TextPlace place);

// "The command ends inside an escape: the {what} at line {l}, column {c} escapes nothing."
[[nodiscard]] Error dangling_escape_error(std::string_view what, TextPlace place);

}  // namespace quorvel::shell_detail
