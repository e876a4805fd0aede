#pragma once

// Pasted curl commands as requests for tabs.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/error.h"
#include "records/records.h"

namespace quorvel {

// One command's request, with what it could not carry.
struct ImportedRequest {
    HistoryEntry request;  // no timestamp or outcome
    // Each part of the command not taken, as written ("--resolve api:443:10.0.0.1"): URLs
    // after the first, headers and cookie files, data that could not be read, then options.
    std::vector<std::string> not_imported;
    // "Body read from data.json." for each file a data option read, in order.
    std::vector<std::string> notes;
};

// Reads a file that a data option names ("@file"): its bytes, or why not.
using DataFileReader = std::function<Result<std::string>(const std::string& path)>;

// The file's bytes, at most the request body limit, from the program's working folder.
[[nodiscard]] Result<std::string> read_data_file(const std::string& path);

// The requests of every curl command in `text`, in order (commands that are not curl are
// skipped). Fails when the text is not a valid command line (with the place it broke) or
// holds no curl command ("No curl command found."), or on a command without a URL
// ("The curl command has no URL.").
[[nodiscard]] Result<std::vector<ImportedRequest>> import_curl_commands(
    std::string_view text, const DataFileReader& read_file = read_data_file);

// True when `text`, after leading white space, begins with the word "curl": the URL box
// takes such a paste as a command.
[[nodiscard]] bool looks_like_curl_command(std::string_view text);

// The line shown under the URL box: the notes, then "Not imported: " and the list joined with
// ", "; empty when there is neither.
[[nodiscard]] std::string import_note_line(const ImportedRequest& imported);

}  // namespace quorvel
