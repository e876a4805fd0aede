/*
 * Makes Qt menus, menu bars and actions usable as markup elements, with keyboard accelerators
 * beside them. Item hosts keep no list of their own: positions are those of Qt's action list, so
 * the two cannot drift apart. A flyout or bar menu holds actions, while a bar holds menus and
 * reaches each through the action that stands for it. Inserting an element gives it the container
 * as parent, and taking it out clears the parent, so the element outlives the container. Clicks
 * and openings arrive as Qt signals and are passed on as events.
 */
#include "windows/menu_objects.h"

#include <optional>

#include "markup/markup_values.h"
#include "theme/icons.h"

namespace quorvel::platform::detail {

// Collapsed items count too, since hiding an action leaves it in the list.
std::uint32_t MenuItemHost::size() const {
    return static_cast<std::uint32_t>(menu_->actions().size());
}

// The index must be below size(); it is not checked here.
Node* MenuItemHost::at(std::uint32_t index) const {
    return node_of(menu_->actions().at(static_cast<qsizetype>(index)));
}

// Must be asked before insert(), which casts the node's object to QAction unchecked.
bool MenuItemHost::accepts(const Node& node) const {
    return node.kind() == ElementKind::MenuFlyoutItem ||
           node.kind() == ElementKind::MenuFlyoutSeparator;
}

Status MenuItemHost::insert(std::uint32_t index, Node& node) {
    auto* action = static_cast<QAction*>(node.object());
    const auto actions = menu_->actions();
    // Qt appends when there is no action to insert before. With two items, index 1 goes between
    // them and index 2 goes to the end.
    QAction* before = index < actions.size() ? actions.at(static_cast<qsizetype>(index)) : nullptr;
    // insertAction() does not take ownership, so the parent is set here. The item also finds its
    // menu through parent() when it is triggered.
    action->setParent(menu_);
    menu_->insertAction(before, action);
    return {};
}

Node* MenuItemHost::take(std::uint32_t index) {
    QAction* action = menu_->actions().at(static_cast<qsizetype>(index));
    menu_->removeAction(action);
    // Without this the menu would still delete the item along with itself.
    action->setParent(nullptr);
    return node_of(action);
}

// One class serves both flyouts and the menus of a bar; only a flyout raises Opening. The signal
// comes before the menu appears, so handlers can still change its items.
MenuObject::MenuObject(ElementKind kind) : Node(kind), host_(this) {
    connect(this, &QMenu::aboutToShow, this, [this] {
        if (this->kind() == ElementKind::MenuFlyout) {
            raise_event(*this, opening, handle<MenuFlyout>());
        }
    });
}

PropertyResult MenuObject::set_property(QStringView name, QStringView value) {
    if (kind() == ElementKind::MenuBarItem && name == u"Title") {
        title_ = text_value(value);
        // Alt and the first letter opens the menu ("File": Alt+F); an '&' of the title is text.
        QString shown = title_;
        shown.replace(u'&', QStringLiteral("&&"));
        // Qt reads "&&" as a plain '&' and a single one as the mark of the access key, so "Save &
        // Load" becomes "&Save && Load". An empty title gets no mark, and title_ keeps the text as
        // it was given.
        setTitle(shown.isEmpty() ? shown : u'&' + shown);
        return true;
    }
    return false;
}

ItemHost* MenuObject::items(VectorId id) {
    return id == VectorId::MenuItems ? &host_ : nullptr;
}

void MenuObject::set_collapsed(bool collapsed) {
    Node::set_collapsed(collapsed);
    // The entry in the menu bar is the menu's action, so hiding that takes the menu off the bar.
    menuAction()->setVisible(!collapsed);
}

MenuBarWidget::MenuBarWidget() : Node(ElementKind::MenuBar) {
    // Keeps the bar inside the window on platforms that would otherwise move it to a system-wide
    // menu bar.
    setNativeMenuBar(false);
}

ItemHost* MenuBarWidget::items(VectorId id) {
    return id == VectorId::MenuBarItems ? this : nullptr;
}

std::uint32_t MenuBarWidget::size() const {
    return static_cast<std::uint32_t>(actions().size());
}

// The bar's actions are not elements themselves; the element is the menu behind each.
Node* MenuBarWidget::at(std::uint32_t index) const {
    QAction* action = actions().at(static_cast<qsizetype>(index));
    return node_of(action->menu());
}

bool MenuBarWidget::accepts(const Node& node) const {
    return node.kind() == ElementKind::MenuBarItem;
}

Status MenuBarWidget::insert(std::uint32_t index, Node& node) {
    auto* menu = static_cast<MenuObject*>(node.object());
    const auto current = actions();
    QAction* before = index < current.size() ? current.at(static_cast<qsizetype>(index)) : nullptr;
    // setParent() without flags would reset them and turn the popup menu into a plain child
    // widget, so its flags are passed along.
    menu->setParent(this, menu->windowFlags());
    insertMenu(before, menu);
    return {};
}

Node* MenuBarWidget::take(std::uint32_t index) {
    QAction* action = actions().at(static_cast<qsizetype>(index));
    // Removing the menu's action from the bar does not delete the menu, which is then detached
    // with its popup flags kept.
    QMenu* menu = action->menu();
    removeAction(action);
    menu->setParent(nullptr, menu->windowFlags());
    return node_of(menu);
}

MenuActionObject::MenuActionObject(ElementKind kind) : Node(kind) {
    setSeparator(kind == ElementKind::MenuFlyoutSeparator);
    connect(this, &QAction::triggered, this, [this] {
        // A click closes the menu before the item runs; an assistive tool triggers the item
        // in its open menu, which then closes the same way.
        if (auto* menu = qobject_cast<QMenu*>(parent()); menu != nullptr && menu->isVisible()) {
            menu->hide();
        }
        raise_event(*this, click, handle<UIElement>());
    });
}

PropertyResult MenuActionObject::set_property(QStringView name, QStringView value) {
    if (kind() == ElementKind::MenuFlyoutItem && name == u"Text") {
        setText(text_value(value));
        return true;
    }
    return false;
}

void MenuActionObject::set_collapsed(bool collapsed) {
    Node::set_collapsed(collapsed);
    setVisible(!collapsed);
}

// The glyph is kept beside the icon because the icon is drawn in the theme's colours: a theme
// change calls this again with the same glyph. Zero stands for no glyph.
void MenuActionObject::set_icon_glyph(char32_t glyph) {
    glyph_ = glyph;
    setIcon(glyph_icon(glyph));
}

// setShortcuts() replaces the whole list, so the present keys are read first and the new one goes
// last.
void MenuActionObject::add_accelerator(const QKeySequence& keys) {
    QList<QKeySequence> all = shortcuts();
    all.append(keys);
    setShortcuts(all);
    // Accelerators work anywhere in the window that shows the menu.
    setShortcutContext(Qt::WindowShortcut);
}

namespace {

// The keys of a KeyboardAccelerator's Modifiers ("Control,Shift"); nothing for an unknown one.
std::optional<Qt::KeyboardModifiers> accelerator_modifiers(QStringView value) {
    // Names are matched exactly, with spaces around them ignored: "Control, Shift" gives both
    // modifiers. An empty value yields one empty part and so counts as unknown.
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    for (QStringView part : value.split(u',')) {
        part = part.trimmed();
        if (part == u"None") {
            continue;
        }
        if (part == u"Control") {
            modifiers |= Qt::ControlModifier;
        } else if (part == u"Shift") {
            modifiers |= Qt::ShiftModifier;
        } else if (part == u"Menu") {
            modifiers |= Qt::AltModifier;
        } else {
            return std::nullopt;
        }
    }
    return modifiers;
}

// The Qt key of a KeyboardAccelerator's Key: A to Z or F1 to F12; nothing for any other.
std::optional<int> accelerator_key(QStringView value) {
    // Capital letters only: "S" is 18 places after "A", and Qt's letter keys run in the same
    // order. A lone "F" is the letter and ends here.
    if (value.size() == 1 && value.at(0) >= u'A' && value.at(0) <= u'Z') {
        return Qt::Key_A + (value.at(0).unicode() - u'A');
    }
    if (value.size() >= 2 && value.at(0) == u'F') {
        // "F5" gives Key_F1 + 4; "F0" and "F13" are out of range and give nothing.
        auto number = parse_int(value.sliced(1));
        if (number && *number >= 1 && *number <= 12) {
            return Qt::Key_F1 + (*number - 1);
        }
    }
    return std::nullopt;
}

}  // namespace

// Each value is parsed before it is stored, so a bad one leaves the former setting.
PropertyResult KeyboardAcceleratorObject::set_property(QStringView name, QStringView value) {
    if (name == u"Modifiers") {
        const auto modifiers = accelerator_modifiers(value);
        if (!modifiers) {
            return std::unexpected(invalid_value(name, value));
        }
        modifiers_ = *modifiers;
        return true;
    }
    if (name == u"Key") {
        const auto key = accelerator_key(value);
        if (!key) {
            return std::unexpected(invalid_value(name, value));
        }
        key_ = *key;
        return true;
    }
    return false;
}

// Zero means that no key was set. Modifiers may be left out, but without a key there is nothing to
// press.
Status KeyboardAcceleratorObject::finish_markup() {
    if (key_ == 0) {
        return std::unexpected(Error{0, "KeyboardAccelerator needs a Key."});
    }
    return {};
}

QKeySequence KeyboardAcceleratorObject::keys() const {
    return QKeySequence(QKeyCombination(modifiers_, static_cast<Qt::Key>(key_)));
}

}  // namespace quorvel::platform::detail

namespace quorvel::platform {

using detail::MenuActionObject;
using detail::with_node;

Result<std::string> MenuFlyoutItem::Text() const {
    return with_node<MenuActionObject>(*this,
                                       [](auto* item) { return detail::to_std(item->text()); });
}

// The glyph is a whole code point, which may need two UTF-16 units, hence the conversion from
// UCS-4. No glyph gives an empty string.
Result<std::string> MenuFlyoutItem::IconGlyph() const {
    return with_node<MenuActionObject>(*this, [](auto* item) {
        const char32_t glyph = item->icon_glyph();
        return glyph == 0 ? std::string() : QString::fromUcs4(&glyph, 1).toStdString();
    });
}

// The first accelerator only, in the portable form such as "Ctrl+S", which is the same on every
// platform.
Result<std::string> MenuFlyoutItem::AcceleratorText() const {
    return with_node<MenuActionObject>(*this, [](auto* item) {
        return detail::to_std(item->shortcut().toString(QKeySequence::PortableText));
    });
}

Status MenuFlyoutItem::Click(std::function<void(const UIElement&)> handler) const {
    return with_node<MenuActionObject>(
        *this, [&](auto* item) { item->click.push_back(std::move(handler)); });
}

Result<bool> MenuFlyoutItem::IsChecked() const {
    return with_node<MenuActionObject>(*this, [](auto* item) { return item->isChecked(); });
}

// Setting either value, even false, makes the item checkable from then on. Qt then flips the mark
// on each trigger before it sends the signal, so a Click handler reads the new state.
Status MenuFlyoutItem::IsChecked(bool value) const {
    return with_node<MenuActionObject>(*this, [value](auto* item) {
        item->setCheckable(true);
        item->setChecked(value);
    });
}

Result<std::string> MenuBarItem::Title() const {
    return with_node<detail::MenuObject>(
        *this, [](auto* menu) { return detail::to_std(menu->title_text()); });
}

// Handlers add up and run each time the flyout is about to show.
Status MenuFlyout::Opening(std::function<void(const MenuFlyout&)> handler) const {
    return with_node<detail::MenuObject>(
        *this, [&](auto* menu) { menu->opening.push_back(std::move(handler)); });
}

}  // namespace quorvel::platform
