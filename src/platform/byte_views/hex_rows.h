#pragma once

// Inside the platform library: the rows of the hex view, built one at a time for the rows in
// view, so that a body of 50 MiB costs what a screen of rows costs.

#include <QtCore/QString>

#include <string_view>

namespace quorvel::platform::detail {

inline constexpr qsizetype hex_row_bytes = 16;

// How many rows `size` bytes make (an empty body has none).
[[nodiscard]] constexpr qsizetype hex_row_count(std::size_t size) {
    return static_cast<qsizetype>((size + hex_row_bytes - 1) / hex_row_bytes);
}

// Row `row`: its offset in eight hexadecimal digits, the 16 bytes in hexadecimal (a wider gap
// after the eighth), then the bytes as characters, "." for any that is not printable ASCII:
// "00000000  89 50 4e 47 0d 0a 1a 0a  00 00 00 0d 49 48 44 52  .PNG........IHDR". A last,
// shorter row keeps its characters in the same column.
[[nodiscard]] QString hex_row(std::string_view bytes, qsizetype row);
// The same appended to `text`, for many rows in one buffer.
void append_hex_row(QString& text, std::string_view bytes, qsizetype row);

}  // namespace quorvel::platform::detail
