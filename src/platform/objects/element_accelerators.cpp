// Keyboard accelerators of an element and what is inside it (UIElement::AddKeyboardAccelerator).

#include <QtGui/QShortcut>

#include "objects/node.h"

namespace quorvel::platform {

namespace {

// Tests each bit on its own, so combined modifiers carry over: Control with Shift gives
// ControlModifier | ShiftModifier, and no bits give NoModifier.
Qt::KeyboardModifiers qt_modifiers(VirtualKeyModifiers modifiers) {
    const auto bits = static_cast<std::uint8_t>(modifiers);
    Qt::KeyboardModifiers qt = Qt::NoModifier;
    if ((bits & static_cast<std::uint8_t>(VirtualKeyModifiers::Control)) != 0) {
        qt |= Qt::ControlModifier;
    }
    if ((bits & static_cast<std::uint8_t>(VirtualKeyModifiers::Menu)) != 0) {
        qt |= Qt::AltModifier;
    }
    if ((bits & static_cast<std::uint8_t>(VirtualKeyModifiers::Shift)) != 0) {
        qt |= Qt::ShiftModifier;
    }
    return qt;
}

// The Qt key of a virtual key; 0 for one without a counterpart.
int qt_key(VirtualKey key) {
    const auto code = static_cast<std::uint32_t>(key);
    // Letters run without gaps in both numberings, so the offset from 'A' carries over: 'C' is 2
    // past 'A' and becomes Key_A + 2, which is Key_C.
    if (code >= 'A' && code <= 'Z') {
        return static_cast<int>(Qt::Key_A + (code - 'A'));
    }
    switch (key) {
        case VirtualKey::Enter:
            return Qt::Key_Return;
        case VirtualKey::Escape:
            return Qt::Key_Escape;
        case VirtualKey::Tab:
            return Qt::Key_Tab;
        case VirtualKey::Back:
            return Qt::Key_Backspace;
        case VirtualKey::Delete:
            return Qt::Key_Delete;
        case VirtualKey::Space:
            return Qt::Key_Space;
        case VirtualKey::Left:
            return Qt::Key_Left;
        case VirtualKey::Up:
            return Qt::Key_Up;
        case VirtualKey::Right:
            return Qt::Key_Right;
        case VirtualKey::Down:
            return Qt::Key_Down;
        // The 0 is not a usable key; AddKeyboardAccelerator turns it into an invalid-argument
        // error.
        default:
            return 0;
    }
}

}  // namespace

// Each call adds a further shortcut to the element's widget; an earlier one for the same keys is
// neither looked for nor replaced.
Status UIElement::AddKeyboardAccelerator(VirtualKeyModifiers modifiers, VirtualKey key,
                                         std::function<void()> invoked) const {
    auto node = detail::resolve<detail::Node>(*this);
    if (!node) {
        return std::unexpected(node.error());
    }
    QWidget* scope = (*node)->view();
    const int qt = qt_key(key);
    if (scope == nullptr || qt == 0) {
        return std::unexpected(detail::error_with(
            invalid_argument_code, "The element or the key cannot take a keyboard accelerator."));
    }
    // The widget is the shortcut's parent, so Qt deletes the shortcut along with it. The same
    // parent link is how KeyboardAcceleratorsEnabled finds it later.
    auto* shortcut =
        new QShortcut(QKeySequence(QKeyCombination(qt_modifiers(modifiers), Qt::Key(qt))), scope);
    // Fires only while the focus is on this widget or inside it. Qt's default context would let it
    // fire from anywhere in the window.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, scope, [invoked = std::move(invoked)] {
        // While this exists, safe_delete defers to deleteLater, so a handler that removes the
        // element does not destroy the shortcut in the middle of its own signal.
        const detail::EventScope running;
        invoked();
    });
    return {};
}

Status UIElement::KeyboardAcceleratorsEnabled(bool enabled) const {
    auto node = detail::resolve<detail::Node>(*this);
    if (!node) {
        return std::unexpected(node.error());
    }
    QWidget* scope = (*node)->view();
    if (scope == nullptr) {
        return std::unexpected(
            detail::error_with(invalid_argument_code, "The element has no keyboard accelerators."));
    }
    // Looks at direct children only, so shortcuts of nested elements keep their state. The setting
    // is not remembered: a shortcut added after a call with false starts enabled.
    for (QShortcut* shortcut : scope->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly)) {
        shortcut->setEnabled(enabled);
    }
    return {};
}

}  // namespace quorvel::platform
