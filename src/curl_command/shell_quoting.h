#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// One piece of a shell word: literal text, or a variable the shell puts in.
struct WordPiece {
    std::string text;
    bool variable = false;  // text is the variable's name
};

// The text as one POSIX shell word: left bare when it holds only characters no shell treats
// specially, else in single quotes with each ' written '\''. Pastes into sh, dash, bash and zsh.
[[nodiscard]] std::string quote_shell_word(std::string_view text);

// The pieces as one word: literal pieces quoted as quote_shell_word does, variables as
// "$NAME", next to each other with nothing between.
[[nodiscard]] std::string quote_shell_pieces(const std::vector<WordPiece>& pieces);

}  // namespace quorvel
