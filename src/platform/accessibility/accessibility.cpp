#include "accessibility/accessibility.h"

#include <QtGui/QAccessible>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QAccessibleWidget>
#include <QtWidgets/QTabBar>

#include <mutex>

#include "controls/button_widgets.h"
#include "controls/long_text.h"
#include "controls/selection_widgets.h"
#include "controls/text_widgets.h"
#include "windows/window_widgets.h"

namespace quorvel::platform::detail {

namespace {

void append_shown_text(const QWidget* widget, QString& out) {
    for (const QObject* child : widget->children()) {
        if (!child->isWidgetType()) {
            continue;
        }
        const auto* child_widget = static_cast<const QWidget*>(child);
        const Node* node = node_of(const_cast<QWidget*>(child_widget));
        if (node != nullptr && node->collapsed()) {
            continue;
        }
        if (const auto* block = dynamic_cast<const TextBlockWidget*>(child_widget)) {
            const QString text = block->text().simplified();
            if (!text.isEmpty()) {
                if (!out.isEmpty()) {
                    out += u' ';
                }
                out += text;
            }
        } else {
            append_shown_text(child_widget, out);
        }
    }
}

// A text block reads as a label with its text; an AutomationProperties.Name replaces the text.
class TextBlockAccessible final : public QAccessibleWidget {
  public:
    explicit TextBlockAccessible(TextBlockWidget* block)
        : QAccessibleWidget(block, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        const auto* block = static_cast<const TextBlockWidget*>(widget());
        if (kind == QAccessible::Name) {
            return block->automation_name.isEmpty() ? block->text() : block->automation_name;
        }
        if (kind == QAccessible::Value) {
            return block->text();
        }
        return QAccessibleWidget::text(kind);
    }
};

// A list view reads as a list of its rows, without the scroll area's parts in between.
class ListAccessible final : public QAccessibleWidget {
  public:
    explicit ListAccessible(ListViewWidget* list) : QAccessibleWidget(list, QAccessible::List) {}

    int childCount() const override { return list()->content()->rows()->count(); }
    QAccessibleInterface* child(int index) const override {
        QWidget* row = list()->content()->rows()->widget_at(index);
        return row != nullptr ? QAccessible::queryAccessibleInterface(row) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        auto* row = child != nullptr ? qobject_cast<QWidget*>(child->object()) : nullptr;
        return row != nullptr ? list()->content()->rows()->index_of_widget(row) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint point = list()->content()->mapFromGlobal(QPoint(x, y));
        return child(list()->content()->row_at(point));
    }

  private:
    ListViewWidget* list() const { return static_cast<ListViewWidget*>(widget()); }
};

// The list view a row widget sits in, or nullptr (rows sit in the list's content widget, inside
// the scroll area's viewport).
ListViewWidget* list_of_row(const QWidget* row) {
    const QWidget* content = row->parentWidget();
    if (dynamic_cast<const ListContent*>(content) == nullptr ||
        content->parentWidget() == nullptr) {
        return nullptr;
    }
    return dynamic_cast<ListViewWidget*>(content->parentWidget()->parentWidget());
}

// One row of a list view: a list item named by the texts it shows, selected as the list says.
// Rows hold only texts, so the item reads as one line and has no children of its own.
class ListRowAccessible final : public QAccessibleWidget {
  public:
    explicit ListRowAccessible(QWidget* row) : QAccessibleWidget(row, QAccessible::ListItem) {}

    QAccessibleInterface* parent() const override {
        ListViewWidget* list = list_of_row(widget());
        return list != nullptr ? QAccessible::queryAccessibleInterface(list)
                               : QAccessibleWidget::parent();
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            const Node* node = node_of(widget());
            return node != nullptr && !node->automation_name.isEmpty() ? node->automation_name
                                                                       : shown_text(widget());
        }
        if (kind == QAccessible::Description) {
            const Node* node = node_of(widget());
            return node != nullptr ? start_of_long_text(node->tool_tip) : QString();
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const ListViewWidget* list = list_of_row(widget());
        if (list == nullptr) {
            return state;
        }
        state.selectable = true;
        const int selected = list->selected_index();
        state.selected = selected >= 0 && list->content()->rows()->widget_at(selected) == widget();
        state.focused = state.selected && list->hasFocus();
        return state;
    }
};

QAccessibleInterface* interface_for(const QString&, QObject* object) {
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (auto* block = dynamic_cast<TextBlockWidget*>(widget)) {
        return new TextBlockAccessible(block);
    }
    if (auto* window = dynamic_cast<WindowWidget*>(widget)) {
        return new QAccessibleWidget(window, QAccessible::Window);
    }
    if (auto* bar = dynamic_cast<SelectorBarWidget*>(widget)) {
        return new QAccessibleWidget(bar, QAccessible::PageTabList);
    }
    if (auto* list = dynamic_cast<ListViewWidget*>(widget)) {
        return new ListAccessible(list);
    }
    if (list_of_row(widget) != nullptr) {
        return new ListRowAccessible(widget);
    }
    return nullptr;
}

void name_widget(QWidget* widget, const QString& name) {
    if (widget != nullptr && widget->accessibleName() != name) {
        widget->setAccessibleName(name);
    }
}

// Kinds that take no name from what they show. Most elements of a list row are of these, and
// telling them by kind spares name_from_content its chain of casts (rows are built by the hundred).
bool is_unnamed_kind(ElementKind kind) {
    switch (kind) {
        case ElementKind::Grid:
        case ElementKind::StackPanel:
        case ElementKind::Border:
        case ElementKind::ScrollViewer:
        case ElementKind::TextBlock:
            return true;
        default:
            return false;
    }
}

}  // namespace

void install_accessibility() {
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(&interface_for); });
}

QString shown_text(const QWidget* widget) {
    QString text;
    if (widget == nullptr) {
        return text;  // an interface whose widget is being destroyed
    }
    if (const auto* block = dynamic_cast<const TextBlockWidget*>(widget)) {
        return block->text().simplified();
    }
    append_shown_text(widget, text);
    return text;
}

void name_from_content(Node& node) {
    if (is_unnamed_kind(node.kind())) {
        return;
    }
    if (!node.automation_name.isEmpty()) {
        // On Linux Qt reads a combo box by its current item and leaves its label to label
        // relations, which markup does not make; the name is given as its description, so a
        // screen reader says what the box is for after what it holds.
        if (auto* combo = dynamic_cast<QComboBox*>(node.view())) {
            combo->setAccessibleDescription(node.automation_name);
            name_widget(combo->view(), node.automation_name);
        }
        return;
    }
    QWidget* view = node.view();
    QString name;
    if (auto* button = dynamic_cast<ButtonWidget*>(view)) {
        name = shown_text(button);
    } else if (auto* check = dynamic_cast<QAbstractButton*>(view)) {
        name = check->text();
    } else if (auto* box = dynamic_cast<TextBoxWidget*>(view)) {
        name = box->header().isEmpty() ? box->placeholder() : box->header();
    } else if (auto* editor = dynamic_cast<LabeledEditor*>(view)) {
        name = editor->header();
        if (auto* suggest = dynamic_cast<AutoSuggestBoxWidget*>(view); name.isEmpty() && suggest) {
            name = suggest->line()->placeholderText();
        }
    } else if (dynamic_cast<QComboBox*>(view) == nullptr) {
        return;
    }
    if (name.isEmpty()) {
        name = node.tool_tip;
    }
    name_widget(node.input_view(), name);
    if (auto* combo = dynamic_cast<QComboBox*>(view)) {
        // The drop-down list of items.
        name_widget(combo->view(), name);
    }
}

void tool_tip_changed(Node& node) {
    // A panel may become a list row, whose interface describes it from its node. Setting a
    // description here would announce the change, and the interface Qt makes for the panel then,
    // before it is in its list, would be kept for good. A text block is never a row; without a
    // description of its own, Qt would describe it by the tool tip's rich text.
    if ((is_unnamed_kind(node.kind()) && node.kind() != ElementKind::TextBlock) ||
        node.view() == nullptr) {
        return;
    }
    QWidget* target = node.input_view() != nullptr ? node.input_view() : node.view();
    target->setAccessibleDescription(start_of_long_text(node.tool_tip));
}

void shown_text_changed(QWidget* block) {
    if (QAccessible::isActive()) {
        QAccessibleEvent event(block, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    for (QWidget* widget = block; widget != nullptr && !widget->isWindow();
         widget = widget->parentWidget()) {
        if (auto* button = dynamic_cast<ButtonWidget*>(widget)) {
            if (button->automation_name.isEmpty()) {
                name_widget(button, shown_text(button));
            }
        }
        if (auto* bar = dynamic_cast<QTabBar*>(widget->parentWidget())) {
            for (int i = 0; i < bar->count(); ++i) {
                if (bar->tabButton(i, QTabBar::LeftSide) == widget) {
                    bar->setAccessibleTabName(i, shown_text(widget));
                }
            }
            return;
        }
    }
}

void list_selection_changed(QWidget* list, QWidget* row) {
    if (!QAccessible::isActive() || row == nullptr) {
        return;
    }
    QAccessibleEvent selection(row, QAccessible::Selection);
    QAccessible::updateAccessibility(&selection);
    if (list->hasFocus()) {
        QAccessibleEvent focus(row, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

}  // namespace quorvel::platform::detail
