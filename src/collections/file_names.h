#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// The file name suffix of a request and the names of the folder's own files.
inline constexpr std::string_view request_file_suffix = ".request.json";
inline constexpr std::string_view folder_file_name = "folder.json";
inline constexpr std::string_view collection_file_name = "collection.json";
inline constexpr std::string_view environments_folder_name = "environments";

// A name as a portable file or folder name: "%" and every byte that some file system refuses
// or hides (control bytes, / \ : * ? " < > |, a leading "." or " ", a trailing "." or " ",
// invalid UTF-8, the start of a reserved device name such as "CON" or "nul.txt") become "%XX"
// (upper-case hex); the empty name becomes a lone "%". Reversed exactly by decode_file_name;
// the length is not limited here.
[[nodiscard]] std::string encode_file_name(std::string_view name);

// The name an encoded file name stands for: each "%XX" with two hex digits becomes its byte;
// every other byte (also a "%" not followed by two hex digits) stays as it is; a lone "%" is
// the empty name.
[[nodiscard]] std::string decode_file_name(std::string_view file_name);

// The file name of a request called `name`: the encoded name with ".request.json", cut (at a
// whole character, before the suffix) to file_name_max_bytes. `cut` tells whether the name no
// longer fits, so that the file must carry the name itself.
struct RequestFileName {
    std::string file_name;
    bool cut = false;
};
[[nodiscard]] RequestFileName request_file_name(std::string_view name);

// The folder name of a collection folder called `name`, cut like request_file_name. At the
// root, the names of the collection's own entries ("environments", "folder.json",
// "collection.json") have their first byte encoded, so that they never collide.
struct FolderFileName {
    std::string file_name;
    bool cut = false;
};
[[nodiscard]] FolderFileName folder_file_name_for(std::string_view name, bool at_root);

}  // namespace quorvel
