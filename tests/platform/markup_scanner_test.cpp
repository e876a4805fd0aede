// The quick markup reader must never accept a text that the full XML reader would read
// differently: for many damaged variants of the program's screens, whatever the quick reader
// accepts yields exactly the full reader's elements, attributes and text.
#include "markup/markup_scanner.h"

#include <QtCore/QXmlStreamReader>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "markup_tokens.h"
#include "sample_markup.h"

namespace quorvel::platform {
namespace {

using testing_support::markup_tokens;

std::vector<std::string> screens() {
    return {samples::badge(),       samples::secondary(),   samples::window(),
            samples::page(),        samples::header(),      samples::tab_menu(),
            samples::header_row(),  samples::param_row(),   samples::prompt(),
            samples::confirm(),     samples::about(),       samples::history(),
            samples::history_row(), samples::favorite_row()};
}

// A damaged copy: a few bytes dropped, doubled or replaced by XML's special characters.
std::string damaged(const std::string& text, std::mt19937& random) {
    static constexpr std::string_view specials = "<>&;\"'=/ !?-#x:\r\t{}";
    std::string out = text;
    const int edits = 1 + static_cast<int>(random() % 3);
    for (int i = 0; i < edits && !out.empty(); ++i) {
        const std::size_t at = random() % out.size();
        switch (random() % 4) {
            case 0:
                out.erase(at, 1 + random() % 3);
                break;
            case 1:
                out.insert(at, 1, specials[random() % specials.size()]);
                break;
            case 2:
                out[at] = specials[random() % specials.size()];
                break;
            default:
                out.insert(at, out.substr(at, 1 + random() % 8));
                break;
        }
    }
    return out;
}

TEST(MarkupScanner, AcceptsOnlyWhatTheFullReaderReadsTheSame) {
    std::mt19937 random(20261230);
    int accepted_damaged = 0;
    for (const std::string& screen : screens()) {
        for (int round = 0; round < 500; ++round) {
            const std::string text = round == 0 ? screen : damaged(screen, random);
            const QString wide = QString::fromStdString(text);
            detail::MarkupScanner quick(wide);
            const std::optional<std::string> quick_tokens = markup_tokens(quick);
            if (round == 0) {
                ASSERT_TRUE(quick_tokens) << "the quick reader refuses a screen of the program";
            }
            if (!quick_tokens) {
                continue;
            }
            accepted_damaged += round != 0;
            QXmlStreamReader full(wide);
            const std::optional<std::string> full_tokens = markup_tokens(full);
            ASSERT_TRUE(full_tokens) << "accepted what XML refuses:\n" << text;
            ASSERT_EQ(*quick_tokens, *full_tokens) << text;
        }
    }
    // Damage inside attribute values and text still reads; the check above covers those.
    EXPECT_GT(accepted_damaged, 0);
}

// References outside the root, which XML refuses even when they stand for white space.
TEST(MarkupScanner, RefusesReferencesOutsideTheRoot) {
    const std::string& root = samples::badge();
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"space_after", root + "&#32;"},          {"line_feed_before", "&#10;" + root},
        {"tab_in_hex_after", root + "\n&#x9;\n"}, {"carriage_return_before", "&#13;" + root},
        {"entity_after", root + "&amp;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString wide = QString::fromStdString(c.text);
        detail::MarkupScanner quick(wide);
        EXPECT_FALSE(markup_tokens(quick).has_value());
        QXmlStreamReader full(wide);
        EXPECT_FALSE(markup_tokens(full).has_value());
    }
}

}  // namespace
}  // namespace quorvel::platform
