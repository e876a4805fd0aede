/*
 * Tests reading Postman and HAR files, the messages for texts that are neither, and writing an
 * import out as a collection folder. The reading tests flatten the imported tree to text with dump
 * and compare it with the text stored in a table row. The folder tests import a fixture, write it
 * together with a secret store and load it again from disk. They lean on the same fixture files,
 * so a change to one of those can affect both groups.
 */
#include "collections/collection_import.h"

#include <gtest/gtest.h>

#include "collection_test_support.h"
#include "collections/collection_tree.h"
#include "collections/request_save.h"
#include "secrets/at_rest_codec.h"
#include "secrets/test_folders.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using collection_testing::file_bytes;
using collection_testing::files_containing;

const fs::path fixtures = QUORVEL_COLLECTION_FIXTURES;

// Each row brings its own leading space, so an empty list gives an empty string and the expected
// variables of a fixture start with a space. A disabled row is kept and marked, as in "
// old=x(off)".
std::string rows_text(const std::vector<KeyValue>& rows) {
    std::string text;
    for (const KeyValue& row : rows) {
        text += " " + row.key + "=" + row.value + (row.enabled ? "" : "(off)");
    }
    return text;
}

// A compact picture of an import: one line per folder, a few per request.
std::string dump(const ImportedCollection& c, std::size_t index = 0, int depth = 0) {
    // Walks the tree from the root at index 0, since children are indexes into c.nodes, and writes
    // a node's own lines before those of its children. Each level indents by two spaces: "List
    // reviews" lies three levels down and starts after six.
    const ImportedNode& node = c.nodes[index];
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    std::string text;
    if (node.kind == ImportedNode::Kind::Folder) {
        text += indent + "[" + node.name + "]" +
                (node.description.empty() ? "" : " " + node.description) + "\n";
    } else {
        const CollectionRequest& r = node.request;
        text += indent + r.method + " " + node.name + " -> " + r.url + "\n";
        if (!r.params.empty()) {
            text += indent + "  params" + rows_text(r.params) + "\n";
        }
        if (!r.headers.empty()) {
            text += indent + "  headers" + rows_text(r.headers) + "\n";
        }
        if (r.auth.kind != AuthKind::None) {
            // All the credential fields are printed whatever the kind, so a value that landed in
            // the wrong field shows up. The unused ones leave bare separators: a bearer token
            // stands between two lone colons.
            text += indent + "  auth " + std::string(auth_kind_name(r.auth.kind)) + " " +
                    r.auth.username + ":" + r.auth.password + " " + r.auth.token + " " +
                    r.auth.key + ":" + r.auth.value + (r.auth.in_query ? " in query" : "") + "\n";
        }
        if (r.body_type != "None") {
            // The body goes in as it is, so its further lines are not indented. An empty body
            // leaves a space after the colon, and the expected "Multipart form: " lines need that
            // space at their end.
            text += indent + "  " + r.body_type + ": " + r.body + "\n";
        }
        for (const FormPart& part : r.parts) {
            // A part shows either its file or its text, never both. None of the expected trees has
            // " size", so a file size set by the importer would fail the comparison.
            text += indent + "    part " + part.name +
                    (part.file.empty() ? "=" + part.value : " file " + part.file) +
                    (part.file_size ? " size" : "") +
                    (part.content_type.empty() ? "" : " (" + part.content_type + ")") +
                    (part.enabled ? "" : " off") + "\n";
        }
    }
    for (std::size_t child : node.children) {
        text += dump(c, child, depth + 1);
    }
    return text;
}

// One imported file with everything expected of it. The label becomes the end of the test's name,
// so it may hold only letters, digits and underscores and must differ from row to row.
struct Fixture {
    const char* label;
    const char* file;
    const char* format;
    const char* tree;
    const char* variables;
    const char* summary;
};

class ImportFixtures : public ::testing::TestWithParam<Fixture> {};

// The first check is an ASSERT because the lines after it dereference the result. The others are
// EXPECTs, so one run shows every part that differs.
TEST_P(ImportFixtures, ReadsWhatTheFileHoldsAndListsTheRest) {
    const Fixture& f = GetParam();
    Result<ImportedCollection> imported = read_import_file(fixtures / f.file);
    ASSERT_TRUE(imported) << imported.error().message;
    EXPECT_EQ(imported->format, f.format);
    EXPECT_EQ(dump(*imported), f.tree);
    EXPECT_EQ(rows_text(imported->variables), f.variables);
    EXPECT_EQ(not_imported_summary(*imported), f.summary);
}

// What the importer cannot carry over must appear in the summary, under the names leading to the
// request but without the collection's own. A disabled multipart part stays in the tree as "off",
// whereas the disabled field of the URL-encoded form is listed, as that body is one plain string.
// An empty summary means nothing was left out. In the HAR tree the method appears twice, as in
// "GET GET books", because dump puts it before a name that already starts with it.
INSTANTIATE_TEST_SUITE_P(
    Files, ImportFixtures,
    ::testing::Values(Fixture{"postman_v21_wrapped", "postman_v21_wrapped.json",
                              "Postman Collection v2.1",
                              R"([Bookshop API] Calls of the bookshop's public API.
  [Books] Everything about books
    GET List books -> {{base}}/books
      params page=2 sort=title debug=true(off)
      headers Accept=application/json X-Trace=1(off)
      auth Bearer : {{shop_token}} :
    POST Add book -> {{base}}/books
      headers Content-Type=application/json
      auth Bearer : {{shop_token}} :
      JSON: {
  "title": "Dune"
}
    [Reviews]
      GET List reviews -> {{base}}/reviews
        auth ApiKey :  api_key:r3view-k3y-0a9b in query
  POST Log in -> {{base}}/login
    auth Basic clerk:s3cret-pa55-7c1d  :
    Form URL-encoded: remember=yes+please&next={{base}}%2Fhome
  PUT Upload cover -> https://cdn.example.test:8443/covers/{{id}}
    Multipart form: 
      part title=Dune
      part meta={"lang": "en"} (application/json)
      part draft=yes off
      part cover file /home/me/cover.png
      part pages file /home/me/p1.png (image/png)
      part pages file /home/me/p2.png (image/png)
      part old scan file /home/me/scan.pdf off
  DELETE Signed call -> {{base}}/signed
)",
                              " base=https://shop.example.test page_size=20 old=x(off)",
                              R"(Not imported:
- pre-request script (1): Bookshop API
- saved responses (1): Books / List books
- tests (1): Books / Add book
- URL fragment (1): Books / Reviews / List reviews
- disabled form field `old` (1): Log in
- form-data file field `blank` without a file (1): Upload cover
- graphql body (1): Signed call
- auth digest (1): Signed call)"},
                      Fixture{"postman_v20", "postman_v20.json", "Postman Collection v2.0",
                              R"([Weather (old export)]
  [Stations] Measuring stations
    POST Station report -> https://weather.example.test/stations/7/report
      params format=xml lang=
      headers Content-Type=application/xml X-Unit=metric
      auth Basic met:st4tion-pw-5e  :
      XML: <report>
  <t>12</t>
</report>
    GET Station report -> https://weather.example.test/stations/7
  GET Forecast -> https://weather.example.test/forecast
    headers Authorization=Bearer not-used-here
    auth ApiKey :  X-Api-Key:f0recast-k3y-2d
  GET Plain token header -> https://weather.example.test/me
    auth Bearer : h3ader-t0ken-8f :
)",
                              "", ""},
                      Fixture{"har", "browser.har", "HAR 1.2",
                              R"([Requests from WebInspector]
  GET GET books -> https://shop.example.test/api/books
    params page=2 q=dune%20messiah
    headers accept=application/json
    auth Bearer : br0wser-t0ken-4a :
  POST POST cart -> https://shop.example.test/api/cart/
    headers Content-Type=application/json; charset=utf-8
    auth Basic ann:open-sesame-9  :
    JSON: {"book": 7}
  POST POST login -> https://shop.example.test/login
    Form URL-encoded: user=ann&go+to=%2Fhome
  PUT PUT shop.example.test -> https://shop.example.test/
    Multipart form: 
      part note=hi
      part meta={} (application/json)
      part scan file scan.pdf (application/pdf)
      part photo file me.jpg
)",
                              "",
                              R"(Not imported:
- browser cookies (1): GET books
- file contents not in the HAR (1): PUT shop.example.test)"}),
    [](const ::testing::TestParamInfo<Fixture>& row) { return std::string(row.param.label); });

// A text that must be refused, with the complete message expected for it.
struct NotAnImport {
    const char* label;
    const char* text;
    const char* message;
};

class NotAnImportFile : public ::testing::TestWithParam<NotAnImport> {};

TEST_P(NotAnImportFile, SaysWhatItIsNot) {
    Result<ImportedCollection> imported = read_import(GetParam().text);
    ASSERT_FALSE(imported);
    EXPECT_EQ(imported.error().message, GetParam().message);
}

// The rows go from texts of the wrong shape to files that are nearly right. The last three are
// recognised as a collection or a HAR file and fail on one point each: the schema, the version or
// the absent "entries". Their messages therefore name the format, while the earlier ones say the
// text is neither.
INSTANTIATE_TEST_SUITE_P(
    Texts, NotAnImportFile,
    ::testing::Values(
        NotAnImport{"not_json", "name: x",
                    "not a Postman collection or a HAR file: it is not JSON (expected ident at "
                    "line 1 column 2)"},
        NotAnImport{"array", "[1, 2]",
                    "not a Postman collection or a HAR file: it holds no JSON object"},
        NotAnImport{"other_object", R"({"openapi": "3.1.0"})",
                    "not a Postman collection or a HAR file: it has neither the \"info\" and "
                    "\"item\" of a collection nor the \"log\" of a HAR file"},
        NotAnImport{"postman_v1", R"({"id": "x", "name": "old", "order": [], "requests": []})",
                    "not a Postman collection or a HAR file: it has neither the \"info\" and "
                    "\"item\" of a collection nor the \"log\" of a HAR file"},
        NotAnImport{"postman_other_schema",
                    R"({"info": {"name": "n", "schema": "https://schema.example/v3.0.0/c.json"},
                        "item": []})",
                    "not a Postman Collection v2.0 or v2.1: its schema is "
                    "\"https://schema.example/v3.0.0/c.json\""},
        NotAnImport{"har_other_version", R"({"log": {"version": "2.0", "entries": []}})",
                    "not a HAR 1.2 file: its version is \"2.0\""},
        NotAnImport{"har_without_entries", R"({"log": {"version": "1.2"}})",
                    "not a HAR 1.2 file: its log has no \"entries\" list"}),
    [](const ::testing::TestParamInfo<NotAnImport>& row) { return std::string(row.param.label); });

class ImportIntoFolder : public testing::Test {
  protected:
    // Has to stay above root, because members are initialised in the order of their declaration
    // and root is built from it.
    TestFolders folders;
    fs::path root = folders.root / "imported";
};

// Written as a folder, the import reads back as the same tree, with no secret in any file, and
// the secrets in the user's store.
TEST_F(ImportIntoFolder, WritesAFolderThatReadsBackWithoutSecrets) {
    Result<ImportedCollection> imported = read_import_file(fixtures / "postman_v20.json");
    ASSERT_TRUE(imported);
    Result<CollectionSecrets> secrets = CollectionSecrets::open(root, at_rest_secret_codec());
    ASSERT_TRUE(secrets);
    // Collects the progress calls. The total is 4 although the tree has six nodes: the requests
    // are counted, the root and the Stations folder are not.
    std::vector<std::size_t> seen;
    ASSERT_TRUE(write_imported_collection(*imported, root, *secrets,
                                          [&](std::size_t done, std::size_t total) {
                                              seen.push_back(done);
                                              EXPECT_EQ(total, 4u);
                                          }));
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 2, 3, 4}));
    // These are the password, API key and token of the three requests with auth in this fixture.
    // They must be changed along with the fixture, or the search would look for text that was
    // never there and pass without proving anything.
    for (const char* secret : {"st4tion-pw-5e", "f0recast-k3y-2d", "h3ader-t0ken-8f"}) {
        EXPECT_EQ(files_containing(root, secret), "") << secret;
    }
    Result<CollectionTree> tree = read_collection(root);
    ASSERT_TRUE(tree) << tree.error().message;
    EXPECT_TRUE(tree->problems.empty());
    std::string names;
    for (const CollectionNode& node : tree->nodes) {
        names += node.method + " " + node.name + " | ";
    }
    // Folders have no method, so their entries start with a space. The two requests named "Station
    // report" share a folder, and the second one reads back with " (2)" added.
    EXPECT_EQ(names,
              " Weather (old export) |  Stations | POST Station report | GET Station report (2) | "
              "GET Forecast | GET Plain token header | ");
    // A second store object is opened on the same folder, so the load below does not use the one
    // the import was written through.
    Result<CollectionSecrets> reopened = CollectionSecrets::open(root, at_rest_secret_codec());
    ASSERT_TRUE(reopened);
    Result<LoadedRequest> report =
        load_request(root, "Stations/Station report.request.json", *reopened);
    ASSERT_TRUE(report) << report.error().message;
    // Index 2 is the first "Station report", after the root and Stations. Its password is in none
    // of the folder's files, as checked above.
    EXPECT_EQ(report->request, imported->nodes[2].request);
    // Compares exact bytes, so indentation, key order and the final line break count too. The
    // order list names files, not requests, and keeps the order of the import.
    EXPECT_EQ(file_bytes(root / "Stations" / "folder.json"),
              "{\n  \"order\": [\n    \"Station report.request.json\",\n"
              "    \"Station report (2).request.json\"\n  ],\n"
              "  \"description\": \"Measuring stations\"\n}\n");
}

// Sends the parts through a write and a load, since the fixture table checks them only as they
// come from the importer. No progress callback is passed here, so it can be left out.
TEST_F(ImportIntoFolder, KeepsTheMultipartPartsOfARequest) {
    Result<ImportedCollection> imported = read_import_file(fixtures / "postman_v21_wrapped.json");
    ASSERT_TRUE(imported);
    Result<CollectionSecrets> secrets = CollectionSecrets::open(root, at_rest_secret_codec());
    ASSERT_TRUE(secrets);
    ASSERT_TRUE(write_imported_collection(*imported, root, *secrets));
    Result<LoadedRequest> upload = load_request(root, "Upload cover.request.json", *secrets);
    ASSERT_TRUE(upload) << upload.error().message;
    EXPECT_EQ(upload->request.body_type, "Multipart form");
    // Seven parts are those in the expected tree of this fixture, and the field "blank", which has
    // no file, is not one of them. An ASSERT, because the lines below index into the list.
    ASSERT_EQ(upload->request.parts.size(), 7u);
    // Two parts are called "pages". Index 4 is the first of them, so this also checks that
    // repeated names are kept apart and in order.
    EXPECT_EQ(upload->request.parts[4],
              (FormPart{"pages", "", "/home/me/p1.png", std::nullopt, "image/png", true}));
    // Index 2 is "draft", which has to come back still switched off rather than dropped.
    EXPECT_FALSE(upload->request.parts[2].enabled);
}

TEST_F(ImportIntoFolder, RefusesAFolderThatHoldsSomething) {
    // Puts a file in the target before the import, so the folder exists and is not empty. Opening
    // the secrets there still succeeds, and it is the write that refuses.
    collection_testing::write_bytes(root / "mine.txt", "keep");
    Result<ImportedCollection> imported = read_import_file(fixtures / "browser.har");
    ASSERT_TRUE(imported);
    Result<CollectionSecrets> secrets = CollectionSecrets::open(root, at_rest_secret_codec());
    ASSERT_TRUE(secrets);
    Status written = write_imported_collection(*imported, root, *secrets);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().message, root.string() + " is not empty");
    // The refusal must leave the user's file as it was.
    EXPECT_EQ(file_bytes(root / "mine.txt"), "keep");
}

}  // namespace
}  // namespace quorvel
