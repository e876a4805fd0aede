#include "curl_command/shell_quoting.h"

#include <algorithm>

namespace quorvel {
namespace {

bool is_bare(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("-_./:@%+,=").find(c) != std::string_view::npos;
}

}  // namespace

std::string quote_shell_word(std::string_view text) {
    // "=" first would read as an assignment in zsh's "=cmd" expansion; "~" is never bare.
    if (!text.empty() && text.front() != '=' && std::ranges::all_of(text, is_bare)) {
        return std::string(text);
    }
    std::string word = "'";
    for (const char c : text) {
        if (c == '\'') {
            word += "'\\''";
        } else {
            word.push_back(c);
        }
    }
    word.push_back('\'');
    return word;
}

std::string quote_shell_pieces(const std::vector<WordPiece>& pieces) {
    std::string word;
    for (const WordPiece& piece : pieces) {
        if (piece.variable) {
            word += "\"$" + piece.text + "\"";
        } else if (!piece.text.empty()) {
            // A bare piece cannot run into the quoted variable after it.
            word += quote_shell_word(piece.text);
        }
    }
    return word.empty() ? "''" : word;
}

}  // namespace quorvel
