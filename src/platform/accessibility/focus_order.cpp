#include "accessibility/focus_order.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

#include <algorithm>

namespace quorvel::platform::detail {

namespace {

bool is_tab_stop(const QWidget* widget) {
    return widget->isVisible() && widget->isEnabled() &&
           (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
           widget->focusProxy() == nullptr;
}

void collect(QWidget* widget, std::vector<QWidget*>& stops) {
    std::vector<QWidget*> children;
    for (QObject* child : widget->children()) {
        if (child->isWidgetType()) {
            auto* child_widget = static_cast<QWidget*>(child);
            if (!child_widget->isWindow() && !child_widget->isHidden()) {
                children.push_back(child_widget);
            }
        }
    }
    // A tab view makes its pages before its tab strip and the buttons beside it; on the screen
    // the strip and its buttons come first.
    if (auto* tabs = dynamic_cast<QTabWidget*>(widget)) {
        std::stable_partition(children.begin(), children.end(), [tabs](QWidget* child) {
            return child == tabs->tabBar() || child == tabs->cornerWidget(Qt::TopLeftCorner) ||
                   child == tabs->cornerWidget(Qt::TopRightCorner);
        });
    }
    for (QWidget* child : children) {
        if (is_tab_stop(child)) {
            stops.push_back(child);
        }
        collect(child, stops);
    }
}

// The tab stop that holds the focus: the focused widget, or the one it is a part of (the line
// edit inside an editable combo box is not a stop of its own).
QWidget* current_stop(const std::vector<QWidget*>& stops) {
    for (QWidget* focused = QApplication::focusWidget(); focused != nullptr;
         focused = focused->parentWidget()) {
        if (std::find(stops.begin(), stops.end(), focused) != stops.end()) {
            return focused;
        }
        if (focused->isWindow()) {
            break;
        }
    }
    return nullptr;
}

}  // namespace

std::vector<QWidget*> tab_stops(QWidget* window) {
    std::vector<QWidget*> stops;
    collect(window, stops);
    return stops;
}

bool move_focus(QWidget* window, bool forward) {
    const std::vector<QWidget*> stops = tab_stops(window);
    if (stops.empty()) {
        return false;
    }
    const auto count = static_cast<std::ptrdiff_t>(stops.size());
    std::ptrdiff_t next = forward ? 0 : count - 1;
    if (QWidget* current = current_stop(stops)) {
        const std::ptrdiff_t at = std::find(stops.begin(), stops.end(), current) - stops.begin();
        next = (at + (forward ? 1 : count - 1)) % count;
    }
    stops[static_cast<std::size_t>(next)]->setFocus(forward ? Qt::TabFocusReason
                                                            : Qt::BacktabFocusReason);
    return true;
}

}  // namespace quorvel::platform::detail
