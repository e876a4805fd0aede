// Colouring and finding in a read-only multi-line TextBox, through its handle as the screens
// use them.
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <string>
#include <vector>

#include "controls/text_widgets.h"
#include "test_support.h"
#include "text_view/text_view.h"
#include "theme/theme_resources.h"

namespace quorvel::platform {
namespace {

constexpr std::string_view box_markup = R"(<Grid {ns}>
    <TextBox x:Name="View" IsReadOnly="True" AcceptsReturn="True" TextWrapping="NoWrap"
             FontFamily="Cascadia Mono, Consolas, Courier New"/>
    <TextBox x:Name="Line" Visibility="Collapsed"/>
</Grid>)";

// Colours every digit with brush 0 and every letter "x" with brush 1, and remembers what it was
// asked for.
struct DigitStyler final : TextStyler {
    static constexpr std::string_view keys[] = {"SyntaxNumberBrush", "SyntaxStringBrush"};
    mutable std::size_t asked_units = 0;
    std::span<const std::string_view> brush_keys() const override { return keys; }
    void style(std::u16string_view line, std::size_t from, std::size_t to,
               std::vector<StyledRun>& runs) const override {
        asked_units += to - from;
        for (std::size_t i = from; i < to; ++i) {
            if (line[i] >= u'0' && line[i] <= u'9') {
                runs.push_back({i, 1, 0});
            } else if (line[i] == u'x') {
                runs.push_back({i, 1, 1});
            }
        }
    }
};

class TextBoxView : public PlatformTest {
  protected:
    void SetUp() override {
        window_ = Window::Create();
        page_ = load_as<Grid>(with_ns(box_markup));
        expect_ok(window_.Content(page_));
        expect_ok(window_.AppWindow().Resize({800, 500}));
        expect_ok(window_.Activate());
        box_ = value_of(page_.FindNameAs<TextBox>("View"));
        testing::process_events();
    }
    void TearDown() override {
        use_theme(Theme::Light);
        expect_ok(window_.Close());
        PlatformTest::TearDown();
    }

    detail::TextView* view() {
        return value_of(detail::resolve<detail::TextBoxWidget>(box_))->text_view();
    }
    // Whether some pixel of the view has this colour (text is drawn antialiased, but the
    // middle of a stroke has the colour itself).
    bool shows_colour(const QColor& colour) {
        const QImage image = view()->viewport()->grab().toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y).rgb() == colour.rgb()) {
                    return true;
                }
            }
        }
        return false;
    }
    std::string copied() {
        QGuiApplication::clipboard()->clear();
        expect_ok(testing::press_key(box_, "Ctrl+C"));
        return QGuiApplication::clipboard()->text().toStdString();
    }

    Window window_;
    Grid page_;
    TextBox box_;
};

TEST_F(TextBoxView, AStylerColoursOnlyWhatIsInViewInTheThemesColours) {
    std::string text;
    for (int i = 0; text.size() < 2'000'000; ++i) {
        text += "line " + std::to_string(i) + " xx\n";
    }
    expect_ok(box_.Text(text));
    const auto styler = std::make_shared<DigitStyler>();
    expect_ok(box_.Styler(styler));
    testing::process_events();
    const QColor light_number = *detail::theme_resource(u"SyntaxNumberBrush");
    const QColor light_string = *detail::theme_resource(u"SyntaxStringBrush");
    EXPECT_TRUE(shows_colour(light_number));
    EXPECT_TRUE(shows_colour(light_string));
    // A screen's worth of lines, not two megabytes.
    EXPECT_GT(styler->asked_units, 0u);
    EXPECT_LT(styler->asked_units, 20'000u);

    use_theme(Theme::Dark);
    testing::process_events();
    EXPECT_FALSE(shows_colour(light_number));
    EXPECT_TRUE(shows_colour(*detail::theme_resource(u"SyntaxNumberBrush")));

    expect_ok(box_.Styler(nullptr));
    testing::process_events();
    EXPECT_FALSE(shows_colour(*detail::theme_resource(u"SyntaxNumberBrush")));
}

TEST_F(TextBoxView, MarksMatchesIgnoringCaseAndSelectsThem) {
    expect_ok(box_.Text("Alpha alpha\nALPHA \xC3\x84lpha \xC3\xA4lpha \xF0\x9F\x98\x80 alphalpha"));
    struct Case {
        std::string needle;
        bool match_case;
        std::size_t count;
    };
    const Case cases[] = {
        {"alpha", false, 4},
        {"ALPHA", false, 4},
        {"alpha", true, 2},
        {"\xC3\xA4lpha", false, 2},
        {"\xF0\x9F\x98\x80 a", false, 1},
        {"lpha", false, 7},
        {"beta", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.needle);
        EXPECT_EQ(box_.MarkMatches(c.needle, c.match_case), c.count);
    }

    ASSERT_EQ(box_.MarkMatches("alpha", false), 4u);
    EXPECT_EQ(box_.MatchAtSelection(), 0u);
    expect_ok(box_.SelectMatch(2));
    EXPECT_EQ(copied(), "ALPHA");
    // From the selected match, the next search starts where it stands.
    ASSERT_EQ(box_.MarkMatches("alph", false), 5u);
    EXPECT_EQ(box_.MatchAtSelection(), 2u);
    expect_ok(testing::press_key(box_, "Ctrl+End"));
    EXPECT_EQ(box_.MatchAtSelection(), 0u);  // none after the caret: the first

    const auto beyond = box_.SelectMatch(6);
    ASSERT_FALSE(beyond);
    EXPECT_EQ(beyond.error().code, out_of_bounds_code);
    expect_ok(box_.Text("a new text"));
    const auto cleared = box_.MatchAtSelection();
    ASSERT_FALSE(cleared);
    EXPECT_EQ(cleared.error().message, "Nothing is marked.");

    const auto line = value_of(page_.FindNameAs<TextBox>("Line"));
    const auto refused = line.MarkMatches("a", false);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code, invalid_argument_code);
    EXPECT_EQ(refused.error().message,
              "Only a read-only multi-line text box that does not wrap can do this.");
}

TEST_F(TextBoxView, MatchesAreMarkedOverTwoMegabytes) {
    int records = 0;
    std::string text = "[\n";
    for (; text.size() < 2'000'000; ++records) {
        text += "  {\n    \"Name\": \"r" + std::to_string(records) + "\"\n  },\n";
    }
    expect_ok(box_.Text(text));
    EXPECT_EQ(box_.MarkMatches("\"name\"", false), static_cast<std::size_t>(records));
    EXPECT_EQ(box_.MarkMatches("\"r12345\"", false), 1u);
    expect_ok(box_.SelectMatch(0));
    testing::process_events();
    EXPECT_EQ(copied(), "\"r12345\"");
    // Three lines a record, after the first line "[".
    const qsizetype line = 12345 * 3 + 2;
    const detail::TextRange shown = view()->lines_in_view();
    EXPECT_LE(shown.start, line);
    EXPECT_GT(shown.end, line);
}

// The whole of a long body is counted a piece at a time: a match, a character or a run of
// matches across the end of a piece counts as it does in the box showing the whole text, both
// where characters are compared (a needle that a non-ASCII character may match) and where bytes
// are (any other ASCII needle).
TEST_F(TextBoxView, CountMatchesAgreesWithTheMarksAcrossPieces) {
    constexpr std::size_t piece = std::size_t{1} << 20;
    std::string text(piece - 3, 'x');
    text += "\xC3\x84lpha";  // "Ä" ends one byte before the first piece does
    text.resize(2 * piece - 1, 'x');
    text += "\xE2\x82\xACuro";  // the euro sign would be split: that piece ends before it
    text.resize(3 * piece - 4, 'x');
    text += "kkkk";  // "kkk" once, ending with a piece: the fourth "k" starts no other
    text.resize(3 * piece + 50, 'x');
    text += "\xE2\x84\xAA";  // the Kelvin sign, "k" when case is ignored
    text.resize(4 * piece - 3, 'x');
    text += "aaaa";  // the same for bytes, whose pieces do not move
    text.resize(4 * piece + 100, 'x');
    expect_ok(box_.Text(text));
    struct Case {
        std::string needle;
        std::size_t count;
    };
    const Case cases[] = {
        {"\xC3\xA4lpha", 1},
        {"X\xC3\x84LPHA", 1},
        {"x\xE2\x82\xACuro", 1},
        {"kkk", 1},
        {"K", 5},
        {"aaa", 1},
        {"xaaaax", 1},
        {"xxxxxxxxxx\xC3\xA4lpha", 1},  // past the short needles
        {"e", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.needle);
        EXPECT_EQ(CountMatches(text, c.needle, false), c.count);
        EXPECT_EQ(box_.MarkMatches(c.needle, false), c.count);
    }
    EXPECT_EQ(CountMatches(text, "XX", false), box_.MarkMatches("XX", false).value_or(0));
    EXPECT_EQ(CountMatches(text, "k", true), 4u);
    EXPECT_EQ(CountMatches(text, "XX", true), 0u);
    EXPECT_EQ(CountMatches(text, "", false), 0u);
}

}  // namespace
}  // namespace quorvel::platform
