#include <QtCore/QMimeData>
#include <QtGui/QAccessible>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>

#include <random>
#include <string>
#include <vector>

#include "controls/text_widgets.h"
#include "test_support.h"
#include "text_view/text_lines.h"
#include "text_view/text_view.h"

namespace quorvel::platform {
namespace {

using detail::TextLines;
using detail::TextRange;
using detail::TextView;

// Lines of every kind: multi-byte characters, a cluster of two code points (e + U+0301), a
// character outside the BMP, a "\r\n" break, an empty line; it ends in a character that takes
// two UTF-16 units.
constexpr std::string_view lines_text =
    "first line\nsecond ünï e\u0301 end\r\nthird, fourth.\n\nlast 😀";

// A megabyte on one line, far longer than a piece the view lays out at once.
std::string long_line() {
    std::string out = "first ";
    while (out.size() < 1'000'000) {
        out += "QmFzZTY0IHRleHQgb24gb25lIGxpbmUu";
    }
    return out + " ünï e\u0301 😀";
}

// The editable request body box, as the request page has it, shown in a window.
class EditableTextBox : public PlatformTest {
  protected:
    void SetUp() override {
        window_ = Window::Create();
        auto root = load_as<Grid>(
            R"~(<Grid xmlns="http://schemas.microsoft.com/winfx/2006/xaml/presentation"
            xmlns:x="http://schemas.microsoft.com/winfx/2006/xaml">
            <TextBox x:Name="Body" AcceptsReturn="True" TextWrapping="NoWrap"
                     FontFamily="Cascadia Mono, Consolas, Courier New" IsSpellCheckEnabled="False"
                     AutomationProperties.Name="Request body" PlaceholderText="(body)"/>
            </Grid>)~");
        expect_ok(window_.Content(root));
        expect_ok(window_.AppWindow().Resize({700, 400}));
        expect_ok(window_.Activate());
        box_ = value_of(root.FindNameAs<TextBox>("Body"));
        expect_ok(box_.TextChanged([this](const TextBox&) { ++changes_; }));
        testing::process_events();
        view_ = dynamic_cast<TextView*>(
            value_of(detail::resolve<detail::TextBoxWidget>(box_))->input_view());
        ASSERT_NE(view_, nullptr);
    }
    void TearDown() override {
        expect_ok(window_.Close());
        PlatformTest::TearDown();
    }

    void press(const std::vector<std::string_view>& keys) {
        for (std::string_view key : keys) {
            expect_ok(testing::press_key(box_, key));
        }
    }
    // Types the text as a keyboard with its characters would: a key press carrying each one
    // (the test library's typing knows ASCII only).
    void type(std::string_view typed) {
        view_->setFocus(Qt::OtherFocusReason);
        for (const char32_t point : QString::fromUtf8(typed).toUcs4()) {
            const QString one = QString::fromUcs4(&point, 1);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, one);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, one);
            QApplication::sendEvent(view_, &press);
            QApplication::sendEvent(view_, &release);
        }
    }
    std::string text() { return value_of(box_.Text()); }
    // What an input method sends while composing `preedit`: underlined, its cursor at `cursor`.
    void compose(const QString& preedit, int cursor) {
        QTextCharFormat underline;
        underline.setFontUnderline(true);
        const QList<QInputMethodEvent::Attribute> attributes = {
            {QInputMethodEvent::TextFormat, 0, static_cast<int>(preedit.size()), underline},
            {QInputMethodEvent::Cursor, cursor, 1, {}}};
        QInputMethodEvent event(preedit, attributes);
        QApplication::sendEvent(view_, &event);
        testing::process_events();
    }
    void commit(const QString& committed) {
        QInputMethodEvent event;
        event.setCommitString(committed);
        QApplication::sendEvent(view_, &event);
        testing::process_events();
    }
    // The part of the view right of the caret, on the caret's line.
    QImage after_caret() {
        const QRect caret = view_->caret_rect(view_->caret());
        const QRect area(caret.right() + 1, caret.top(), 80, caret.height());
        return view_->viewport()->grab(area).toImage();
    }
    bool caret_shown() {
        return view_->viewport()->rect().contains(view_->caret_rect(view_->caret()));
    }

    Window window_;
    TextBox box_;
    TextView* view_ = nullptr;
    int changes_ = 0;
};

// One edit as a user makes it: keys to place the caret or select, text typed, keys after.
struct EditCase {
    const char* name;
    std::vector<std::string_view> keys;
    std::string typed;
    std::vector<std::string_view> after;
    std::string clipboard;  // put on the clipboard first, for a paste
};

// What each edit makes of a text that starts with "first " and ends in " ünï e\u0301 😀"
// (the long line) or "last 😀" (the lines): the same keys near both ends.
std::string expected_after(const std::string& text, std::string_view name) {
    const std::string_view t = text;
    const auto tail = [&](std::size_t n) { return std::string(t.substr(0, t.size() - n)); };
    if (name == std::string_view("type at the start")) {
        return "abc é" + text;
    }
    if (name == std::string_view("type at the end")) {
        return text + "xyz";
    }
    if (name == std::string_view("backspace takes the last character whole")) {
        return tail(4);  // 😀 is four bytes
    }
    if (name == std::string_view("delete at the start")) {
        return text.substr(1);
    }
    if (name == std::string_view("a selected word is replaced by what is typed")) {
        return "Z" + text.substr(6);
    }
    if (name == std::string_view("a word is deleted backwards")) {
        return tail(4);  // Ctrl+Backspace after 😀 takes the emoji, a word of its own
    }
    if (name == std::string_view("everything selected and deleted")) {
        return "";
    }
    if (name == std::string_view("paste keeps the clipboard's bytes, CR LF included")) {
        return text + "pasted\r\nlines é";
    }
    if (name == std::string_view("cut takes the selection out")) {
        return text.substr(3);
    }
    if (name == std::string_view("Enter breaks the line")) {
        return "first\n" + text.substr(5);
    }
    if (name == std::string_view("select back from the end and type over it")) {
        return tail(4) + "!";
    }
    return "(unknown case)";
}

const std::vector<EditCase>& edit_cases() {
    static const std::vector<EditCase> cases = {
        {"type at the start", {"Ctrl+Home"}, "abc é", {}, ""},
        {"type at the end", {"Ctrl+End"}, "xyz", {}, ""},
        {"backspace takes the last character whole", {"Ctrl+End", "Backspace"}, "", {}, ""},
        {"delete at the start", {"Ctrl+Home", "Delete"}, "", {}, ""},
        {"a selected word is replaced by what is typed",
         {"Ctrl+Home", "Ctrl+Shift+Right"},
         "Z",
         {},
         ""},
        {"a word is deleted backwards", {"Ctrl+End", "Ctrl+Backspace"}, "", {}, ""},
        {"everything selected and deleted", {"Ctrl+A", "Delete"}, "", {}, ""},
        {"paste keeps the clipboard's bytes, CR LF included",
         {"Ctrl+End", "Ctrl+V"},
         "",
         {},
         "pasted\r\nlines é"},
        {"cut takes the selection out",
         {"Ctrl+Home", "Shift+Right", "Shift+Right", "Shift+Right", "Ctrl+X"},
         "",
         {},
         ""},
        {"Enter breaks the line", {"Ctrl+Home", "Ctrl+Right", "Left", "Return"}, "", {}, ""},
        {"select back from the end and type over it", {"Ctrl+End", "Shift+Left"}, "!", {}, ""},
    };
    return cases;
}

// Every edit, on lines and on a long line, reads back byte for byte as expected; Undo gives
// back the text as it was, Redo the edit again, and the caret stays in view throughout.
TEST_F(EditableTextBox, EditsReadBackExactlyAndUndoAndRedoTakeThemBackAndForth) {
    for (const std::string& original : {std::string(lines_text), long_line()}) {
        for (const EditCase& c : edit_cases()) {
            SCOPED_TRACE(std::string(c.name) + (original.size() > 1000 ? " (long line)" : ""));
            expect_ok(box_.Text(original));
            testing::process_events();
            if (!c.clipboard.empty()) {
                QGuiApplication::clipboard()->setText(QString::fromStdString(c.clipboard));
            }
            changes_ = 0;
            press(c.keys);
            if (!c.typed.empty()) {
                type(c.typed);
            }
            const std::string edited = expected_after(original, c.name);
            EXPECT_EQ(text(), edited);
            EXPECT_GT(changes_, 0);
            EXPECT_TRUE(caret_shown());
            if (std::string_view(c.name) == "cut takes the selection out") {
                EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "fir");
            }
            press({"Ctrl+Z"});
            EXPECT_EQ(text(), original);
            press({"Ctrl+Shift+Z"});
            EXPECT_EQ(text(), edited);
            testing::process_events();
        }
    }
}

// Typing goes in where the caret is, one undo step for a run of typed characters, and the box
// shows what was typed (the placeholder only while empty).
TEST_F(EditableTextBox, TypingInsertsAtTheCaretAndUndoesAsOneStep) {
    EXPECT_EQ(value_of(box_.IsReadOnly()), false);
    expect_ok(testing::type_text(box_, "{\"a\": 1}"));
    press({"Return"});
    expect_ok(testing::type_text(box_, "second"));
    press({"Up", "End", "Left"});
    expect_ok(testing::type_text(box_, ", \"b\": 2"));
    EXPECT_EQ(text(), "{\"a\": 1, \"b\": 2}\nsecond");
    EXPECT_EQ(view_->lines().line_count(), 2);
    press({"Ctrl+Z"});
    EXPECT_EQ(text(), "{\"a\": 1}\nsecond");
    press({"Ctrl+Z", "Ctrl+Z", "Ctrl+Z"});
    EXPECT_EQ(text(), "");
    press({"Ctrl+Z"});  // nothing left to undo
    EXPECT_EQ(text(), "");
    press({"Tab"});  // moves the focus, types nothing
    EXPECT_EQ(text(), "");
    press({"Ctrl+Y"});
    EXPECT_EQ(text(), "{\"a\": 1}");
    // Setting the text from code starts a new history.
    expect_ok(box_.Text("set"));
    press({"Ctrl+Z"});
    EXPECT_EQ(text(), "set");
}

// While the box has the focus, typed characters and editing keys win over the window's
// shortcuts; Alt and a letter (a menu), or Control and one, do not.
TEST_F(EditableTextBox, TypedKeysWinOverShortcutsButMenuKeysDoNot) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        bool overrides;
    };
    const std::vector<Case> cases = {
        {Qt::Key_F, Qt::NoModifier, "f", true},          {Qt::Key_F, Qt::ShiftModifier, "F", true},
        {Qt::Key_Z, Qt::ControlModifier, "\x1a", true},  // undo
        {Qt::Key_Backspace, Qt::NoModifier, "\b", true}, {Qt::Key_F, Qt::AltModifier, "f", false},
        {Qt::Key_T, Qt::ControlModifier, "\x14", false}, {Qt::Key_F1, Qt::NoModifier, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.key));
        QKeyEvent event(QEvent::ShortcutOverride, c.key, c.modifiers, QString::fromLatin1(c.text));
        event.ignore();
        QApplication::sendEvent(view_, &event);
        EXPECT_EQ(event.isAccepted(), c.overrides);
    }
}

// The program's own edits: one undo step each, with the selection they ask for; keys offered
// to a helper first, which may take them (Tab included, before it moves the focus) or leave them.
TEST_F(EditableTextBox, HelpersEditAsTheUserWouldAndMayTakeKeys) {
    expect_ok(box_.Text("ab"));
    const std::uint64_t before = view_->revision();
    expect_ok(box_.Edit({1, 1, u"{}", 2, 2}));
    EXPECT_EQ(text(), "a{}b");
    EXPECT_EQ(view_->selection(), (TextRange{2, 2}));
    EXPECT_EQ(view_->revision(), before + 1);
    expect_ok(box_.Edit({9, 9, u"", 0, 4}));  // only selects, clamped to the text
    EXPECT_EQ(view_->selection(), (TextRange{0, 4}));
    EXPECT_EQ(view_->revision(), before + 1);
    press({"Ctrl+Z"});
    EXPECT_EQ(text(), "ab");
    EXPECT_EQ(value_of(box_.TextUtf16()), u"ab");

    std::vector<std::string> offered;
    expect_ok(box_.KeyEdits([&](const EditKeyArgs& key) -> std::optional<TextEdit> {
        const char* names[] = {"text", "enter", "backspace", "tab", "backtab"};
        offered.push_back(std::string(names[static_cast<int>(key.key)]) + " " +
                          std::to_string(key.caret) + "/" + std::to_string(key.text.size()));
        if (key.key == EditKey::Text && key.typed == u"x") {
            return std::nullopt;  // the box types it
        }
        if (key.key == EditKey::Tab) {
            return TextEdit{0, 0, u"  ", 2, key.caret + 2};
        }
        return TextEdit{key.caret, key.caret, u"<" + std::u16string(key.typed) + u">",
                        key.caret + 1, key.caret + 1};
    }));
    press({"End"});
    type("xy");
    press({"Return", "Backspace", "Tab"});
    EXPECT_EQ(text(), "  abx<<<>>y>");
    EXPECT_EQ(offered, (std::vector<std::string>{"text 2/2", "text 3/3", "enter 4/6",
                                                 "backspace 5/8", "tab 6/10"}));
    EXPECT_TRUE(view_->hasFocus()) << "a Tab the helper takes does not move the focus";
    press({"Ctrl+Z"});
    EXPECT_EQ(text(), "abx<<<>>y>") << "each helper edit is one undo step";
    press({"Ctrl+Z", "Ctrl+Z", "Ctrl+Z"});
    EXPECT_EQ(text(), "abx");

    expect_ok(box_.KeyEdits({}));
    press({"End"});
    type("z");
    EXPECT_EQ(text(), "abxz");
    expect_ok(box_.Styler(nullptr));  // an editable box takes colours too
    view_->set_read_only(true);
    EXPECT_FALSE(box_.Edit({0, 0, u"no", 0, 0}));
    EXPECT_EQ(text(), "abxz");
}

// Text dragged from elsewhere goes in where it is let go; a read-only box refuses it.
TEST_F(EditableTextBox, DroppedTextGoesInWhereItIsLetGo) {
    expect_ok(box_.Text("one two"));
    testing::process_events();
    QMimeData data;
    data.setText(QStringLiteral("dropped "));
    const QPoint at = view_->caret_rect(4).center();  // before "two"
    for (const bool read_only : {true, false}) {
        SCOPED_TRACE(read_only ? "read-only" : "editable");
        view_->set_read_only(read_only);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        enter.ignore();
        QApplication::sendEvent(view_->viewport(), &enter);
        EXPECT_EQ(enter.isAccepted(), !read_only);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view_->viewport(), &drop);
        EXPECT_EQ(text(), read_only ? "one two" : "one dropped two");
    }
}

// A read-only box of the same kind takes no edit, by key or from a screen reader.
TEST_F(EditableTextBox, AReadOnlyBoxTakesNoEdit) {
    expect_ok(box_.Text("fixed"));
    view_->set_read_only(true);
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    press({"Ctrl+End", "Backspace", "Ctrl+V", "Return", "Ctrl+A", "Delete"});
    expect_ok(testing::type_text(box_, "typed"));
    EXPECT_EQ(text(), "fixed");
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(view_);
    ASSERT_NE(access, nullptr);
    EXPECT_TRUE(access->state().readOnly);
    EXPECT_EQ(access->editableTextInterface(), nullptr);
}

// What an input method composes shows at the caret and stays out of the text until it is
// committed; the committed text then goes in where the composition was.
TEST_F(EditableTextBox, ComposedTextShowsAtTheCaretAndGoesInOnlyWhenCommitted) {
    expect_ok(box_.Text("a"));
    view_->setFocus(Qt::OtherFocusReason);
    press({"End"});
    testing::process_events();
    const QImage before = after_caret();
    compose(QStringLiteral("にほ"), 2);
    EXPECT_EQ(view_->preedit().toStdString(), "にほ");
    EXPECT_EQ(text(), "a");
    EXPECT_EQ(changes_, 1);  // only the text set from code
    EXPECT_NE(after_caret(), before) << "the composition is not drawn after the caret";
    commit(QStringLiteral("日本"));
    EXPECT_EQ(view_->preedit().toStdString(), "");
    EXPECT_EQ(text(), "a日本");
    EXPECT_EQ(view_->caret(), 3);
    press({"Ctrl+Z"});
    EXPECT_EQ(text(), "a");
}

// A composition goes away, leaving the text as it was, when the input method cancels it, the
// focus leaves, the text is set from code or the box is made read-only.
TEST_F(EditableTextBox, ACancelledCompositionLeavesNothingBehind) {
    struct Case {
        const char* name;
        std::function<void()> cancel;
        const char* text_after;
    };
    const std::vector<Case> cases = {
        {"cancelled", [this] { compose({}, 0); }, "ab"},
        {"focus left", [this] { view_->clearFocus(); }, "ab"},
        {"text set", [this] { view_->set_text(QStringLiteral("ab")); }, "ab"},
        {"read-only", [this] { view_->set_read_only(true); }, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view_->set_read_only(false);
        expect_ok(box_.Text("ab"));
        view_->setFocus(Qt::OtherFocusReason);
        view_->select(1, 1);
        testing::process_events();
        const QImage before = after_caret();
        compose(QStringLiteral("ü"), 1);
        ASSERT_EQ(view_->preedit().toStdString(), "ü");
        ASSERT_NE(after_caret(), before);
        c.cancel();
        testing::process_events();
        EXPECT_EQ(view_->preedit().toStdString(), "");
        EXPECT_EQ(text(), c.text_after);
        view_->setFocus(Qt::OtherFocusReason);
        view_->select(1, 1);
        testing::process_events();
        EXPECT_EQ(after_caret(), before) << "the composition is still drawn";
        // What a read-only box is sent is neither shown nor taken.
        if (view_->read_only()) {
            compose(QStringLiteral("ü"), 1);
            EXPECT_EQ(view_->preedit().toStdString(), "");
            commit(QStringLiteral("ü"));
            EXPECT_EQ(text(), "ab");
        }
    }
}

// The input method is told where the caret is, in the box's own coordinates, so its candidate
// window opens beside it; while composing, where the cursor inside the composition is.
TEST_F(EditableTextBox, TheInputMethodIsToldWhereTheCaretIs) {
    expect_ok(box_.Text("first\nsecond line"));
    view_->setFocus(Qt::OtherFocusReason);
    view_->select(9, 9);  // "sec|ond"
    testing::process_events();
    auto query = [this](Qt::InputMethodQuery what) { return view_->inputMethodQuery(what); };
    EXPECT_TRUE(query(Qt::ImEnabled).toBool());
    EXPECT_EQ(query(Qt::ImSurroundingText).toString().toStdString(), "second line");
    EXPECT_EQ(query(Qt::ImCursorPosition).toInt(), 3);
    EXPECT_EQ(query(Qt::ImAnchorPosition).toInt(), 3);
    const QRect caret = view_->caret_rect(9).translated(view_->viewport()->pos());
    EXPECT_EQ(query(Qt::ImCursorRectangle).toRect(), caret);
    compose(QStringLiteral("にほん"), 0);
    EXPECT_EQ(query(Qt::ImCursorRectangle).toRect(), caret);
    compose(QStringLiteral("にほん"), 2);
    const QRect inside = query(Qt::ImCursorRectangle).toRect();
    EXPECT_EQ(inside.top(), caret.top());
    const int two = view_->fontMetrics().horizontalAdvance(QStringLiteral("にほ"));
    EXPECT_NEAR(inside.left(), caret.left() + two, 2);
    EXPECT_EQ(query(Qt::ImSurroundingText).toString().toStdString(), "second line");
    view_->set_read_only(true);
    EXPECT_FALSE(query(Qt::ImEnabled).toBool());
}

// Screen readers and other assistive tools see an editable text, and can edit it.
TEST_F(EditableTextBox, AssistiveToolsSeeAndEditTheText) {
    expect_ok(box_.Text("one two"));
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(view_);
    ASSERT_NE(access, nullptr);
    EXPECT_FALSE(access->state().readOnly);
    EXPECT_TRUE(access->state().editable);
    EXPECT_EQ(access->text(QAccessible::Name).toStdString(), "Request body");
    QAccessibleEditableTextInterface* editable = access->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    editable->insertText(3, QStringLiteral(" and"));
    editable->replaceText(0, 3, QStringLiteral("One"));
    editable->deleteText(7, 11);
    EXPECT_EQ(text(), "One and");
    EXPECT_EQ(access->textInterface()->text(0, 7).toStdString(), "One and");
    press({"Ctrl+Z"});
    EXPECT_EQ(text(), "One and two");
}

// The line index mended after an edit is the index of the edited text made afresh, for edits
// of every shape: inside a line, across breaks, adding and removing "\n" and "\r".
TEST(TextLinesEdit, AnEditedIndexIsTheIndexOfTheNewText) {
    const QString start = QString::fromUtf8(lines_text);
    const std::vector<QString> pieces = {{},
                                         QStringLiteral("x"),
                                         QStringLiteral("\n"),
                                         QStringLiteral("\r"),
                                         QStringLiteral("\r\n"),
                                         QStringLiteral("a\nb\r\nc"),
                                         QStringLiteral("a very long line "
                                                        "indeed, longer")};
    std::mt19937 random(7);
    TextLines edited;
    edited.assign(start);
    for (int round = 0; round < 400; ++round) {
        const qsizetype size = edited.size();
        const auto a = static_cast<qsizetype>(random() % static_cast<unsigned>(size + 1));
        const auto b = static_cast<qsizetype>(random() % static_cast<unsigned>(size + 1));
        const TextRange range{std::min(a, b), std::min(std::max(a, b), std::min(a, b) + 6)};
        const QString& with = pieces[random() % pieces.size()];
        SCOPED_TRACE(round);
        edited.replace(range, with);
        TextLines fresh;
        fresh.assign(edited.text());
        ASSERT_EQ(edited.line_count(), fresh.line_count());
        for (qsizetype line = 0; line < fresh.line_count(); ++line) {
            ASSERT_EQ(edited.line_start(line), fresh.line_start(line)) << line;
            ASSERT_EQ(edited.line_end(line), fresh.line_end(line)) << line;
        }
        ASSERT_EQ(edited.longest_line(), fresh.longest_line());
        if (edited.size() > 400 || edited.size() == 0) {
            edited.assign(start);
        }
    }
}

}  // namespace
}  // namespace quorvel::platform
