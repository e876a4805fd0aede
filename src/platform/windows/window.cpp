/*
 * Implements the top-level window: one content element filling it, its placement on the screen,
 * its closing, and a watch on user input. WindowWidget does the work, and the public Window,
 * AppWindow and XamlRoot methods reach it through handles. A window that was not shown goes with
 * its last handle, while a shown one lives until closeEvent() has told the Closed handlers and
 * queued its deletion. A placement is fitted to the screens twice, first by its content area and
 * then with the frame, whose size may be known only once the window is shown.
 */
#include <QtCore/QCoreApplication>
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>

#include "accessibility/focus_order.h"
#include "layout/layout_settling.h"
#include "layout/panel_widgets.h"
#include "theme/icons.h"
#include "windows/window_fit.h"
#include "windows/window_widgets.h"

namespace quorvel::platform::detail {

WindowWidget::WindowWidget() : Node(ElementKind::Window), layout_(new GridLayout) {
    layout_->setContentsMargins(0, 0, 0, 0);
    setLayout(layout_);
    // A plain QWidget subclass paints a style sheet's background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);
}

// Runs when no handle refers to the window any more. Qt counts a minimized window as visible, so
// that one is kept too, and closeEvent() sees to its deletion.
void WindowWidget::on_last_handle_gone() {
    // A shown window lives until it is closed.
    if (!isVisible()) {
        safe_delete(this);
    }
}

// Keeps the rule that the layout holds at most one element, at index 0, where content() looks for
// it. Deleting the layout's entry does not delete the widget, which is released separately if
// nothing owns it.
void WindowWidget::set_content(Node& content) {
    while (layout_->count() > 0) {
        QWidget* old = layout_->widget_at(0);
        delete layout_->takeAt(0);
        orphan_widget(old);
        if (Node* node = node_of(old)) {
            node->release_if_unowned();
        }
    }
    adopt_child(*layout_, 0, content);
}

Node* WindowWidget::content() const {
    return node_of(layout_->widget_at(0));
}

bool WindowWidget::event(QEvent* event) {
    if (event->type() == QEvent::UpdateRequest) {
        // The frame about to be drawn shows the layout as it ends up, not a step on the way.
        settle_pending_layouts();
    }
    // SetPlacement() sets the flag for a window that is still hidden. It is cleared before the
    // fitting, so the fitting runs once and a later hide and show leaves the window where the user
    // put it.
    if (event->type() == QEvent::Show && fit_frame_when_shown) {
        fit_frame_when_shown = false;
        fit_frame_to_screen();
    }
    return QWidget::event(event);
}

// Fits the whole frame, title bar included, to the screens. If frame and content area are equal,
// there is no frame or it is not known yet, and nothing can be corrected.
void WindowWidget::fit_frame_to_screen() {
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    // A maximized window fills its screen; a window manager may tell the frame only later.
    if (frame == client || isMaximized() || isMinimized()) {
        return;
    }
    const QRect fitted =
        fit_to_current_screens({frame.x(), frame.y(), frame.width(), frame.height()});
    if (fitted != frame) {
        // setGeometry() takes the area inside the frame, so the frame's borders are taken off the
        // fitted rectangle. With a frame at (100, 100) of 816 x 638 around a content area at (108,
        // 130) of 800 x 600, the margins are 8, 30, 8 and 8; a frame fitted to (0, 0) at the same
        // size puts the content area at (8, 30).
        setGeometry(fitted.marginsRemoved(
            QMargins(client.left() - frame.left(), client.top() - frame.top(),
                     frame.right() - client.right(), frame.bottom() - client.bottom())));
    }
}

void WindowWidget::closeEvent(QCloseEvent* event) {
    // A handler may close the window again, and another close may arrive before the queued
    // deletion. Setting closing_ before the handlers run means that they are told once.
    if (closing_) {
        event->accept();
        return;
    }
    closing_ = true;
    raise_event(*this, closed, handle<Window>());
    event->accept();
    // Destroyed after the close has finished; handles then report the window as closed.
    deleteLater();
}

namespace {

// Wayland lets the compositor alone place windows: a program neither sets nor learns where its
// windows are, only their size and whether they are maximized.
bool windows_have_positions() {
    // Compares only the start, since Qt's Wayland platforms also have longer names such as
    // "wayland-egl".
    return !QGuiApplication::platformName().startsWith(u"wayland");
}

}  // namespace

// Qt calls this for Tab and Shift+Tab; move_focus() takes the place of Qt's own focus chain.
bool WindowWidget::focusNextPrevChild(bool next) {
    return move_focus(this, next);
}

// Finds the program window a widget belongs to, even from inside a popup. A menu is its own
// top-level widget, so the search goes on from the menu's parent: from a tab's menu to the tab
// item, and from there to the window. Gives null when the chain of parents ends without one.
WindowWidget* window_of(QWidget* widget) {
    while (widget != nullptr) {
        QWidget* top = widget->window();
        if (top == nullptr) {
            break;
        }
        if (auto* window = dynamic_cast<WindowWidget*>(top)) {
            return window;
        }
        widget = top->parentWidget();
    }
    return nullptr;
}

}  // namespace quorvel::platform::detail

namespace quorvel::platform {

using detail::WindowWidget;
using detail::with_node;

Window Window::Create() {
    auto* window = new WindowWidget;
    window->own_by_handles();
    // The size a window has until Resize() or SetPlacement() gives it another.
    window->resize(1200, 900);
    return window->handle<Window>();
}

Result<std::string> Window::Title() const {
    return with_node<WindowWidget>(*this, [](auto* w) { return detail::to_std(w->windowTitle()); });
}

Status Window::Title(std::string_view value) const {
    return with_node<WindowWidget>(*this,
                                   [&](auto* w) { w->setWindowTitle(detail::to_qstring(value)); });
}

Status Window::Content(const UIElement& content) const {
    auto window = detail::resolve<WindowWidget>(*this);
    auto node = detail::resolve<detail::Node>(content);
    if (!window || !node) {
        return std::unexpected(!window ? window.error() : node.error());
    }
    // Content that already has a parent is refused before the old content is touched, so a failed
    // call changes nothing.
    if ((*node)->view() == nullptr || !detail::is_visual_child_kind((*node)->kind()) ||
        (*node)->view()->parentWidget() != nullptr) {
        return std::unexpected(detail::error_with(
            invalid_argument_code, "The content must be a visual element without a parent."));
    }
    (*window)->set_content(**node);
    return {};
}

Result<UIElement> Window::Content() const {
    return with_node<WindowWidget>(*this, [](auto* w) {
        detail::Node* content = w->content();
        return content != nullptr ? content->template handle<UIElement>() : UIElement();
    });
}

// The backdrop is accepted and has no effect.
Status Window::SystemBackdrop(MicaBackdrop) const {
    return with_node<WindowWidget>(*this, [](auto*) {});
}

Status Window::UseProgramIcon() const {
    return with_node<WindowWidget>(*this,
                                   [](auto* w) { w->setWindowIcon(detail::program_icon()); });
}

Status Window::Activate() const {
    return with_node<WindowWidget>(*this, [](WindowWidget* w) {
        if (w->isMinimized()) {
            // Clears only the minimized bit, so a window that was maximized before it was
            // minimized comes back maximized.
            w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        }
        w->show();
        // The offscreen platform (tests, pictures) has no stacking order and says so loudly.
        if (QGuiApplication::platformName() != u"offscreen") {
            w->raise();
        }
        w->activateWindow();
    });
}

Status Window::Close() const {
    // Goes through closeEvent(), which tells the handlers and queues the deletion.
    return with_node<WindowWidget>(*this, [](auto* w) { w->close(); });
}

Result<bool> Window::IsVisible() const {
    return with_node<WindowWidget>(*this, [](auto* w) { return w->isVisible(); });
}

// The result is a second kind of handle to the same widget, which is why XamlRoot::Window() can
// turn it back into a Window.
Result<platform::XamlRoot> Window::XamlRoot() const {
    return with_node<WindowWidget>(
        *this, [](auto* w) { return w->template handle<platform::XamlRoot>(); });
}

Result<WindowPlacement> Window::GetPlacement() const {
    return with_node<WindowWidget>(*this, [](WindowWidget* w) {
        const Qt::WindowStates state = w->windowState();
        const bool minimized = state.testFlag(Qt::WindowMinimized);
        const bool maximized = state.testFlag(Qt::WindowMaximized);
        QRect normal = w->geometry();
        // A minimized or maximized window reports the geometry it will return to, so that a saved
        // placement does not take the full screen for the normal size.
        if ((minimized || maximized) && w->normalGeometry().isValid()) {
            normal = w->normalGeometry();
        }
        if (!detail::windows_have_positions()) {
            // Where positions cannot be learned, the one last given to SetPlacement() is reported.
            // A placement loaded and saved again thus keeps its position, for instance for a later
            // run on a platform that has positions.
            normal.moveTopLeft(w->placed_position);
        }
        WindowPlacement placement;
        placement.left = normal.x();
        placement.top = normal.y();
        placement.width = normal.width();
        placement.height = normal.height();
        // Minimized wins over maximized. A window with both states reports Minimized, and
        // restore_to_maximized keeps the other half.
        placement.show_state = minimized   ? ShowState::Minimized
                               : maximized ? ShowState::Maximized
                                           : ShowState::Normal;
        placement.restore_to_maximized = minimized && maximized;
        return placement;
    });
}

Status Window::SetPlacement(const WindowPlacement& placement) const {
    if (placement.width < 1 || placement.height < 1) {
        return std::unexpected(
            detail::error_with(invalid_argument_code, "The placement has no size."));
    }
    return with_node<WindowWidget>(*this, [&](WindowWidget* w) {
        // Leaves the maximized or minimized state first, so that the new geometry becomes the
        // normal one.
        w->setWindowState(Qt::WindowNoState);
        // Remembers the position as it was asked for, before the fitting below changes it.
        w->placed_position = QPoint(placement.left, placement.top);
        // A placement saved on another monitor layout or scale, or damaged in its file, would
        // leave the window off the screen, or too big or too small to use.
        const QRect fitted = detail::fit_to_current_screens(
            {placement.left, placement.top, placement.width, placement.height});
        if (detail::windows_have_positions()) {
            w->setGeometry(fitted);
            // The first fitting knows nothing of the frame. A visible window is corrected at once,
            // a hidden one when its Show event arrives.
            w->fit_frame_when_shown = !w->isVisible();
            if (w->isVisible()) {
                w->fit_frame_to_screen();
            }
        } else {
            w->resize(fitted.size());
        }
        // Builds the state that GetPlacement() takes apart: Minimized with restore_to_maximized
        // sets both bits, Minimized alone sets one, and Normal sets none. For a hidden window Qt
        // applies the state when it is shown; this call does not show it.
        Qt::WindowStates state = Qt::WindowNoState;
        if (placement.show_state == ShowState::Maximized ||
            (placement.show_state == ShowState::Minimized && placement.restore_to_maximized)) {
            state |= Qt::WindowMaximized;
        }
        if (placement.show_state == ShowState::Minimized) {
            state |= Qt::WindowMinimized;
        }
        w->setWindowState(state);
    });
}

Status Window::Closed(std::function<void(const Window&)> handler) const {
    return with_node<WindowWidget>(*this,
                                   [&](auto* w) { w->closed.push_back(std::move(handler)); });
}

namespace {

// Watches the application's input for the one window's InputSeen handlers; it belongs to the
// window and goes with it.
class InputWatch final : public QObject {
  public:
    explicit InputWatch(WindowWidget* window) : QObject(window), window_(window) {
        // A filter on the application sees events for widgets in all windows, so eventFilter() has
        // to pick out its own. Being a child of the window, the watch is deleted with it, and Qt
        // then drops the filter.
        QCoreApplication::instance()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::InputMethod:
            case QEvent::MouseButtonRelease:
            case QEvent::Drop:
                break;
            default:
                return false;
        }
        // Qt delivers input to the native window object as well as to the widget; the cast leaves
        // out receivers that are not widgets. window_of() also counts input in the window's menus
        // and other popups.
        auto* widget = qobject_cast<QWidget*>(receiver);
        if (widget != nullptr && detail::window_of(widget) == window_) {
            detail::raise_event(*window_, window_->input_seen, window_->handle<Window>());
        }
        // Returning false lets the event go on to its receiver: the watch only looks.
        return false;
    }

  private:
    WindowWidget* window_;
};

}  // namespace

Status Window::InputSeen(std::function<void(const Window&)> handler) const {
    return with_node<WindowWidget>(*this, [&](auto* w) {
        // One watch serves all handlers, so it is made with the first one only. The test must come
        // before the handler is added; the window owns the watch.
        if (w->input_seen.empty()) {
            new InputWatch(w);
        }
        w->input_seen.push_back(std::move(handler));
    });
}

Status AppWindow::Resize(SizeInt32 size) const {
    if (size.width < 1 || size.height < 1) {
        return std::unexpected(detail::error_with(invalid_argument_code, "The size is empty."));
    }
    // Sets the size of the area inside the frame, as Qt's resize() does.
    return with_node<WindowWidget>(window_, [&](auto* w) { w->resize(size.width, size.height); });
}

Result<platform::Window> XamlRoot::Window() const {
    return with_node<WindowWidget>(*this,
                                   [](auto* w) { return w->template handle<platform::Window>(); });
}

}  // namespace quorvel::platform
