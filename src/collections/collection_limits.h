#pragma once

#include <cstddef>

namespace quorvel {

// The most the program reads of each file in a collection folder, so that a huge file put in
// by mistake cannot take all memory. A request holds at most a 50 MiB body, which its JSON
// escapes can make a few times longer.
inline constexpr std::size_t collection_file_limit = 256 * 1024 * 1024;  // bytes of one file
// The most an import file may hold: a Postman export or a browser's HAR with bodies.
inline constexpr std::size_t import_file_limit = 512 * 1024 * 1024;  // bytes
// Deepest folder nesting read below the collection's root; deeper folders are listed as skipped.
inline constexpr std::size_t collection_max_depth = 64;
// The most entries (files and folders) one collection read visits, so that opening the home
// folder by mistake ends soon.
inline constexpr std::size_t collection_max_entries = 200'000;
// The longest file or folder name the file form writes, in bytes: the common file-system limit
// of 255, less room for the hidden sibling a save writes first (".{name}.{pid}-{count}.part").
inline constexpr std::size_t file_name_max_bytes = 224;

// The most the sealed store of collection secrets may hold.
inline constexpr std::size_t collection_secrets_file_limit = 64 * 1024 * 1024;  // bytes

}  // namespace quorvel
