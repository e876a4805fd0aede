/*
 * Pins down the text form of a request file from both sides. Table cases write a request, read it
 * back and write it again, while layout tests compare the exact text, so a change in member order
 * or indentation shows up. Secrets are the exception to the round trip: the text holds a marker in
 * place of the value, and the reader reports which fields had one. Damaged texts must fail with a
 * message that ends up giving the right line and column.
 */
#include "collections/request_file.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

// The least a case needs, with method, url and body type set. Tests change only what they are
// about.
CollectionRequest base_request() {
    CollectionRequest r;
    r.method = "GET";
    r.url = "https://api.example.test/users";
    r.body_type = "None";
    return r;
}

struct RoundTrip {
    const char* label;
    CollectionRequest request;
};

// Runs the change on a fresh copy of the base request, so a table row can build its request inside
// an expression and no row affects another.
CollectionRequest with(auto change) {
    CollectionRequest r = base_request();
    change(r);
    return r;
}

class RequestFileRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Written and read back, a request is the same (its secrets aside, which are kept elsewhere),
// and writing it again gives the same bytes.
TEST_P(RequestFileRoundTrip, ReadsBackTheSameRequest) {
    const CollectionRequest& request = GetParam().request;
    const std::string text = write_request_file(request);
    // The closing brace and its line break are part of the form that gets compared byte for byte.
    ASSERT_TRUE(text.ends_with("}\n"));
    Result<ParsedRequestFile> parsed = read_request_file(text);
    ASSERT_TRUE(parsed) << parsed.error().message << "\n" << text;
    // Starts as a copy of what was written and loses each sealed secret in the loop below, which
    // makes it what the reader can be expected to return.
    CollectionRequest expected = request;
    for (SecretField field : secret_fields) {
        // Whether a field is sealed depends on its text and not on the chosen kind of auth, so
        // every secret field is checked in every case.
        const bool sealed = must_seal(secret_text(request.auth, field));
        EXPECT_EQ(parsed->expected.has(field), sealed) << secret_field_name(field);
        if (sealed) {
            secret_text(expected.auth, field).clear();
        }
    }
    EXPECT_EQ(parsed->request, expected) << text;
    // The second text is compared with that of the cleared copy and not with the first one: the
    // first holds markers where secrets were, and those values are gone after reading.
    EXPECT_EQ(write_request_file(parsed->request), write_request_file(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Requests, RequestFileRoundTrip,
    ::testing::Values(
        RoundTrip{"plain_get", base_request()},
        RoundTrip{"rows", with([](CollectionRequest& r) {
                      // A switched-off row with an empty value has to survive as well, not be
                      // dropped as blank.
                      r.params = {{"q", "ä b", true}, {"off", "", false}};
                      r.headers = {{"Accept", "application/json", true}};
                      r.cookies = {{"theme", "dark", true}};
                  })},
        RoundTrip{"json_body", with([](CollectionRequest& r) {
                      r.method = "POST";
                      r.body_type = "JSON";
                      // Mixes real line breaks, a tab, a backslash followed by the letter n, and a
                      // break at the very end. Each has to come back as itself although a body of
                      // several lines is stored as a list.
                      r.body = "{\n  \"a\": [1, 2],\n\t\"b\": \"x\\ny\"\n}\n";
                  })},
        RoundTrip{"text_body_one_line", with([](CollectionRequest& r) {
                      r.body_type = "Text";
                      // A body without a line break is the other form of storage, and the quotes
                      // in it need escaping.
                      r.body = "hello \"world\"";
                  })},
        RoundTrip{"xml_body_crlf", with([](CollectionRequest& r) {
                      r.body_type = "XML";
                      // The carriage returns must not be lost when the body is split at its line
                      // breaks.
                      r.body = "<a>\r\n<b/>\r\n</a>";
                  })},
        RoundTrip{"form_body", with([](CollectionRequest& r) {
                      r.body_type = "Form URL-encoded";
                      r.body = "a=1&b=%20";
                  })},
        RoundTrip{"multipart_parts", with([](CollectionRequest& r) {
                      r.method = "POST";
                      r.body_type = "Multipart form";
                      // Covers text parts and file parts, switched on and off. The size
                      // 123456789012 does not fit in 32 bits, and the last file has no size at
                      // all, which must not come back as zero.
                      r.parts = {
                          {"title", "Dune", "", std::nullopt, "", true},
                          {"meta", "{\"a\": 1}", "", std::nullopt, "application/json", true},
                          {"draft", "yes", "", std::nullopt, "", false},
                          {"cover", "", "/home/me/cover.png", 123456789012u, "image/png", true},
                          {"scan", "", "scan.pdf", std::nullopt, "", false}};
                  })},
        RoundTrip{"body_kept_with_type_none", with([](CollectionRequest& r) { r.body = "\n\n"; })},
        RoundTrip{"basic_auth", with([](CollectionRequest& r) {
                      r.auth.kind = AuthKind::Basic;
                      r.auth.username = "ann";
                      r.auth.password = "pa55-w0rd";
                  })},
        RoundTrip{"bearer_auth", with([](CollectionRequest& r) {
                      r.auth.kind = AuthKind::Bearer;
                      r.auth.token = "t0ken";
                  })},
        RoundTrip{"api_key_in_query", with([](CollectionRequest& r) {
                      r.auth.kind = AuthKind::ApiKey;
                      r.auth.key = "X-Api-Key";
                      r.auth.value = "k3y";
                      r.auth.in_query = true;
                  })},
        RoundTrip{"secrets_as_variables", with([](CollectionRequest& r) {
                      r.auth.kind = AuthKind::Bearer;
                      // References in double braces are names and not secrets, so they can stay
                      // readable in the file. The password is set too although the kind is Bearer.
                      r.auth.token = "{{api_token}}";
                      r.auth.password = "{{pw}}";
                  })},
        RoundTrip{"other_kinds_fields_kept", with([](CollectionRequest& r) {
                      // Fields that the chosen kind does not use are still written and read, so
                      // switching the kind loses nothing.
                      r.auth.kind = AuthKind::None;
                      r.auth.username = "kept";
                      r.auth.key = "X-Key";
                  })},
        RoundTrip{"unicode_and_controls", with([](CollectionRequest& r) {
                      // A raw control character has to be escaped in JSON, while the other letters
                      // are plain UTF-8.
                      r.url = "https://例え.テスト/ü?x=\x01";
                      // The method is free text: one outside the common set is kept as written.
                      r.method = "PURGE";
                  })}),
    [](const ::testing::TestParamInfo<RoundTrip>& row) { return std::string(row.param.label); });

TEST(RequestFile, HasAStableDocumentedLayout) {
    CollectionRequest r = base_request();
    r.method = "POST";
    r.headers = {{"Accept", "*/*", true}};
    r.auth.kind = AuthKind::Bearer;
    r.auth.token = "s3cret";
    r.body_type = "JSON";
    r.body = "{\n  \"a\": 1\n}";
    // The token is filled in, so it becomes an object with "secret": true and its value appears
    // nowhere. Secret fields with nothing in them stay empty strings. The body has two line breaks
    // and so becomes a list of three lines.
    EXPECT_EQ(write_request_file(r),
              "{\n"
              "  \"method\": \"POST\",\n"
              "  \"url\": \"https://api.example.test/users\",\n"
              "  \"params\": [],\n"
              "  \"headers\": [\n"
              "    {\n"
              "      \"key\": \"Accept\",\n"
              "      \"value\": \"*/*\",\n"
              "      \"enabled\": true\n"
              "    }\n"
              "  ],\n"
              "  \"cookies\": [],\n"
              "  \"auth\": {\n"
              "    \"kind\": \"Bearer\",\n"
              "    \"username\": \"\",\n"
              "    \"password\": \"\",\n"
              "    \"token\": {\n"
              "      \"secret\": true\n"
              "    },\n"
              "    \"key\": \"\",\n"
              "    \"value\": \"\",\n"
              "    \"in_query\": false\n"
              "  },\n"
              "  \"body_type\": \"JSON\",\n"
              "  \"body\": [\n"
              "    \"{\",\n"
              "    \"  \\\"a\\\": 1\",\n"
              "    \"}\"\n"
              "  ]\n"
              "}\n");
}

// Parts come last, after the body, and only when there are some, so that a request without
// them keeps the bytes it had.
TEST(RequestFile, WritesPartsAfterTheBody) {
    CollectionRequest r = base_request();
    EXPECT_EQ(write_request_file(r).find("parts"), std::string::npos);
    r.body_type = "Multipart form";
    // The two parts differ in whether a size is known: the first writes file_size 7, the second
    // leaves the member out.
    r.parts = {{"cover", "", "/tmp/c.png", 7u, "", true},
               {"note", "hi", "", std::nullopt, "", false}};
    EXPECT_TRUE(
        write_request_file(r).ends_with("  \"body\": \"\",\n"
                                        "  \"parts\": [\n"
                                        "    {\n"
                                        "      \"name\": \"cover\",\n"
                                        "      \"value\": \"\",\n"
                                        "      \"file\": \"/tmp/c.png\",\n"
                                        "      \"file_size\": 7,\n"
                                        "      \"content_type\": \"\",\n"
                                        "      \"enabled\": true\n"
                                        "    },\n"
                                        "    {\n"
                                        "      \"name\": \"note\",\n"
                                        "      \"value\": \"hi\",\n"
                                        "      \"file\": \"\",\n"
                                        "      \"content_type\": \"\",\n"
                                        "      \"enabled\": false\n"
                                        "    }\n"
                                        "  ]\n"
                                        "}\n"))
        << write_request_file(r);
    // Missing members take their defaults, so a part that gives only a file is enabled and has no
    // size. The unknown member "later" is skipped, and an empty object still counts as a part.
    Result<ParsedRequestFile> sparse =
        read_request_file(R"({"method":"POST","url":"u","parts":[{"file":"a.bin","later":1},{}]})");
    ASSERT_TRUE(sparse) << sparse.error().message;
    EXPECT_EQ(sparse->request.parts,
              (std::vector<FormPart>{{"", "", "a.bin", std::nullopt, "", true}, {}}));
}

TEST(RequestFile, CarriesTheNameOnlyWhenAsked) {
    const std::string text = write_request_file(base_request(), "a very long name");
    // The name comes before the method, so it is the first thing in the file.
    EXPECT_TRUE(text.starts_with("{\n  \"name\": \"a very long name\",\n  \"method\""));
    Result<ParsedRequestFile> parsed = read_request_file(text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->name, "a very long name");
    // Without a name argument the member is left out, and the reader reports no name rather than
    // an empty one.
    EXPECT_FALSE(read_request_file(write_request_file(base_request()))->name);
}

TEST(RequestFile, ReadsAnyOrderAndSkipsUnknownMembers) {
    Result<ParsedRequestFile> parsed = read_request_file(
        R"({"url":"u","later":{"x":[1]},"method":"GET","params":[{"value":"1","key":"a"}]})");
    ASSERT_TRUE(parsed) << parsed.error().message;
    EXPECT_EQ(parsed->request.url, "u");
    ASSERT_EQ(parsed->request.params.size(), 1u);
    // The value stood before the key in the text, and enabled was not given, so it defaults to
    // true.
    EXPECT_EQ(parsed->request.params[0], (KeyValue{"a", "1", true}));
}

struct BadFile {
    const char* label;
    const char* text;
    const char* message;
    std::size_t line;
    std::size_t column;
};

class DamagedRequestFile : public ::testing::TestWithParam<BadFile> {};

// Looks for a fragment of the message, then takes line and column back out of that same message
// with position_in_message. A change to how messages state the position therefore breaks these
// cases as well.
TEST_P(DamagedRequestFile, FailsWithItsPosition) {
    const BadFile& c = GetParam();
    Result<ParsedRequestFile> parsed = read_request_file(c.text);
    ASSERT_FALSE(parsed);
    EXPECT_NE(parsed.error().message.find(c.message), std::string::npos) << parsed.error().message;
    const TextPosition at = position_in_message(parsed.error().message);
    EXPECT_EQ(at.line, c.line) << parsed.error().message;
    EXPECT_EQ(at.column, c.column) << parsed.error().message;
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedRequestFile,
    ::testing::Values(
        BadFile{"syntax", "{\n  \"method\": \"GET\",\n  \"url\": \"x\"\n  \"body\": \"\"\n}", "", 4,
                3},
        BadFile{"missing_url", "{\n  \"method\": \"GET\"\n}", "missing field `url`", 1, 1},
        BadFile{"duplicate", "{\"method\":\"GET\",\"url\":\"a\",\"url\":\"b\"}",
                "duplicate field `url`", 1, 27},
        BadFile{"bad_kind", "{\"method\":\"GET\",\"url\":\"a\",\n\"auth\":{\"kind\":\"basic\"}}",
                "unknown variant `basic`", 2, 16},
        BadFile{"wrong_type", "{\"method\":1,\"url\":\"a\"}", "invalid type", 1, 11},
        BadFile{"not_an_object", "[]", "invalid type", 1, 1},
        BadFile{"negative_file_size",
                "{\"method\":\"GET\",\"url\":\"a\",\n\"parts\":[{\"file_size\":-1}]}",
                "expected a file size", 2, 23},
        BadFile{"part_not_an_object", "{\"method\":\"GET\",\"url\":\"a\",\"parts\":[1]}",
                "expected a part object", 1, 36},
        BadFile{"trailing", "{\"method\":\"GET\",\"url\":\"a\"} x", "", 1, 28}),
    [](const ::testing::TestParamInfo<BadFile>& row) { return std::string(row.param.label); });

}  // namespace
}  // namespace quorvel
