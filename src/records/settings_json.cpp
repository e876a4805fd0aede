/*
 * Converts request settings and send timings to JSON and back. The writers emit members in a fixed
 * order, while the readers take them in any order: read_object walks the object, turns each name
 * into its index in a field table and passes that index to a callback, which switches on it to
 * fill the matching field. Table order, case labels and the names used by the writers therefore
 * have to change together. Reading stops at the first failure with false, and the target then
 * keeps whatever was read before it.
 */
#include "records/settings_json.h"

#include <array>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

namespace quorvel {
namespace {

// Positions are the case labels in read_settings_member: "proxy" is at index 7 and is read by case
// 7. A name inserted in the middle shifts the ones after it, and one appended without its own case
// would land in the default branch and be read as http_version.
constexpr std::array<std::string_view, 11> settings_fields = {
    "timeout_s",   "follow_redirects", "verify_tls",  "ca_file",
    "client_cert", "client_key",       "passphrase",  "proxy",
    "proxy_url",   "proxy_bypass",     "http_version"};
constexpr std::array<std::string_view, 3> timing_fields = {"hops", "network_us", "present_us"};
// Some stored names differ from the fields they fill: "dns_us" goes to name_lookup_us and
// "unencrypted" to credentials_unencrypted.
constexpr std::array<std::string_view, 12> hop_fields = {
    "status",  "method",        "url",      "dns_us",  "connect_us", "tls_us",
    "sent_us", "first_byte_us", "total_us", "dropped", "downgraded", "unencrypted"};

template <std::size_t N>
int field_index(const std::array<std::string_view, N>& fields, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (fields[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Reads an object member by member; `member` reads the value of a known field. Unknown
// members are skipped, a repeated one fails.
template <std::size_t N, class ReadMember>
bool read_object(JsonCursor& c, std::string_view record,
                 const std::array<std::string_view, N>& fields, ReadMember&& member) {
    // Checked before begin_object so that a value of another type is reported with the record's
    // name.
    if (c.peek() != '{') {
        return c.fail_type(record);
    }
    if (!c.begin_object()) {
        return false;
    }
    // One bit per table position, which limits a table to 32 names; the longest here has 12.
    std::uint32_t seen = 0;
    std::string_view name;
    while (c.next_member(name)) {
        const int field = field_index(fields, name);
        if (field < 0) {
            // The value has to be consumed although nobody wants it, or the cursor would still
            // stand on it when the next member is asked for.
            if (!c.skip_value()) {
                return false;
            }
            continue;
        }
        // "ca_file" has index 3 and so bit 8; a second "ca_file" finds that bit set and fails
        // before its value is read. Repeated unknown names are not noticed, as they never get
        // here.
        const std::uint32_t bit = 1u << field;
        if ((seen & bit) != 0) {
            return c.fail_at(c.token_offset(), "duplicate field `" + std::string(name) + "`");
        }
        seen |= bit;
        if (!member(field)) {
            return false;
        }
    }
    // The loop ends at the closing brace but also on malformed input, and ok() tells the two
    // apart.
    return c.ok();
}

bool read_unsigned(JsonCursor& c, std::uint64_t largest, std::uint64_t& out) {
    const char first = c.peek();
    // A minus sign is let through so that a negative number gets the range message below instead
    // of a type error.
    if (first != '-' && (first < '0' || first > '9')) {
        return c.fail_type("u64");
    }
    JsonNumber number;
    if (!c.read_number(number)) {
        return false;
    }
    // The sign is tested before the cast: -1 cast to 64 unsigned bits is 18446744073709551615,
    // which would pass when largest is the 64-bit maximum. A number that is neither Int nor UInt
    // matches no branch and is refused.
    const bool fits = (number.kind == JsonNumber::Kind::Int && number.i >= 0 &&
                       static_cast<std::uint64_t>(number.i) <= largest) ||
                      (number.kind == JsonNumber::Kind::UInt && number.u <= largest);
    if (!fits) {
        return c.fail_at(c.token_offset(), "invalid value: `" + std::string(number.text) +
                                               "`, expected an integer from 0 to " +
                                               std::to_string(largest));
    }
    out = number.kind == JsonNumber::Kind::Int ? static_cast<std::uint64_t>(number.i) : number.u;
    return true;
}

// The position of the matching name becomes the enum value, so names must stand in enumerator
// order: "1.1" is at index 1 and gives HttpVersion::Http11. The match is exact, case included, and
// out is left alone when nothing matches.
template <class Enum, std::size_t N>
bool read_name(JsonCursor& c, const std::array<std::string_view, N>& names, Enum& out) {
    std::string text;
    if (!c.read_string(text)) {
        return false;
    }
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == text) {
            out = static_cast<Enum>(i);
            return true;
        }
    }
    std::string expected;
    for (std::string_view name : names) {
        expected += (expected.empty() ? "one of `" : ", `") + std::string(name) + "`";
    }
    return c.fail_at(c.token_offset(), "unknown variant `" + text + "`, expected " + expected);
}

// A protected passphrase is opened; one that cannot be is kept for the next write.
bool read_passphrase(JsonCursor& c, const SecretCodec& secrets, RequestSettings& out) {
    if (!c.read_string(out.passphrase)) {
        return false;
    }
    // Drops a text left from earlier use of out, which would otherwise be written back once the
    // passphrase is empty.
    out.unopened_passphrase.clear();
    if (!out.passphrase.empty() && secrets.is_protected(out.passphrase)) {
        Result<std::string> plain = secrets.unprotect(out.passphrase);
        if (plain) {
            out.passphrase = std::move(*plain);
        } else {
            // Moves the stored text aside and leaves the passphrase empty, the state in which
            // write_request_settings writes the stored text back. The codec's error is dropped and
            // the read goes on, so the other settings still load.
            out.unopened_passphrase = std::exchange(out.passphrase, std::string());
        }
    }
    return true;
}

bool read_settings_member(JsonCursor& c, const SecretCodec& secrets, int field,
                          RequestSettings& out) {
    std::uint64_t number = 0;
    switch (field) {
        case 0:
            // 86400 is accepted and 86401 fails the read; 0 passes and means no limit. The bound
            // also keeps the cast to 32 bits below from losing anything.
            if (!read_unsigned(c, longest_timeout_seconds, number)) {
                return false;
            }
            out.timeout_seconds = static_cast<std::uint32_t>(number);
            return true;
        case 1:
            return c.read_bool(out.follow_redirects);
        case 2:
            return c.read_bool(out.verify_tls);
        case 3:
            return c.read_string(out.ca_file);
        case 4:
            return c.read_string(out.client_cert);
        case 5:
            return c.read_string(out.client_key);
        case 6:
            return read_passphrase(c, secrets, out);
        case 7:
            return read_name(c, proxy_mode_names, out.proxy);
        case 8:
            return c.read_string(out.proxy_url);
        case 9:
            return c.read_string(out.proxy_bypass);
        // Takes index 10, "http_version"; read_object passes on no index outside the table.
        default:
            return read_name(c, http_version_names, out.http_version);
    }
}

bool read_texts(JsonCursor& c, std::vector<std::string>& out) {
    if (!c.begin_array()) {
        return false;
    }
    while (c.next_element()) {
        // Each text is read straight into a new last element, so a failed read leaves that element
        // behind in out.
        if (!c.read_string(out.emplace_back())) {
            return false;
        }
    }
    return c.ok();
}

bool read_hop_member(JsonCursor& c, int field, HopTiming& out) {
    std::uint64_t number = 0;
    const auto micros = [&](std::uint64_t& to) {
        return read_unsigned(c, std::numeric_limits<std::uint64_t>::max(), to);
    };
    switch (field) {
        case 0:
            // The bound is what 16 bits can hold, not the range of HTTP statuses: 0 and 999 pass,
            // 70000 fails.
            if (!read_unsigned(c, std::numeric_limits<std::uint16_t>::max(), number)) {
                return false;
            }
            out.status = static_cast<std::uint16_t>(number);
            return true;
        case 1:
            return c.read_string(out.method);
        case 2:
            return c.read_string(out.url);
        case 3:
            return micros(out.name_lookup_us);
        case 4:
            return micros(out.connect_us);
        case 5:
            return micros(out.tls_us);
        case 6:
            return micros(out.sent_us);
        case 7:
            return micros(out.first_byte_us);
        case 8:
            return micros(out.total_us);
        case 9:
            return read_texts(c, out.dropped);
        case 10:
            return c.read_bool(out.downgraded);
        default:
            return c.read_bool(out.credentials_unencrypted);
    }
}

bool read_hops(JsonCursor& c, std::vector<HopTiming>& out) {
    if (!c.begin_array()) {
        return false;
    }
    while (c.next_element()) {
        // The reference stays valid while the hop is read, because the vector grows again only on
        // the next turn. Members missing from the JSON keep the HopTiming defaults.
        HopTiming& hop = out.emplace_back();
        if (!read_object(c, "struct HopTiming", hop_fields,
                         [&](int field) { return read_hop_member(c, field, hop); })) {
            return false;
        }
    }
    return c.ok();
}

}  // namespace

Status write_request_settings(JsonOutput& out, const RequestSettings& settings,
                              const SecretCodec& secrets) {
    out.begin_object();
    out.name("timeout_s");
    out.unsigned_integer(settings.timeout_seconds);
    out.name("follow_redirects");
    out.boolean(settings.follow_redirects);
    out.name("verify_tls");
    out.boolean(settings.verify_tls);
    out.name("ca_file");
    out.string(settings.ca_file);
    out.name("client_cert");
    out.string(settings.client_cert);
    out.name("client_key");
    out.string(settings.client_key);
    out.name("passphrase");
    if (settings.passphrase.empty()) {
        out.string(settings.unopened_passphrase);
    } else {
        // A refusal returns with the object still open and "passphrase" without a value, so the
        // caller must give up the whole output.
        Result<std::string> sealed = secrets.protect(settings.passphrase);
        if (!sealed) {
            return std::unexpected(std::move(sealed.error()));
        }
        out.string(*sealed);
    }
    out.name("proxy");
    // The enum value is used directly as an index, the reverse of read_name.
    out.string(proxy_mode_names[static_cast<std::size_t>(settings.proxy)]);
    out.name("proxy_url");
    out.string(settings.proxy_url);
    out.name("proxy_bypass");
    out.string(settings.proxy_bypass);
    out.name("http_version");
    out.string(http_version_names[static_cast<std::size_t>(settings.http_version)]);
    out.end_object();
    return {};
}

// Returns nothing because no member goes through the codec, so there is no failure to report.
void write_send_timing(JsonOutput& out, const SendTiming& timing) {
    out.begin_object();
    out.name("hops");
    out.begin_array();
    for (const HopTiming& hop : timing.hops) {
        out.begin_object();
        out.name("status");
        out.unsigned_integer(hop.status);
        out.name("method");
        out.string(hop.method);
        out.name("url");
        out.string(hop.url);
        // The braced list needs all its pairs to be of one type, here a const char* and a 64-bit
        // count; a field of another width would have to be converted first.
        for (const auto& [name, value] :
             {std::pair{"dns_us", hop.name_lookup_us}, std::pair{"connect_us", hop.connect_us},
              std::pair{"tls_us", hop.tls_us}, std::pair{"sent_us", hop.sent_us},
              std::pair{"first_byte_us", hop.first_byte_us}, std::pair{"total_us", hop.total_us}}) {
            out.name(name);
            out.unsigned_integer(value);
        }
        out.name("dropped");
        out.begin_array();
        for (const std::string& name : hop.dropped) {
            out.string(name);
        }
        out.end_array();
        out.name("downgraded");
        out.boolean(hop.downgraded);
        out.name("unencrypted");
        out.boolean(hop.credentials_unencrypted);
        out.end_object();
    }
    out.end_array();
    out.name("network_us");
    out.unsigned_integer(timing.network_us);
    out.name("present_us");
    out.unsigned_integer(timing.present_us);
    out.end_object();
}

// Missing members keep what out already holds, so pass a fresh RequestSettings to get the defaults
// for them.
bool read_request_settings(JsonCursor& cursor, const SecretCodec& secrets, RequestSettings& out) {
    return read_object(cursor, "struct RequestSettings", settings_fields, [&](int field) {
        return read_settings_member(cursor, secrets, field, out);
    });
}

bool read_send_timing(JsonCursor& cursor, SendTiming& out) {
    return read_object(cursor, "struct SendTiming", timing_fields, [&](int field) {
        switch (field) {
            case 0:
                // Hops are appended to those already in out, so a reused SendTiming would keep its
                // old ones in front.
                return read_hops(cursor, out.hops);
            case 1:
                return read_unsigned(cursor, std::numeric_limits<std::uint64_t>::max(),
                                     out.network_us);
            default:
                return read_unsigned(cursor, std::numeric_limits<std::uint64_t>::max(),
                                     out.present_us);
        }
    });
}

}  // namespace quorvel
