#pragma once

// TabView: closable, reorderable tabs with a "+" button; each TabViewItem has a header element,
// a content element and an optional context menu (right click on its tab).

#include <functional>
#include <optional>

#include "platform/element_vector.h"
#include "platform/menus.h"
#include "platform/ui_element.h"

namespace quorvel::platform {

class TabViewItem : public UIElement {
  public:
    using UIElement::UIElement;
    static constexpr std::string_view type_name = "TabViewItem";
    static bool accepts(ElementKind kind) { return kind == ElementKind::TabViewItem; }

    // A new, empty item that is not in any TabView yet.
    [[nodiscard]] static TabViewItem Create();

    // The header shown in the tab (a parentless element, e.g. a parsed StackPanel).
    [[nodiscard]] Status Header(const UIElement& header) const;
    [[nodiscard]] Result<UIElement> Header() const;
    // The page shown while the tab is selected (a parentless element).
    [[nodiscard]] Status Content(const UIElement& content) const;
    [[nodiscard]] Result<UIElement> Content() const;
    [[nodiscard]] Status HorizontalContentAlignment(HorizontalAlignment value) const;
    [[nodiscard]] Status VerticalContentAlignment(VerticalAlignment value) const;
    // The menu shown on a right click on the tab; the item keeps it alive.
    [[nodiscard]] Status ContextFlyout(const MenuFlyout& menu) const;
    [[nodiscard]] Result<MenuFlyout> ContextFlyout() const;
    // The tool tip of the item's tab in the strip (its page has none of its own), plain text
    // shown as it is and read by screen readers as the tab's description; kept when it moves.
    [[nodiscard]] Status TabToolTip(std::string_view value) const;
    [[nodiscard]] Result<std::string> TabToolTip() const;
};

// TabItems is in visual order (the user can drag tabs).
class TabView : public UIElement {
  public:
    using UIElement::UIElement;
    static constexpr std::string_view type_name = "TabView";
    static bool accepts(ElementKind kind) { return kind == ElementKind::TabView; }

    [[nodiscard]] ElementVector<TabViewItem> TabItems() const {
        return {*this, detail::VectorId::TabItems};
    }
    [[nodiscard]] Result<std::optional<TabViewItem>> SelectedItem() const;
    // The item must be one of TabItems.
    [[nodiscard]] Status SelectedItem(const TabViewItem& item) const;

    // After the selected tab changed (also when a tab is added to an empty view or removed).
    [[nodiscard]] Status SelectionChanged(std::function<void(const TabView& sender)> handler) const;
    // The "+" button.
    [[nodiscard]] Status AddTabButtonClick(
        std::function<void(const TabView& sender)> handler) const;
    // A tab's close button; the tab stays until the handler removes it.
    [[nodiscard]] Status TabCloseRequested(
        std::function<void(const TabView& sender, const TabViewItem& tab)> handler) const;
};

}  // namespace quorvel::platform
