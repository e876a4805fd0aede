#pragma once

// Inside the platform library: the widgets of TextBlock, TextBox, PasswordBox, AutoSuggestBox.

#include <QtCore/QStringListModel>
#include <QtWidgets/QCompleter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <functional>
#include <vector>

#include "objects/node.h"
#include "platform/text_controls.h"

namespace quorvel::platform::detail {

class TextView;
class BodyBytesView;

// Painted text: wraps (TextWrapping) or ends in an ellipsis (TextTrimming) within its width.
class TextBlockWidget final : public QWidget, public Node {
  public:
    explicit TextBlockWidget(QWidget* parent = nullptr);
    QObject* object() override { return this; }
    QWidget* view() override { return this; }
    PropertyResult set_property(QStringView name, QStringView value) override;
    Status finish_markup() override;

    const QString& text() const { return text_; }
    void set_text(const QString& text);
    void set_foreground(const QColor& color);
    // [start, start + length) in UTF-16 units, drawn on the match highlight.
    const std::vector<std::pair<int, int>>& highlights() const { return highlights_; }
    void set_highlights(std::vector<std::pair<int, int>> ranges);
    // The colour the text is drawn in.
    QColor foreground() const {
        return foreground_.value_or(palette().color(QPalette::WindowText));
    }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return wrap_; }
    int heightForWidth(int width) const override;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // Takes the text without telling anyone it changed; false when it is the same.
    bool assign_text(const QString& text);
    void text_geometry_changed();
    void draw_highlighted(QPainter& painter, const QString& drawn) const;
    std::vector<std::pair<int, int>> highlights_;
    QString text_;
    // What is measured and drawn: the text, or the start of a very long one (see set_text).
    QString shown_;
    // Measuring text is the costly part of laying out rows; measured once per text and font.
    mutable std::optional<QSize> natural_;
    mutable std::pair<int, int> wrapped_{-1, 0};
    std::optional<QColor> foreground_;
    // The font the markup's font attributes make, set once the element is read: every setFont
    // resolves the font against the parent's and notifies the widget anew.
    std::optional<QFont> markup_font_;
    bool wrap_ = false;
    bool trim_ = false;
    Qt::Alignment alignment_ = Qt::AlignLeft;
};

// The height of every single-line input (text, password, suggestion and combo boxes), so that
// the boxes of one row line up.
inline constexpr int text_input_height = 32;
// The text inset of a single-line box that the markup gives no Padding: the URL box's, so that
// all boxes start their text at one distance from the frame.
inline constexpr Thickness default_text_padding{10, 5, 6, 6};
// The distance from the frame that the style itself puts before the text of a line edit, and of
// the edit field of an editable combo box.
inline constexpr int line_edit_style_inset = 4;
inline constexpr int combo_edit_style_inset = 5;
// Gives the line edit the left and right text inset of `padding`, of which the style already
// draws `style_inset` pixels.
void set_text_padding(QLineEdit& line, const Thickness& padding, int style_inset);

// A header label over an editor; the shared part of TextBox, PasswordBox, AutoSuggestBox.
class LabeledEditor : public QWidget, public Node {
  public:
    LabeledEditor(ElementKind kind, QWidget* parent);
    QObject* object() override { return this; }
    QWidget* view() override { return this; }
    void set_header(const QString& header);
    QString header() const;

  protected:
    QVBoxLayout* column_;
    QLabel* header_ = nullptr;
};

// A single-line box is a QLineEdit. A multi-line box is made when first needed, after the
// attributes that choose it: not wrapping it is a TextView (texts of megabytes, laid out only
// where seen; editable unless read-only), wrapping a QPlainTextEdit.
class TextBoxWidget final : public LabeledEditor {
  public:
    explicit TextBoxWidget(bool multi_line, QWidget* parent = nullptr);
    QWidget* input_view() override;
    PropertyResult set_property(QStringView name, QStringView value) override;
    Status finish_markup() override;
    void set_padding(const Thickness& padding) override;

    QString text() const;
    void set_text(const QString& text);
    QString placeholder() const;
    void set_placeholder(const QString& text);
    bool read_only() const;
    void select_all();
    // The text view of a multi-line box that does not wrap, else nullptr (text_box_view.cpp).
    TextView* text_view();
    // The hex or picture view shown in place of the text view, made when first asked for
    // (text_box_bytes.cpp); and showing the one or the other.
    BodyBytesView* bytes_view();
    void show_bytes_view(bool shown);
    bool shows_bytes_view() const;
    // The part of the bytes view that takes the focus (the picture or the hex rows).
    QWidget* bytes_view_part() const;

    // The single-line editor, or nullptr.
    QLineEdit* line() const { return line_; }
    // Text colours and tool tips of the single-line editor (text_box_colours.cpp).
    void set_colours(std::vector<StyledRun> runs, std::vector<QString> brush_keys);
    void apply_colours();
    std::function<std::string(std::size_t)> tool_tip_at;
    // Shows the tool tip for caret position `index` at `global`; returns its text.
    QString show_tool_tip(int index, const QPoint& global);
    // The text of the tool tip shown last; empty once one was hidden.
    QString shown_tool_tip;

    std::vector<std::function<void(const TextBox&)>> text_changed;
    std::vector<std::function<void(const TextBox&, KeyRoutedEventArgs&)>> key_down;
    std::vector<std::function<void(const TextBox&, TextPasteEventArgs&)>> paste;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QAbstractScrollArea* area() const;
    // A paste into the single-line editor, offered to the paste handlers first.
    void paste_into_line();
    // The editor's own context menu, with its Paste going through paste_into_line.
    void show_line_menu(const QPoint& at);
    // The multi-line editor that fits the attributes, made or replaced (keeping what was set).
    QAbstractScrollArea* fit_area();
    void adopt_editor(QWidget* editor);

    QLineEdit* line_ = nullptr;
    QPlainTextEdit* plain_ = nullptr;
    TextView* view_ = nullptr;
    BodyBytesView* bytes_ = nullptr;
    std::vector<StyledRun> colour_runs_;
    std::vector<QString> colour_keys_;
    bool read_only_ = false;
    bool wrap_ = false;
};

class PasswordBoxWidget final : public LabeledEditor {
  public:
    explicit PasswordBoxWidget(QWidget* parent = nullptr);
    QWidget* input_view() override { return line_; }
    PropertyResult set_property(QStringView name, QStringView value) override;
    void set_padding(const Thickness& padding) override {
        set_text_padding(*line_, padding, line_edit_style_inset);
    }
    QLineEdit* line() const { return line_; }
    QToolButton* peek_button() const { return peek_; }

    std::vector<std::function<void(const PasswordBox&)>> password_changed;

  private:
    QLineEdit* line_;
    QToolButton* peek_;
};

class AutoSuggestBoxWidget final : public LabeledEditor {
  public:
    explicit AutoSuggestBoxWidget(QWidget* parent = nullptr);
    QWidget* input_view() override { return line_; }
    PropertyResult set_property(QStringView name, QStringView value) override;
    void set_padding(const Thickness& padding) override {
        set_text_padding(*line_, padding, line_edit_style_inset);
    }

    QLineEdit* line() const { return line_; }
    QCompleter* completer() const { return completer_; }
    void set_text(const QString& text, AutoSuggestionBoxTextChangeReason reason);
    void set_suggestions(const QStringList& items);
    QStringList suggestions() const { return model_->stringList(); }

    std::vector<
        std::function<void(const AutoSuggestBox&, const AutoSuggestBoxTextChangedEventArgs&)>>
        text_changed;

  private:
    void raise_text_changed(AutoSuggestionBoxTextChangeReason reason);
    QLineEdit* line_;
    QStringListModel* model_;
    QCompleter* completer_;
    bool update_text_on_select_ = true;
};

}  // namespace quorvel::platform::detail
