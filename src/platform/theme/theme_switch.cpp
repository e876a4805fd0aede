#include "theme/theme_switch.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "controls/button_widgets.h"
#include "markup/markup_attributes.h"
#include "objects/node.h"
#include "theme/theme_resources.h"
#include "windows/menu_objects.h"
#include "windows/window_widgets.h"

namespace quorvel::platform::detail {

namespace {

// The attribute names and values that named theme resources. Markup uses a few dozen, so each
// is kept once and nodes hold its index: a list row costs no copy of them.
std::vector<std::pair<QString, QString>>& theme_bound_texts() {
    static std::vector<std::pair<QString, QString>> texts;
    return texts;
}

// Sets the node's theme-resource attributes again: their colours were looked up when set.
void reapply_theme_bound(Node& node) {
    for (const std::uint32_t index : node.theme_bound) {
        const auto& [name, value] = theme_bound_texts()[index];
        PropertyResult applied =
            set_common_property(node, attribute_traits(name).common, name, value);
        if (applied && !*applied) {
            applied = node.set_property(name, value);
        }
    }
}

// What a widget drew or was given in the old theme's colours beyond its palette.
void show_theme(QWidget* widget) {
    if (widget == nullptr) {
        return;
    }
    if (Node* node = node_of(widget); node != nullptr && !node->theme_bound.empty()) {
        reapply_theme_bound(*node);
    }
    if (auto* button = dynamic_cast<ButtonWidget*>(widget);
        button != nullptr && button->is_accent()) {
        button->set_accent();
    } else if (auto* dialog = dynamic_cast<ContentDialogWidget*>(widget)) {
        dialog->primary_button()->setPalette(accent_palette(dialog->primary_button()->palette()));
    } else if (auto* tabs = dynamic_cast<TabViewWidget*>(widget)) {
        tabs->show_theme();
    } else if (auto* menu = qobject_cast<QMenu*>(widget)) {
        for (QAction* action : menu->actions()) {
            if (auto* item = dynamic_cast<MenuActionObject*>(action); item && item->icon_glyph()) {
                item->set_icon_glyph(item->icon_glyph());
            }
        }
    }
    widget->update();
}

}  // namespace

void remember_theme_bound(Node& node, QStringView name, QStringView value) {
    auto& texts = theme_bound_texts();
    auto text = std::ranges::find_if(texts, [&](const std::pair<QString, QString>& known) {
        return known.first == name && known.second == value;
    });
    if (text == texts.end()) {
        texts.emplace_back(name.toString(), value.toString());
        text = texts.end() - 1;
    }
    const auto index = static_cast<std::uint32_t>(text - texts.begin());
    for (std::uint32_t& bound : node.theme_bound) {
        if (texts[bound].first == name) {
            bound = index;
            return;
        }
    }
    node.theme_bound.push_back(index);
}

void switch_theme(Theme theme) {
    if (theme == current_theme()) {
        return;
    }
    use_theme(theme);
    for (QWidget* widget : QApplication::allWidgets()) {
        show_theme(widget);
    }
}

}  // namespace quorvel::platform::detail
