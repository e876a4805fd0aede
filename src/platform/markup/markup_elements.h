#pragma once

// Inside the platform library: the element kinds the markup may name and how each is created.

#include <QtCore/QStringView>

#include <optional>

#include "objects/node.h"

namespace quorvel::platform::detail {

// What an element may contain.
enum class ContentModel : std::uint8_t {
    None,           // no children
    Children,       // any number of visual elements (Grid, StackPanel)
    Single,         // one visual element (Border, Button, ScrollViewer, ContentDialog)
    ComboItems,     // x:String or ComboBoxItem
    SelectorItems,  // SelectorBarItem
    MenuItems,      // MenuFlyoutItem, MenuFlyoutSeparator
    MenuBarItems,   // MenuBarItem
};

struct ElementType {
    QStringView name;
    ElementKind kind;
    ContentModel content;
};

// The type of a markup element name, or nothing for an unknown name.
std::optional<ElementType> element_type(QStringView name);
// A new object for the element, a child of `parent` when given (creating a widget inside its
// parent is much cheaper than moving it there); `accepts_return` (the AcceptsReturn attribute,
// null when absent) chooses the form of a TextBox.
Node* create_element(const ElementType& type, QStringView accepts_return,
                     QWidget* parent = nullptr);

}  // namespace quorvel::platform::detail
