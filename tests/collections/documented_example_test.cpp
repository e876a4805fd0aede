// The example collection in docs/ is what the program writes, byte for byte.
#include <gtest/gtest.h>

#include "collection_test_support.h"
#include "collections/collection_tree.h"
#include "collections/folder_files.h"
#include "collections/request_file.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using collection_testing::file_bytes;

// Both tests only read this folder: the write functions they call return text, which is compared
// and never stored.
const fs::path example = fs::path(QUORVEL_DOCS_FOLDER) / "collection-format" / "example";

TEST(DocumentedExample, ReadsAsATreeWithoutProblems) {
    Result<CollectionTree> tree = read_collection(example);
    ASSERT_TRUE(tree) << tree.error().message;
    EXPECT_TRUE(tree->problems.empty());
    std::string names;
    for (const CollectionNode& node : tree->nodes) {
        // Folders have no method, so their entries begin with a bare space: the root gives " Shop
        // API | " and a request gives "POST log in | ".
        names += node.method + " " + node.name + " | ";
    }
    EXPECT_EQ(names, " Shop API |  users | GET list users | PUT user by name/id | POST log in | ");
}

TEST(DocumentedExample, EveryFileIsInTheFormTheProgramWrites) {
    for (const auto& entry : fs::recursive_directory_iterator(example)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        // Names the file in each failure, since one loop checks them all.
        SCOPED_TRACE(entry.path().string());
        const std::string text = file_bytes(entry.path());
        const std::string name = entry.path().filename().string();
        if (name == "collection.json") {
            Result<CollectionFile> file = read_collection_file(text);
            ASSERT_TRUE(file) << file.error().message;
            EXPECT_EQ(write_collection_file(*file), text);
        } else if (name == "folder.json") {
            Result<FolderFile> file = read_folder_file(text);
            ASSERT_TRUE(file) << file.error().message;
            EXPECT_EQ(write_folder_file(*file), text);
        } else {
            // Whatever is not collection.json or folder.json has to parse as a request, so a file
            // of another kind added to the example fails here.
            Result<ParsedRequestFile> file = read_request_file(text);
            ASSERT_TRUE(file) << file.error().message;
            // The example's one sealed secret reads as expected; written again it is a marker.
            if (file->expected.any()) {
                // Reading leaves only a note that a secret belongs here, and the writer needs a
                // text to seal before it puts the marker back. The word itself does not matter,
                // because it is not written out.
                file->request.auth.password = "typed";
            }
            EXPECT_EQ(write_request_file(file->request), text);
        }
    }
}

}  // namespace
}  // namespace quorvel
