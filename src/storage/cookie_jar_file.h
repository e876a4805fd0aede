#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/error.h"
#include "records/kept_cookie.h"
#include "records/secret_codec.h"

namespace quorvel {

// "cookies.json" in the data folder, located afresh on every call.
[[nodiscard]] std::filesystem::path cookie_jar_file_path();

// The jar as read, and the one line to show when the file was damaged (else nothing).
struct CookieJarRead {
    std::vector<KeptCookie> cookies;
    std::optional<std::string> note;
};

// Reads the kept cookies, their values opened by `secrets`. A missing file is an empty jar. A
// file that is not a jar, or holds a value that cannot be opened, is renamed to
// "cookies.json.damaged" (replacing an older one) and the jar starts empty, with the note
// "the cookie jar {path} was damaged and is kept aside as {aside}; no cookies are kept from
// it". Fails only when the file cannot be read or moved aside. Blocks on the disk.
[[nodiscard]] Result<CookieJarRead> read_cookie_jar(const SecretCodec& secrets);

// Makes the cookies the whole jar file, values sealed by `secrets` (a value that cannot be
// sealed fails the write; nothing is written in the clear), through a private (0600) sibling
// flushed to disk and renamed over the file. Blocks on the disk.
[[nodiscard]] Status write_cookie_jar(std::span<const KeptCookie> cookies,
                                      const SecretCodec& secrets);

// read_cookie_jar and write_cookie_jar with the values sealed by the program's key (as the
// other secrets at rest are).
[[nodiscard]] Result<CookieJarRead> read_sealed_cookie_jar();
[[nodiscard]] Status write_sealed_cookie_jar(std::span<const KeptCookie> cookies);

}  // namespace quorvel
