// Any byte string as a request file, a folder file, an import and a name: a value or an error,
// never a crash; what reads writes back to text that reads the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "collections/collection_import.h"
#include "collections/file_names.h"
#include "collections/folder_files.h"
#include "collections/request_file.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (auto parsed = quorvel::read_request_file(text)) {
        // A plain secret in a hand-made file is written as the marker, so it reads back empty.
        for (quorvel::SecretField field : quorvel::secret_fields) {
            std::string& secret = quorvel::secret_text(parsed->request.auth, field);
            if (quorvel::must_seal(secret)) {
                secret.clear();
            }
        }
        const std::string written = quorvel::write_request_file(parsed->request, parsed->name);
        const auto again = quorvel::read_request_file(written);
        QUORVEL_FUZZ_CHECK(again.has_value());
        QUORVEL_FUZZ_CHECK(again->request == parsed->request);
        QUORVEL_FUZZ_CHECK(quorvel::write_request_file(again->request, again->name) == written);
    } else {
        QUORVEL_FUZZ_CHECK(quorvel::position_in_message(parsed.error().message).line > 0);
    }

    if (auto folder = quorvel::read_folder_file(text)) {
        const auto again = quorvel::read_folder_file(quorvel::write_folder_file(*folder));
        QUORVEL_FUZZ_CHECK(again.has_value() && *again == *folder);
    }

    if (auto imported = quorvel::read_import(text)) {
        QUORVEL_FUZZ_CHECK(!imported->nodes.empty());
        (void)quorvel::not_imported_summary(*imported);
    }

    const std::string name(text.substr(0, 300));
    QUORVEL_FUZZ_CHECK(quorvel::decode_file_name(quorvel::encode_file_name(name)) == name);
    return 0;
}
