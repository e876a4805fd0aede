// Any byte string as a history line and as a favorites file: an entry or an error, never a
// crash; whatever reads writes back to text that reads as the same records.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "records/record_json.h"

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

    const auto entry = quorvel::read_history_entry(text, codec);
    if (entry) {
        for (quorvel::JsonLayout layout :
             {quorvel::JsonLayout::Compact, quorvel::JsonLayout::Indented}) {
            const auto written = quorvel::write_history_entry(*entry, layout, codec);
            QUORVEL_FUZZ_CHECK(written.has_value());
            QUORVEL_FUZZ_CHECK(layout != quorvel::JsonLayout::Compact ||
                               written->find('\n') == std::string::npos);
            const auto again = quorvel::read_history_entry(*written, codec);
            QUORVEL_FUZZ_CHECK(again.has_value());
            QUORVEL_FUZZ_CHECK(*again == *entry);
        }
    } else {
        QUORVEL_FUZZ_CHECK(entry.error().message.find(" at line ") != std::string::npos);
    }

    const auto favorites = quorvel::read_favorites(text, codec);
    if (favorites) {
        const auto written = quorvel::write_favorites(*favorites, codec);
        QUORVEL_FUZZ_CHECK(written.has_value());
        const auto again = quorvel::read_favorites(*written, codec);
        QUORVEL_FUZZ_CHECK(again.has_value());
        QUORVEL_FUZZ_CHECK(*again == *favorites);
    }
    return 0;
}
