#pragma once

// Checking a request body as JSON while it is typed, and the walk over its tokens that the
// Format command rewrites. Works on the body box's own UTF-16 text, so offsets are the box's;
// pure and free of the user interface, so a worker thread may run it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// Where a body stops being JSON and why. `line` and `column` count from 1; the column counts
// characters (a character outside the BMP is one), as a reader of the box counts them.
struct JsonFault {
    std::size_t offset = 0;  // UTF-16 units from the text's start
    std::size_t line = 1;
    std::size_t column = 1;
    std::string message;  // "expected ','"

    bool operator==(const JsonFault&) const = default;
};

// The tokens of a JSON text in order, as check_json meets them.
enum class JsonPiece : std::uint8_t { Open, Close, Colon, Comma, Scalar };

class JsonPieceSink {
  public:
    virtual ~JsonPieceSink() = default;
    // The token at [start, end) of the text: a bracket, ":", "," or a whole string, number or
    // literal, exactly as written.
    virtual void piece(JsonPiece kind, std::size_t start, std::size_t end) = 0;
};

// The first fault of `text` as one JSON value (RFC 8259 grammar, any depth, white space around
// it allowed), or nothing when it is valid; each token up to the fault goes to `sink` if given.
// A fault at the end of the text is placed right after its last character that is not white
// space, where the missing part belongs. An empty or blank text is a fault ("expected a
// value"); callers that treat an empty body as no body check for that first. Costs one pass.
[[nodiscard]] std::optional<JsonFault> check_json(std::u16string_view text,
                                                  JsonPieceSink* sink = nullptr);

// The fault as the line under the body box shows it: "line 3, column 14: expected ','".
[[nodiscard]] std::string json_fault_text(const JsonFault& fault);

}  // namespace quorvel
