#pragma once

#include <cstdint>
#include <expected>
#include <string>

namespace quorvel {

// The code the program uses for failures it raises itself (storage, shell, parsing).
inline constexpr std::uint32_t generic_failure_code = 0x80004005;
// The code of markup that cannot be parsed or does not fit what the loader supports.
inline constexpr std::uint32_t markup_parse_error_code = 0x802B000A;

// A failure as a value: a 32-bit result code and a message (which may be empty).
struct Error {
    std::uint32_t code = generic_failure_code;
    std::string message;

    bool operator==(const Error&) const = default;
};

template <class T>
using Result = std::expected<T, Error>;
using Status = std::expected<void, Error>;

// An Error with the generic failure code and the given message.
[[nodiscard]] Error make_error(std::string message);

// "message (0x80004005)", or "0x80004005" alone when there is no message.
[[nodiscard]] std::string display_text(const Error& error);

// The structured start-up form: Error { code: HRESULT(0x80004005), message: "..." }
// with backslash escapes for quotation marks, backslashes and control characters.
[[nodiscard]] std::string structured_text(const Error& error);

// A file-system error from an errno value: "{strerror} (os error {errnum})", generic code.
[[nodiscard]] Error os_error(int errnum);

// "0x" followed by eight upper-case hexadecimal digits.
[[nodiscard]] std::string hex_code(std::uint32_t code);

}  // namespace quorvel
