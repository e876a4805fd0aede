#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "json/json_writer.h"

namespace quorvel {

// Streams JSON text into a string the caller owns, placing separators, line feeds and
// indentation for the layout. Callers pair begin_/end_ calls and give every member a name()
// right before its value; the text is complete once the outermost value is closed.
class JsonOutput {
  public:
    JsonOutput(std::string& out, JsonLayout layout)
        : out_(out), indented_(layout == JsonLayout::Indented) {}

    void begin_object() { open('{'); }
    void end_object() { close('}'); }
    void begin_array() { open('['); }
    void end_array() { close(']'); }
    void name(std::string_view name);

    void null();
    void boolean(bool value);
    void integer(std::int64_t value);
    void unsigned_integer(std::uint64_t value);
    void floating(double value);
    void string(std::string_view text);

  private:
    void before_value();
    void open(char bracket);
    void close(char bracket);
    void new_line();

    std::string& out_;
    bool indented_;
    bool after_name_ = false;
    // Per open container: whether it has an item yet (an empty one closes as "[]" or "{}").
    std::vector<bool> has_items_;
};

}  // namespace quorvel
