/*
 * Builds one request body from the data options of a curl command, in their order. Each part goes
 * through a reader that returns its text, encoded or loaded from a file where its kind asks for
 * that, or nothing when the file cannot be had. The reader puts its notes and failures straight
 * into the body being built, so the joining loop only has to skip what is missing.
 */
#include "curl_command/curl_data.h"

#include <algorithm>
#include <optional>

#include "request/percent_encoding.h"

namespace quorvel {
namespace {

std::string_view option_name(DataKind kind) {
    switch (kind) {
        case DataKind::Ascii:
            return "--data";
        case DataKind::Raw:
            return "--data-raw";
        case DataKind::Binary:
            return "--data-binary";
        case DataKind::UrlEncode:
            return "--data-urlencode";
        case DataKind::Json:
            return "--json";
    }
    return "--data";
}

// Keeps references to the file reader and the body, so both must outlive it.
class PartReader {
  public:
    PartReader(const DataFileReader& read_file, DataBody& body)
        : read_file_(read_file), body_(body) {}

    // The bytes of one part, or nothing when it was listed as not imported.
    std::optional<std::string> part_text(const DataPart& part) {
        // URL-encoded text goes to its own parser even without a leading "@", since the "@" may
        // follow a name; raw text keeps its "@" as data.
        if (part.kind == DataKind::Raw || !part.text.starts_with('@')) {
            return part.kind == DataKind::UrlEncode ? url_encoded(part) : part.text;
        }
        if (part.kind == DataKind::UrlEncode) {
            return url_encoded(part);
        }
        std::optional<std::string> bytes = file_bytes(part, part.text.substr(1));
        if (bytes && part.kind == DataKind::Ascii) {
            // curl sends a text file's lines without their line breaks.
            std::erase_if(*bytes, [](char c) { return c == '\r' || c == '\n'; });
        }
        return bytes;
    }

  private:
    std::optional<std::string> file_bytes(const DataPart& part, const std::string& path) {
        const std::string written = std::string(option_name(part.kind)) + " " + part.text;
        if (path == "-") {
            body_.not_imported.push_back(written);
            return std::nullopt;
        }
        Result<std::string> bytes = read_file_(path);
        if (!bytes) {
            body_.not_imported.push_back(written + " (" + bytes.error().message + ")");
            return std::nullopt;
        }
        body_.notes.push_back("Body read from " + path + ".");
        return std::move(*bytes);
    }

    // "content", "=content", "name=content", "@file" or "name@file", as curl reads them: the
    // first "=" splits, else the first "@".
    std::optional<std::string> url_encoded(const DataPart& part) {
        const std::string& text = part.text;
        // An "=" anywhere wins over "@": "me@x=1" is the name "me@x" with the content "1", not a
        // file, and "q=a=b" is "q" with "a=b".
        std::size_t split = text.find('=');
        if (split == std::string::npos) {
            split = text.find('@');
        }
        if (split == std::string::npos) {
            return percent_encode_component(text);
        }
        const std::string name = text.substr(0, split);
        std::optional<std::string> content = text.substr(split + 1);
        if (text[split] == '@') {
            content = file_bytes(part, *content);
            if (!content) {
                return std::nullopt;
            }
        }
        const std::string encoded = percent_encode_component(*content);
        // The name goes out as it was typed and only the content is encoded. "=content" has an
        // empty name, so its "=" is dropped.
        return name.empty() ? encoded : name + "=" + encoded;
    }

    const DataFileReader& read_file_;
    DataBody& body_;
};

}  // namespace

DataBody join_data_parts(const std::vector<DataPart>& parts, const DataFileReader& read_file) {
    DataBody body;
    PartReader reader(read_file, body);
    bool first = true;
    bool previous_json = false;
    for (const DataPart& part : parts) {
        const bool json = part.kind == DataKind::Json;
        // Set before the part is read, so a --json file that cannot be read still marks the body
        // as JSON.
        body.json = body.json || json;
        std::optional<std::string> text = reader.part_text(part);
        if (!text) {
            continue;
        }
        // Two --json parts and then a --data part give "j1j2&d". Both flags change only after a
        // part was read, so a skipped part leaves no stray "&"; an empty part does count, and ""
        // followed by "a" gives "&a".
        if (!first && !(json && previous_json)) {
            body.text.push_back('&');
        }
        body.text += *text;
        first = false;
        previous_json = json;
    }
    return body;
}

}  // namespace quorvel
