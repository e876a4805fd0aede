/*
 * Turns the kept cookies into an indented JSON array and back, passing each non-empty value
 * through a SecretCodec in both directions. Reading runs from a size-limited file read to
 * parse_jar, and a text it refuses is renamed aside so that the caller gets an empty jar with a
 * note. Writing builds the whole text in memory first, then goes through a temporary sibling that
 * replaces the jar by rename. No state is kept between calls, and the sealed variants differ only
 * in taking their codec from at_rest_secret_codec.
 */
#include "storage/cookie_jar_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "json/json_output.h"
#include "json/json_reader.h"
#include "secrets/at_rest_codec.h"
#include "storage/data_folder.h"
#include "storage/posix_file.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// Far above any real jar; a file beyond it is not read into memory.
constexpr std::size_t cookie_jar_file_limit = 64u << 20;

// Stops at the first value that cannot be sealed, filling failure and returning an empty string.
// The flag is set here but not cleared, so the caller passes it in as false and tests it before
// using the text.
std::string jar_text(std::span<const KeptCookie> cookies, const SecretCodec& secrets,
                     Error& failure, bool& failed) {
    std::string text;
    JsonOutput out(text, JsonLayout::Indented);
    out.begin_array();
    for (const KeptCookie& cookie : cookies) {
        std::string value;
        // An empty value is stored as an empty string, unsealed. parse_jar skips unprotect for the
        // same case, so the two must change together.
        if (!cookie.value.empty()) {
            Result<std::string> sealed = secrets.protect(cookie.value);
            if (!sealed) {
                failure = std::move(sealed.error());
                failed = true;
                return {};
            }
            value = std::move(*sealed);
        }
        // parse_jar requires all eight of these members by name and type. Renaming or dropping one
        // here makes it refuse the jar.
        out.begin_object();
        out.name("domain");
        out.string(cookie.domain);
        out.name("subdomains");
        out.boolean(cookie.subdomains);
        out.name("path");
        out.string(cookie.path);
        out.name("secure");
        out.boolean(cookie.secure);
        out.name("http_only");
        out.boolean(cookie.http_only);
        out.name("expires");
        out.integer(cookie.expires);
        out.name("name");
        out.string(cookie.name);
        out.name("value");
        out.string(value);
        out.end_object();
    }
    out.end_array();
    return text;
}

// Null for an absent member as well as for one that is not a string, so callers need a single
// test.
const std::string* text_member(const JsonValue& object, std::string_view name) {
    const JsonValue* member = object.find(name);
    return member != nullptr ? member->as_string() : nullptr;
}

// The result says whether a boolean was there, not what it was, so a stored false is not mistaken
// for a missing member. Otherwise out keeps its value.
bool bool_member(const JsonValue& object, std::string_view name, bool& out) {
    const JsonValue* member = object.find(name);
    const bool* value = member != nullptr ? member->as_bool() : nullptr;
    if (value != nullptr) {
        out = *value;
    }
    return value != nullptr;
}

// The cookies of the text, or nothing when it is not a jar this program wrote.
std::optional<std::vector<KeptCookie>> parse_jar(std::string_view text,
                                                 const SecretCodec& secrets) {
    Result<JsonValue> parsed = parse_json(text);
    // A syntax error and a top level that is not an array both end up as null here and are refused
    // alike.
    const JsonArray* items = parsed ? parsed->as_array() : nullptr;
    if (items == nullptr) {
        return std::nullopt;
    }
    std::vector<KeptCookie> cookies;
    for (const JsonValue& item : *items) {
        KeptCookie cookie;
        const std::string* domain = text_member(item, "domain");
        const std::string* path = text_member(item, "path");
        const std::string* name = text_member(item, "name");
        const std::string* value = text_member(item, "value");
        const JsonValue* expires = item.find("expires");
        // One bad item refuses the whole jar instead of being skipped: the next write replaces the
        // file, so a skipped cookie would be lost, while a refused jar is kept aside. The null
        // tests must stay ahead of the uses below.
        if (domain == nullptr || path == nullptr || name == nullptr || value == nullptr ||
            expires == nullptr || expires->as_int() == nullptr ||
            !bool_member(item, "subdomains", cookie.subdomains) ||
            !bool_member(item, "secure", cookie.secure) ||
            !bool_member(item, "http_only", cookie.http_only)) {
            return std::nullopt;
        }
        cookie.domain = *domain;
        cookie.path = *path;
        cookie.name = *name;
        cookie.expires = *expires->as_int();
        if (!value->empty()) {
            Result<std::string> opened = secrets.unprotect(*value);
            if (!secrets.is_protected(*value) || !opened) {
                return std::nullopt;  // never a value in the clear, nor one of another key
            }
            cookie.value = std::move(*opened);
        }
        cookies.push_back(std::move(cookie));
    }
    return cookies;
}

}  // namespace

fs::path cookie_jar_file_path() {
    return data_folder_path() / "cookies.json";
}

Result<CookieJarRead> read_cookie_jar(const SecretCodec& secrets) {
    const fs::path file = cookie_jar_file_path();
    Result<std::optional<std::string>> text = read_data_file(file, cookie_jar_file_limit);
    if (!text) {
        return std::unexpected(text.error());
    }
    // The outer result carries a read error; an empty optional inside it means there is no file,
    // which gives an empty jar without a note.
    if (!*text) {
        return CookieJarRead{};
    }
    // A jar of "[]" yields an empty vector inside a filled optional, so it counts as sound and
    // stays in place.
    if (std::optional<std::vector<KeptCookie>> cookies = parse_jar(**text, secrets)) {
        return CookieJarRead{std::move(*cookies), std::nullopt};
    }
    fs::path aside = file;
    aside += ".damaged";
    if (::rename(file.c_str(), aside.c_str()) != 0) {
        // Reporting an empty jar here would let the next write replace the only copy of the
        // damaged file.
        return std::unexpected(os_error(errno));
    }
    return CookieJarRead{{},
                         "the cookie jar " + file.string() + " was damaged and is kept aside as " +
                             aside.string() + "; no cookies are kept from it"};
}

Status write_cookie_jar(std::span<const KeptCookie> cookies, const SecretCodec& secrets) {
    const fs::path file = cookie_jar_file_path();
    Error failure;
    bool failed = false;
    // Sealing comes before any disk work, so a failure leaves the folder and the old jar as they
    // were.
    const std::string text = jar_text(cookies, secrets, failure, failed);
    if (failed) {
        return std::unexpected(std::move(failure));
    }
    if (Status folder = create_folder(file.parent_path()); !folder) {
        return folder;
    }
    fs::path temporary = file;
    temporary += ".tmp";
    // O_TRUNC drops what an interrupted write left behind. Without it, 60 new bytes over a
    // 100-byte leftover would keep 40 stale ones at the end.
    Result<FileDescriptor> out = open_private_file(temporary, O_WRONLY | O_CREAT | O_TRUNC);
    if (!out) {
        return std::unexpected(out.error());
    }
    Status written = write_all(out->get(), text);
    // The data must reach the disk before the rename; otherwise a power loss could leave the jar's
    // name on an incomplete file.
    if (written && ::fsync(out->get()) != 0) {
        written = std::unexpected(os_error(errno));
    }
    // Closed even after a failed write, and checked because some file systems report a late write
    // error only here. The earlier error wins when both fail.
    Status closed = out->close();
    if (!written || !closed) {
        ::unlink(temporary.c_str());
        return written ? closed : written;
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        return std::unexpected(os_error(errno));
    }
    // The rename is a change to the folder, so the folder needs its own flush to make it durable.
    // A failure here comes after the new jar is already in place.
    return sync_folder(file.parent_path());
}

Result<CookieJarRead> read_sealed_cookie_jar() {
    return read_cookie_jar(at_rest_secret_codec());
}

Status write_sealed_cookie_jar(std::span<const KeptCookie> cookies) {
    return write_cookie_jar(cookies, at_rest_secret_codec());
}

}  // namespace quorvel
