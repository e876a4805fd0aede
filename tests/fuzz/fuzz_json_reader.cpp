// Any byte string: the reader returns a value or an error, never crashes, and what it reads
// writes out in both layouts as text that reads back to the same value.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "json/json_cursor.h"
#include "json/json_reader.h"
#include "json/json_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const quorvel::Result<quorvel::JsonValue> value = quorvel::parse_json(text);

    quorvel::JsonCursor cursor(text);
    const bool skipped = cursor.skip_value() && cursor.finish();
    QUORVEL_FUZZ_CHECK(skipped == value.has_value());
    if (!value) {
        QUORVEL_FUZZ_CHECK(value.error().message.find(" at line ") != std::string::npos);
        QUORVEL_FUZZ_CHECK(cursor.error() == value.error());
        return 0;
    }
    for (quorvel::JsonLayout layout :
         {quorvel::JsonLayout::Compact, quorvel::JsonLayout::Indented}) {
        const quorvel::Result<quorvel::JsonValue> again =
            quorvel::parse_json(quorvel::write_json(*value, layout));
        QUORVEL_FUZZ_CHECK(again.has_value());
        QUORVEL_FUZZ_CHECK(*again == *value);
    }
    return 0;
}
