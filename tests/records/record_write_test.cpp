/*
 * Checks the JSON text written for history entries and favorites, mostly by comparing it with
 * literal strings, so member order, spacing and escapes are all fixed by these tests. Entries
 * start from minimal_entry(), and a test sets only the fields it is about. Several tests then read
 * the text back and compare it with the original, which ties the writer to the reader.
 */
#include <gtest/gtest.h>

#include "records/record_json.h"

namespace quorvel {
namespace {

HistoryEntry minimal_entry() {
    HistoryEntry entry;
    entry.timestamp = 1700000000;
    entry.method = "GET";
    entry.url = "example.com";
    entry.body_type = "None";
    return entry;
}

// The result type is not void, so ASSERT_TRUE cannot be used here. A failed write is recorded by
// EXPECT_TRUE and yields an empty string, which then fails the caller's comparison as well.
std::string compact(const HistoryEntry& entry) {
    const Result<std::string> text =
        write_history_entry(entry, JsonLayout::Compact, plain_secret_codec());
    EXPECT_TRUE(text);
    return text.value_or("");
}

// Default auth and unset status, error, elapsed_ms and environment leave no member at all, while
// empty lists and an empty body are still written.
TEST(WriteHistoryEntry, OmitsDefaultAuthAndMissingOutcome) {
    EXPECT_EQ(compact(minimal_entry()),
              R"({"timestamp":1700000000,"method":"GET","url":"example.com","params":[],)"
              R"("headers":[],"cookies":[],"body_type":"None","body":""})");
}

TEST(WriteHistoryEntry, WritesEveryMemberInOrder) {
    HistoryEntry entry = minimal_entry();
    entry.timestamp = -5;
    entry.params = {{"q", "1", true}};
    entry.headers = {{"Accept", "*/*", false}};
    entry.cookies = {{"id", "x", true}};
    // The initializers follow the order in which the members are written: kind, username,
    // password, token, key, value, in_query.
    entry.auth = {AuthKind::ApiKey, "u", "p", "t", "X-Key", "v", true};
    entry.body = "{\n\t\"a\": \"/\"\r\n}\x01";
    entry.status = 65535;
    entry.error = "late";
    entry.elapsed_ms = 18446744073709551615u;
    entry.environment = "Staging";
    EXPECT_EQ(compact(entry),
              R"({"timestamp":-5,"method":"GET","url":"example.com",)"
              R"("params":[{"key":"q","value":"1","enabled":true}],)"
              R"("headers":[{"key":"Accept","value":"*/*","enabled":false}],)"
              R"("cookies":[{"key":"id","value":"x","enabled":true}],)"
              R"("auth":{"kind":"ApiKey","username":"u","password":"p","token":"t",)"
              R"("key":"X-Key","value":"v","in_query":true},)"
              R"("body_type":"None","body":"{\n\t\"a\": \"/\"\r\n}\u0001",)"
              R"("status":65535,"error":"late","elapsed_ms":18446744073709551615,)"
              R"("environment":"Staging"})");
    EXPECT_EQ(read_history_entry(compact(entry), plain_secret_codec()), entry);
}

// Auth is left out only when it is wholly default; kind None alone is not enough, or in_query
// would be lost on the next read.
TEST(WriteHistoryEntry, InQueryAloneMakesAuthAppear) {
    HistoryEntry entry = minimal_entry();
    entry.auth.in_query = true;
    EXPECT_NE(compact(entry).find(R"("auth":{"kind":"None","username":"","password":"",)"
                                  R"("token":"","key":"","value":"","in_query":true})"),
              std::string::npos);
}

// Nested levels indent by two spaces, empty lists stay on one line as [], and no newline follows
// the last brace.
TEST(WriteHistoryEntry, IndentedLayoutAndRoundTrip) {
    HistoryEntry entry = minimal_entry();
    entry.params = {{"a", "b", false}};
    entry.status = 200;
    entry.elapsed_ms = 12;
    const Result<std::string> text =
        write_history_entry(entry, JsonLayout::Indented, plain_secret_codec());
    ASSERT_TRUE(text);
    EXPECT_EQ(*text,
              "{\n"
              "  \"timestamp\": 1700000000,\n"
              "  \"method\": \"GET\",\n"
              "  \"url\": \"example.com\",\n"
              "  \"params\": [\n"
              "    {\n"
              "      \"key\": \"a\",\n"
              "      \"value\": \"b\",\n"
              "      \"enabled\": false\n"
              "    }\n"
              "  ],\n"
              "  \"headers\": [],\n"
              "  \"cookies\": [],\n"
              "  \"body_type\": \"None\",\n"
              "  \"body\": \"\",\n"
              "  \"status\": 200,\n"
              "  \"elapsed_ms\": 12\n"
              "}");
    const Result<HistoryEntry> back = read_history_entry(*text, plain_secret_codec());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, entry);
}

// Multipart and file bodies come after every older member, and only when used, so an entry
// without them is written as before and an older reader skips them.
TEST(WriteHistoryEntry, PartsAndBodyFileAfterOlderMembersAndReadBack) {
    HistoryEntry entry = minimal_entry();
    entry.body_type = "Multipart form";
    entry.elapsed_ms = 3;
    // The first part has no file_size, so that member is left out while its empty file and
    // content_type are still written.
    entry.parts = {{"note", "hi", "", std::nullopt, "", true},
                   {"upload", "", "/tmp/a b.png", 1073741824, "image/png", false}};
    entry.body_file = "/data/x.bin";
    // Zero is a set size, not an absent one, so body_file_size has to appear in the text.
    entry.body_file_size = 0;
    const std::string text = compact(entry);
    EXPECT_TRUE(
        text.ends_with(R"("elapsed_ms":3,"parts":[{"name":"note","value":"hi","file":"",)"
                       R"("content_type":"","enabled":true},{"name":"upload","value":"",)"
                       R"("file":"/tmp/a b.png","file_size":1073741824,"content_type":"image/png",)"
                       R"("enabled":false}],"body_file":"/data/x.bin","body_file_size":0})"))
        << text;
    const Result<HistoryEntry> back = read_history_entry(text, plain_secret_codec());
    ASSERT_TRUE(back) << back.error().message;
    EXPECT_EQ(*back, entry);
}

TEST(WriteFavorites, NameFirstThenEntryMembersFlat) {
    // The entries are equal, so only the names tell the two favorites apart after reading back.
    const Favorite favorites[] = {{"Mine", minimal_entry()}, {"Other", minimal_entry()}};
    const Result<std::string> text = write_favorites(favorites, plain_secret_codec());
    ASSERT_TRUE(text);
    // write_favorites takes no layout argument and writes the indented form; name comes first, at
    // the same level as the entry's members.
    EXPECT_TRUE(
        text->starts_with("[\n  {\n    \"name\": \"Mine\",\n    \"timestamp\": 1700000000,\n"));
    EXPECT_TRUE(text->ends_with("    \"body\": \"\"\n  }\n]"));
    const Result<std::vector<Favorite>> back = read_favorites(*text, plain_secret_codec());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, std::vector<Favorite>(std::begin(favorites), std::end(favorites)));

    // An empty list gives just the two brackets, with no line break between them.
    const Result<std::string> none = write_favorites({}, plain_secret_codec());
    ASSERT_TRUE(none);
    EXPECT_EQ(*none, "[]");
}

}  // namespace
}  // namespace quorvel
