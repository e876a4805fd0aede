/*
 * Checks how read_collection turns a folder on disk into a tree of nodes and a list of problems.
 * The tests write files under root, read the folder once and mostly compare the tree as the text
 * that dump draws from it. Nodes refer to their children by index into tree.nodes, with the root
 * at index 0. A damaged request file is expected both as a node and as a problem, while a missing
 * folder has to fail the whole read.
 */
#include "collections/collection_tree.h"

#include <gtest/gtest.h>

#include "collection_test_support.h"
#include "collections/folder_files.h"
#include "collections/request_file.h"
#include "secrets/test_folders.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using collection_testing::file_bytes;
using collection_testing::write_bytes;

std::string request_text(const std::string& method) {
    CollectionRequest r;
    r.method = method;
    r.url = "https://example.test/";
    r.body_type = "None";
    return write_request_file(r);
}

// A compact picture of the tree: one line per node, indented by depth.
std::string dump(const CollectionTree& tree, std::uint32_t index = 0, int depth = 0) {
    const CollectionNode& node = tree.nodes[index];
    std::string line(static_cast<std::size_t>(depth) * 2, ' ');
    switch (node.kind) {
        case CollectionNode::Kind::Folder:
            line += "[" + node.name + "]";
            break;
        case CollectionNode::Kind::Request:
            line += node.method + " " + node.name;
            break;
        case CollectionNode::Kind::Damaged:
            line += "! " + node.name;
            break;
    }
    line += "\n";
    // Children are drawn in stored order, one level deeper, so a single string comparison checks
    // order, nesting and names together.
    for (std::uint32_t child : node.children) {
        line += dump(tree, child, depth + 1);
    }
    return line;
}

class CollectionRead : public testing::Test {
  protected:
    TestFolders folders;
    // Built from folders.root, so folders has to stay declared above it: members are initialised
    // in declaration order.
    fs::path root = folders.root / "shop";
};

TEST_F(CollectionRead, ShowsFoldersAndRequestsInTheirOrder) {
    // The order names only orders and login. The entries it leaves out, users and health, are
    // expected after those, the folder before the request.
    write_bytes(root / "collection.json",
                write_collection_file({"Shop API", 1, {"orders", "login.request.json"}, ""}));
    write_bytes(root / "login.request.json", request_text("POST"));
    write_bytes(root / "health.request.json", request_text("GET"));
    write_bytes(root / "orders" / "folder.json",
                write_folder_file({{"b.request.json", "a.request.json"}, "Order calls"}));
    write_bytes(root / "orders" / "a.request.json", request_text("GET"));
    write_bytes(root / "orders" / "b.request.json", request_text("delete"));
    write_bytes(root / "users" / "by%2Fid.request.json", request_text("PUT"));
    // The notes, the .git folder, the environments folder and the link below must add neither a
    // node nor a problem.
    write_bytes(root / "users" / "notes.md", "not a request");
    write_bytes(root / ".git" / "x.request.json", request_text("GET"));
    write_bytes(root / "environments" / "dev.json", "{}");
    // The link leads back to the root, so a reader that followed it would meet the same folders
    // again and again.
    fs::create_directory_symlink(root, root / "users" / "loop");

    Result<CollectionTree> tree = read_collection(root);
    ASSERT_TRUE(tree) << tree.error().message;
    EXPECT_EQ(dump(*tree),
              "[Shop API]\n"
              "  [orders]\n"
              "    delete b\n"
              "    GET a\n"
              "  POST login\n"
              "  [users]\n"
              "    PUT by/id\n"
              "  GET health\n");
    EXPECT_EQ(tree->format_version, 1);
    EXPECT_EQ(tree->nodes[1].description, "Order calls");
    EXPECT_EQ(tree->nodes[1].path, "orders");
    // Index 2 is b and not login: a folder's children follow it directly, in the order its own
    // folder.json gives.
    EXPECT_EQ(tree->nodes[2].path, "orders/b.request.json");
    EXPECT_TRUE(tree->problems.empty());
}

// A file that does not parse is in the tree, named with its error's place, and not touched.
TEST_F(CollectionRead, ListsADamagedFileWithItsPositionAndLeavesItAlone) {
    const std::string damaged = "{\n  \"method\": \"GET\",\n  \"url\": \"x\",,\n}\n";
    write_bytes(root / "api" / "broken.request.json", damaged);
    write_bytes(root / "api" / "fine.request.json", request_text("GET"));
    // An order that is a number does not parse. The folder still gets its node and its children,
    // and the failure shows up only among the problems.
    write_bytes(root / "api" / "folder.json", "{\"order\": 3}");

    Result<CollectionTree> tree = read_collection(root);
    ASSERT_TRUE(tree) << tree.error().message;
    EXPECT_EQ(dump(*tree),
              "[shop]\n"
              "  [api]\n"
              "    ! broken\n"
              "    GET fine\n");
    ASSERT_EQ(tree->problems.size(), 2u);
    EXPECT_EQ(tree->problems[0].path, "api/folder.json");
    EXPECT_EQ(tree->problems[1].path, "api/broken.request.json");
    EXPECT_EQ(tree->problems[1].position.line, 3u);
    EXPECT_EQ(tree->problems[1].position.column, 14u);
    EXPECT_NE(tree->problems[1].message.find("at line 3 column 14"), std::string::npos);
    EXPECT_EQ(file_bytes(root / "api" / "broken.request.json"), damaged);
}

TEST_F(CollectionRead, ALongNameComesFromTheFile) {
    const std::string name(300, 'n');
    CollectionRequest r;
    r.method = "GET";
    r.url = "u";
    // The file name carries 200 letters, so a node name of 300 can only have come from the name
    // stored inside the file.
    write_bytes(root / (std::string(200, 'n') + ".request.json"), write_request_file(r, name));
    Result<CollectionTree> tree = read_collection(root);
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree->nodes.size(), 2u);
    EXPECT_EQ(tree->nodes[1].name, name);
}

TEST_F(CollectionRead, AMissingFolderFails) {
    Result<CollectionTree> tree = read_collection(root / "nowhere");
    ASSERT_FALSE(tree);
    EXPECT_NE(tree.error().message.find("No such file or directory"), std::string::npos);
}

}  // namespace
}  // namespace quorvel
