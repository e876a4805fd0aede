/*
 * Filters a collection tree by the words of a query. The constructor stores one lower-case text
 * and one parent index per node, and shown() folds the query the same way, then marks matches,
 * their ancestors and their contents in a single pass.
 */
#include "collections/collection_filter.h"

#include "common/unicode_text.h"

namespace quorvel {

namespace {

std::vector<std::string> words_of(std::string_view query) {
    std::vector<std::string> words;
    const std::string lower = to_lower_full(query);
    std::size_t start = 0;
    while (start < lower.size()) {
        const std::size_t end = lower.find(' ', start);
        // An empty stretch between two spaces gives no word, so "get  users" yields "get" and
        // "users", and a query of spaces counts as empty.
        if (end != start) {
            words.push_back(lower.substr(start, end - start));
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return words;
}

}  // namespace

CollectionFilterIndex::CollectionFilterIndex(const CollectionTree& tree) {
    texts_.reserve(tree.nodes.size());
    parents_.reserve(tree.nodes.size());
    for (const CollectionNode& node : tree.nodes) {
        texts_.push_back(
            to_lower_full(node.method.empty() ? node.name : node.method + " " + node.name));
        parents_.push_back(node.parent);
    }
}

std::vector<bool> CollectionFilterIndex::shown(std::string_view query) const {
    const std::vector<std::string> words = words_of(query);
    std::vector<bool> shown(texts_.size(), words.empty());
    if (words.empty()) {
        return shown;
    }
    // Nodes come after their folder, so one pass in order sees a matching folder first.
    std::vector<bool> inside_match(texts_.size(), false);
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        bool matches = true;
        for (const std::string& word : words) {
            if (texts_[i].find(word) == std::string::npos) {
                matches = false;
                break;
            }
        }
        const std::uint32_t parent = parents_[i];
        // Being inside a matching folder passes down through inside_match, whatever the node's own
        // text. A folder shown merely for a match below it does not set the flag.
        if (parent != CollectionNode::no_parent && inside_match[parent]) {
            inside_match[i] = true;
            shown[i] = true;
            continue;
        }
        if (!matches) {
            continue;
        }
        inside_match[i] = true;
        // Climbing can stop at the first shown node, because its ancestors were marked along with
        // it.
        for (std::uint32_t up = static_cast<std::uint32_t>(i);
             up != CollectionNode::no_parent && !shown[up]; up = parents_[up]) {
            shown[up] = true;
        }
    }
    return shown;
}

}  // namespace quorvel
