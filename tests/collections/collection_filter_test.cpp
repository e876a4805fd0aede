/*
 * Checks which nodes of a small fixed tree stay visible for a query. sample_tree builds the nodes,
 * the index is made from them once, and shown_text turns each answer into a string of digits, so
 * that a failed case shows the whole tree at a glance. The digit positions are the node numbers
 * drawn below, with the root at 0.
 */
#include "collections/collection_filter.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// root
//   [Users]          1
//     GET list       2
//     POST create    3
//   [Orders]         4
//     [Archive]      5
//       GET old      6
//   DELETE Ünïcode   7
CollectionTree sample_tree() {
    CollectionTree tree;
    const auto add = [&](std::uint32_t parent, CollectionNode::Kind kind, std::string name,
                         std::string method) {
        CollectionNode node;
        node.kind = kind;
        node.parent = parent;
        node.name = std::move(name);
        node.method = std::move(method);
        // The size is read before the node is appended, so it is the new node's own index.
        tree.nodes[parent].children.push_back(static_cast<std::uint32_t>(tree.nodes.size()));
        tree.nodes.push_back(std::move(node));
    };
    tree.nodes.emplace_back();
    tree.nodes[0].name = "Shop";
    add(0, CollectionNode::Kind::Folder, "Users", "");
    add(1, CollectionNode::Kind::Request, "list", "GET");
    add(1, CollectionNode::Kind::Request, "create", "POST");
    add(0, CollectionNode::Kind::Folder, "Orders", "");
    add(4, CollectionNode::Kind::Folder, "Archive", "");
    add(5, CollectionNode::Kind::Request, "old", "GET");
    add(0, CollectionNode::Kind::Request, "Ünïcode", "DELETE");
    return tree;
}

std::string shown_text(const std::vector<bool>& shown) {
    std::string text;
    for (bool s : shown) {
        text += s ? '1' : '0';
    }
    return text;
}

TEST(CollectionFilter, ShowsMatchesWithTheirFoldersAndWhatMatchingFoldersHold) {
    const CollectionTree tree = sample_tree();
    const CollectionFilterIndex index(tree);
    struct Case {
        const char* query;
        const char* shown;  // one digit per node, root first
    };
    // "GET old" gives "10001110": node 6 matches, and the root, Orders and Archive stay as the way
    // to it. "users" matches a folder, so both its requests stay. With no match even the root is
    // hidden.
    for (const Case& c :
         {Case{"", "11111111"}, Case{"get", "11101110"}, Case{"GET old", "10001110"},
          Case{"users", "11110000"}, Case{"archive", "10001110"}, Case{"ÜNÏ", "10000001"},
          Case{"post create", "11010000"}, Case{"nothing", "00000000"},
          Case{"  get   list ", "11100000"}}) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(shown_text(index.shown(c.query)), c.shown);
    }
}

}  // namespace
}  // namespace quorvel
