/*
 * Checks the editing helpers of a JSON body box by pressing keys and comparing the text, selection
 * and caret afterwards. Box holds the state on_key is given: text, anchor, caret and a revision
 * number. It applies the edit that comes back, or acts as a plain box when there is none. One
 * JsonEditKeys lives as long as its Box, so closers put in by earlier keys are still known to
 * later ones. The last two tests cover outside changes and the exact edit returned.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ui/json_edit_keys.h"

namespace quorvel {
namespace {

// A body box as the helpers see it: its text, selection and change count. Keys the helpers
// leave alone do what the box does with them.
class Box {
  public:
    // "^" marks the anchor and "|" the caret; without "^" nothing is selected.
    explicit Box(std::string_view marked) {
        // Marks are not stored, so the text length so far is the offset a mark stands for: "
        // a^b|c" gives the text "  abc" with anchor 3 and caret 4.
        for (char c : marked) {
            if (c == '|') {
                caret_ = text_.size();
            } else if (c == '^') {
                anchor_ = text_.size();
            } else {
                text_ += static_cast<char16_t>(c);
            }
        }
        // npos means no "^" was seen; the anchor then joins the caret, which is how an empty
        // selection is held.
        if (anchor_ == std::u16string::npos) {
            anchor_ = caret_;
        }
    }

    // Each character is typed, except "\n" (Enter), "\b" (Backspace), "\t" (Tab) and "\v"
    // (Shift+Tab).
    void press(std::string_view keys) {
        for (char c : keys) {
            const BodyKey key = c == '\n'   ? BodyKey::Enter
                                : c == '\b' ? BodyKey::Backspace
                                : c == '\t' ? BodyKey::Tab
                                : c == '\v' ? BodyKey::BackTab
                                            : BodyKey::Text;
            const std::u16string typed(1, static_cast<char16_t>(c));
            const auto edit = helpers_.on_key(key, key == BodyKey::Text ? typed : u"",
                                              {text_, anchor_, caret_}, revision_);
            // An edit from the helpers replaces the box's own action. Enter or Tab without an edit
            // changes nothing here, which is what the case of Tab without a selection expects.
            if (edit) {
                apply(*edit);
            } else if (key == BodyKey::Text) {
                apply({std::min(anchor_, caret_), std::max(anchor_, caret_), typed, 0, 0});
                anchor_ = caret_ = std::min(anchor_, caret_) + 1;
            } else if (key == BodyKey::Backspace) {
                // Removes the selection, or else the one character before the caret. Without a
                // selection the caret must be past 0, or the subtraction wraps around.
                const std::size_t start =
                    anchor_ != caret_ ? std::min(anchor_, caret_) : caret_ - 1;
                apply({start, std::max(anchor_, caret_), {}, start, start});
            }
        }
    }

    // A change the helpers did not make (a paste, an undo).
    void change_elsewhere() { ++revision_; }

    // The text with its marks, as the constructor takes it.
    std::string marked() const {
        std::string out;
        // Runs one step past the last character so that a mark at the very end is written too.
        for (std::size_t at = 0; at <= text_.size(); ++at) {
            // An empty selection shows only the caret, so the expected text of such a case must
            // not hold "^".
            if (at == anchor_ && anchor_ != caret_) {
                out += '^';
            }
            if (at == caret_) {
                out += '|';
            }
            if (at < text_.size()) {
                out += text_[at] < 0x80 ? static_cast<char>(text_[at]) : '~';
            }
        }
        return out;
    }

  private:
    void apply(const BodyEdit& edit) {
        // Stepping over a closer only moves the caret, so it must not count as a change of the
        // text. A real replacement raises the revision by one, just as change_elsewhere() does.
        if (edit.start != edit.end || !edit.text.empty()) {
            text_.replace(edit.start, edit.end - edit.start, edit.text);
            ++revision_;
        }
        // The edit gives both positions in the text as it is after the replacement, so they are
        // set last and not shifted.
        anchor_ = edit.anchor;
        caret_ = edit.caret;
    }

    JsonEditKeys helpers_;
    std::u16string text_;
    std::size_t anchor_ = std::u16string::npos;
    std::size_t caret_ = 0;
    std::uint64_t revision_ = 7;
};

// before and after use the marks of Box, and keys uses the notation of press().
struct KeyCase {
    const char* name;
    std::string_view before;
    std::string_view keys;
    std::string_view after;
};

// Several rows differ only in where a closer came from. Typing "{" into an empty box gives "{|}",
// and "}" then steps over the closer put in, leaving "{}|". In "[1|]" the bracket was there from
// the start, so typing "]" adds a second one: "[1]|]". Backspace draws the same line: it takes
// both halves of a typed pair, but only the "[" of a pair that was already in the text.
const KeyCase key_cases[] = {
    // Enter
    {"enter keeps the indentation", "  \"a\": 1,|", "\n", "  \"a\": 1,\n  |"},
    {"enter after an opening brace indents", "{|", "\n", "{\n  |"},
    {"enter after a bracket and spaces indents", "  \"a\": [  |", "\n", "  \"a\": [  \n    |"},
    {"enter between a pair puts the closer on its own line", "  \"a\": {|}", "\n",
     "  \"a\": {\n    |\n  }"},
    {"enter before a closer takes a level back", "{\n  \"a\": 1|}", "\n", "{\n  \"a\": 1\n|}"},
    {"enter drops the spaces after the caret", "  1,|   2", "\n", "  1,\n  |2"},
    {"enter in a string does not look at its brace", "\"{|\"", "\n", "\"{\n|\""},
    {"enter replaces the selection", "  a^bc|d", "\n", "  a\n  |d"},
    {"enter on the first line without indentation", "|", "\n", "\n|"},
    // Pairs
    {"a brace is paired", "|", "{", "{|}"},
    {"a bracket is paired before a comma", "[1, |, 2]", "[", "[1, [|], 2]"},
    {"a quote is paired", "{|}", "\"", "{\"|\"}"},
    {"no pair before a word", "|abc", "{", "{|abc"},
    {"no pair inside a string", "\"a|b\"", "{[", "\"a{[|b\""},
    {"a quote inside a string closes it", "\"ab|", "\"", "\"ab\"|"},
    {"an escaped quote stays inside", "\"a\\|\"", "\"", "\"a\\\"|\""},
    {"typing the closer steps over the one put in", "|", "{}", "{}|"},
    {"typing a quote steps over the closing one put in", "|", "\"ab\"", "\"ab\"|"},
    {"a whole member typed", "|", "{\"a\": [1, \"x\"]}", "{\"a\": [1, \"x\"]}|"},
    {"a closer not put in is typed", "[1|]", "]", "[1]|]"},
    {"a quote not put in is typed", "|\"", "\"", "\"|\""},
    {"a selection is wrapped", "^abc|", "\"", "\"^abc|\""},
    {"a selection is wrapped in brackets", "[^1, 2|]", "[", "[[^1, 2|]]"},
    {"enter inside a typed pair, then the closer", "  |", "[\n1\n", "  [\n    1\n    |\n  ]"},
    // Backspace
    {"backspace between an empty pair removes both", "|", "{\b", "|"},
    {"backspace between empty quotes removes both", "{|}", "\"\b", "{|}"},
    {"backspace after the pair's content removes one", "|", "[1\b\b", "|"},
    {"backspace removes one character", "ab|", "\b", "a|"},
    {"backspace in a pair not put in removes one", "[|]", "\b", "|]"},
    // Tab
    {"tab without a selection is left to the box", "  a|", "\t", "  a|"},
    {"tab indents the selected lines", "^a\nb|", "\t", "^  a\n  b|"},
    {"tab indents every line the selection touches", "x\ny^y\nz|z\nw", "\t", "x\n^  yy\n  zz|\nw"},
    {"a selection ending at a line's start leaves that line", "^a\n|b", "\t", "^  a|\nb"},
    {"tab leaves empty lines empty", "^a\n\nb|", "\t", "^  a\n\n  b|"},
    {"shift tab outdents by one level", "^    a\n  b\nc|", "\v", "^  a\nb\nc|"},
    {"shift tab outdents a tab", "^\ta|", "\v", "^a|"},
    {"shift tab with nothing to outdent keeps the text", "^a|", "\v", "^a|"},
    {"a one-line selection indents its line", "  a^b|c", "\t", "^    abc|"},
};

class JsonEditKeysTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(JsonEditKeysTable, KeysGiveTheText) {
    const KeyCase& row = GetParam();
    // A new Box for each row, so no closer remembered from one row can change the next.
    Box box(row.before);
    box.press(row.keys);
    EXPECT_EQ(box.marked(), row.after);
}

INSTANTIATE_TEST_SUITE_P(Keys, JsonEditKeysTable, ::testing::ValuesIn(key_cases),
                         [](const auto& param_info) {
                             // Test names may hold only letters, digits and underscores, so spaces
                             // and punctuation become '_'. Two names that differ only in those
                             // characters would collide. The cast is needed because isalnum is
                             // undefined for negative values.
                             std::string name = param_info.param.name;
                             for (char& c : name) {
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

// After "[1" the box holds "[1|]" with a remembered closer. The outside change alters only the
// revision, not the text, so the revision alone must make the helpers drop that memory.
TEST(JsonEditKeys, ACloserIsForgottenOnceTheTextChangesElsewhere) {
    Box box("|");
    box.press("[1");
    box.change_elsewhere();
    box.press("]");
    EXPECT_EQ(box.marked(), "[1]|]");
    Box backspaced("|");
    backspaced.press("[");
    backspaced.change_elsewhere();
    backspaced.press("\b");
    EXPECT_EQ(backspaced.marked(), "|]");
}

TEST(JsonEditKeys, EachEditIsOneReplacement) {
    // on_key only returns an edit and does not touch the text, so both calls below can start from
    // the same "{}" with the caret at 1.
    JsonEditKeys keys;
    const std::u16string text = u"{}";
    const auto edit = keys.on_key(BodyKey::Enter, {}, {text, 1, 1}, 0);
    ASSERT_TRUE(edit);
    // One insertion does the whole job: newline, two spaces, newline go in at 1, and the caret
    // lands at 1 + 3 = 4, after the indentation and before the newline that puts the closer on its
    // own line.
    EXPECT_EQ(*edit, (BodyEdit{1, 1, u"\n  \n", 4, 4, false}));
    const auto typed = keys.on_key(BodyKey::Text, u"x", {text, 1, 1}, 5);
    ASSERT_TRUE(typed);
    EXPECT_TRUE(typed->typed) << "plain typing joins the typing before it for Undo";
}

}  // namespace
}  // namespace quorvel
