#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "collections/collection_tree.h"

namespace quorvel {

// A tree's names and methods in lower case, made once per read so that each keystroke of a
// filter only scans. Indexes match the tree's nodes.
class CollectionFilterIndex {
  public:
    explicit CollectionFilterIndex(const CollectionTree& tree);

    // Which nodes a filter shows: those whose name or method holds every word of the query
    // (any letter case), their folders up to the root, and everything inside a folder whose
    // own name matches. An empty query shows every node.
    [[nodiscard]] std::vector<bool> shown(std::string_view query) const;

  private:
    std::vector<std::string> texts_;  // "method name", lower case
    std::vector<std::uint32_t> parents_;
};

}  // namespace quorvel
