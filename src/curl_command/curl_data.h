#pragma once

// The body a curl command's data options make.

#include <string>
#include <vector>

#include "curl_command/curl_import.h"
#include "curl_command/curl_options.h"

namespace quorvel {

struct DataBody {
    std::string text;
    bool json = false;                      // a --json part was given
    std::vector<std::string> notes;         // "Body read from {file}."
    std::vector<std::string> not_imported;  // parts that could not be read, with the reason
};

// The parts joined as curl joins them: with "&" between parts, none between --json parts;
// "@file" arguments read through `read_file` ("@-", standard input, is not imported).
// Cannot fail: a part that cannot be read is left out and listed.
[[nodiscard]] DataBody join_data_parts(const std::vector<DataPart>& parts,
                                       const DataFileReader& read_file);

}  // namespace quorvel
