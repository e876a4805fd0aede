/*
 * Turns a tree of elements into something a test can compare or look at: indented text or a PNG
 * picture. For text, dump writes one line from describe and then recurses into what children_of
 * finds, so the order of children is the order of lines. For a picture, render_png lets pending
 * events and layout settle before it grabs the widget, then paints open dialogs on top.
 */
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>

#include "controls/button_widgets.h"
#include "controls/indicator_widgets.h"
#include "controls/selection_widgets.h"
#include "controls/text_widgets.h"
#include "layout/panel_widgets.h"
#include "platform/testing.h"
#include "windows/menu_objects.h"
#include "windows/window_widgets.h"

namespace quorvel::platform::testing {

using detail::Node;

namespace {

// Line breaks become the two characters \n, which keeps each element on one line of the dump.
// Quotes inside the text are not escaped.
QString quoted(const QString& text) {
    QString shown = text;
    shown.replace(u'\n', QStringLiteral("\\n"));
    return u'"' + shown + u'"';
}

// The main properties of one element, after its kind and name.
QString describe(Node& node) {
    QStringList parts;
    parts << QString::fromUtf8(kind_name(node.kind()).data(),
                               static_cast<qsizetype>(kind_name(node.kind()).size()));
    if (!node.x_name.empty()) {
        parts << u'#' + QString::fromStdString(node.x_name);
    }
    // The first matching type decides which properties are written, so the order of the branches
    // matters. The general check for a checked button comes after SelectorBarItemWidget, which
    // reports its state as Selected instead.
    if (auto* block = dynamic_cast<detail::TextBlockWidget*>(&node)) {
        parts << QStringLiteral("Text=") + quoted(block->text());
    } else if (auto* box = dynamic_cast<detail::TextBoxWidget*>(&node)) {
        parts << QStringLiteral("Text=") + quoted(box->text());
    } else if (auto* combo = dynamic_cast<detail::ComboBoxWidget*>(&node)) {
        parts << QStringLiteral("SelectedIndex=%1").arg(combo->currentIndex())
              << QStringLiteral("Text=") + quoted(combo->shown_text());
    } else if (auto* item = dynamic_cast<detail::SelectorBarItemWidget*>(&node)) {
        parts << QStringLiteral("Text=") + quoted(item->text());
        if (item->isChecked()) {
            parts << QStringLiteral("Selected");
        }
    } else if (auto* action = dynamic_cast<detail::MenuActionObject*>(&node)) {
        if (!action->isSeparator()) {
            parts << QStringLiteral("Text=") + quoted(action->text());
        }
    } else if (auto* menu = dynamic_cast<detail::MenuObject*>(&node)) {
        if (!menu->title_text().isEmpty()) {
            parts << QStringLiteral("Title=") + quoted(menu->title_text());
        }
    } else if (auto* check = dynamic_cast<QAbstractButton*>(node.view());
               check != nullptr && check->isCheckable() && check->isChecked()) {
        parts << QStringLiteral("Checked");
    } else if (auto* icon = dynamic_cast<detail::FontIconWidget*>(&node)) {
        // The code point is written in lower-case hex, so 0xE710 gives "U+e710".
        parts << QStringLiteral("Glyph=U+%1").arg(static_cast<unsigned>(icon->glyph()), 4, 16);
    }
    if (node.collapsed()) {
        parts << QStringLiteral("Collapsed");
    }
    if (!node.enabled()) {
        parts << QStringLiteral("Disabled");
    }
    return parts.join(u' ');
}

std::vector<Node*> children_of(Node& node) {
    std::vector<Node*> children;
    // The first collection the node has decides the result, even when it is empty: the widget tree
    // is then not searched and later collections are not looked at.
    for (auto id : {detail::VectorId::Children, detail::VectorId::ListItems,
                    detail::VectorId::MenuItems, detail::VectorId::MenuBarItems,
                    detail::VectorId::SelectorBarItems, detail::VectorId::TabItems}) {
        if (detail::ItemHost* host = node.items(id)) {
            for (std::uint32_t i = 0; i < host->size(); ++i) {
                if (Node* child = host->at(i)) {
                    children.push_back(child);
                }
            }
            return children;
        }
    }
    // Single-content elements: the nearest nodes below in the widget tree.
    std::vector<QObject*> pending(node.object()->children().begin(),
                                  node.object()->children().end());
    // A breadth-first search whose list grows while it is walked. It goes by index because
    // push_back may move the elements and would invalidate iterators.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (Node* child = detail::node_of(pending[i])) {
            // These kinds are left out of the dump together with everything below them.
            if (child->kind() != ElementKind::ContentDialog &&
                child->kind() != ElementKind::MenuFlyout &&
                child->kind() != ElementKind::KeyboardAccelerator &&
                child->kind() != ElementKind::ComboBoxItem) {
                children.push_back(child);
            }
            // The search stops at a node whether it was listed or not; its own children are found
            // when dump reaches it. Without this they would show up twice, at two depths.
            continue;
        }
        for (QObject* below : pending[i]->children()) {
            pending.push_back(below);
        }
    }
    return children;
}

void dump(Node& node, int depth, QString& out) {
    // Two spaces for each level: depth 3 indents by six.
    out += QString(depth * 2, u' ') + describe(node) + u'\n';
    for (Node* child : children_of(node)) {
        dump(*child, depth + 1, out);
    }
}

}  // namespace

Result<std::string> dump_tree(const DependencyObject& root) {
    auto node = detail::resolve<Node>(root);
    if (!node) {
        return std::unexpected(node.error());
    }
    QString out;
    dump(**node, 0, out);
    return out.toStdString();
}

Status render_png(const DependencyObject& target, std::string_view path, SizeInt32 size) {
    auto node = detail::resolve<Node>(target);
    if (!node) {
        return std::unexpected(node.error());
    }
    QWidget* view = (*node)->view();
    if (view == nullptr) {
        return std::unexpected(Error{invalid_argument_code, "The object cannot be drawn."});
    }
    // The size applies just to a view without a parent, which is also shown here. An embedded view
    // keeps the size its parent's layout gave it.
    const bool top_level = view->parentWidget() == nullptr;
    if (top_level) {
        view->resize(size.width, size.height);
        view->show();
    }
    process_events();
    // Forces a layout that is still pending, so the grab does not show old positions.
    if (QLayout* layout = view->layout()) {
        layout->activate();
    }
    QPixmap picture = view->grab();
    // Open dialogs are grabbed on their own and added by hand. The painter ends with this block,
    // before the picture is saved.
    if (auto* window = dynamic_cast<detail::WindowWidget*>(view)) {
        QPainter painter(&picture);
        for (auto* dialog : window->findChildren<detail::ContentDialogWidget*>()) {
            if (dialog->is_open()) {
                // The dialog is drawn over a dimmed window, as the desktop shows it.
                painter.fillRect(picture.rect(), QColor(0, 0, 0, 0x4D));
                const QPixmap shown = dialog->grab();
                // Centred on the picture: a dialog 300 wide on a picture 800 wide starts at x =
                // 250.
                painter.drawPixmap((picture.width() - shown.width()) / 2,
                                   (picture.height() - shown.height()) / 2, shown);
            }
        }
    }
    if (!picture.save(detail::to_qstring(path), "PNG")) {
        return std::unexpected(make_error("Could not write " + std::string(path) + "."));
    }
    return {};
}

}  // namespace quorvel::platform::testing
