/*
 * Helpers shared by the storage tests: raw reading and writing of files, past the code under test,
 * and one fully filled history entry.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "records/records.h"

namespace quorvel::testing_support {

// A file that cannot be opened reads as an empty string, so a test that must tell absent from
// empty has to check for existence itself.
inline std::string file_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void write_bytes(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed when this statement ends.
    // Earlier contents are truncated.
    std::ofstream(file, std::ios::binary) << bytes;
}

// An entry with every member set, its three secrets included.
inline HistoryEntry sample_entry(std::string url) {
    HistoryEntry entry;
    entry.timestamp = 1'700'000'000;
    entry.method = "POST";
    entry.url = std::move(url);
    entry.params = {{"q", "ä b", true}, {"off", "", false}};
    entry.headers = {{"Accept", "application/json", true}};
    entry.cookies = {{"session", "c00kie", true}};
    // Tests search written files for these secret values literally, so a change here must be made
    // there too.
    entry.auth = Auth{.kind = AuthKind::Basic,
                      .username = "ann",
                      .password = "pa55-w0rd-value",
                      .token = "t0ken-value-xyz",
                      .key = "X-Api-Key",
                      .value = "api-k3y-value",
                      .in_query = false};
    entry.body_type = "JSON";
    entry.body = "{\n\t\"a\": 1\n}";
    entry.status = 201;
    entry.elapsed_ms = 12;
    return entry;
}

}  // namespace quorvel::testing_support
