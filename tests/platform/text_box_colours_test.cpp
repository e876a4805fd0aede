/*
 * Checks that runs of a single-line text box are painted in the brushes they name and that its
 * tool tips are looked up by caret position. The fixture opens a window with two boxes for each
 * test, and the colour tests judge by pixels: they set runs through box_, then columns_in renders
 * the inner line edit and reports where a brush's exact colour appears. box_ and line_ belong to
 * the window opened last, so a test that closes it must call open() before using them again.
 */
#include <QtWidgets/QLineEdit>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "controls/text_widgets.h"
#include "test_support.h"
#include "theme/theme_resources.h"

namespace quorvel::platform {
namespace {

// The third number of a StyledRun is an index into this list: {9, 8, 1} paints eight characters
// from position 9 in the second brush.
constexpr std::string_view brushes[] = {"AccentTextFillColorPrimaryBrush",
                                        "SystemFillColorCriticalBrush"};

// WCAG's contrast ratio of two opaque colours.
double contrast_ratio(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& color) {
        const auto channel = [](double value) {
            // Undoes the sRGB gamma, since luminance is a weighted sum of linear light; channels
            // run from 0 to 1.
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
               0.0722 * channel(color.blueF());
    };
    const double first = luminance(a);
    const double second = luminance(b);
    // Ordering the two makes the arguments interchangeable, and 0.05 keeps the divisor above zero:
    // white on black gives 1.05 / 0.05 = 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

class TextBoxColoursTest : public PlatformTest {
  protected:
    void SetUp() override { open(); }
    void TearDown() override {
        expect_ok(window_.Close());
        // Tests may end in the dark theme, so the next one gets light back.
        use_theme(Theme::Light);
        PlatformTest::TearDown();
    }
    // The text of "Url" is 17 characters: "{{base}}" at 0 to 7, the slash at 8, "{{nope}}" at 9 to
    // 16. The runs and tool tip positions below rely on this.
    void open() {
        window_ = Window::Create();
        root_ = load_as<StackPanel>(with_ns(R"(<StackPanel {ns} Padding="8">
            <TextBox x:Name="Url" FontSize="24" Text="{{base}}/{{nope}}"/>
            <TextBox x:Name="Many" AcceptsReturn="True"/>
        </StackPanel>)"));
        expect_ok(window_.Content(root_));
        expect_ok(window_.Activate());
        testing::process_events();
        box_ = value_of(root_.FindNameAs<TextBox>("Url"));
        line_ = value_of(detail::resolve<detail::TextBoxWidget>(box_))->line();
    }
    // The columns of the box drawn in exactly the colour of brush `key`.
    std::vector<int> columns_in(std::string_view key) {
        testing::process_events();
        // Looked up on each call, so after a theme change the same key means the new theme's
        // colour.
        const QColor colour = detail::theme_resource(detail::to_qstring(key)).value();
        const QImage image = line_->grab().toImage();
        std::vector<int> columns;
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                // Only exact matches count, so the blended edges of antialiased glyphs are left
                // out.
                if (image.pixelColor(x, y).rgb() == colour.rgb()) {
                    columns.push_back(x);
                    // One hit is enough, so columns are unique and ascending: front() is the
                    // leftmost, back() the rightmost.
                    break;
                }
            }
        }
        return columns;
    }

    Window window_;
    StackPanel root_;
    TextBox box_;
    QLineEdit* line_ = nullptr;
};

// Each run is drawn in its brush's colour where it stands, in both themes, readable on the
// box (4.5:1); the text, the caret and the undo history stay; clearing draws none.
TEST_F(TextBoxColoursTest, RunsAreDrawnInTheirBrushWhereTheyStandInBothThemes) {
    for (Theme theme : {Theme::Light, Theme::Dark}) {
        SCOPED_TRACE(theme == Theme::Light ? "light" : "dark");
        use_theme(theme);
        expect_ok(window_.Close());
        open();
        for (std::string_view key : brushes) {
            SCOPED_TRACE(key);
            EXPECT_GE(contrast_ratio(detail::theme_resource(detail::to_qstring(key)).value(),
                                     detail::theme_colors().control_fill),
                      4.5);
            // Neither colour may be there beforehand, or the columns found later would prove
            // nothing about the runs.
            EXPECT_TRUE(columns_in(key).empty());
        }
        int changes = 0;
        expect_ok(box_.TextChanged([&](const TextBox&) { ++changes; }));
        // Selects "{bas", positions 1 to 4, with the caret after it at 5; colouring must leave
        // both alone.
        line_->setSelection(1, 4);
        const StyledRun runs[] = {{0, 8, 0}, {9, 8, 1}};
        expect_ok(box_.TextColors(runs, brushes));
        const std::vector<int> resolved = columns_in(brushes[0]);
        const std::vector<int> unknown = columns_in(brushes[1]);
        // Stops the test here, because back() and front() need a column to return.
        ASSERT_FALSE(resolved.empty());
        ASSERT_FALSE(unknown.empty());
        EXPECT_LT(resolved.back(), unknown.front());
        EXPECT_EQ(value_of(box_.Text()), "{{base}}/{{nope}}");
        EXPECT_EQ(line_->selectedText().toStdString(), "{bas");
        EXPECT_EQ(line_->cursorPosition(), 5);
        EXPECT_EQ(changes, 0);
        EXPECT_FALSE(line_->isUndoAvailable());

        // Swapped roles swap the colours.
        const StyledRun swapped[] = {{0, 8, 1}, {9, 8, 0}};
        expect_ok(box_.TextColors(swapped, brushes));
        EXPECT_GT(columns_in(brushes[0]).front(), columns_in(brushes[1]).back());

        expect_ok(box_.TextColors({}, brushes));
        EXPECT_TRUE(columns_in(brushes[0]).empty());
        EXPECT_TRUE(columns_in(brushes[1]).empty());
    }
}

TEST_F(TextBoxColoursTest, ColoursFollowTheThemeWhenItChanges) {
    const StyledRun runs[] = {{0, 8, 0}};
    expect_ok(box_.TextColors(runs, brushes));
    ASSERT_FALSE(columns_in(brushes[0]).empty());
    // The runs are not set again, so the box itself has to repaint them in the new theme's colour.
    use_theme(Theme::Dark);
    testing::process_events();
    EXPECT_FALSE(columns_in(brushes[0]).empty());  // the dark theme's accent text colour
}

// The tool tip is asked for by caret position, under the mouse and at the caret; an empty one
// shows nothing.
TEST_F(TextBoxColoursTest, ToolTipsAreAskedForByPosition) {
    expect_ok(box_.ToolTipAt([](std::size_t index) {
        // Positions inside "{{base}}" get a tip and later ones an empty string, so 2 and 5 answer
        // while 12 and 10 do not.
        return index < 8 ? "at " + std::to_string(index) : std::string();
    }));
    EXPECT_EQ(value_of(testing::hover_tool_tip(box_, 2)), "at 2");
    EXPECT_EQ(value_of(testing::hover_tool_tip(box_, 12)), "");
    line_->setCursorPosition(5);
    EXPECT_EQ(value_of(box_.ShowToolTipAtCaret()), "at 5");
    line_->setCursorPosition(10);
    EXPECT_EQ(value_of(box_.ShowToolTipAtCaret()), "");
}

TEST_F(TextBoxColoursTest, MultiLineBoxesRefuse) {
    const auto many = value_of(root_.FindNameAs<TextBox>("Many"));
    const StyledRun runs[] = {{0, 1, 0}};
    EXPECT_EQ(many.TextColors(runs, brushes).error().code, invalid_argument_code);
    EXPECT_EQ(many.ToolTipAt({}).error().code, invalid_argument_code);
}

}  // namespace
}  // namespace quorvel::platform
