// Any byte string as an environments file: environments or a positioned error, never a crash;
// whatever reads writes back to text that reads as the same environments, a secret that cannot
// be opened written back as it was stored.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "storage/environments_json.h"

namespace {

// Protects as "enc:" + plain + ";"; a text that starts with "enc:" but lacks the closing ";"
// is in the protected form yet cannot be opened, as a damaged secret would be.
class MarkingCodec final : public quorvel::SecretCodec {
  public:
    quorvel::Result<std::string> protect(std::string_view plain) const override {
        return "enc:" + std::string(plain) + ";";
    }
    bool is_protected(std::string_view stored) const override { return stored.starts_with("enc:"); }
    quorvel::Result<std::string> unprotect(std::string_view stored) const override {
        if (!stored.ends_with(";") || stored.size() < 5) {
            return std::unexpected(quorvel::make_error("cannot open"));
        }
        return std::string(stored.substr(4, stored.size() - 5));
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const MarkingCodec codec;
    const auto read = quorvel::read_environments(text, codec);
    if (!read) {
        QUORVEL_FUZZ_CHECK(read.error().message.find(" at line ") != std::string::npos);
        return 0;
    }
    const auto written = quorvel::write_environments(*read, codec);
    QUORVEL_FUZZ_CHECK(written.has_value());
    const auto again = quorvel::read_environments(*written, codec);
    QUORVEL_FUZZ_CHECK(again.has_value());
    QUORVEL_FUZZ_CHECK(*again == *read);
    const auto twice = quorvel::write_environments(*again, codec);
    QUORVEL_FUZZ_CHECK(twice.has_value() && *twice == *written);
    return 0;
}
