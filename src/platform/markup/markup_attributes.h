#pragma once

// Inside the platform library: what the loader knows of an attribute by its name alone (which
// common property it is, whether it takes any text or a brush), and the common properties every
// visual element has. A row of the history list is built from some forty attributes, hundreds
// of rows at a time, so each name is looked up once in a table instead of compared in turn.

#include <QtCore/QStringView>

#include <cstdint>

#include "objects/node.h"

namespace quorvel::platform::detail {

// The attributes every visual element takes (set_common_property).
enum class CommonProperty : std::uint8_t {
    None,
    GridRow,
    GridColumn,
    Margin,
    Padding,
    HorizontalAlignment,
    VerticalAlignment,
    Width,
    Height,
    MinWidth,
    MinHeight,
    MaxWidth,
    Visibility,
    ToolTip,
    AutomationName,
};

struct AttributeTraits {
    CommonProperty common = CommonProperty::None;
    // Takes any text, braces included, so escaped user text stays text.
    bool takes_text = false;
    // Takes a brush, which may be a {ThemeResource ...} extension.
    bool takes_brush = false;
};

// The traits of an attribute name; all false and None for a name of no special kind.
AttributeTraits attribute_traits(QStringView name);
// Applies the common property `property` (named `name` in the markup) to the node; false when
// the node takes no common properties (it is no widget, or a menu bar item).
PropertyResult set_common_property(Node& node, CommonProperty property, QStringView name,
                                   QStringView value);

}  // namespace quorvel::platform::detail
