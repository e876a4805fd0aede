/*
 * Classifies attribute names and applies the properties that visual elements share.
 * attribute_traits turns a name into a CommonProperty and two flags by way of one constant table,
 * and set_common_property acts on that property. It deals with the tool tip and the accessible
 * name itself and passes the rest to set_layout_property, which leaves the sizes to set_size.
 * Those helpers report a bad value as plain false; set_common_property turns that into an error
 * with the name and value, since its own false means that the node takes no such property.
 */
#include "markup/markup_attributes.h"

#include <cmath>

#include "accessibility/accessibility.h"
#include "controls/long_text.h"
#include "markup/markup_values.h"

namespace quorvel::platform::detail {

namespace {

struct NamedTraits {
    QStringView name;
    AttributeTraits traits;
};

// The values are positional: takes_text, then takes_brush. Reordering the two flags in
// AttributeTraits would swap their meaning here without a compile error.
constexpr AttributeTraits text{CommonProperty::None, true, false};
constexpr AttributeTraits brush{CommonProperty::None, false, true};

constexpr AttributeTraits common(CommonProperty property, bool takes_text = false) {
    return {property, takes_text, false};
}

// The first match wins, so a name belongs here once. Entries with CommonProperty::None only tell
// how the value is to be read; set_common_property returns false for them.
constexpr NamedTraits named_traits[] = {
    {u"Grid.Row", common(CommonProperty::GridRow)},
    {u"Grid.Column", common(CommonProperty::GridColumn)},
    {u"Margin", common(CommonProperty::Margin)},
    {u"Padding", common(CommonProperty::Padding)},
    {u"HorizontalAlignment", common(CommonProperty::HorizontalAlignment)},
    {u"VerticalAlignment", common(CommonProperty::VerticalAlignment)},
    {u"Width", common(CommonProperty::Width)},
    {u"Height", common(CommonProperty::Height)},
    {u"MinWidth", common(CommonProperty::MinWidth)},
    {u"MinHeight", common(CommonProperty::MinHeight)},
    {u"MaxWidth", common(CommonProperty::MaxWidth)},
    {u"Visibility", common(CommonProperty::Visibility)},
    {u"ToolTipService.ToolTip", common(CommonProperty::ToolTip, true)},
    {u"AutomationProperties.Name", common(CommonProperty::AutomationName, true)},
    {u"Text", text},
    {u"PlaceholderText", text},
    {u"Header", text},
    {u"Content", text},
    {u"Title", text},
    {u"PrimaryButtonText", text},
    {u"CloseButtonText", text},
    {u"Background", brush},
    {u"Foreground", brush},
    {u"BorderBrush", brush},
};

// Halves go away from zero: 10.5 becomes 11.
int rounded(double value) {
    return static_cast<int>(std::lround(value));
}

// Width, Height, MinWidth, MinHeight or MaxWidth; false for a value they do not take.
bool set_size(QWidget& view, CommonProperty property, QStringView value) {
    auto size = parse_size(value);
    if (!size) {
        return false;
    }
    const int pixels = rounded(*size);
    // A fixed size sets both the minimum and the maximum, so the order of calls counts: width 100
    // followed by minimum width 50 leaves a range of 50 to 100.
    switch (property) {
        case CommonProperty::Width:
            view.setFixedWidth(pixels);
            break;
        case CommonProperty::Height:
            view.setFixedHeight(pixels);
            break;
        case CommonProperty::MinWidth:
            view.setMinimumWidth(pixels);
            break;
        case CommonProperty::MinHeight:
            view.setMinimumHeight(pixels);
            break;
        // Stands for MaxWidth. set_layout_property sends whatever it has no case for to this
        // function, so a new common property without a case there would end up setting the maximum
        // width.
        default:
            view.setMaximumWidth(pixels);
            break;
    }
    return true;
}

// Parses `value` with `parse` and stores it in `target`; false for a value it does not take.
template <class Target, class Parse>
bool store(Target& target, Parse parse, QStringView value) {
    // The target is written only after a successful parse, so a refused value leaves the old one
    // in place.
    auto parsed = parse(value);
    if (!parsed) {
        return false;
    }
    target = *parsed;
    return true;
}

// The common properties but for the tool tip and name; false for a value they do not take.
bool set_layout_property(Node& node, CommonProperty property, QStringView value) {
    switch (property) {
        case CommonProperty::GridRow:
        case CommonProperty::GridColumn: {
            auto index = parse_int(value);
            // Negative indexes are refused. There is no upper limit here, as the grid's
            // definitions are not looked at.
            if (!index || *index < 0) {
                return false;
            }
            (property == CommonProperty::GridRow ? node.grid_row : node.grid_column) = *index;
            return true;
        }
        case CommonProperty::Margin:
            return store(node.margin, parse_thickness, value);
        case CommonProperty::Padding: {
            auto thickness = parse_thickness(value);
            if (thickness) {
                // Goes through the virtual setter instead of store(), because node types react
                // differently: a border adds its stroke before setting margins.
                node.set_padding(*thickness);
            }
            return thickness.has_value();
        }
        case CommonProperty::HorizontalAlignment:
            return store(node.horizontal_alignment, parse_horizontal_alignment, value);
        case CommonProperty::VerticalAlignment:
            return store(node.vertical_alignment, parse_vertical_alignment, value);
        case CommonProperty::Visibility: {
            auto visibility = parse_visibility(value);
            if (visibility) {
                node.set_collapsed(*visibility == platform::Visibility::Collapsed);
            }
            return visibility.has_value();
        }
        default:
            // The view is used unchecked; set_common_property has already turned away nodes
            // without one.
            return set_size(*node.view(), property, value);
    }
}

}  // namespace

// The comparison is exact, case included: "margin" does not match "Margin" and gets the default
// traits.
AttributeTraits attribute_traits(QStringView name) {
    // Names are compared by length first, so a pass over the few entries beats hashing them.
    for (const NamedTraits& entry : named_traits) {
        if (entry.name == name) {
            return entry.traits;
        }
    }
    return {};
}

PropertyResult set_common_property(Node& node, CommonProperty property, QStringView name,
                                   QStringView value) {
    QWidget* view = node.view();
    // Decided before the value is read, so even a malformed value gives false and not an error on
    // such a node.
    if (property == CommonProperty::None || view == nullptr ||
        node.kind() == ElementKind::MenuBarItem) {
        return false;
    }
    switch (property) {
        case CommonProperty::ToolTip: {
            // The node keeps the text value and the widget gets the form plain_tool_tip makes of
            // it. tool_tip_changed comes last, when both are already up to date.
            node.tool_tip = text_value(value);
            view->setToolTip(plain_tool_tip(node.tool_tip));
            tool_tip_changed(node);
            return true;
        }
        case CommonProperty::AutomationName: {
            node.automation_name = text_value(value);
            // A node may name an inner widget as its input view; the accessible name then goes to
            // that widget, otherwise to the outer one.
            QWidget* target = node.input_view();
            (target != nullptr ? target : view)->setAccessibleName(node.automation_name);
            return true;
        }
        default:
            // Here false can only mean a value that was not taken, as unsuitable nodes have
            // already returned above.
            if (!set_layout_property(node, property, value)) {
                return std::unexpected(invalid_value(name, value));
            }
            return true;
    }
}

}  // namespace quorvel::platform::detail
