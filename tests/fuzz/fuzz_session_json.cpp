// Any byte string as a session file: the open tabs or an error with its position, never a
// crash; whatever reads writes back to text that reads as the same tabs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "records/secret_codec.h"
#include "storage/session_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const quorvel::SecretCodec& codec = quorvel::plain_secret_codec();
    const auto session = quorvel::read_session(text, codec);
    if (!session) {
        QUORVEL_FUZZ_CHECK(session.error().message.find(" at line ") != std::string::npos);
        return 0;
    }
    QUORVEL_FUZZ_CHECK(session->tabs.empty() || session->selected < session->tabs.size());
    const auto written = quorvel::write_session(*session, codec);
    QUORVEL_FUZZ_CHECK(written.has_value());
    const auto again = quorvel::read_session(*written, codec);
    QUORVEL_FUZZ_CHECK(again.has_value());
    QUORVEL_FUZZ_CHECK(*again == *session);
    return 0;
}
