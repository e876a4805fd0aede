/*
 * Splits pasted shell text into commands and words by POSIX quoting rules plus bash's $'...'
 * strings, without expanding variables or running anything. PosixSplitter takes one construct per
 * step from a TextReader and builds up word_; end_word moves it into command_, and end_command
 * moves that into commands_. Quoted and plain pieces that touch join into one word, because just
 * blanks, separators, line breaks and redirections end it. An unclosed quote or a dangling
 * backslash ends the run with an error, and the commands found before it are not returned.
 */
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "curl_command/shell_forms.h"
#include "curl_command/shell_text_reader.h"

namespace quorvel::shell_detail {
namespace {

void append_utf8(std::string& out, std::uint32_t code) {
    // Surrogates and values past the Unicode range have no valid UTF-8 form and become U+FFFD.
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        code = 0xFFFD;
    }
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        // For example, 0xE9 gives the bytes C3 A9.
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        // For example, 0x20AC gives the bytes E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

std::optional<std::uint32_t> digit_value(char c, std::uint32_t base) {
    std::uint32_t value = 0;
    if (c >= '0' && c <= '9') {
        value = static_cast<std::uint32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
        value = static_cast<std::uint32_t>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
        value = static_cast<std::uint32_t>(c - 'A' + 10);
    } else {
        return std::nullopt;
    }
    // Letters and high digits are checked against the base here, so '9' in base 8 is no digit.
    return value < base ? std::optional(value) : std::nullopt;
}

// Up to `most` digits of `base` (at least `least`), or nothing when fewer were there.
std::optional<std::uint32_t> read_number(TextReader& reader, std::uint32_t base, int most,
                                         int least) {
    std::uint32_t value = 0;
    int count = 0;
    while (count < most) {
        const auto digit = digit_value(reader.peek(), base);
        if (!digit || reader.done()) {
            break;
        }
        reader.take();
        // Cannot overflow with the callers here: their longest number is eight hex digits, which
        // just fills 32 bits.
        value = value * base + *digit;
        ++count;
    }
    // Tells "no digits" apart from a number that is zero.
    return count >= least ? std::optional(value) : std::nullopt;
}

// '\0' means "not a simple escape". That is unambiguous because none of the simple escapes yields
// a NUL; octal escapes are read by the caller.
char simple_escape(char escape) {
    switch (escape) {
        case 'a':
            return '\a';
        case 'b':
            return '\b';
        case 'e':
        case 'E':
            return '\x1b';
        case 'f':
            return '\f';
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        case 'v':
            return '\v';
        case '\\':
        case '\'':
        case '"':
        case '?':
            return escape;
        default:
            return '\0';
    }
}

// One escape of a $'...' string, its backslash already taken, as bash reads it.
void read_ansi_escape(TextReader& reader, std::string& word) {
    // The caller must have checked that a character follows the backslash.
    const char escape = reader.take();
    if (const char plain = simple_escape(escape); plain != '\0') {
        word.push_back(plain);
        return;
    }
    if (escape >= '0' && escape <= '7') {
        std::uint32_t value = static_cast<std::uint32_t>(escape - '0');
        // Takes up to two more octal digits, three in all: \101 is 65, the letter A.
        for (int more = 0; more < 2 && digit_value(reader.peek(), 8); ++more) {
            value = value * 8 + *digit_value(reader.take(), 8);
        }
        // Three digits can exceed a byte, so \777, which is 511, is cut to 255.
        word.push_back(static_cast<char>(value & 0xFF));
        return;
    }
    const auto numbered = [&](std::uint32_t base, int most) {
        return read_number(reader, base, most, 1);
    };
    if (escape == 'x') {
        if (const auto value = numbered(16, 2)) {
            word.push_back(static_cast<char>(*value));
            return;
        }
    } else if (escape == 'u' || escape == 'U') {
        if (const auto value = numbered(16, escape == 'u' ? 4 : 8)) {
            append_utf8(word, *value);
            return;
        }
    } else if (escape == 'c' && !reader.done() && reader.peek() != '\'') {
        // Control characters keep the low five bits: \cA is 0x41 & 0x1F, that is 1. The quote test
        // above leaves a closing quote for the caller to find.
        word.push_back(static_cast<char>(reader.take() & 0x1F));
        return;
    }
    word.push_back('\\');
    word.push_back(escape);
}

// Holds the reader's position and the unfinished word and command. run() moves the result out, so
// an object is good for one text.
class PosixSplitter {
  public:
    explicit PosixSplitter(std::string_view text) : reader_(text) {}

    Result<std::vector<ShellCommand>> run() {
        // Ends because every branch of step_once consumes at least one character or fails.
        while (!reader_.done()) {
            if (Status step = step_once(); !step) {
                return std::unexpected(step.error());
            }
        }
        // The last command need not be followed by a separator, so it is closed here.
        end_command();
        return std::move(commands_);
    }

  private:
    Status step_once() {
        // Remembered before anything is taken, so that an error points at the opening quote or
        // backslash and not at the end of the text.
        const TextPlace place = reader_.place();
        const char c = reader_.peek();
        if (reader_.take_line_break()) {
            end_command();
        } else if (c == ' ' || c == '\t' || c == '\r') {
            reader_.take();
            end_word();
        } else if (c == ';' || c == '&' || c == '|') {
            reader_.take();
            // Takes "&&", "||" and ";;" as one separator. Pipes and lists are split alike: "curl a
            // | jq ." gives two commands.
            if (reader_.peek() == c) {
                reader_.take();
            }
            end_command();
        } else if (c == '>' || c == '<') {
            start_redirection();
        } else if (c == '#' && !in_word_) {
            while (!reader_.done() && reader_.peek() != '\n') {
                reader_.take();
            }
        } else if (c == '\\') {
            return read_backslash(place);
        } else if (c == '\'') {
            return read_single_quoted(place);
        } else if (c == '$' && reader_.peek(1) == '\'') {
            // Has to be tested before the last branch, which takes a lone $ as plain text, so
            // $HOME stays as written.
            return read_ansi_quoted(place);
        } else if (c == '"' || (c == '$' && reader_.peek(1) == '"')) {
            return read_double_quoted(place);
        } else {
            word_.push_back(reader_.take());
            in_word_ = true;
        }
        return {};
    }

    // ">", ">>", "2>&1", "<": the operator and its target word are dropped, and a number
    // written right before the operator is its descriptor, not a word.
    void start_redirection() {
        // In "2>" the 2 is a descriptor, but in "a2>" or '2'> the word before the operator is a
        // real argument and is kept.
        const bool descriptor =
            in_word_ && !quoted_word_ && !word_.empty() &&
            std::ranges::all_of(word_, [](char d) { return d >= '0' && d <= '9'; });
        if (descriptor) {
            word_.clear();
            in_word_ = false;
        } else {
            end_word();
        }
        reader_.take();
        // Swallows the rest of the operator. In "curl x 2>&1" the 2 is cleared, ">&" is taken
        // here, and the 1 becomes the target that is dropped, leaving "curl x".
        while (reader_.peek() == '>' || reader_.peek() == '<' || reader_.peek() == '&' ||
               reader_.peek() == '|') {
            reader_.take();
        }
        // Stays set across blanks, since end_word returns early while no word is open; this way ">
        // out.txt" loses its target too.
        drop_next_word_ = true;
    }

    Status read_backslash(TextPlace place) {
        reader_.take();
        if (reader_.done()) {
            return std::unexpected(dangling_escape_error("backslash", place));
        }
        // An escaped line break vanishes and the word stays open, so the text on the next line
        // continues it.
        if (reader_.take_line_break()) {
            return {};
        }
        // Whatever follows loses its special meaning: an escaped space becomes part of the word
        // and does not end it.
        word_.push_back(reader_.take());
        in_word_ = true;
        return {};
    }

    Status read_single_quoted(TextPlace place) {
        reader_.take();
        // Marked at the opening quote, before any text, so that '' still counts as a word, an
        // empty one.
        mark_quoted();
        while (true) {
            if (reader_.done()) {
                return std::unexpected(unclosed_error("single quote", place));
            }
            const char c = reader_.take();
            if (c == '\'') {
                return {};
            }
            word_.push_back(c);
        }
    }

    Status read_ansi_quoted(TextPlace place) {
        reader_.take();
        reader_.take();
        mark_quoted();
        while (true) {
            if (reader_.done()) {
                return std::unexpected(unclosed_error("$'...' string", place));
            }
            const char c = reader_.take();
            if (c == '\'') {
                return {};
            }
            if (c != '\\') {
                word_.push_back(c);
            } else if (reader_.done()) {
                return std::unexpected(unclosed_error("$'...' string", place));
            } else {
                // The escape consumes its own character, which is why \' adds a quote here and
                // does not close the string.
                read_ansi_escape(reader_, word_);
            }
        }
    }

    Status read_double_quoted(TextPlace place) {
        // bash's $"..." differs from "..." by translation alone, so its $ is dropped.
        if (reader_.peek() == '$') {
            reader_.take();
        }
        reader_.take();
        mark_quoted();
        while (true) {
            if (reader_.done()) {
                return std::unexpected(unclosed_error("double quote", place));
            }
            const char c = reader_.take();
            if (c == '"') {
                return {};
            }
            if (c != '\\') {
                word_.push_back(c);
                continue;
            }
            const char next = reader_.peek();
            if (reader_.take_line_break()) {
                continue;
            }
            // Inside double quotes a backslash escapes these four characters. Before others it is
            // kept, and the next turn reads the character itself: "\n" stays a backslash and an n.
            if (!reader_.done() && (next == '$' || next == '`' || next == '"' || next == '\\')) {
                word_.push_back(reader_.take());
            } else {
                word_.push_back('\\');
            }
        }
    }

    void mark_quoted() {
        in_word_ = true;
        quoted_word_ = true;
    }

    void end_word() {
        // Makes repeated blanks harmless. The test is on in_word_ and not on word_ being empty, so
        // that "" is kept as an argument.
        if (!in_word_) {
            return;
        }
        if (drop_next_word_) {
            drop_next_word_ = false;
        } else {
            command_.push_back(std::move(word_));
        }
        // A moved-from string has an unspecified value, so it is cleared before the next word is
        // built in it.
        word_.clear();
        in_word_ = false;
        quoted_word_ = false;
    }

    void end_command() {
        end_word();
        // A redirection without a target must not reach into the next command, which would lose
        // its first word.
        drop_next_word_ = false;
        // Blank lines, comments and doubled separators leave no words and so produce no command.
        if (!command_.empty()) {
            commands_.push_back(std::move(command_));
        }
        command_.clear();
    }

    TextReader reader_;
    std::vector<ShellCommand> commands_;
    ShellCommand command_;
    std::string word_;
    bool in_word_ = false;
    // Set once any part of the word was quoted; it keeps a quoted number from being taken as a
    // descriptor.
    bool quoted_word_ = false;
    bool drop_next_word_ = false;
};

}  // namespace

Result<std::vector<ShellCommand>> split_posix_commands(std::string_view text) {
    return PosixSplitter(text).run();
}

}  // namespace quorvel::shell_detail
