// Reads FILE, formats it as a response body with a JSON content type and writes the result
// to standard output: the whole process is what gets timed against other pretty-printers.
#include <cstdio>
#include <string>
#include <vector>

#include "screen_parts/response_format.h"

namespace {

bool read_file(const char* path, std::string& out) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return false;
    }
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    bool ok = size >= 0;
    if (ok) {
        // The size handed to the lambda may be the grown capacity (libstdc++ 12), not `size`.
        const auto wanted = static_cast<std::size_t>(size);
        out.resize_and_overwrite(wanted, [&](char* buffer, std::size_t) {
            ok = std::fread(buffer, 1, wanted, file) == wanted;
            return wanted;
        });
    }
    std::fclose(file);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: format_body_driver FILE\n", stderr);
        return 2;
    }
    std::string body;
    if (!read_file(argv[1], body)) {
        std::perror(argv[1]);
        return 1;
    }
    const std::vector<quorvel::NameValue> headers = {{"content-type", "application/json"}};
    const std::string text = quorvel::format_response_body(body, headers);
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
        return 1;
    }
    return 0;
}
