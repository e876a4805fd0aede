/*
 * Turns JSON text into history entries and favorites in one forward pass. A short-lived reader
 * works on a cursor, and each known member of an entry goes through entry_member(), which descends
 * into rows, form parts, auth, settings or timing as the field asks. Failure travels up as false
 * while the cursor holds the message and position, so a caller stops at the first false. In an
 * object, members may come in any order, unknown ones are skipped and repeated ones refused. The
 * positional array form uses the same member functions, so field numbers and name tables must
 * agree.
 */
#include <array>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "json/json_cursor.h"
#include "records/record_json.h"
#include "records/settings_json.h"

namespace quorvel {

namespace {

// A value here does three jobs: index into entry_fields, bit number in the 32-bit `seen` mask,
// and, up to kElapsedMs, position in the array form. Reordering therefore changes how array
// records are read, and a new member belongs before kEntryFieldCount.
enum EntryField : int {
    kTimestamp,
    kMethod,
    kUrl,
    kParams,
    kHeaders,
    kCookies,
    kAuth,
    kBodyType,
    kBody,
    kStatus,
    kError,
    kElapsedMs,
    kSettings,
    kTiming,
    kParts,
    kBodyFile,
    kBodyFileSize,
    kEnvironment,
    kEntryFieldCount
};

// The array form is the older one: it never held the members added after "elapsed_ms".
constexpr int kArrayFormFieldCount = kElapsedMs + 1;

// Same order as EntryField. A name left out would still compile and leave an empty last slot, with
// the names after the gap answering to the wrong fields.
constexpr std::array<std::string_view, kEntryFieldCount> entry_fields = {
    "timestamp", "method",    "url",   "params",    "headers",        "cookies",
    "auth",      "body_type", "body",  "status",    "error",          "elapsed_ms",
    "settings",  "timing",    "parts", "body_file", "body_file_size", "environment"};
// Positions here are the case numbers in auth_member() and the element order of the array form.
constexpr std::array<std::string_view, 7> auth_fields = {"kind", "username", "password", "token",
                                                         "key",  "value",    "in_query"};
// "key" and "value" must stay first: key_value() requires exactly the fields 0 and 1.
constexpr std::array<std::string_view, 3> key_value_fields = {"key", "value", "enabled"};
constexpr std::array<std::string_view, 6> form_part_fields = {
    "name", "value", "file", "file_size", "content_type", "enabled"};

template <std::size_t N>
int field_index(const std::array<std::string_view, N>& fields, std::string_view name) {
    // An exact, case-sensitive match. The object readers take -1 as an unknown member and skip its
    // value, so a record with members this reader does not know still loads.
    for (std::size_t i = 0; i < N; ++i) {
        if (fields[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Reads records straight from the text: no intermediate tree, so history lines parse fast.
class RecordReader {
  public:
    RecordReader(JsonCursor& cursor, const SecretCodec& secrets) : c_(cursor), secrets_(secrets) {}

    bool entry(HistoryEntry& out, std::string* favorite_name);
    bool favorites(std::vector<Favorite>& out);

  private:
    bool duplicate(std::string_view name) {
        return c_.fail_at(c_.token_offset(), "duplicate field `" + std::string(name) + "`");
    }
    bool missing(std::size_t offset, std::string_view name) {
        return c_.fail_at(offset, "missing field `" + std::string(name) + "`");
    }
    // Marks a field as seen in its object, or fails if it already was. "url" is field 2, so its
    // bit is 4; a second "url" finds that bit set. Callers claim before they read the value, so a
    // repeated member never overwrites the first one.
    bool claim(std::uint32_t& seen, int field, std::string_view name) {
        const std::uint32_t bit = 1u << field;
        if ((seen & bit) != 0) {
            return duplicate(name);
        }
        seen |= bit;
        return true;
    }

    bool integer(std::string_view expected, JsonNumber& number);
    bool read_i64(std::int64_t& out);
    bool read_u16(std::optional<std::uint16_t>& out);
    bool read_u64(std::optional<std::uint64_t>& out);
    bool read_optional_text(std::optional<std::string>& out);
    bool read_secret(std::string& out, std::string& unopened);
    bool read_kind(AuthKind& out);
    bool key_values(std::vector<KeyValue>& out);
    bool key_value(KeyValue& out);
    bool key_value_member(int field, KeyValue& out);
    bool form_parts(std::vector<FormPart>& out);
    bool form_part(FormPart& out);
    bool form_part_member(int field, FormPart& out);
    bool auth(Auth& out);
    bool auth_member(int field, Auth& out, UnopenedSecrets& unopened);
    bool auth_members(Auth& out, UnopenedSecrets& unopened);
    bool text(std::string& out);
    bool entry_member(int field, HistoryEntry& out);
    template <class ReadElement>
    bool array_form(std::string_view record, std::size_t members, std::size_t required,
                    ReadElement&& read_element);

    // Both are references, so the cursor and the codec must outlive the reader.
    JsonCursor& c_;
    const SecretCodec& secrets_;
    std::string scratch_;
};

// Reads a number that must be whole; the range is left to the caller. Looking at the first
// character beforehand lets a string or a bool be reported as a wrong type instead of as a
// malformed number. After true, the kind is not Double.
bool RecordReader::integer(std::string_view expected, JsonNumber& number) {
    const char first = c_.peek();
    if (first != '-' && (first < '0' || first > '9')) {
        return c_.fail_type(expected);
    }
    if (!c_.read_number(number)) {
        return false;
    }
    if (number.kind == JsonNumber::Kind::Double) {
        return c_.fail_at(c_.token_offset(), "invalid type: floating point `" +
                                                 std::string(number.text) + "`, expected " +
                                                 std::string(expected));
    }
    return true;
}

bool out_of_range(JsonCursor& c, const JsonNumber& number, std::string_view expected) {
    return c.fail_at(c.token_offset(), "invalid value: integer `" + std::string(number.text) +
                                           "`, expected " + std::string(expected));
}

bool RecordReader::read_i64(std::int64_t& out) {
    JsonNumber number;
    if (!integer("i64", number)) {
        return false;
    }
    // Any kind but Int is reported as out of range, since only `i` is a signed 64-bit value.
    if (number.kind != JsonNumber::Kind::Int) {
        return out_of_range(c_, number, "i64");
    }
    out = number.i;
    return true;
}

bool RecordReader::read_u16(std::optional<std::uint16_t>& out) {
    if (c_.peek() == 'n') {
        out.reset();
        return c_.read_null();
    }
    JsonNumber number;
    if (!integer("u16", number)) {
        return false;
    }
    // The kind is tested before `i` is compared, so a UInt never reaches the range check. 65535 is
    // accepted, 65536 and -1 are refused.
    if (number.kind != JsonNumber::Kind::Int || number.i < 0 ||
        number.i > std::numeric_limits<std::uint16_t>::max()) {
        return out_of_range(c_, number, "u16");
    }
    out = static_cast<std::uint16_t>(number.i);
    return true;
}

bool RecordReader::read_u64(std::optional<std::uint64_t>& out) {
    if (c_.peek() == 'n') {
        out.reset();
        return c_.read_null();
    }
    JsonNumber number;
    if (!integer("u64", number)) {
        return false;
    }
    if (number.kind == JsonNumber::Kind::UInt) {
        out = number.u;
        return true;
    }
    // Double was refused by integer() and UInt has returned above, so the number is signed here:
    // -1 fails, 0 and up convert without loss.
    if (number.i < 0) {
        return out_of_range(c_, number, "u64");
    }
    out = static_cast<std::uint64_t>(number.i);
    return true;
}

// A text with escapes is decoded piece by piece, and its room grows by doubling; a text that is
// kept gives back what it does not use. Without escapes the room is already the length.
bool RecordReader::text(std::string& out) {
    if (!c_.read_string(out)) {
        return false;
    }
    // Shrinking may copy the text, so a little slack is tolerated: 1000 characters may leave up to
    // 16 + 62 = 78 unused. A capacity of 1050 stays, one of 1100 is asked to shrink.
    if (out.capacity() - out.size() > 16 + out.size() / 16) {
        out.shrink_to_fit();
    }
    return true;
}

bool RecordReader::read_optional_text(std::optional<std::string>& out) {
    if (c_.peek() == 'n') {
        out.reset();
        return c_.read_null();
    }
    // The optional is engaged before the text is read, so an empty string stays distinct from
    // null. A failed read leaves it engaged as well.
    return text(out.emplace());
}

// A text in the codec's protected form is unprotected; one it cannot open reads as empty and
// is kept in `unopened` for the next write (the record is kept); any other text is a plain
// secret from before protection existed.
bool RecordReader::read_secret(std::string& out, std::string& unopened) {
    if (!c_.read_string(out)) {
        return false;
    }
    // Cleared on every successful read, so that a remainder is only ever the one belonging to this
    // secret.
    unopened.clear();
    if (!out.empty() && secrets_.is_protected(out)) {
        Result<std::string> plain = secrets_.unprotect(out);
        if (plain) {
            out = std::move(*plain);
        } else {
            // `out` is overwritten only when unprotecting succeeds, so here it still holds the
            // protected text, which moves to `unopened` and leaves `out` empty. The read still
            // returns true: one secret that cannot be opened does not reject the record.
            unopened = std::exchange(out, std::string());
        }
    }
    return true;
}

bool RecordReader::read_kind(AuthKind& out) {
    if (!c_.read_string(scratch_)) {
        return false;
    }
    // The position of the name becomes the enum value, so auth_kind_names must list the kinds in
    // the order of AuthKind. The error text spells the names out on its own and has to follow any
    // change.
    for (std::size_t i = 0; i < auth_kind_names.size(); ++i) {
        if (auth_kind_names[i] == scratch_) {
            out = static_cast<AuthKind>(i);
            return true;
        }
    }
    return c_.fail_at(
        c_.token_offset(),
        "unknown variant `" + scratch_ + "`, expected one of `None`, `Basic`, `Bearer`, `ApiKey`");
}

// The array form: member values in member order, defaults for those past the end.
template <class ReadElement>
bool RecordReader::array_form(std::string_view record, std::size_t members, std::size_t required,
                              ReadElement&& read_element) {
    if (!c_.begin_array()) {
        return false;
    }
    std::size_t count = 0;
    while (c_.next_element()) {
        // Surplus elements are skipped but still counted, so the error can give the true length:
        // 14 elements for 12 members reads as "invalid length 14". It also keeps `read_element`
        // from getting a field number outside the record.
        const bool read = count < members ? read_element(static_cast<int>(count)) : c_.skip_value();
        if (!read) {
            return false;
        }
        ++count;
    }
    // The loop ends both at the closing bracket and on an error. Without this test, a broken array
    // could have its first error followed by a complaint about its length.
    if (!c_.ok()) {
        return false;
    }
    if (count < required || count > members) {
        return c_.fail_at(c_.offset() - 1, "invalid length " + std::to_string(count) +
                                               ", expected struct " + std::string(record) +
                                               " with " + std::to_string(members) + " elements");
    }
    return true;
}

constexpr std::size_t kept_rows_room = 256;

// The rows are read into a list kept for the next array, then moved into one of exactly their
// number: a list grown row by row keeps room for up to as many again, in every entry held.
bool RecordReader::key_values(std::vector<KeyValue>& out) {
    // One list per thread, shared by every reader on it. That works because reading a row never
    // leads back into key_values(); a row type that held rows itself would clear the list in use.
    thread_local std::vector<KeyValue> rows;
    rows.clear();
    // One record with a great many rows does not keep their room for good, read or refused.
    struct Release {
        std::vector<KeyValue>& rows;
        ~Release() {
            if (rows.capacity() > kept_rows_room) {
                rows = {};
            }
        }
    } release{rows};
    if (!c_.begin_array()) {
        return false;
    }
    while (c_.next_element()) {
        if (!key_value(rows.emplace_back())) {
            return false;
        }
    }
    // `out` is assigned only here, so a row that fails leaves it as it was. If next_element()
    // stopped on an error, `out` gets the rows read so far and the return value reports the
    // failure.
    out = std::vector<KeyValue>(std::make_move_iterator(rows.begin()),
                                std::make_move_iterator(rows.end()));
    return c_.ok();
}

// The cases are positions in key_value_fields; both callers pass 0 to 2, so the default means
// "enabled".
bool RecordReader::key_value_member(int field, KeyValue& out) {
    switch (field) {
        case 0:
            return text(out.key);
        case 1:
            return text(out.value);
        default:
            return c_.read_bool(out.enabled);
    }
}

bool RecordReader::key_value(KeyValue& out) {
    const char first = c_.peek();
    if (first == '[') {
        // Two elements are enough: ["a", "b"] sets key and value, and `enabled` keeps the value a
        // new KeyValue starts with.
        return array_form("KeyValue", 3, 2,
                          [&](int field) { return key_value_member(field, out); });
    }
    if (first != '{') {
        return c_.fail_type("struct KeyValue");
    }
    if (!c_.begin_object()) {
        return false;
    }
    std::uint32_t seen = 0;
    std::string_view name;
    while (c_.next_member(name)) {
        const int field = field_index(key_value_fields, name);
        if (field < 0) {
            if (!c_.skip_value()) {
                return false;
            }
            continue;
        }
        if (!claim(seen, field, name) || !key_value_member(field, out)) {
            return false;
        }
    }
    if (!c_.ok()) {
        return false;
    }
    // Only key and value are required; a missing "enabled" is accepted here just as in the array
    // form.
    for (int field = 0; field < 2; ++field) {
        if ((seen & (1u << field)) == 0) {
            return missing(c_.offset() - 1, key_value_fields[static_cast<std::size_t>(field)]);
        }
    }
    return true;
}

// Parts are built in place, so after a failure `out` holds the parts read so far, including the
// unfinished one.
bool RecordReader::form_parts(std::vector<FormPart>& out) {
    out.clear();
    if (!c_.begin_array()) {
        return false;
    }
    while (c_.next_element()) {
        if (!form_part(out.emplace_back())) {
            return false;
        }
    }
    out.shrink_to_fit();
    return c_.ok();
}

bool RecordReader::form_part_member(int field, FormPart& out) {
    switch (field) {
        case 0:
            return text(out.name);
        case 1:
            return text(out.value);
        case 2:
            return text(out.file);
        case 3:
            return read_u64(out.file_size);
        case 4:
            return text(out.content_type);
        default:
            return c_.read_bool(out.enabled);
    }
}

// Every member may be left out: a part is whatever its members say.
bool RecordReader::form_part(FormPart& out) {
    if (c_.peek() != '{') {
        return c_.fail_type("struct FormPart");
    }
    if (!c_.begin_object()) {
        return false;
    }
    std::uint32_t seen = 0;
    std::string_view name;
    while (c_.next_member(name)) {
        const int field = field_index(form_part_fields, name);
        if (field < 0) {
            if (!c_.skip_value()) {
                return false;
            }
            continue;
        }
        if (!claim(seen, field, name) || !form_part_member(field, out)) {
            return false;
        }
    }
    return c_.ok();
}

// Password, token and value pass through the codec, each with its own slot in `unopened`; username
// and key are plain text. A new secret member needs both the codec call and such a slot.
bool RecordReader::auth_member(int field, Auth& out, UnopenedSecrets& unopened) {
    switch (field) {
        case 0:
            return read_kind(out.kind);
        case 1:
            return text(out.username);
        case 2:
            return read_secret(out.password, unopened.password);
        case 3:
            return read_secret(out.token, unopened.token);
        case 4:
            return text(out.key);
        case 5:
            return read_secret(out.value, unopened.value);
        default:
            return c_.read_bool(out.in_query);
    }
}

bool RecordReader::auth(Auth& out) {
    UnopenedSecrets unopened;
    const bool read = auth_members(out, unopened);
    // Set whether or not the members were read, so no remainder from an earlier value of `out`
    // survives. With every secret opened it is null and costs no allocation. If only the password
    // could not be opened, out.password is empty and the shared object holds its protected text.
    out.unopened =
        unopened.empty() ? nullptr : std::make_shared<const UnopenedSecrets>(std::move(unopened));
    return read;
}

bool RecordReader::auth_members(Auth& out, UnopenedSecrets& unopened) {
    const char first = c_.peek();
    if (first == '[') {
        // No member is required: an empty array or object is a valid Auth that keeps its defaults.
        return array_form("Auth", 7, 0,
                          [&](int field) { return auth_member(field, out, unopened); });
    }
    if (first != '{') {
        return c_.fail_type("struct Auth");
    }
    if (!c_.begin_object()) {
        return false;
    }
    std::uint32_t seen = 0;
    std::string_view name;
    while (c_.next_member(name)) {
        const int field = field_index(auth_fields, name);
        if (field < 0) {
            if (!c_.skip_value()) {
                return false;
            }
            continue;
        }
        if (!claim(seen, field, name) || !auth_member(field, out, unopened)) {
            return false;
        }
    }
    return c_.ok();
}

bool RecordReader::entry_member(int field, HistoryEntry& out) {
    switch (field) {
        case kTimestamp:
            return read_i64(out.timestamp);
        case kMethod:
            return text(out.method);
        case kUrl:
            return text(out.url);
        case kParams:
            return key_values(out.params);
        case kHeaders:
            return key_values(out.headers);
        case kCookies:
            return key_values(out.cookies);
        case kAuth:
            return auth(out.auth);
        case kBodyType:
            return text(out.body_type);
        case kBody:
            return text(out.body);
        case kStatus:
            return read_u16(out.status);
        case kError:
            return read_optional_text(out.error);
        case kElapsedMs:
            return read_u64(out.elapsed_ms);
        case kSettings:
            return read_request_settings(c_, secrets_, out.settings);
        case kTiming:
            // A null leaves `timing` as it was, without a reset, so it ends up unset only if the
            // entry came in without one. Otherwise it is engaged first and filled in place.
            return c_.peek() == 'n' ? c_.read_null() : read_send_timing(c_, out.timing.emplace());
        case kParts:
            return form_parts(out.parts);
        case kBodyFile:
            return text(out.body_file);
        case kBodyFileSize:
            return read_u64(out.body_file_size);
        default:
            return read_optional_text(out.environment);
    }
}

// A history entry, or with favorite_name a favorite: "name" beside the entry's members.
bool RecordReader::entry(HistoryEntry& out, std::string* favorite_name) {
    const char first = c_.peek();
    // Only history entries have an array form. With favorite_name given, a '[' falls through to
    // the type error below.
    if (first == '[' && favorite_name == nullptr) {
        return array_form("HistoryEntry", kArrayFormFieldCount, 3,
                          [&](int field) { return entry_member(field, out); });
    }
    if (first != '{') {
        return c_.fail_type(favorite_name != nullptr ? "struct Favorite" : "struct HistoryEntry");
    }
    if (!c_.begin_object()) {
        return false;
    }
    std::uint32_t seen = 0;
    // The first bit after the entry's own fields: they take 0 to 17, so "name" takes 18 in the
    // same mask.
    constexpr int name_field = kEntryFieldCount;
    std::string_view name;
    while (c_.next_member(name)) {
        // In a plain history entry, "name" is not special and is skipped like other unknown
        // members.
        if (favorite_name != nullptr && name == "name") {
            if (!claim(seen, name_field, name) || !c_.read_string(*favorite_name)) {
                return false;
            }
            continue;
        }
        const int field = field_index(entry_fields, name);
        if (field < 0) {
            if (!c_.skip_value()) {
                return false;
            }
            continue;
        }
        if (!claim(seen, field, name) || !entry_member(field, out)) {
            return false;
        }
    }
    if (!c_.ok()) {
        return false;
    }
    // Missing members are reported at the object's closing brace, the character just read.
    const std::size_t end = c_.offset() - 1;
    if (favorite_name != nullptr && (seen & (1u << name_field)) == 0) {
        return missing(end, "name");
    }
    // Timestamp, method and url must be present, matching the 3 required elements of the array
    // form. The loop relies on them being the first three enumerators.
    for (int field = kTimestamp; field <= kUrl; ++field) {
        if ((seen & (1u << field)) == 0) {
            return missing(end, entry_fields[static_cast<std::size_t>(field)]);
        }
    }
    return true;
}

bool RecordReader::favorites(std::vector<Favorite>& out) {
    if (!c_.begin_array()) {
        return false;
    }
    while (c_.next_element()) {
        // Favorites are appended without clearing `out`, and the one being read is already in the
        // list when it fails.
        Favorite& favorite = out.emplace_back();
        if (!entry(favorite.entry, &favorite.name)) {
            return false;
        }
    }
    return c_.ok();
}

}  // namespace

Result<HistoryEntry> read_history_entry(std::string_view text, const SecretCodec& secrets) {
    JsonCursor cursor(text);
    HistoryEntry entry;
    // finish() runs only after a good entry, so an error from inside the entry is not replaced by
    // one about trailing text.
    if (!RecordReader(cursor, secrets).entry(entry, nullptr) || !cursor.finish()) {
        return std::unexpected(cursor.error());
    }
    return entry;
}

bool read_history_entry_at(JsonCursor& cursor, HistoryEntry& out, const SecretCodec& secrets) {
    // finish() is not called, because the caller's text may go on after the entry. On failure
    // `out` may be partly filled.
    return RecordReader(cursor, secrets).entry(out, nullptr);
}

Result<std::vector<Favorite>> read_favorites(std::string_view text, const SecretCodec& secrets) {
    JsonCursor cursor(text);
    std::vector<Favorite> favorites;
    // One bad favorite refuses the whole text: the favorites read before it are dropped and only
    // the error is returned.
    if (!RecordReader(cursor, secrets).favorites(favorites) || !cursor.finish()) {
        return std::unexpected(cursor.error());
    }
    return favorites;
}

}  // namespace quorvel
