/*
 * Checks which JSON texts read_history_entry and read_favorites accept, and the exact error
 * message, with line and column, for those they refuse. History entries go through two tables that
 * share one parameterized test body: a row's error string decides whether the read has to fail
 * with that message or has to give base_entry() with the row's change applied. Favorites have
 * their own tests, with a small local table for the errors. Columns count from 1, so the expected
 * messages depend on the exact length of the input text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "records/record_json.h"

namespace quorvel {
namespace {

// What head plus a closing brace reads as. Fields not set here keep their HistoryEntry defaults,
// so comparing against it also checks that members absent from the text leave those defaults
// alone.
HistoryEntry base_entry() {
    HistoryEntry entry;
    entry.timestamp = 1;
    entry.method = "GET";
    entry.url = "x";
    return entry;
}

struct ReadCase {
    const char* name;
    std::string text;
    std::string error;  // empty: the text reads as expected()
    // Rows that end after error get this empty action, so the test can call change without a
    // check; calling an empty std::function would throw std::bad_function_call.
    std::function<void(HistoryEntry&)> change = [](HistoryEntry&) {};
};

// GoogleTest finds this through argument-dependent lookup and shows the row's name in its reports;
// otherwise it would fall back to dumping the struct's bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadHistoryEntry : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadHistoryEntry, ReadsOrReportsFirstProblem) {
    const ReadCase& c = GetParam();
    const Result<HistoryEntry> entry = read_history_entry(c.text, plain_secret_codec());
    // Rejected rows finish inside this branch. ASSERT_FALSE leaves the test if the read succeeded,
    // so error() is only asked of a failed result.
    if (!c.error.empty()) {
        ASSERT_FALSE(entry);
        EXPECT_EQ(entry.error().message, c.error);
        return;
    }
    // Leaves the test before the dereference below if the read failed. The streamed message is
    // evaluated only when the assertion fails, so error() is not called on a good result.
    ASSERT_TRUE(entry) << entry.error().message;
    HistoryEntry expected = base_entry();
    c.change(expected);
    EXPECT_EQ(*entry, expected);
}

// An object left open so that rows can append members and the closing brace. It is 39 characters
// long: an appended comma is column 40 and the member name starts at column 41. Changing its
// length shifts the columns expected by the rejected rows built on it.
const std::string head = R"({"timestamp":1,"method":"GET","url":"x")";

// Members may come in any order, and unknown ones are skipped with whatever they nest. Entries,
// key-value items and auth can also be arrays, matched by position. An entry array needs at least
// its first three elements and takes up to twelve, in the order timestamp, method, url, params,
// headers, cookies, auth, body_type, body, status, error, elapsed_ms. Environment, parts and
// body_file have no place in that form.
INSTANTIATE_TEST_SUITE_P(
    Accepted, ReadHistoryEntry,
    testing::Values(
        ReadCase{"minimal", head + "}", ""},
        ReadCase{"members_any_order_unknown_skipped",
                 R"({"zz":{"deep":[1,{"a":null}]},"url":"x","method":"GET","timestamp":1})", ""},
        ReadCase{"nulls_for_outcome", head + R"(,"status":null,"error":null,"elapsed_ms":null})",
                 ""},
        ReadCase{"environment", head + R"(,"environment":"Staging"})", "",
                 [](HistoryEntry& e) { e.environment = "Staging"; }},
        ReadCase{"environment_null", head + R"(,"environment":null})", ""},
        ReadCase{"outcome_limits", head + R"(,"status":65535,"elapsed_ms":18446744073709551615})",
                 "",
                 [](HistoryEntry& e) {
                     // The largest values the two fields take, u16 for status and u64 for
                     // elapsed_ms; 70000 and -1 are refused in the rejected table.
                     e.status = 65535;
                     e.elapsed_ms = 18446744073709551615u;
                 }},
        ReadCase{"negative_timestamp", R"({"timestamp":-9223372036854775808,"method":"","url":""})",
                 "",
                 [](HistoryEntry& e) {
                     // INT64_MIN is used because C++ reads -9223372036854775808 as a minus applied
                     // to a literal too large for a signed 64-bit integer.
                     e.timestamp = INT64_MIN;
                     // Method and url have to be present but may be empty.
                     e.method = "";
                     e.url = "";
                 }},
        ReadCase{
            "key_value_enabled_defaults_true",
            head + R"(,"params":[{"value":"1","key":"a","extra":[]}],"headers":[["h","v",false]]})",
            "",
            [](HistoryEntry& e) {
                // The params item is an object without enabled, which then becomes true; the
                // headers item is an array holding key, value and enabled in that order.
                e.params = {{"a", "1", true}};
                e.headers = {{"h", "v", false}};
            }},
        ReadCase{"auth_members_optional", head + R"(,"auth":{"kind":"Bearer","token":"t"}})", "",
                 [](HistoryEntry& e) {
                     e.auth.kind = AuthKind::Bearer;
                     e.auth.token = "t";
                 }},
        ReadCase{"auth_array_form", head + R"(,"auth":["Basic","u","p"]})", "",
                 [](HistoryEntry& e) {
                     // Positions in the array are kind, username, password; the elements left off
                     // the end keep their defaults.
                     e.auth.kind = AuthKind::Basic;
                     e.auth.username = "u";
                     e.auth.password = "p";
                 }},
        ReadCase{"entry_array_form", R"([1,"GET","x",[],[],[],[],"JSON","{}",204,null,3])", "",
                 [](HistoryEntry& e) {
                     // Elements 8 to 10 and 12 of the array. The empty array in seventh place
                     // leaves auth at its default, and the null in eleventh place leaves error
                     // unset.
                     e.body_type = "JSON";
                     e.body = "{}";
                     e.status = 204;
                     e.elapsed_ms = 3;
                 }},
        ReadCase{"entry_array_form_shortest", R"( [1,"GET","x"] )", ""},
        ReadCase{"form_part_members_optional",
                 head + R"(,"parts":[{},{"file":"/f","file_size":7,"x":1}],"body_file":"/b"})", "",
                 [](HistoryEntry& e) {
                     // An empty object is a valid part with all defaults. In the second one
                     // file_size 7 is kept, the unknown x is skipped and the absent enabled reads
                     // as true.
                     e.parts = {FormPart{}, FormPart{"", "", "/f", 7, "", true}};
                     e.body_file = "/b";
                 }},
        ReadCase{"escapes_read_back", head + R"(,"body":"a\nb\t\u00e9"})", "",
                 [](HistoryEntry& e) { e.body = "a\nb\t\xC3\xA9"; }}),
    [](const auto& row) { return std::string(row.param.name); });

// A bad value is reported at its first character: after head, "status" starts at column 41 and
// 70000 at column 50. A duplicate is reported at the repeated name, a missing member at the
// closing brace, a wrong array length at the closing bracket. Reading stops at the first problem,
// so timestamp_string reports the type although method is absent too. In unknown_member_too_deep
// the brackets start at column 48 inside the outer object, so column 175 is the 128th bracket and
// nesting level 129.
INSTANTIATE_TEST_SUITE_P(
    Rejected, ReadHistoryEntry,
    testing::Values(
        ReadCase{"timestamp_fraction", R"({"timestamp":1.5,"method":"GET","url":"x"})",
                 "invalid type: floating point `1.5`, expected i64 at line 1 column 14"},
        ReadCase{"timestamp_exponent", R"({"timestamp":1e3,"method":"GET","url":"x"})",
                 "invalid type: floating point `1e3`, expected i64 at line 1 column 14"},
        ReadCase{"timestamp_too_large", R"({"timestamp":9223372036854775808})",
                 "invalid value: integer `9223372036854775808`, expected i64 at line 1 column 14"},
        ReadCase{"timestamp_string", R"({"timestamp":"1"})",
                 "invalid type: string \"1\", expected i64 at line 1 column 14"},
        ReadCase{"status_too_large", head + R"(,"status":70000})",
                 "invalid value: integer `70000`, expected u16 at line 1 column 50"},
        ReadCase{"status_negative", head + R"(,"status":-1})",
                 "invalid value: integer `-1`, expected u16 at line 1 column 50"},
        ReadCase{"elapsed_negative", head + R"(,"elapsed_ms":-1})",
                 "invalid value: integer `-1`, expected u64 at line 1 column 54"},
        ReadCase{"null_text", head + R"(,"body":null})",
                 "invalid type: null, expected a string at line 1 column 48"},
        ReadCase{"params_object", head + R"(,"params":{}})",
                 "invalid type: map, expected a sequence at line 1 column 50"},
        ReadCase{"missing_timestamp", R"({"method":"GET"})",
                 "missing field `timestamp` at line 1 column 16"},
        ReadCase{"first_missing_reported", "{\n}", "missing field `timestamp` at line 2 column 1"},
        ReadCase{"missing_url", R"({"timestamp":1,"method":"GET"})",
                 "missing field `url` at line 1 column 30"},
        ReadCase{"duplicate_member", head + R"(,"method":"PUT"})",
                 "duplicate field `method` at line 1 column 41"},
        ReadCase{"duplicate_null_outcome", head + R"(,"error":null,"error":"e"})",
                 "duplicate field `error` at line 1 column 54"},
        ReadCase{"kind_wrong_case", head + R"(,"auth":{"kind":"basic"}})",
                 "unknown variant `basic`, expected one of `None`, `Basic`, `Bearer`, `ApiKey` at "
                 "line 1 column 56"},
        ReadCase{"auth_duplicate", head + R"(,"auth":{"token":"a","token":"b"}})",
                 "duplicate field `token` at line 1 column 61"},
        ReadCase{"key_value_without_value", head + R"(,"params":[{"key":"a"}]})",
                 "missing field `value` at line 1 column 61"},
        ReadCase{"key_value_duplicate", head + R"(,"headers":[{"key":"a","value":"","key":"b"}]})",
                 "duplicate field `key` at line 1 column 74"},
        ReadCase{"short_entry_array", R"([1,"GET"])",
                 "invalid length 2, expected struct HistoryEntry with 12 elements at line 1 "
                 "column 9"},
        ReadCase{"long_entry_array", R"([1,"GET","x",[],[],[],[],"","",null,null,null,0])",
                 "invalid length 13, expected struct HistoryEntry with 12 elements at line 1 "
                 "column 48"},
        ReadCase{"short_key_value_array", head + R"(,"cookies":[["a"]]})",
                 "invalid length 1, expected struct KeyValue with 3 elements at line 1 column 56"},
        ReadCase{"long_auth_array", head + R"(,"auth":["None","","","","","",false,1]})",
                 "invalid length 8, expected struct Auth with 7 elements at line 1 column 78"},
        ReadCase{"form_part_not_object", head + R"(,"parts":[["a"]]})",
                 "invalid type: sequence, expected struct FormPart at line 1 column 50"},
        ReadCase{"form_part_negative_size", head + R"(,"parts":[{"file_size":-1}]})",
                 "invalid value: integer `-1`, expected u64 at line 1 column 63"},
        ReadCase{"not_a_record", "42",
                 "invalid type: integer `42`, expected struct HistoryEntry at line 1 column 1"},
        ReadCase{"text_after_entry", head + "} {}", "trailing characters at line 1 column 42"},
        ReadCase{"invalid_utf8", head + ",\"body\":\"\xFF\"}",
                 "invalid UTF-8 in string at line 1 column 49"},
        ReadCase{"unknown_member_too_deep",
                 head + R"(,"skip":)" + std::string(128, '[') + std::string(128, ']') + "}",
                 "recursion limit exceeded at line 1 column 175"}),
    [](const auto& row) { return std::string(row.param.name); });

// The name sits among the entry's own members at any position, and names differing only in case
// stay two favorites, in input order.
TEST(ReadFavorites, ReadsFlatObjectsWithNames) {
    const Result<std::vector<Favorite>> favorites =
        read_favorites(R"( [ {"timestamp":1,"name":"A","method":"GET","url":"x","extra":1}, )"
                       R"({"name":"a","timestamp":1,"method":"GET","url":"x"} ] )",
                       plain_secret_codec());
    ASSERT_TRUE(favorites) << favorites.error().message;
    EXPECT_EQ(*favorites, (std::vector<Favorite>{{"A", base_entry()}, {"a", base_entry()}}));
}

TEST(ReadFavorites, ReportsTheFirstProblemWithPosition) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"[\n  {\"timestamp\":1,\"method\":\"GET\",\"url\":\"x\"}\n]",
         "missing field `name` at line 2 column 42"},
        {R"([{"name":"a","name":"b"}])", "duplicate field `name` at line 1 column 14"},
        {R"([{"name":"a","method":"GET","url":"x"}])",
         "missing field `timestamp` at line 1 column 38"},
        {R"({"name":"a"})", "invalid type: map, expected a sequence at line 1 column 1"},
        {R"([["a",1,"GET","x"]])",
         "invalid type: sequence, expected struct Favorite at line 1 column 2"},
        {"[]\n  x", "trailing characters at line 2 column 3"},
    };
    for (const Case& c : cases) {
        // Adds the input text to failure reports, since the loop gives the cases no names.
        SCOPED_TRACE(c.text);
        const Result<std::vector<Favorite>> favorites =
            read_favorites(c.text, plain_secret_codec());
        ASSERT_FALSE(favorites);
        EXPECT_EQ(favorites.error().message, c.error);
    }
    // An empty list is a successful read, and whitespace after the array does not count as
    // trailing characters.
    const Result<std::vector<Favorite>> empty = read_favorites("[]\n  ", plain_secret_codec());
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

}  // namespace
}  // namespace quorvel
