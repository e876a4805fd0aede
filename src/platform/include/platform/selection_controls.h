#pragma once

// ComboBox, SelectorBar and ListView: controls with a selected item.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/element_vector.h"
#include "platform/events.h"
#include "platform/ui_element.h"

namespace quorvel::platform {

// A drop-down list of texts (x:String or ComboBoxItem items). An editable box (IsEditable)
// behaves as in the markup platform: typing changes only Text; when the typed text is committed
// (Enter, or focus leaving the box), text that equals an item (exactly, case-sensitive) selects
// that item and any other text becomes the value with SelectedIndex -1, raising
// SelectionChanged whenever the value differs from the last one. Picking an item from the list
// selects it at once. SelectionChanged follows every change of SelectedIndex.
class ComboBox : public UIElement {
  public:
    using UIElement::UIElement;
    static constexpr std::string_view type_name = "ComboBox";
    static bool accepts(ElementKind kind) { return kind == ElementKind::ComboBox; }

    // -1 when nothing is selected.
    [[nodiscard]] Result<std::int32_t> SelectedIndex() const;
    // -1 clears the selection; an index past the items is out_of_bounds_code.
    [[nodiscard]] Status SelectedIndex(std::int32_t value) const;
    // The text shown: the edit text of an editable box, else the selected item's text.
    [[nodiscard]] Result<std::string> Text() const;
    // Sets the edit text of an editable box without changing the selection
    // (invalid_argument_code on a box that is not editable).
    [[nodiscard]] Status Text(std::string_view value) const;
    [[nodiscard]] Result<bool> IsEditable() const;
    // The item texts in order.
    [[nodiscard]] Result<std::vector<std::string>> ItemTexts() const;

    [[nodiscard]] Status SelectionChanged(
        std::function<void(const ComboBox& sender)> handler) const;
};

// One item of a ComboBox written as <ComboBoxItem Content="..."/> (never looked up at run time).
class ComboBoxItem : public UIElement {
  public:
    using UIElement::UIElement;
    static constexpr std::string_view type_name = "ComboBoxItem";
    static bool accepts(ElementKind kind) { return kind == ElementKind::ComboBoxItem; }

    [[nodiscard]] Result<std::string> Content() const;
};

class SelectorBarItem : public UIElement {
  public:
    using UIElement::UIElement;
    static constexpr std::string_view type_name = "SelectorBarItem";
    static bool accepts(ElementKind kind) { return kind == ElementKind::SelectorBarItem; }

    [[nodiscard]] Result<std::string> Text() const;
    [[nodiscard]] Result<bool> IsSelected() const;
    // Selecting an item deselects the others of its bar and raises the bar's SelectionChanged.
    [[nodiscard]] Status IsSelected(bool value) const;
};

// A row of tab-like items with a mark under the selected one.
class SelectorBar : public UIElement {
  public:
    using UIElement::UIElement;
    static constexpr std::string_view type_name = "SelectorBar";
    static bool accepts(ElementKind kind) { return kind == ElementKind::SelectorBar; }

    [[nodiscard]] ElementVector<SelectorBarItem> Items() const {
        return {*this, detail::VectorId::SelectorBarItems};
    }
    // The selected item, or nothing.
    [[nodiscard]] Result<std::optional<SelectorBarItem>> SelectedItem() const;
    [[nodiscard]] Status SelectedItem(const SelectorBarItem& item) const;

    [[nodiscard]] Status SelectionChanged(
        std::function<void(const SelectorBar& sender)> handler) const;
};

// A vertical, scrolling list whose items are elements (rows parsed from markup). Single
// selection; Up/Down move it; rows let the mouse through to the list.
class ListView : public UIElement {
  public:
    using UIElement::UIElement;
    static constexpr std::string_view type_name = "ListView";
    static bool accepts(ElementKind kind) { return kind == ElementKind::ListView; }

    [[nodiscard]] ElementVector<UIElement> Items() const {
        return {*this, detail::VectorId::ListItems};
    }
    // -1 when nothing is selected.
    [[nodiscard]] Result<std::int32_t> SelectedIndex() const;
    [[nodiscard]] Status SelectedIndex(std::int32_t value) const;

    [[nodiscard]] Status SelectionChanged(
        std::function<void(const ListView& sender)> handler) const;
    // A double click on a row (the row under the pointer is selected first).
    [[nodiscard]] Status DoubleTapped(std::function<void(const ListView& sender)> handler) const;
    [[nodiscard]] Status KeyDown(
        std::function<void(const ListView& sender, KeyRoutedEventArgs& args)> handler) const;
};

}  // namespace quorvel::platform
