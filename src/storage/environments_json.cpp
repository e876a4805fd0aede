/*
 * Converts environments to indented JSON and back, sealing and opening secret variables through
 * the given SecretCodec. The reader walks the text once with a cursor and fills the records in
 * place, so a syntax or type failure travels up as false while its message stays in the cursor. A
 * secret that cannot be opened does not fail the load: its stored text is carried in unopened, and
 * the writer puts it back unchanged. Reader and writer therefore have to agree on what an empty
 * secret value means.
 */
#include "storage/environments_json.h"

#include <array>
#include <string_view>
#include <utility>

#include "json/json_cursor.h"
#include "json/json_output.h"
#include "json/named_members.h"

namespace quorvel {

namespace {

Status write_variables(JsonOutput& out, const std::vector<Variable>& variables,
                       const SecretCodec& secrets) {
    out.begin_array();
    for (const Variable& variable : variables) {
        out.begin_object();
        out.name("name");
        out.string(variable.name);
        out.name("value");
        // Only variables marked secret are sealed; the others are stored as plain text.
        if (!variable.secret) {
            out.string(variable.value);
        } else if (variable.value.empty()) {
            // An empty secret may be one that could not be opened, so its stored text is written
            // back and survives the save. Once the variable has a new value, that is sealed
            // instead and unopened is no longer written. With both empty, an empty string is
            // stored.
            out.string(variable.unopened);
        } else {
            Result<std::string> sealed = secrets.protect(variable.value);
            if (!sealed) {
                // Leaves the object and array unclosed in the output, which is harmless because
                // write_environments then discards the whole text.
                return std::unexpected(std::move(sealed.error()));
            }
            out.string(*sealed);
        }
        out.name("enabled");
        out.boolean(variable.enabled);
        out.name("secret");
        out.boolean(variable.secret);
        out.end_object();
    }
    out.end_array();
    return {};
}

// The position in each list is the field number given to the callbacks and the bit in the returned
// mask: "name" is field 0 and bit 1, "value" is field 1 and bit 2. Reordering a list means
// changing the callbacks and mask tests with it.
constexpr std::array<std::string_view, 3> top_members = {"active", "globals", "environments"};
constexpr std::array<std::string_view, 2> environment_members = {"name", "variables"};
constexpr std::array<std::string_view, 4> variable_members = {"name", "value", "enabled", "secret"};

// Reads straight from the text into the records; the first failure sticks in the cursor.
class EnvironmentsReader {
  public:
    EnvironmentsReader(JsonCursor& cursor, const SecretCodec& secrets)
        : c_(cursor), secrets_(secrets) {}

    bool environments(Environments& out) {
        // Tested ahead of begin_object so that the message says what was expected.
        if (c_.peek() != '{') {
            return c_.fail_type("an environments object");
        }
        if (!c_.begin_object()) {
            return false;
        }
        // The mask is not examined, so any of the three members may be absent and then leaves its
        // part of out as it was.
        return read_named_members(c_, top_members,
                                  [&](int field) {
                                      return field == 0   ? active(out.active)
                                             : field == 1 ? variables(out.globals)
                                                          : environment_list(out.environments);
                                  })
            .has_value();
    }

  private:
    bool missing(std::string_view name) {
        return c_.fail_at(c_.offset() - 1, "missing field `" + std::string(name) + "`");
    }

    bool active(std::optional<std::string>& out) {
        // A null clears the choice, the same state as leaving the member out, which is how
        // write_environments stores it. Anything else must be a string and is read straight into
        // the new optional value.
        if (c_.peek() == 'n') {
            out.reset();
            return c_.read_null();
        }
        return c_.read_string(out.emplace());
    }

    bool environment_list(std::vector<Environment>& out) {
        if (!c_.begin_array()) {
            return false;
        }
        // The loop ends at the closing bracket and also on a failure, so ok() afterwards tells the
        // two apart. Each element is added first and filled in place; a failed one may stay
        // half-filled, but read_environments drops the whole result.
        while (c_.next_element()) {
            if (!environment(out.emplace_back())) {
                return false;
            }
        }
        return c_.ok();
    }

    bool environment(Environment& out) {
        if (!c_.begin_object()) {
            return false;
        }
        const auto seen = read_named_members(c_, environment_members, [&](int field) {
            return field == 0 ? c_.read_string(out.name) : variables(out.variables);
        });
        // Only "name" is required. An object with just a name gives mask 1 and passes; one with
        // just "variables" gives mask 2 and fails.
        return seen && ((*seen & 1u) != 0 || missing("name"));
    }

    bool variables(std::vector<Variable>& out) {
        if (!c_.begin_array()) {
            return false;
        }
        while (c_.next_element()) {
            if (!variable(out.emplace_back())) {
                return false;
            }
        }
        return c_.ok();
    }

    bool variable(Variable& out) {
        if (!c_.begin_object()) {
            return false;
        }
        // "enabled" and "secret" may be absent, in which case the fields keep the values a new
        // Variable starts with.
        const auto seen = read_named_members(c_, variable_members, [&](int field) {
            return field == 0   ? c_.read_string(out.name)
                   : field == 1 ? c_.read_string(out.value)
                   : field == 2 ? c_.read_bool(out.enabled)
                                : c_.read_bool(out.secret);
        });
        if (!seen || ((*seen & 1u) == 0 && missing("name")) ||
            ((*seen & 2u) == 0 && missing("value"))) {
            return false;
        }
        open_secret(out);
        return true;
    }

    // Read when the whole variable is known, as "secret" may follow "value".
    void open_secret(Variable& out) const {
        // A secret whose text is not in protected form is kept as its value, and the next write
        // seals it.
        if (!out.secret || out.value.empty() || !secrets_.is_protected(out.value)) {
            return;
        }
        Result<std::string> plain = secrets_.unprotect(out.value);
        if (plain) {
            out.value = std::move(*plain);
        } else {
            // Moves the sealed text to unopened and empties value, the state write_variables
            // recognises. A stored "X" that fails to open becomes value "" and unopened "X", and
            // is saved as "X" again. Treating this as an error would make one unavailable key
            // block every other variable in the file.
            out.unopened = std::exchange(out.value, std::string());
        }
    }

    // Both are references, so the cursor and the codec must outlive the reader.
    JsonCursor& c_;
    const SecretCodec& secrets_;
};

}  // namespace

Result<std::string> write_environments(const Environments& environments,
                                       const SecretCodec& secrets) {
    std::string text;
    JsonOutput out(text, JsonLayout::Indented);
    out.begin_object();
    // Left out when no environment is active; the reader then leaves the optional unset.
    if (environments.active) {
        out.name("active");
        out.string(*environments.active);
    }
    out.name("globals");
    if (Status written = write_variables(out, environments.globals, secrets); !written) {
        return std::unexpected(written.error());
    }
    out.name("environments");
    out.begin_array();
    for (const Environment& environment : environments.environments) {
        out.begin_object();
        out.name("name");
        out.string(environment.name);
        out.name("variables");
        if (Status written = write_variables(out, environment.variables, secrets); !written) {
            return std::unexpected(written.error());
        }
        out.end_object();
    }
    out.end_array();
    out.end_object();
    return text;
}

Result<Environments> read_environments(std::string_view text, const SecretCodec& secrets) {
    JsonCursor cursor(text);
    Environments environments;
    EnvironmentsReader reader(cursor, secrets);
    // Both steps report through the cursor, so its error is the right one whichever failed. finish
    // runs only after the object was read, and partly filled environments are not returned.
    if (!reader.environments(environments) || !cursor.finish()) {
        return std::unexpected(cursor.error());
    }
    return environments;
}

}  // namespace quorvel
