/*
 * Drives a text box's custom text view from outside, with keys, mouse, wheel and accessibility
 * calls, and checks what comes back through the clipboard, the caret position and the lines in
 * view. The fixture shows the response body box in a window and keeps both the TextBox handle and
 * the TextView behind it. Tests set text through the handle, then act on the view and its
 * viewport. Selections are read by copying, so expected strings are UTF-8 bytes, while offsets
 * into the view count UTF-16 units. The last test needs no fixture and checks which editor widget
 * a box gets.
 */
#include <QtGui/QAccessible>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QWheelEvent>
#include <QtTest/QTest>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollBar>

#include <memory>
#include <string>
#include <vector>

#include "controls/text_widgets.h"
#include "sample_markup.h"
#include "test_support.h"
#include "text_view/text_view.h"
#include "theme/theme_resources.h"

namespace quorvel::platform {
namespace {

using detail::TextRange;
using detail::TextView;

// Three short lines with multi-byte characters, a cluster of two code points (e + U+0301), a
// character outside the BMP and a "\r\n" line break.
constexpr std::string_view sample =
    "first line\nsecond ünï 😀 e\u0301 end\r\nthird, fourth.\n\nlast";

// About two megabytes of indented JSON, as the body view gets it.
std::string pretty_json() {
    // The size counts UTF-8 bytes, and the loop ends with the first record that reaches two
    // million. Each record ends in a comma, so the closing empty object is needed to keep the
    // array valid JSON.
    std::string out = "[\n";
    for (int i = 0; out.size() < 2'000'000; ++i) {
        out += "  {\n    \"id\": " + std::to_string(i) + ",\n    \"name\": \"ünïcødé 😀 " +
               std::to_string(i) + "\"\n  },\n";
    }
    return out + "  {}\n]";
}

// Two megabytes on one line (minified script, Base64) ending in multi-byte characters.
std::string one_long_line() {
    // The chunk has 32 characters, so 62,500 rounds give exactly 2,000,000 bytes. The tail adds 9
    // bytes but only 4 UTF-16 units, so byte counts and view offsets differ at the end of the
    // line.
    std::string out;
    while (out.size() < 2'000'000) {
        out += "QmFzZTY0IHRleHQgb24gb25lIGxpbmUu";
    }
    return out + "…é😀";
}

// Remembers what the view asked to be styled: the lines and parts it laid out.
struct RecordingStyler final : detail::LineStyler {
    // The part is half-open: `to` is one past its last character, so `to - from` is its length and
    // a part that ends the line has `to` equal to the line length.
    struct Asked {
        qsizetype line, from, to;
    };
    // Mutable because style() is const in the interface but has to record each call.
    mutable std::vector<Asked> asked;
    QList<QTextLayout::FormatRange> style(qsizetype line, QStringView, qsizetype from,
                                          qsizetype to) const override {
        asked.push_back({line, from, to});
        return {};
    }
};

// The darkest colour in the view: the colour text is drawn in.
QColor darkest_colour(QWidget* widget) {
    // Finds text only where it is darker than its background. Smoothed glyph edges are lighter
    // than the strokes, so the minimum comes from the inside of a stroke.
    const QImage image = widget->grab().toImage();
    QColor darkest = Qt::white;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.lightness() < darkest.lightness()) {
                darkest = colour;
            }
        }
    }
    return darkest;
}

// The request page in a window with its response body box shown, as after a send.
class TextViewTest : public PlatformTest {
  protected:
    void SetUp() override {
        window_ = Window::Create();
        page_ = load_as<Grid>(samples::page());
        expect_ok(window_.Content(page_));
        expect_ok(window_.AppWindow().Resize({900, 700}));
        expect_ok(window_.Activate());
        body_ = value_of(page_.FindNameAs<TextBox>("ResponseBody"));
        expect_ok(value_of(page_.FindNameAs<UIElement>("ResponsePlaceholder"))
                      .Visibility(Visibility::Collapsed));
        expect_ok(body_.Visibility(Visibility::Visible));
        // Lets the visibility and size changes take effect before a test asks for caret rectangles
        // or visible lines.
        testing::process_events();
        // The box picks its editor from its attributes, so the cast gives null if this one did not
        // become a TextView. The assertion then stops the test before view_ is used.
        view_ = dynamic_cast<TextView*>(
            value_of(detail::resolve<detail::TextBoxWidget>(body_))->input_view());
        ASSERT_NE(view_, nullptr);
    }
    void TearDown() override {
        expect_ok(window_.Close());
        PlatformTest::TearDown();
    }

    // What Ctrl+C in the box puts on the clipboard.
    std::string copied() {
        // Without clearing, a Ctrl+C that copies nothing would return the text of an earlier copy.
        // With it, an empty selection reads as an empty string, which one of the key cases
        // expects.
        QGuiApplication::clipboard()->clear();
        expect_ok(testing::press_key(body_, "Ctrl+C"));
        return QGuiApplication::clipboard()->text().toStdString();
    }
    void press(const std::vector<std::string_view>& keys) {
        for (std::string_view key : keys) {
            expect_ok(testing::press_key(body_, key));
        }
    }
    void show_text(std::string_view text) {
        // Goes through the TextBox property as the program does, then runs pending events so that
        // the view has taken up the new text before keys or clicks arrive.
        expect_ok(body_.Text(text));
        testing::process_events();
    }
    // The caret is in the viewport, so its line is on screen.
    bool caret_shown() {
        // The whole caret rectangle has to be inside, so a caret cut off at an edge of the
        // viewport counts as not shown.
        return view_->viewport()->rect().contains(view_->caret_rect(view_->caret()));
    }

    Window window_;
    Grid page_;
    TextBox body_;
    TextView* view_ = nullptr;
};

TEST_F(TextViewTest, KeysMoveTheCaretAndSelectAsInAnyTextBox) {
    struct Case {
        std::vector<std::string_view> keys;
        std::string selected;
    };
    // Each case starts with the caret at offset 0. In the case from Ctrl+End, the caret starts at
    // column 4 of "last", crosses the empty line and lands at column 4 of "third, fourth.", so the
    // selection begins at "d". In the case from End, column 10 is kept through the second line and
    // gives "third, fou".
    const std::vector<Case> cases = {
        {{"Shift+End"}, "first line"},
        {{"Ctrl+Shift+Right"}, "first "},
        {{"Ctrl+Shift+Right", "Ctrl+Shift+Right"}, "first line"},
        {{"Down", "Ctrl+Shift+Right", "Ctrl+Shift+Right", "Ctrl+Shift+Right"}, "second ünï 😀 "},
        // Characters step over whole clusters: a surrogate pair, a letter with its accent.
        {{"Down", "End", "Shift+Left", "Shift+Left", "Shift+Left", "Shift+Left", "Shift+Left",
          "Shift+Left", "Shift+Left"},
         "😀 e\u0301 end"},
        {{"Down", "Ctrl+Right", "Ctrl+Right", "Shift+Right"}, "😀"},
        // An arrow without Shift leaves a selection at its side.
        {{"Shift+Right", "Shift+Right", "Left"}, ""},
        {{"Shift+Right", "Shift+Right", "Right", "Shift+Right"}, "r"},
        // Up and Down keep to the column they started from, across a shorter line.
        {{"Ctrl+End", "Shift+Up", "Shift+Up"}, "d, fourth.\n\nlast"},
        {{"Right", "Shift+Right", "Shift+Right", "Shift+Down"}, "irst line\nsec"},
        {{"End", "Shift+Down", "Shift+Down"}, "\nsecond ünï 😀 e\u0301 end\r\nthird, fou"},
        {{"Down", "Down", "End", "Shift+Right"}, "\n"},
        {{"Down", "End", "Shift+Right"}, "\r\n"},
        {{"Ctrl+Shift+End"}, std::string(sample)},
        {{"Ctrl+End", "Ctrl+Shift+Home"}, std::string(sample)},
        {{"Ctrl+A"}, std::string(sample)},
    };
    for (const Case& c : cases) {
        std::string keys;
        for (std::string_view key : c.keys) {
            keys += std::string(key) + " ";
        }
        SCOPED_TRACE(keys);
        // All cases use the same sample, so the box is emptied in between. The caret and selection
        // left by one case must not become the start of the next.
        show_text("");
        show_text(sample);
        press(c.keys);
        EXPECT_EQ(copied(), c.selected);
    }
    // None of the keys may have changed the text, and the "\r\n" break has to come back as it was
    // set.
    EXPECT_EQ(value_of(body_.Text()), sample);
}

TEST_F(TextViewTest, PageKeysMoveByWhatIsInView) {
    std::string text;
    for (int i = 0; i < 500; ++i) {
        text += "line " + std::to_string(i) + "\n";
    }
    show_text(text);
    press({"PgDown", "PgDown"});
    EXPECT_TRUE(caret_shown());
    // The range is half-open, so end minus start is the number of lines in view. It is taken
    // before paging up because the bound below needs the height of a page.
    const TextRange shown = view_->lines_in_view();
    EXPECT_GT(shown.start, 0);
    press({"Shift+PgUp", "Shift+PgUp"});
    const std::string selected = copied();
    // Two pages down and two up: the caret is back at the start of the first line.
    const qsizetype lines = std::count(selected.begin(), selected.end(), '\n');
    EXPECT_EQ(selected, text.substr(0, selected.size()));
    // A page may keep up to two lines of the previous one. With 30 lines in view, two pages have
    // to cross at least 56 line breaks.
    EXPECT_GE(lines, 2 * (shown.end - shown.start - 2));
    EXPECT_EQ(view_->lines_in_view().start, 0);
}

TEST_F(TextViewTest, TheMouseSelectsByDraggingShiftClickAndDoubleClick) {
    show_text("alpha beta gamma\nsecond line");
    QWidget* port = view_->viewport();
    // Offset 6 is the "b" of "beta". "second" starts at 17 after the line break at 16, so offset
    // 23 is just behind it and the drag crosses a line.
    QTest::mousePress(port, Qt::LeftButton, {}, view_->caret_rect(6).center());
    QTest::mouseMove(port, view_->caret_rect(23).center());
    QTest::mouseRelease(port, Qt::LeftButton, {}, view_->caret_rect(23).center());
    EXPECT_EQ(copied(), "beta gamma\nsecond");
    // Shift keeps the anchor at 6 from the drag and moves only the caret, here to 28, the end of
    // the text.
    QTest::mouseClick(port, Qt::LeftButton, Qt::ShiftModifier, view_->caret_rect(28).center());
    EXPECT_EQ(copied(), "beta gamma\nsecond line");
    // "gamma" starts at 11, so 13 is inside the word and the double click has to extend the
    // selection both ways.
    const QPoint in_gamma = view_->caret_rect(13).center();
    QTest::mouseClick(port, Qt::LeftButton, {}, in_gamma);
    QTest::mouseDClick(port, Qt::LeftButton, {}, in_gamma);
    QTest::mouseRelease(port, Qt::LeftButton, {}, in_gamma);
    EXPECT_EQ(copied(), "gamma");
}

TEST_F(TextViewTest, TwoMegabytesShowScrollAndCopyWhole) {
    const std::vector<std::pair<std::string_view, std::string>> texts = {
        {"pretty JSON", pretty_json()}, {"one line", one_long_line()}};
    for (const auto& [name, text] : texts) {
        SCOPED_TRACE(name);
        auto styler = std::make_shared<RecordingStyler>();
        // Set before the text, so that the first layout of the new text is recorded too.
        view_->set_styler(styler);
        show_text(text);
        EXPECT_EQ(value_of(body_.Text()), text);
        // Only what is in view was laid out, in parts no longer than one piece.
        for (const auto& asked : styler->asked) {
            EXPECT_LT(asked.line, view_->lines_in_view().end);
            EXPECT_LE(asked.to - asked.from, detail::TextViewLayout::piece_length);
        }
        // From here on only the work caused by the jump to the end is counted.
        styler->asked.clear();
        press({"Ctrl+End"});
        testing::process_events();
        const qsizetype last = view_->lines().line_count() - 1;
        EXPECT_EQ(view_->lines_in_view().end, last + 1);
        EXPECT_TRUE(caret_shown());
        const qsizetype last_length = view_->lines().line_length(last);
        // The end of the last line must really have been laid out, not just scrolled to. For the
        // single long line this means the piece that ends at unit 2,000,004.
        EXPECT_TRUE(std::any_of(styler->asked.begin(), styler->asked.end(), [&](const auto& a) {
            return a.line == last && a.to == last_length;
        }));
        // Adds up the jump's layout work over all the pieces asked for. The limit is about one
        // percent of the long line, so laying out everything before the caret would fail here.
        qsizetype laid_out = 0;
        for (const auto& asked : styler->asked) {
            EXPECT_GE(asked.line, view_->lines_in_view().start);
            laid_out += asked.to - asked.from;
        }
        EXPECT_LT(laid_out, 20'000);
        // Copying has to take text that was never laid out, so the result is compared with the
        // whole input.
        press({"Ctrl+A"});
        EXPECT_EQ(copied(), text);
    }
    view_->set_styler(nullptr);
}

TEST_F(TextViewTest, LongLinesAreLaidOutInPiecesCutBetweenCharacters) {
    // Piece boundaries fall inside a surrogate pair or between a letter and its accent unless
    // the cut moves to a cluster boundary.
    QString pairs = QStringLiteral("x");
    // The single leading letter shifts what follows by one unit. Clusters then start at odd
    // offsets, such as 1 and 3, so a cut at an even offset such as 2 would fall inside one.
    QString accents = QStringLiteral("a");
    for (int i = 0; i < 1000; ++i) {
        pairs += QString::fromUtf8("😀");
        accents += QString::fromUtf8("e\u0301");
    }
    for (const QString& line : {pairs, accents}) {
        SCOPED_TRACE(line.left(3).toStdString());
        show_text(line.toStdString());
        QWidget* port = view_->viewport();
        // Clicks where the view draws the offset of a piece boundary, then selects to the end of
        // the line. The copy therefore begins where the view put the caret near that cut.
        QTest::mouseClick(port, Qt::LeftButton, {},
                          view_->caret_rect(detail::TextViewLayout::piece_length).center());
        press({"Shift+End"});
        const QString copy = QString::fromStdString(copied());
        // An empty copy would pass this check, since every string ends with the empty one. The
        // next assertion rules that out and also protects the front() calls.
        EXPECT_TRUE(line.endsWith(copy));
        ASSERT_FALSE(copy.isEmpty());
        // A low surrogate in front would mean that the caret stood inside an emoji; a combining
        // mark in front, that it stood between a letter and its accent.
        EXPECT_FALSE(copy.front().isLowSurrogate());
        EXPECT_NE(copy.front().category(), QChar::Mark_NonSpacing);
    }
}

TEST_F(TextViewTest, WheelAndScrollBarsMoveTheView) {
    // The long line gives the horizontal bar its range, and the JSON lines below it give the wheel
    // something to scroll down to.
    show_text(one_long_line() + "\n" + pretty_json().substr(0, 20'000));
    QScrollBar* bar = view_->horizontalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    // The point is near the right end, beyond the slider handle, where a click moves the bar by
    // one page step instead of dragging it.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 30, bar->height() / 2));
    EXPECT_EQ(bar->value(), bar->pageStep());
    testing::process_events();
    // A click on the long line, scrolled a page to the right, puts the caret there.
    QWidget* port = view_->viewport();
    // Offset 0 is scrolled out to the left, but its rectangle still gives the height of the first
    // line.
    QTest::mouseClick(port, Qt::LeftButton, {},
                      QPoint(port->width() / 2, view_->caret_rect(0).center().y()));
    EXPECT_GT(view_->caret(), 0);
    EXPECT_TRUE(caret_shown());
    // Placing the caret in text that is already in view must not scroll the view sideways.
    EXPECT_EQ(bar->value(), bar->pageStep());
    const QPointF centre = QPointF(port->rect().center());
    // An angle of 120 is one notch of an ordinary wheel, and the negative sign turns it towards
    // the user, which scrolls down.
    QWheelEvent wheel(centre, port->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(port, &wheel);
    EXPECT_GT(view_->lines_in_view().start, 0);
}

TEST_F(TextViewTest, AnEmptyTextShowsThePlaceholder) {
    // Focus elsewhere, so no caret is drawn.
    expect_ok(testing::type_text(value_of(page_.FindNameAs<TextBox>("UrlBox")), "x"));
    const QPalette colours = view_->palette();
    struct Case {
        std::string_view text;
        QPalette::ColorRole drawn_in;
    };
    // Both cases draw the same words, once as the placeholder and once as real text, so only the
    // colour can tell them apart. The tolerance of 12 leaves room for smoothed glyphs.
    for (const Case& c :
         {Case{"", QPalette::PlaceholderText}, Case{"(empty response body)", QPalette::Text}}) {
        SCOPED_TRACE(c.text);
        show_text(c.text);
        const QColor drawn = darkest_colour(view_->viewport());
        EXPECT_NEAR(drawn.lightness(), colours.color(c.drawn_in).lightness(), 12);
    }
    EXPECT_EQ(value_of(body_.PlaceholderText()), "(empty response body)");
}

TEST_F(TextViewTest, ScreenReadersReadTheTextCaretAndSelection) {
    show_text(sample);
    press({"Down", "Shift+End"});
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view_);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_TRUE(accessible->state().readOnly);
    EXPECT_TRUE(accessible->state().focused);
    EXPECT_EQ(accessible->text(QAccessible::Value).toStdString(), sample);
    EXPECT_EQ(accessible->text(QAccessible::Description).toStdString(), "(empty response body)");
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    // The accessible text interface counts UTF-16 units, so offsets come from a QString and not
    // from the UTF-8 sample. Here "second" is at 11 and "third" at 33.
    const QString whole = QString::fromUtf8(sample.data(), static_cast<qsizetype>(sample.size()));
    EXPECT_EQ(text->characterCount(), whole.size());
    const int second = static_cast<int>(whole.indexOf(u"second"));
    const int third = static_cast<int>(whole.indexOf(u"third"));
    int start = -1;
    int end = -1;
    ASSERT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    // Shift+End stops before the "\r\n", two units ahead of "third", so the selection runs from 11
    // to 31.
    EXPECT_EQ(std::pair(start, end), std::pair(second, third - 2));
    EXPECT_EQ(text->cursorPosition(), third - 2);
    // Unlike the selection, a line read at an offset includes its line break.
    EXPECT_EQ(text->textAtOffset(second + 3, QAccessible::LineBoundary, &start, &end),
              whole.sliced(second, third - second));
    EXPECT_EQ(text->textAtOffset(second + 3, QAccessible::WordBoundary, &start, &end),
              QStringLiteral("second"));
    EXPECT_EQ(text->textAfterOffset(1, QAccessible::LineBoundary, &start, &end).left(6),
              QStringLiteral("second"));
    EXPECT_EQ(text->text(0, 5), QStringLiteral("first"));
    // A selection made by a screen reader has to become the view's own, which the copy shows.
    text->setSelection(0, 0, 5);
    EXPECT_EQ(copied(), "first");
}

// A field split by a lone "\r" (or another character Qt would break a line at) is drawn as one
// line with a space there; a screen reader reads it the same way, while a copy keeps the bytes.
TEST_F(TextViewTest, ScreenReadersReadLinesAsTheyAreDrawn) {
    // Each special character becomes one space in the drawn text, so the UTF-16 length stays the
    // same and screen reader offsets also fit the original text.
    const std::string_view head = "x-split: a\rb\nx-other: c\u2028d\ve\r\nlast\r";
    show_text(head);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view_);
    ASSERT_NE(accessible, nullptr);
    const QString drawn = QStringLiteral("x-split: a b\nx-other: c d e\r\nlast ");
    EXPECT_EQ(accessible->text(QAccessible::Value), drawn);
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), drawn.size());
    EXPECT_EQ(text->text(0, 12), QStringLiteral("x-split: a b"));
    int start = -1;
    int end = -1;
    EXPECT_EQ(text->textAtOffset(3, QAccessible::LineBoundary, &start, &end),
              QStringLiteral("x-split: a b\n"));
    EXPECT_EQ(text->textAfterOffset(3, QAccessible::LineBoundary, &start, &end),
              QStringLiteral("x-other: c d e\r\n"));
    // The last line starts at 29 and the offset asked for is 33, the space drawn for the final
    // "\r". It belongs to "last" and starts no further line.
    EXPECT_EQ(text->textAtOffset(static_cast<int>(drawn.size()) - 1, QAccessible::LineBoundary,
                                 &start, &end),
              QStringLiteral("last "));
    expect_ok(testing::press_key(body_, "Ctrl+A"));
    EXPECT_EQ(copied(), head);
}

// Multi-line boxes that do not wrap, read-only or editable, are the text view whatever the order
// of their attributes; a wrapping box stays Qt's plain text editor. What was set before the
// choice stays.
TEST(TextBoxEditor, MultiLineBoxesThatDoNotWrapAreTheTextViewInAnyAttributeOrder) {
    // A plain TEST has no fixture to prepare the application, and widgets cannot be made without
    // one.
    testing::ensure_test_application();
    const std::string named = R"(x:Name="Box" AutomationProperties.Name="Response")";
    const std::string font = R"(FontFamily="Cascadia Mono, Consolas, Courier New")";
    // The longer delimiter is needed because the placeholder ends in a bracket followed by a
    // quote, which would close an ordinary raw string.
    const std::string text = R"~(Text="one&#10;two" PlaceholderText="(none)")~";
    struct Case {
        std::string attributes;
        bool view;
        bool read_only;
    };
    // In the third case wrapping comes last, after the attributes that call for the text view, so
    // the box must still end with Qt's editor. In the second, the text and font come before the
    // attributes that decide.
    const std::vector<Case> cases = {
        {"AcceptsReturn=\"True\" IsReadOnly=\"True\" " + named + " " + font + " " + text, true,
         true},
        {named + " " + font + " " + text + " AcceptsReturn=\"True\" IsReadOnly=\"True\"", true,
         true},
        {named + " " + font + " " + text +
             " AcceptsReturn=\"True\" IsReadOnly=\"True\" TextWrapping=\"Wrap\"",
         false, true},
        {named + " " + font + " " + text + " AcceptsReturn=\"True\"", true, false},
        {"TextWrapping=\"Wrap\" " + named + " " + font + " " + text + " AcceptsReturn=\"True\"",
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        auto root = load_as<Grid>(with_ns("<Grid {ns}><TextBox " + c.attributes + "/></Grid>"));
        auto box = value_of(root.FindNameAs<TextBox>("Box"));
        QWidget* editor = value_of(detail::resolve<detail::TextBoxWidget>(box))->input_view();
        EXPECT_EQ(dynamic_cast<TextView*>(editor) != nullptr, c.view);
        // Exactly one of the two casts may succeed, so a box with some third editor fails as well.
        EXPECT_EQ(dynamic_cast<QPlainTextEdit*>(editor) != nullptr, !c.view);
        EXPECT_EQ(value_of(box.IsReadOnly()), c.read_only);
        if (auto* view = dynamic_cast<TextView*>(editor)) {
            EXPECT_EQ(view->read_only(), c.read_only);
        }
        // These values may have been set before the final editor was chosen, so they show that
        // text, placeholder, name and font reach it.
        EXPECT_EQ(value_of(box.Text()), "one\ntwo");
        EXPECT_EQ(value_of(box.PlaceholderText()), "(none)");
        EXPECT_EQ(editor->accessibleName().toStdString(), "Response");
        EXPECT_EQ(editor->font().families(),
                  detail::font_for_families(u"Cascadia Mono, Consolas, Courier New").families());
    }
}

}  // namespace
}  // namespace quorvel::platform
