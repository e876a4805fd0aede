/*
 * Maps the markup's element names to kinds and builds the object behind each kind. element_type
 * looks a name up in a constant table and returns its kind together with the content model, which
 * says what may be nested inside; create_element then switches on that kind and returns a new
 * Node. The table and the switch must be kept in step: a kind without a table entry cannot be
 * found by name, and one without a case in the switch gives a null pointer.
 */
#include "markup/markup_elements.h"

#include <array>

#include "controls/button_widgets.h"
#include "controls/indicator_widgets.h"
#include "controls/selection_widgets.h"
#include "controls/text_widgets.h"
#include "layout/panel_widgets.h"
#include "markup/markup_values.h"
#include "windows/menu_objects.h"
#include "windows/window_widgets.h"

namespace quorvel::platform::detail {

namespace {

// The count is written out by hand. One entry too many does not compile, but one too few leaves a
// blank entry at the end, so change the number along with the list. The third column is the
// content model: Border, ScrollViewer, Button and ContentDialog hold a single element, while Grid
// and StackPanel take a list of children.
constexpr std::array<ElementType, 27> element_types = {{
    {u"Grid", ElementKind::Grid, ContentModel::Children},
    {u"StackPanel", ElementKind::StackPanel, ContentModel::Children},
    {u"Border", ElementKind::Border, ContentModel::Single},
    {u"ScrollViewer", ElementKind::ScrollViewer, ContentModel::Single},
    {u"TextBlock", ElementKind::TextBlock, ContentModel::None},
    {u"TextBox", ElementKind::TextBox, ContentModel::None},
    {u"PasswordBox", ElementKind::PasswordBox, ContentModel::None},
    {u"AutoSuggestBox", ElementKind::AutoSuggestBox, ContentModel::None},
    {u"ComboBox", ElementKind::ComboBox, ContentModel::ComboItems},
    {u"ComboBoxItem", ElementKind::ComboBoxItem, ContentModel::None},
    {u"Button", ElementKind::Button, ContentModel::Single},
    {u"HyperlinkButton", ElementKind::HyperlinkButton, ContentModel::None},
    {u"CheckBox", ElementKind::CheckBox, ContentModel::None},
    {u"RadioButton", ElementKind::RadioButton, ContentModel::None},
    {u"ProgressRing", ElementKind::ProgressRing, ContentModel::None},
    {u"FontIcon", ElementKind::FontIcon, ContentModel::None},
    {u"SelectorBar", ElementKind::SelectorBar, ContentModel::SelectorItems},
    {u"SelectorBarItem", ElementKind::SelectorBarItem, ContentModel::None},
    {u"ListView", ElementKind::ListView, ContentModel::None},
    {u"MenuBar", ElementKind::MenuBar, ContentModel::MenuBarItems},
    {u"MenuBarItem", ElementKind::MenuBarItem, ContentModel::MenuItems},
    {u"MenuFlyout", ElementKind::MenuFlyout, ContentModel::MenuItems},
    {u"MenuFlyoutItem", ElementKind::MenuFlyoutItem, ContentModel::None},
    {u"MenuFlyoutSeparator", ElementKind::MenuFlyoutSeparator, ContentModel::None},
    {u"KeyboardAccelerator", ElementKind::KeyboardAccelerator, ContentModel::None},
    {u"ContentDialog", ElementKind::ContentDialog, ContentModel::Single},
    {u"TabView", ElementKind::TabView, ContentModel::None},
}};

}  // namespace

// Returns a copy of the entry, or nullopt for an unknown name, which differs from a known element
// whose content model is None. The match is exact, case included.
std::optional<ElementType> element_type(QStringView name) {
    for (const ElementType& type : element_types) {
        if (type.name == name) {
            return type;
        }
    }
    return std::nullopt;
}

// The caller receives a new object. Where `parent` is passed on, it goes to the new widget's
// constructor. Combo box items, the menu bar, the menu objects, accelerators and dialogs are built
// without it, so whoever receives one of these has to place it or see to its lifetime.
Node* create_element(const ElementType& type, QStringView accepts_return, QWidget* parent) {
    switch (type.kind) {
        case ElementKind::Grid:
            return new GridWidget(parent);
        case ElementKind::StackPanel:
            return new StackPanelWidget(parent);
        case ElementKind::Border:
            return new BorderWidget(parent);
        case ElementKind::ScrollViewer:
            return new ScrollViewerWidget(parent);
        case ElementKind::TextBlock:
            return new TextBlockWidget(parent);
        case ElementKind::TextBox: {
            // Whether the box has several lines is a constructor argument, so this attribute must
            // be known before the object exists and cannot wait for the others. A value that
            // parse_bool does not take counts as a single line. No other kind reads
            // `accepts_return`.
            const auto multi_line = parse_bool(accepts_return);
            return new TextBoxWidget(multi_line.value_or(false), parent);
        }
        case ElementKind::PasswordBox:
            return new PasswordBoxWidget(parent);
        case ElementKind::AutoSuggestBox:
            return new AutoSuggestBoxWidget(parent);
        case ElementKind::ComboBox:
            return new ComboBoxWidget(parent);
        case ElementKind::ComboBoxItem:
            return new ComboBoxItemObject;
        case ElementKind::Button:
            return new ButtonWidget(parent);
        case ElementKind::HyperlinkButton:
            return new HyperlinkButtonWidget(parent);
        case ElementKind::CheckBox:
            return new CheckBoxWidget(parent);
        case ElementKind::RadioButton:
            return new RadioButtonWidget(parent);
        case ElementKind::ProgressRing:
            return new ProgressRingWidget(parent);
        case ElementKind::FontIcon:
            return new FontIconWidget(parent);
        case ElementKind::SelectorBar:
            return new SelectorBarWidget(parent);
        case ElementKind::SelectorBarItem:
            return new SelectorBarItemWidget(parent);
        case ElementKind::ListView:
            return new ListViewWidget(parent);
        case ElementKind::MenuBar:
            return new MenuBarWidget;
        case ElementKind::MenuBarItem:
        case ElementKind::MenuFlyout:
            // One class serves both kinds, so the kind is handed over to tell a menu bar item from
            // a flyout.
            return new MenuObject(type.kind);
        case ElementKind::MenuFlyoutItem:
        case ElementKind::MenuFlyoutSeparator:
            // Items and separators share a class in the same way, told apart by the kind.
            return new MenuActionObject(type.kind);
        case ElementKind::KeyboardAccelerator:
            return new KeyboardAcceleratorObject;
        case ElementKind::ContentDialog:
            return new ContentDialogWidget;
        case ElementKind::TabView:
            return new TabViewWidget(parent);
        // These kinds are listed instead of caught by a default, so a compiler that warns about
        // unhandled enumerators can point out a kind added later.
        case ElementKind::TabViewItem:
        case ElementKind::Window:
            break;
    }
    // Reached for a tab item or a window. Neither is in the table, so a type obtained from
    // element_type does not end here; one put together by hand can, and its caller must expect
    // null.
    return nullptr;
}

}  // namespace quorvel::platform::detail
