#include <string>
#include <vector>

#include "curl_command/shell_forms.h"
#include "curl_command/shell_text_reader.h"

namespace quorvel::shell_detail {
namespace {

// One command line as the command prompt hands it to the program: "^" escapes removed, each
// byte with the place it came from.
struct CommandLine {
    std::string bytes;
    std::vector<TextPlace> places;

    void add(char byte, TextPlace place) {
        bytes.push_back(byte);
        places.push_back(place);
    }
};

// The command prompt's pass: "^" takes the next character as it is (and "^" at a line's end
// joins the next line, whose first character it takes as it is); outside its own double quotes
// an unescaped line break, "&" or "|" ends the command.
std::vector<CommandLine> command_lines(std::string_view text) {
    TextReader reader(text);
    std::vector<CommandLine> lines(1);
    bool quoted = false;
    while (!reader.done()) {
        const TextPlace place = reader.place();
        const char c = reader.peek();
        if (c == '^' && !quoted) {
            reader.take();
            reader.take_line_break();
            if (!reader.done()) {
                const TextPlace literal = reader.place();
                lines.back().add(reader.take(), literal);
            }
            continue;
        }
        if (reader.take_line_break() || (!quoted && (c == '&' || c == '|'))) {
            if (c == '&' || c == '|') {
                reader.take();
            }
            quoted = false;
            lines.emplace_back();
            continue;
        }
        if (c == '"') {
            quoted = !quoted;
        }
        lines.back().add(reader.take(), place);
    }
    return lines;
}

// The C runtime's pass over one command line: white space separates words; double quotes
// group, "" inside quotes is one quote; backslashes are literal unless they precede a quote,
// where each pair gives one backslash and an odd one makes the quote literal.
Result<ShellCommand> runtime_words(const CommandLine& line) {
    ShellCommand words;
    std::string word;
    bool in_word = false;
    bool quoted = false;
    TextPlace quote_place;
    const std::string& bytes = line.bytes;
    for (std::size_t i = 0; i < bytes.size();) {
        const char c = bytes[i];
        if (!quoted && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
            if (in_word) {
                words.push_back(std::move(word));
                word.clear();
                in_word = false;
            }
            ++i;
            continue;
        }
        in_word = true;
        if (c == '\\') {
            std::size_t end = i;
            while (end < bytes.size() && bytes[end] == '\\') {
                ++end;
            }
            const std::size_t count = end - i;
            if (end < bytes.size() && bytes[end] == '"') {
                word.append(count / 2, '\\');
                if (count % 2 == 1) {
                    word.push_back('"');
                    i = end + 1;
                } else {
                    i = end;
                }
            } else {
                word.append(count, '\\');
                i = end;
            }
            continue;
        }
        if (c == '"') {
            if (quoted && i + 1 < bytes.size() && bytes[i + 1] == '"') {
                word.push_back('"');
                i += 2;
                continue;
            }
            if (!quoted) {
                quote_place = line.places[i];
            }
            quoted = !quoted;
            ++i;
            continue;
        }
        word.push_back(c);
        ++i;
    }
    if (quoted) {
        return std::unexpected(unclosed_error("double quote", quote_place));
    }
    if (in_word) {
        words.push_back(std::move(word));
    }
    return words;
}

}  // namespace

Result<std::vector<ShellCommand>> split_windows_commands(std::string_view text) {
    std::vector<ShellCommand> commands;
    for (const CommandLine& line : command_lines(text)) {
        auto words = runtime_words(line);
        if (!words) {
            return std::unexpected(words.error());
        }
        if (!words->empty()) {
            commands.push_back(std::move(*words));
        }
    }
    return commands;
}

}  // namespace quorvel::shell_detail
