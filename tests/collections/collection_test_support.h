/*
 * Gives the collection tests byte-exact file access: writing fixtures, reading files back and
 * finding which files below a folder hold a given text.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace quorvel::collection_testing {

inline std::string file_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Binary mode keeps line endings and NULs as stored. A file that cannot be opened reads as
    // empty.
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void write_bytes(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Every regular file below `folder` whose bytes contain `needle`.
inline std::string files_containing(const std::filesystem::path& folder,
                                    const std::string& needle) {
    std::string found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && file_bytes(entry.path()).find(needle) != std::string::npos) {
            found += entry.path().string() + "\n";
        }
    }
    // One path per line, so a failed comparison with an empty string names the files at fault.
    return found;
}

}  // namespace quorvel::collection_testing
