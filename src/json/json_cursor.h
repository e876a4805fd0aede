#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/error.h"
#include "json/json_limits.h"

namespace quorvel {

// A number as read: the integer when it fits std::int64_t or std::uint64_t, else a double.
struct JsonNumber {
    enum class Kind : std::uint8_t { Int, UInt, Double };
    Kind kind = Kind::Int;
    std::int64_t i = 0;
    std::uint64_t u = 0;
    double d = 0.0;
    std::string_view text;  // the number's bytes in the source
};

// A pull reader over one JSON text, for codecs that read straight into their records.
// The first failure sticks: every later call returns false, and error() describes it
// with " at line {} column {}". Views it hands out point into the text or into the reader.
class JsonCursor {
  public:
    explicit JsonCursor(std::string_view text) : text_(text) {}

    // The first byte of the next token after white space, or '\0' at the end of the text.
    [[nodiscard]] char peek();

    // Each reads one value of its kind; a value of another kind is a type error.
    [[nodiscard]] bool read_null();
    [[nodiscard]] bool read_bool(bool& out);
    [[nodiscard]] bool read_number(JsonNumber& out);
    // Replaces out with the decoded string.
    [[nodiscard]] bool read_string(std::string& out);

    // Consumes "{" (or "["), counting the level against json_max_depth.
    [[nodiscard]] bool begin_object();
    [[nodiscard]] bool begin_array();
    // True with the next member's name (valid until the next call) and its ":" consumed;
    // false when the object closed or on failure (then ok() is false).
    [[nodiscard]] bool next_member(std::string_view& name);
    // True when another element follows; false when the array closed or on failure.
    [[nodiscard]] bool next_element();

    // Reads and checks one value of any kind without keeping it.
    [[nodiscard]] bool skip_value();
    // Succeeds when only white space is left.
    [[nodiscard]] bool finish();

    // Records a failure at the current token (sticky; the first one wins).
    bool fail(std::string_view message);
    bool fail_at(std::size_t offset, std::string_view message);
    // "invalid type: {what the next value is}, expected {expected}", at the next value.
    bool fail_type(std::string_view expected);

    [[nodiscard]] bool ok() const { return error_offset_ == npos; }
    [[nodiscard]] std::size_t offset() const { return pos_; }
    // Offset of the first byte of the last value or name started (for positioned errors).
    [[nodiscard]] std::size_t token_offset() const { return token_; }
    [[nodiscard]] std::size_t depth() const { return depth_; }
    // The recorded failure; message and position as one text.
    [[nodiscard]] Error error() const;

  private:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    void skip_space();
    [[nodiscard]] bool expect_literal(std::string_view word);
    [[nodiscard]] bool scan_string(std::string* decoded, std::string_view* raw);
    [[nodiscard]] bool scan_number(JsonNumber* out);
    [[nodiscard]] bool enter();
    [[nodiscard]] bool after_item(char close, bool& more);
    [[nodiscard]] std::string describe_next();

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t token_ = 0;
    std::size_t depth_ = 0;
    std::size_t error_offset_ = npos;
    std::string error_message_;
    std::string name_scratch_;
    std::string skip_scratch_;
    // Per level: true until the first member or element has been read.
    std::array<bool, json_max_depth + 1> first_{};
};

}  // namespace quorvel
