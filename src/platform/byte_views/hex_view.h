#pragma once

// Inside the platform library: bytes shown as rows of hex (hex_rows.h), only the rows in view
// built and painted. It acts as a read-only list of lines: a caret row and a selection of whole
// rows by mouse and keys (arrows, PgUp/PgDown, Home/End, Ctrl+Home/End, Shift to extend),
// Ctrl+A, Ctrl+C and a Copy / Select All menu that copy the selected rows as shown, the wheel
// and scroll bars.

#include <QtWidgets/QAbstractScrollArea>

#include <memory>
#include <string>

namespace quorvel::platform::detail {

class HexView final : public QAbstractScrollArea {
  public:
    explicit HexView(QWidget* parent = nullptr);

    // Shows `bytes` (kept, not copied) from the top, the first row the caret.
    void set_bytes(std::shared_ptr<const std::string> bytes);
    const std::shared_ptr<const std::string>& bytes() const { return bytes_; }
    qsizetype row_count() const;

    // The selected rows [first, last], the caret row one of them.
    qsizetype first_selected() const { return std::min(anchor_, caret_); }
    qsizetype last_selected() const { return std::max(anchor_, caret_); }
    void select_rows(qsizetype anchor, qsizetype caret);
    // The selected rows as shown, one per line; at most copy_limit bytes' worth of rows, then a
    // last line that says where it stopped.
    QString selected_text() const;
    void copy() const;
    // The rows at least partly in view, [first, end).
    std::pair<qsizetype, qsizetype> rows_in_view() const;

    // The most bytes whose rows one copy takes: 2,000,000, as the text view's display limit.
    static constexpr qsizetype copy_limit = 2'000'000;
    QSize sizeHint() const override { return {256, 192}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    static constexpr int margin = 4;
    int line_height() const;
    qsizetype row_at(int y) const;
    void move_caret(qsizetype row, bool extend);
    void scroll_to_row(qsizetype row);
    void update_scroll_ranges();

    std::shared_ptr<const std::string> bytes_;
    qsizetype anchor_ = 0;
    qsizetype caret_ = 0;
};

}  // namespace quorvel::platform::detail
