/*
 * Builds a modal dialog with a title, one content element and up to two buttons, and the handles
 * that programs drive it with. Markup fills it through set_property and set_content; it then needs
 * a root window before show_over_root can place it. While it is shown, open_ is true, and that
 * flag decides whether another dialog may open and whether closing raises an event. The ways of
 * closing meet in done(), which ends the dialog's life, so one that has been shown and closed is
 * not shown again.
 */
#include <QtCore/QEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include "layout/panel_widgets.h"
#include "markup/markup_values.h"
#include "theme/theme_resources.h"
#include "windows/window_widgets.h"

namespace quorvel::platform::detail {

ContentDialogWidget::ContentDialogWidget()
    : Node(ElementKind::ContentDialog),
      title_(new QLabel),
      content_layout_(new GridLayout),
      primary_(new QPushButton),
      close_(new QPushButton) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    QFont title_font = title_->font();
    title_font.setPixelSize(20);
    title_font.setWeight(QFont::DemiBold);
    title_->setFont(title_font);
    title_->setTextFormat(Qt::PlainText);  // a title is text, whatever it looks like
    title_->setWordWrap(true);
    title_->hide();
    column->addWidget(title_);
    content_layout_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(content_layout_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would press one
    // of them. With that off, only DefaultButton decides what Enter does. Each button stays hidden
    // until it gets a text.
    for (QPushButton* button : {primary_, close_}) {
        button->setAutoDefault(false);
        button->setMinimumWidth(120);
        button->hide();
        buttons->addWidget(button);
    }
    column->addLayout(buttons);
    primary_->setPalette(accent_palette(primary_->palette()));
    connect(primary_, &QPushButton::clicked, this, [this] { press_primary(); });
    connect(close_, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

// True means the name was handled, false that it is not one of the dialog's own, and an error that
// the value is bad. An empty title or button text hides its widget again.
PropertyResult ContentDialogWidget::set_property(QStringView name, QStringView value) {
    if (name == u"Title") {
        title_->setText(text_value(value));
        title_->setVisible(!title_->text().isEmpty());
        setWindowTitle(title_->text());
        return true;
    }
    if (name == u"PrimaryButtonText" || name == u"CloseButtonText") {
        QPushButton* button = name == u"PrimaryButtonText" ? primary_ : close_;
        button->setText(text_value(value));
        button->setVisible(!button->text().isEmpty());
        return true;
    }
    if (name == u"DefaultButton") {
        // The value is checked before either button changes, so a bad one leaves the former
        // default in place.
        if (value != u"Primary" && value != u"Close" && value != u"None") {
            return std::unexpected(invalid_value(name, value));
        }
        // Both buttons are set each time: "Close" takes the mark from the primary button, and
        // "None" leaves neither with it.
        primary_->setDefault(value == u"Primary");
        close_->setDefault(value == u"Close");
        return true;
    }
    return false;
}

// Slot 0 of the layout holds the content; content() reads the same slot.
void ContentDialogWidget::set_content(Node& content) {
    adopt_child(*content_layout_, 0, content);
}

Node* ContentDialogWidget::content() const {
    return node_of(content_layout_->widget_at(0));
}

// Checks everything before it changes anything, so a refused dialog keeps its parent and stays
// hidden. It does not wait for an answer: the result comes later through the events.
Status ContentDialogWidget::show_over_root() {
    if (root.isNull()) {
        return std::unexpected(error_with(invalid_argument_code,
                                          "The dialog has no XamlRoot, or its window is gone."));
    }
    // Dialogs never stack: a second one would be modal over the first and answer for it.
    bool shown = open_;
    // Open dialogs are direct children of their root window, because showing one reparents it
    // there. A closed dialog may still be among them until it is deleted, hence the test of open_
    // and not of mere presence.
    for (QDialog* child : root->findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
        auto* dialog = dynamic_cast<ContentDialogWidget*>(child);
        shown = shown || (dialog != nullptr && dialog->open_);
    }
    if (shown) {
        return std::unexpected(
            error_with(dialog_open_code, "Only a single ContentDialog can be open at any time."));
    }
    // setParent() resets the window flags, so Qt::Dialog is passed again to keep this a window of
    // its own. Modality has to be set while the dialog is hidden to take effect.
    setParent(root, Qt::Dialog);
    setWindowModality(Qt::WindowModal);
    adjustSize();
    // Centres the dialog on the window. A window at (100, 100) of 800 by 600 has its centre at
    // (499, 399), so a dialog of 400 by 200 goes to (299, 299).
    const QRect over = root->geometry();
    move(over.center() - QPoint(width() / 2, height() / 2));
    // Set before show() and the event, so that a handler of Opened that tries to show another
    // dialog over this window is refused.
    open_ = true;
    show();
    raise_event(*this, opened, handle<ContentDialog>());
    return {};
}

// The base class handles the event first, so the layout is up to date when it is measured.
bool ContentDialogWidget::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    // A line shown in an open dialog (an error under the input) makes it taller, not clipped.
    if (event->type() == QEvent::LayoutRequest && open_ && layout() != nullptr) {
        // Wrapped text needs more height the narrower it is, so the height is asked for the
        // present width. The dialog only grows: at a height of 180 a need of 204 resizes it, a
        // need of 150 does not.
        const int needed = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width())
                                                         : layout()->totalSizeHint().height();
        if (needed > height()) {
            resize(width(), needed);
        }
    }
    return handled;
}

// The handlers share one args object, which is read after they have run; setting cancel keeps the
// dialog open, for instance when the input is not valid.
void ContentDialogWidget::press_primary() {
    ContentDialogButtonClickEventArgs args;
    raise_event(*this, primary_click, handle<ContentDialog>(), args);
    if (!args.cancel) {
        done(QDialog::Accepted);
    }
}

// QDialog sends Escape and the window's close button here too, through reject(). A dialog that is
// not open raises no Closed event and is not deleted.
void ContentDialogWidget::done(int result) {
    if (!open_) {
        QDialog::done(result);
        return;
    }
    // Cleared before the handlers run, so a handler that hides this dialog again raises no second
    // event, and one that shows another dialog over the same window is not refused.
    open_ = false;
    QDialog::done(result);
    raise_event(*this, closed_handlers, handle<ContentDialog>());
    // A closed dialog is finished; handles to it report it as closed from now on.
    deleteLater();
}

}  // namespace quorvel::platform::detail

namespace quorvel::platform {

using detail::ContentDialogWidget;
using detail::with_node;

// Only stores the window; the dialog is moved over it when shown. If both handles are dead, the
// dialog's error is the one returned.
Status ContentDialog::XamlRoot(const platform::XamlRoot& root) const {
    auto dialog = detail::resolve<ContentDialogWidget>(*this);
    auto window = detail::resolve<detail::WindowWidget>(root);
    if (!dialog || !window) {
        return std::unexpected(!dialog ? dialog.error() : window.error());
    }
    (*dialog)->root = *window;
    return {};
}

Result<platform::XamlRoot> ContentDialog::XamlRoot() const {
    auto dialog = detail::resolve<ContentDialogWidget>(*this);
    if (!dialog) {
        return std::unexpected(dialog.error());
    }
    if ((*dialog)->root.isNull()) {
        return std::unexpected(
            detail::error_with(null_reference_code, "The dialog has no XamlRoot."));
    }
    return (*dialog)->root->handle<platform::XamlRoot>();
}

Result<std::string> ContentDialog::Title() const {
    return with_node<ContentDialogWidget>(*this,
                                          [](auto* d) { return detail::to_std(d->title()); });
}

Result<std::string> ContentDialog::PrimaryButtonText() const {
    return with_node<ContentDialogWidget>(
        *this, [](auto* d) { return detail::to_std(d->primary_button()->text()); });
}

Result<std::string> ContentDialog::CloseButtonText() const {
    return with_node<ContentDialogWidget>(
        *this, [](auto* d) { return detail::to_std(d->close_button()->text()); });
}

// A dialog without content gives an empty UIElement, not an error.
Result<UIElement> ContentDialog::Content() const {
    return with_node<ContentDialogWidget>(*this, [](auto* d) {
        detail::Node* content = d->content();
        return content != nullptr ? content->template handle<UIElement>() : UIElement();
    });
}

Status ContentDialog::ShowAsync() const {
    auto dialog = detail::resolve<ContentDialogWidget>(*this);
    if (!dialog) {
        return std::unexpected(dialog.error());
    }
    return (*dialog)->show_over_root();
}

// Closes like the close button, with a result of Rejected and a Closed event if the dialog was
// open.
Status ContentDialog::Hide() const {
    return with_node<ContentDialogWidget>(*this, [](auto* d) { d->done(QDialog::Rejected); });
}

Result<bool> ContentDialog::IsOpen() const {
    return with_node<ContentDialogWidget>(*this, [](auto* d) { return d->is_open(); });
}

// Handlers add up. This event is raised inside ShowAsync, so a handler added after that call
// misses it.
Status ContentDialog::Opened(std::function<void(const ContentDialog&)> handler) const {
    return with_node<ContentDialogWidget>(
        *this, [&](auto* d) { d->opened.push_back(std::move(handler)); });
}

Status ContentDialog::PrimaryButtonClick(
    std::function<void(const ContentDialog&, ContentDialogButtonClickEventArgs&)> handler) const {
    return with_node<ContentDialogWidget>(
        *this, [&](auto* d) { d->primary_click.push_back(std::move(handler)); });
}

// Handlers run once the dialog is hidden but before it is deleted, so they can still read its
// properties.
Status ContentDialog::Closed(std::function<void(const ContentDialog&)> handler) const {
    return with_node<ContentDialogWidget>(
        *this, [&](auto* d) { d->closed_handlers.push_back(std::move(handler)); });
}

}  // namespace quorvel::platform
