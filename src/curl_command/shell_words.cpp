/*
 * Picks the quoting rules for pasted text from its shape alone, then hands the whole text to the
 * one splitter that follows them. No quote or escape is checked here, so errors come from the
 * splitter.
 */
#include "curl_command/shell_words.h"

#include "curl_command/shell_forms.h"

namespace quorvel {
namespace {

// The last character of the line before `end` that is not a space, tab or carriage return.
char last_visible(std::string_view line) {
    const auto last = line.find_last_not_of(" \t\r");
    return last == std::string_view::npos ? '\0' : line[last];
}

}  // namespace

bool windows_command_form(std::string_view text) {
    bool caret_lines = false;
    bool backslash_lines = false;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string_view line = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Only a line with a newline after it can be continued, so a "^" or backslash at the very
        // end of the text decides nothing.
        if (end != std::string_view::npos) {
            caret_lines = caret_lines || last_visible(line) == '^';
            backslash_lines = backslash_lines || last_visible(line) == '\\';
        }
        start = end == std::string_view::npos ? text.size() : end + 1;
    }
    // A backslash continuation outweighs both caret signs.
    return !backslash_lines && (caret_lines || text.find("^\"") != std::string_view::npos);
}

Result<std::vector<ShellCommand>> split_shell_commands(std::string_view text) {
    return windows_command_form(text) ? shell_detail::split_windows_commands(text)
                                      : shell_detail::split_posix_commands(text);
}

}  // namespace quorvel
