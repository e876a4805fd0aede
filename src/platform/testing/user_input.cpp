/*
 * Acts on the interface as a user would, by sending mouse, key, context menu and help events to
 * the widgets behind the public handles. An action first resolves its handle to the inner object,
 * then checks that the target is there and, in most cases, visible, and only then sends the event.
 * Failures come back as errors, so a test can tell a missing target from an action that had no
 * effect. The events are delivered synchronously, but work that their handlers post still needs a
 * turn of the event loop.
 */
#include <QtGui/QHelpEvent>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolTip>

#include "controls/button_widgets.h"
#include "controls/selection_widgets.h"
#include "controls/text_widgets.h"
#include "platform/testing.h"
#include "windows/menu_objects.h"
#include "windows/window_widgets.h"

namespace quorvel::platform::testing {

using detail::Node;

namespace {

Error input_error(std::string message) {
    return Error{invalid_argument_code, std::move(message)};
}

// An element may draw with one widget and take keys with another, so `input` picks between
// input_view() and view(). A widget inside a hidden parent counts as not visible too.
Result<QWidget*> visible_view(const DependencyObject& element, bool input) {
    auto node = detail::resolve<Node>(element);
    if (!node) {
        return std::unexpected(node.error());
    }
    QWidget* view = input ? (*node)->input_view() : (*node)->view();
    if (view == nullptr) {
        return std::unexpected(input_error("The element has no widget to act on."));
    }
    if (!view->isVisible()) {
        return std::unexpected(input_error("The element is not visible."));
    }
    return view;
}

Result<QKeyCombination> key_of(std::string_view key) {
    const QKeySequence sequence(detail::to_qstring(key));
    if (sequence.isEmpty()) {
        return std::unexpected(input_error("Unknown key '" + std::string(key) + "'."));
    }
    // One combination is pressed: "Ctrl+S" gives the S key with the Ctrl modifier, and of a
    // sequence such as "Ctrl+K, Ctrl+C" the first part is used.
    return sequence[0];
}

Status click_menu_action(detail::MenuActionObject* action) {
    // The item is an action that its parent menu draws, so the menu receives the click and must be
    // open for the item to have a place on screen.
    auto* menu = qobject_cast<QMenu*>(action->parent());
    if (menu == nullptr || !menu->isVisible()) {
        return std::unexpected(input_error("The menu of the item is not open."));
    }
    const QRect box = menu->actionGeometry(action);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, box.center());
    return {};
}

}  // namespace

Status click(const UIElement& element) {
    // Menu items are tried first because they are clicked through their menu; a failed resolve
    // here just means the element is of another kind.
    if (auto action = detail::resolve<detail::MenuActionObject>(element)) {
        return click_menu_action(*action);
    }
    auto view = visible_view(element, false);
    if (!view) {
        return std::unexpected(view.error());
    }
    QTest::mouseClick(*view, Qt::LeftButton, Qt::NoModifier, (*view)->rect().center());
    return {};
}

Status type_text(const UIElement& element, std::string_view text) {
    auto view = visible_view(element, true);
    if (!view) {
        return std::unexpected(view.error());
    }
    (*view)->setFocus(Qt::OtherFocusReason);
    // Typing goes through key events, so the text is entered at the caret and does not replace
    // what the box holds unless that is selected.
    QTest::keyClicks(*view, detail::to_qstring(text));
    return {};
}

Status press_key(const UIElement& element, std::string_view key) {
    auto view = visible_view(element, true);
    auto combination = key_of(key);
    // Both lookups have run by now; when both failed, the element's error is the one reported.
    if (!view || !combination) {
        return std::unexpected(!view ? view.error() : combination.error());
    }
    (*view)->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(*view, combination->key(), combination->keyboardModifiers());
    return {};
}

Status press_window_key(const Window& window, std::string_view key) {
    auto widget = detail::resolve<detail::WindowWidget>(window);
    auto combination = key_of(key);
    if (!widget || !combination) {
        return std::unexpected(!widget ? widget.error() : combination.error());
    }
    // Keys go to the window's focus widget, as they would for a user, and to the window itself
    // when none of its children has focus.
    QWidget* target = (*widget)->focusWidget();
    QTest::keyClick(target != nullptr ? target : *widget, combination->key(),
                    combination->keyboardModifiers());
    return {};
}

Status double_click_row(const ListView& list, std::uint32_t row) {
    auto widget = detail::resolve<detail::ListViewWidget>(list);
    if (!widget) {
        return std::unexpected(widget.error());
    }
    (*widget)->bring_into_view(static_cast<int>(row));
    // Looked up after the scroll above, so a row that was out of view can be found.
    QWidget* shown = (*widget)->content()->rows()->widget_at(static_cast<int>(row));
    if (shown == nullptr || !shown->isVisible()) {
        return std::unexpected(input_error("No such row is shown."));
    }
    // The content widget receives the click, at the middle of the row's geometry, which Qt gives
    // in the coordinates of the row's parent.
    QTest::mouseDClick((*widget)->content(), Qt::LeftButton, Qt::NoModifier,
                       shown->geometry().center());
    return {};
}

Status choose_suggestion(const AutoSuggestBox& box, std::uint32_t index) {
    auto widget = detail::resolve<detail::AutoSuggestBoxWidget>(box);
    if (!widget) {
        return std::unexpected(widget.error());
    }
    QAbstractItemView* popup = (*widget)->completer()->popup();
    if (!popup->isVisible()) {
        return std::unexpected(input_error("The suggestion list is not open."));
    }
    if (static_cast<int>(index) >= popup->model()->rowCount()) {
        return std::unexpected(input_error("No such suggestion."));
    }
    // One press more than the index, counting on a popup that opens with no current row: the first
    // Down reaches row 0, so index 2 takes three.
    for (std::uint32_t i = 0; i <= index; ++i) {
        QTest::keyClick(popup, Qt::Key_Down);
    }
    QTest::keyClick(popup, Qt::Key_Return);
    return {};
}

Status choose_combo_item(const ComboBox& box, std::uint32_t index) {
    auto widget = detail::resolve<detail::ComboBoxWidget>(box);
    if (!widget) {
        return std::unexpected(widget.error());
    }
    if (static_cast<int>(index) >= (*widget)->count()) {
        return std::unexpected(input_error("No such item."));
    }
    (*widget)->showPopup();
    // Node has a view() as well, so the call names the one of QComboBox, which is the drop-down
    // list.
    QAbstractItemView* view = (*widget)->QComboBox::view();
    // Home makes the result independent of the item selected before. From row 0 the index equals
    // the number of Down presses: index 2 takes two.
    QTest::keyClick(view, Qt::Key_Home);
    for (std::uint32_t i = 0; i < index; ++i) {
        QTest::keyClick(view, Qt::Key_Down);
    }
    QTest::keyClick(view, Qt::Key_Return);
    return {};
}

Status click_add_tab_button(const TabView& view) {
    auto widget = detail::resolve<detail::TabViewWidget>(view);
    if (!widget) {
        return std::unexpected(widget.error());
    }
    QTest::mouseClick((*widget)->add_button(), Qt::LeftButton);
    return {};
}

Status click_tab_close_button(const TabView& view, std::uint32_t index) {
    auto widget = detail::resolve<detail::TabViewWidget>(view);
    if (!widget) {
        return std::unexpected(widget.error());
    }
    // tabButton gives null for an index out of range and also for a tab without a button on that
    // side, so both end in the error below.
    QWidget* close = (*widget)->bar()->tabButton(static_cast<int>(index), QTabBar::RightSide);
    if (close == nullptr) {
        return std::unexpected(input_error("No such tab."));
    }
    QTest::mouseClick(close, Qt::LeftButton);
    return {};
}

Status right_click_tab(const TabView& view, std::uint32_t index) {
    auto widget = detail::resolve<detail::TabViewWidget>(view);
    if (!widget) {
        return std::unexpected(widget.error());
    }
    QTabBar* bar = (*widget)->bar();
    if (static_cast<int>(index) >= bar->count()) {
        return std::unexpected(input_error("No such tab."));
    }
    const QPoint point = bar->tabRect(static_cast<int>(index)).center();
    // The event carries the point twice: in the bar's coordinates, to find the tab, and in global
    // ones, where a menu would open. sendEvent does not take ownership, so it can live on the
    // stack.
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, bar->mapToGlobal(point));
    QApplication::sendEvent(bar, &event);
    return {};
}

Status open_menu_bar_item(const MenuBarItem& item) {
    auto menu = detail::resolve<detail::MenuObject>(item);
    if (!menu) {
        return std::unexpected(menu.error());
    }
    // The cast fails for a menu whose parent is not a menu bar, such as a submenu, and that is
    // reported like a hidden bar.
    auto* bar = qobject_cast<QMenuBar*>((*menu)->parentWidget());
    if (bar == nullptr || !bar->isVisible()) {
        return std::unexpected(input_error("The menu bar is not shown."));
    }
    const QRect box = bar->actionGeometry((*menu)->menuAction());
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, box.center());
    return {};
}

void close_open_menus() {
    // Asks again after each close, because closing a submenu can leave its parent as the active
    // popup. The loop ends when no popup is active.
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
}

Result<std::optional<ContentDialog>> open_dialog(const Window& window) {
    auto widget = detail::resolve<detail::WindowWidget>(window);
    if (!widget) {
        return std::unexpected(widget.error());
    }
    for (auto* dialog : (*widget)->findChildren<detail::ContentDialogWidget*>()) {
        if (dialog->is_open()) {
            return std::optional<ContentDialog>(dialog->handle<ContentDialog>());
        }
    }
    // An empty optional is a success that means no dialog is open; an error means the window
    // itself could not be resolved.
    return std::optional<ContentDialog>();
}

Status click_dialog_button(const ContentDialog& dialog, DialogButton button) {
    auto widget = detail::resolve<detail::ContentDialogWidget>(dialog);
    if (!widget) {
        return std::unexpected(widget.error());
    }
    // Any value other than Primary selects the close button.
    QPushButton* target =
        button == DialogButton::Primary ? (*widget)->primary_button() : (*widget)->close_button();
    if (!target->isVisible()) {
        return std::unexpected(input_error("The dialog has no such button."));
    }
    QTest::mouseClick(target, Qt::LeftButton);
    return {};
}

Result<std::optional<UIElement>> focused_element() {
    // Focus often sits on an inner widget, such as the line edit of a text box, so the search
    // climbs to the nearest widget that belongs to a node.
    for (QWidget* widget = QApplication::focusWidget(); widget != nullptr;
         widget = widget->parentWidget()) {
        if (Node* node = detail::node_of(widget)) {
            return std::optional<UIElement>(node->handle<UIElement>());
        }
    }
    return std::optional<UIElement>();
}

Result<std::string> shown_tool_tip(const TextBox& box) {
    auto widget = detail::resolve<detail::TextBoxWidget>(box);
    if (!widget) {
        return std::unexpected(widget.error());
    }
    const QString& shown = (*widget)->shown_tool_tip;
    // An empty text is returned without asking QToolTip. Otherwise the application's one tool tip
    // must be visible with this same text, so a tip of another widget is not taken for this one.
    if (!shown.isEmpty() && (!QToolTip::isVisible() || QToolTip::text() != shown)) {
        return std::unexpected(input_error("The tool tip is not showing."));
    }
    return detail::to_std(shown);
}

Result<std::string> hover_tool_tip(const TextBox& box, std::size_t index) {
    auto widget = detail::resolve<detail::TextBoxWidget>(box);
    if (!widget) {
        return std::unexpected(widget.error());
    }
    QLineEdit* line = (*widget)->line();
    if (line == nullptr || !line->isVisible()) {
        return std::unexpected(input_error("The element is not a visible single-line box."));
    }
    // The first point whose nearest caret position is `index`: where the mouse rests.
    const int y = line->height() / 2;
    // Scans along the middle of the line one pixel at a time. With characters 10 pixels wide and
    // no margin, caret position 2 is nearest from about x = 15, so the tip is asked for there.
    // Text scrolled out of view is not found.
    for (int x = 0; x < line->width(); ++x) {
        if (line->cursorPositionAt(QPoint(x, y)) == static_cast<int>(index)) {
            const QPoint at(x, y);
            QHelpEvent help(QEvent::ToolTip, at, line->mapToGlobal(at));
            // Sending the help event directly avoids the delay Qt puts before a tool tip; its
            // handler has run when shown_tool_tip checks the result.
            QApplication::sendEvent(line, &help);
            return shown_tool_tip(box);
        }
    }
    return std::unexpected(input_error("No such character in view."));
}

}  // namespace quorvel::platform::testing
