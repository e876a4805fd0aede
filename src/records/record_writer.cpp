/*
 * Turns history entries and favorites into JSON text. Each entry goes through write_entry_members,
 * which writes its members in a fixed order into an object opened elsewhere and hands the secrets
 * in the auth and settings blocks to the codec. Protecting a secret is the one step whose failure
 * is reported: the error goes straight up the call chain while the objects opened so far stay
 * open, so the output is then unfinished JSON. The functions that own their text drop it in that
 * case; a caller that brought its own JsonOutput has to do the same.
 */
#include "json/json_output.h"
#include "records/record_json.h"
#include "records/settings_json.h"

namespace quorvel {

namespace {

// An empty secret stays empty, unless it is one that could not be opened: its stored text goes
// back as it was. Any other secret goes through the codec, which may refuse.
Status write_secret(JsonOutput& out, std::string_view name, const std::string& plain,
                    const std::string& unopened, const SecretCodec& secrets) {
    out.name(name);
    // The plain text is tested first, so a newly typed secret replaces an unopened one: with plain
    // empty and unopened "abc", "abc" is written back; with plain "x", the result of protect("x")
    // is written and "abc" is gone.
    if (plain.empty()) {
        out.string(unopened);
        return {};
    }
    Result<std::string> stored = secrets.protect(plain);
    if (!stored) {
        return std::unexpected(std::move(stored.error()));
    }
    out.string(*stored);
    return {};
}

Status write_auth(JsonOutput& out, const Auth& auth, const SecretCodec& secrets) {
    // Stands in for a null unopened pointer, so the three calls below need no null test; its texts
    // are empty, and an empty secret is then written as an empty string.
    static const UnopenedSecrets none;
    const UnopenedSecrets& unopened = auth.unopened ? *auth.unopened : none;
    out.begin_object();
    out.name("kind");
    out.string(auth_kind_name(auth.kind));
    out.name("username");
    out.string(auth.username);
    if (Status s = write_secret(out, "password", auth.password, unopened.password, secrets); !s) {
        return s;
    }
    if (Status s = write_secret(out, "token", auth.token, unopened.token, secrets); !s) {
        return s;
    }
    // Unlike password, token and value, this text is written as it is, without the codec.
    out.name("key");
    out.string(auth.key);
    if (Status s = write_secret(out, "value", auth.value, unopened.value, secrets); !s) {
        return s;
    }
    out.name("in_query");
    out.boolean(auth.in_query);
    out.end_object();
    return {};
}

// The entry's members into an object the caller has opened (a favorite puts "name" first).
Status write_entry_members(JsonOutput& out, const HistoryEntry& entry, const SecretCodec& secrets) {
    out.name("timestamp");
    out.integer(entry.timestamp);
    out.name("method");
    out.string(entry.method);
    out.name("url");
    out.string(entry.url);
    out.name("params");
    write_key_value_rows(out, entry.params);
    out.name("headers");
    write_key_value_rows(out, entry.headers);
    out.name("cookies");
    write_key_value_rows(out, entry.cookies);
    // An Auth that reads as default may still hold secrets this session cannot open.
    if (!entry.auth.is_default() || (entry.auth.unopened && !entry.auth.unopened->empty())) {
        out.name("auth");
        if (Status s = write_auth(out, entry.auth, secrets); !s) {
            return s;
        }
    }
    out.name("body_type");
    out.string(entry.body_type);
    out.name("body");
    out.string(entry.body);
    // Presence decides, not the number: a stored status of 0 would still be written.
    if (entry.status) {
        out.name("status");
        out.unsigned_integer(*entry.status);
    }
    if (entry.error) {
        out.name("error");
        out.string(*entry.error);
    }
    if (entry.elapsed_ms) {
        out.name("elapsed_ms");
        out.unsigned_integer(*entry.elapsed_ms);
    }
    // A passphrase this session cannot open still makes the member written, to keep it.
    if (!entry.settings.is_default() || !entry.settings.unopened_passphrase.empty()) {
        out.name("settings");
        if (Status s = write_request_settings(out, entry.settings, secrets); !s) {
            return s;
        }
    }
    if (entry.timing) {
        out.name("timing");
        write_send_timing(out, *entry.timing);
    }
    // Left out when unused, so that entries without them stay as they were.
    if (!entry.parts.empty()) {
        out.name("parts");
        write_form_parts(out, entry.parts);
    }
    if (!entry.body_file.empty()) {
        out.name("body_file");
        out.string(entry.body_file);
    }
    if (entry.body_file_size) {
        out.name("body_file_size");
        out.unsigned_integer(*entry.body_file_size);
    }
    // An environment with an empty name is still written, since presence is tested; body_file
    // above is dropped when empty.
    if (entry.environment) {
        out.name("environment");
        out.string(*entry.environment);
    }
    return {};
}

}  // namespace

// No row is filtered out: disabled ones and repeated keys are written in their order, and an empty
// list gives an empty array.
void write_key_value_rows(JsonOutput& out, const std::vector<KeyValue>& rows) {
    out.begin_array();
    for (const KeyValue& row : rows) {
        out.begin_object();
        out.name("key");
        out.string(row.key);
        out.name("value");
        out.string(row.value);
        out.name("enabled");
        out.boolean(row.enabled);
        out.end_object();
    }
    out.end_array();
}

void write_form_parts(JsonOutput& out, const std::vector<FormPart>& parts) {
    out.begin_array();
    for (const FormPart& part : parts) {
        out.begin_object();
        out.name("name");
        out.string(part.name);
        out.name("value");
        out.string(part.value);
        out.name("file");
        out.string(part.file);
        // A known size of 0 is written; an unknown one leaves the member out.
        if (part.file_size) {
            out.name("file_size");
            out.unsigned_integer(*part.file_size);
        }
        out.name("content_type");
        out.string(part.content_type);
        out.name("enabled");
        out.boolean(part.enabled);
        out.end_object();
    }
    out.end_array();
}

Result<std::string> write_history_entry(const HistoryEntry& entry, JsonLayout layout,
                                        const SecretCodec& secrets) {
    std::string text;
    JsonOutput out(text, layout);
    out.begin_object();
    if (Status s = write_entry_members(out, entry, secrets); !s) {
        return std::unexpected(std::move(s.error()));
    }
    out.end_object();
    return text;
}

// The caller opens the object before this call and closes it after, and may put members of its own
// around these.
Status write_history_entry_members(JsonOutput& out, const HistoryEntry& entry,
                                   const SecretCodec& secrets) {
    return write_entry_members(out, entry, secrets);
}

Result<std::string> write_favorites(std::span<const Favorite> favorites,
                                    const SecretCodec& secrets) {
    std::string text;
    JsonOutput out(text, JsonLayout::Indented);
    out.begin_array();
    for (const Favorite& favorite : favorites) {
        out.begin_object();
        out.name("name");
        out.string(favorite.name);
        // One secret that the codec refuses fails the whole list, so a caller gets all the
        // favorites or an error, not a shortened list.
        if (Status s = write_entry_members(out, favorite.entry, secrets); !s) {
            return std::unexpected(std::move(s.error()));
        }
        out.end_object();
    }
    out.end_array();
    return text;
}

}  // namespace quorvel
