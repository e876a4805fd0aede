// The hex and picture views of a read-only multi-line TextBox (body_views.h).

#include <QtWidgets/QApplication>

#include "byte_views/body_bytes_view.h"
#include "controls/text_widgets.h"
#include "platform/body_views.h"
#include "text_view/text_view.h"

namespace quorvel::platform::detail {

// Made on first use; the font and name are refreshed on each call, so they follow later changes to
// the text view or the placeholder.
BodyBytesView* TextBoxWidget::bytes_view() {
    if (bytes_ == nullptr) {
        bytes_ = new BodyBytesView(this);
        // Hidden explicitly before it joins the column, so that showing the box does not show it
        // beside the text view.
        bytes_->hide();
        column_->addWidget(bytes_, 1);
        // Lets key_down handlers hear keys pressed in the hex rows and the picture as well.
        bytes_->hex()->installEventFilter(this);
        bytes_->canvas()->installEventFilter(this);
    }
    if (view_ != nullptr) {
        bytes_->hex()->setFont(view_->font());  // the rows in the text's fixed-pitch font
    }
    bytes_->set_name(automation_name.isEmpty() ? placeholder() : automation_name);
    return bytes_;
}

QWidget* TextBoxWidget::bytes_view_part() const {
    return bytes_ != nullptr ? bytes_->focus_part() : nullptr;
}

// Asks isHidden, not isVisible, because isVisible is also false while the window itself is not on
// screen yet.
bool TextBoxWidget::shows_bytes_view() const {
    return bytes_ != nullptr && !bytes_->isHidden();
}

// Swaps the two views in place. Hiding a bytes view that was never made does nothing, rather than
// making one just to hide it.
void TextBoxWidget::show_bytes_view(bool shown) {
    if (view_ == nullptr || (bytes_ == nullptr && !shown)) {
        return;
    }
    // Taken before the swap, since hiding the focused view moves the focus away; setFocus then
    // goes through the new proxy.
    const bool had_focus = isAncestorOf(QApplication::focusWidget());
    BodyBytesView* bytes = bytes_view();
    bytes->setVisible(shown);
    view_->setVisible(!shown);
    setFocusProxy(shown ? static_cast<QWidget*>(bytes) : view_);
    if (had_focus) {
        setFocus();
    }
}

namespace {

// The box behind a handle, with its text view, or the error: it is not read-only and multi-line.
Result<TextBoxWidget*> byte_box(const TextBox& box) {
    auto widget = resolve<TextBoxWidget>(box);
    if (!widget) {
        return std::unexpected(widget.error());
    }
    TextView* view = (*widget)->text_view();
    // The view is null for a single-line or wrapping box. Otherwise text_view has made it if need
    // be, so show_bytes_view finds it set.
    if (view == nullptr || !view->read_only()) {
        return std::unexpected(
            error_with(invalid_argument_code,
                       "Only a read-only multi-line text box that does not wrap can do this."));
    }
    return *widget;
}

}  // namespace

}  // namespace quorvel::platform::detail

namespace quorvel::platform {

Status ShowHex(const TextBox& box, std::shared_ptr<const std::string> bytes) {
    auto widget = detail::byte_box(box);
    if (!widget) {
        return std::unexpected(widget.error());
    }
    (*widget)->bytes_view()->show_hex(std::move(bytes));
    (*widget)->show_bytes_view(true);
    return {};
}

Status ShowImage(const TextBox& box, std::shared_ptr<const std::string> bytes) {
    auto widget = detail::byte_box(box);
    if (!widget) {
        return std::unexpected(widget.error());
    }
    (*widget)->bytes_view()->show_image(std::move(bytes));
    (*widget)->show_bytes_view(true);
    return {};
}

// Only switches the views; the text view kept its text while it was hidden.
Status ShowText(const TextBox& box) {
    auto widget = detail::byte_box(box);
    if (!widget) {
        return std::unexpected(widget.error());
    }
    (*widget)->show_bytes_view(false);
    return {};
}

}  // namespace quorvel::platform
