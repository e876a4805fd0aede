#pragma once

// Event arguments and handler types. Handlers are added and never removed; they run on the UI
// thread, synchronously inside the Qt signal (or the property change) that raised them, so a
// handler can run inside another handler. A handler should not throw.

#include <cstdint>
#include <functional>
#include <string>

namespace quorvel::platform {

// Virtual key codes as the screens use them (Enter 13, Delete 46). Keys without a code here
// arrive as None.
enum class VirtualKey : std::uint32_t {
    None = 0,
    Back = 8,
    Tab = 9,
    Enter = 13,
    Escape = 27,
    Space = 32,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    Delete = 46,
    // Letters are their upper-case ASCII codes, 65 to 90.
    C = 67,
    F = 70,
    I = 73,
    S = 83,
    W = 87,
    Z = 90,
};

// Modifier keys held with a key, combined with |.
enum class VirtualKeyModifiers : std::uint8_t {
    None = 0,
    Control = 1,
    Menu = 2,  // Alt
    Shift = 4,
};

constexpr VirtualKeyModifiers operator|(VirtualKeyModifiers a, VirtualKeyModifiers b) {
    return static_cast<VirtualKeyModifiers>(static_cast<std::uint8_t>(a) |
                                            static_cast<std::uint8_t>(b));
}

// Key down: set `handled` to stop the key before it reaches the control (so Enter in a text box
// then inserts nothing).
struct KeyRoutedEventArgs {
    VirtualKey key = VirtualKey::None;
    bool handled = false;
    bool shift = false;    // Shift is held with the key
    bool control = false;  // Control is held with the key
};

// A paste into a text box by the keyboard (Ctrl+V, Shift+Insert) or its context menu: the
// clipboard's text; set `handled` to keep it out of the box.
struct TextPasteEventArgs {
    std::string text;
    bool handled = false;
};

// Why an AutoSuggestBox's text changed.
enum class AutoSuggestionBoxTextChangeReason : std::uint8_t {
    UserInput,
    ProgrammaticChange,
    SuggestionChosen,
};

struct AutoSuggestBoxTextChangedEventArgs {
    AutoSuggestionBoxTextChangeReason reason = AutoSuggestionBoxTextChangeReason::UserInput;
};

// Primary button of a ContentDialog: set `cancel` to keep the dialog open.
struct ContentDialogButtonClickEventArgs {
    bool cancel = false;
};

}  // namespace quorvel::platform
