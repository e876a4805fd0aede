#pragma once

// Test and developer-tool support (library quorvel_platform_testing, never linked into the
// program): an offscreen application, user input as real key and mouse events, pictures and a
// text dump of an element tree.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/application.h"
#include "platform/content_dialog.h"
#include "platform/menus.h"
#include "platform/selection_controls.h"
#include "platform/tab_view.h"
#include "platform/text_controls.h"
#include "platform/window.h"

namespace quorvel::platform::testing {

// Creates the process's application on the "offscreen" platform (unless QT_QPA_PLATFORM says
// otherwise) with the light theme, once; later calls do nothing.
void ensure_test_application();
// Switches to `theme` as a change of the desktop's look does while the program runs: every
// open window and dialog shows it at once.
void switch_theme(Theme theme);
// Runs pending events, timers that are due, deferred deletions and queued low tasks (which
// do not wait for a paint here).
void process_events();
// Waits for every web opener started by start_web_opener to end, runs its finished handler,
// then process_events().
void wait_for_web_openers();

// A left mouse click in the middle of the element (a Button, CheckBox, SelectorBarItem, ...).
// A MenuFlyoutItem is clicked inside its open menu (error when its menu is not open).
[[nodiscard]] Status click(const UIElement& element);
// Focuses the element and types the text as key presses (UTF-8; no control characters).
[[nodiscard]] Status type_text(const UIElement& element, std::string_view text);
// Focuses the element and presses one key sequence, e.g. "Return", "Delete", "Down", "Ctrl+A".
[[nodiscard]] Status press_key(const UIElement& element, std::string_view key);
// Presses a key sequence in the window's focused widget (or the window), e.g. "Ctrl+T", "F1".
[[nodiscard]] Status press_window_key(const Window& window, std::string_view key);
// Double-clicks row `row` of the list.
[[nodiscard]] Status double_click_row(const ListView& list, std::uint32_t row);
// Picks item `index` from the open suggestion list with the keyboard (Down..., Return).
[[nodiscard]] Status choose_suggestion(const AutoSuggestBox& box, std::uint32_t index);
// Opens the combo box's list and picks item `index` with the mouse.
[[nodiscard]] Status choose_combo_item(const ComboBox& box, std::uint32_t index);

// The "+" button, a tab's close button, and a right click on a tab (opens its ContextFlyout).
[[nodiscard]] Status click_add_tab_button(const TabView& view);
[[nodiscard]] Status click_tab_close_button(const TabView& view, std::uint32_t index);
[[nodiscard]] Status right_click_tab(const TabView& view, std::uint32_t index);
// Opens a menu of the menu bar, as a click on its title does.
[[nodiscard]] Status open_menu_bar_item(const MenuBarItem& item);
// The context menu or menu bar menu that is open now, closed by this call.
void close_open_menus();

// The dialog shown over the window now, if any.
[[nodiscard]] Result<std::optional<ContentDialog>> open_dialog(const Window& window);
enum class DialogButton : std::uint8_t { Primary, Close };
// A mouse click on one of the dialog's buttons.
[[nodiscard]] Status click_dialog_button(const ContentDialog& dialog, DialogButton button);
// From now on every save dialog (show_save_file_dialog) is answered without being shown:
// `answer` gets the proposed name and returns the path chosen, or nothing to cancel. An empty
// function shows real dialogs again.
void answer_save_dialogs(
    std::function<std::optional<std::string>(std::string_view suggested_name)> answer);
// The same for every open dialog (show_open_file_dialog): `answer` returns the path picked, or
// nothing to cancel.
void answer_open_dialogs(std::function<std::optional<std::string>()> answer);
// From now on loading a markup text that contains `marker` fails with `error`, as a broken text
// would, so that a test reaches the failure paths of what builds elements; an empty marker lets
// every text load again.
void fail_markup_loads(std::string marker, Error error);
// From now on (until called again with false) every call through a handle of the element
// answers as it would if the element were closed, while the element stays shown and raises its
// events. An empty or closed handle is an error.
[[nodiscard]] Status refuse_calls(const DependencyObject& element, bool refused);
// The element that has keyboard focus in its window, as a handle, if it is one of ours.
[[nodiscard]] Result<std::optional<UIElement>> focused_element();

// Renders the element (laid out at `size`) or the window (resized to `size`, dialogs included)
// into a PNG file.
[[nodiscard]] Status render_png(const DependencyObject& target, std::string_view path,
                                SizeInt32 size);
// Saves what the display shows, the whole screen or the one native window `window_id` (an X11
// window id; 0 for the screen), as a PNG file: a picture of any program on that display.
[[nodiscard]] Status save_screen_png(std::string_view path, std::uint64_t window_id);
// Whether the element as drawn now has a pixel of exactly the colour of theme resource `key`
// ("SyntaxStringBrush"): the middle of a text stroke has the colour the text is drawn in. A
// translucent colour (a card's fill) is looked for as a 4x4 block of it drawn over the theme's
// window background.
[[nodiscard]] Result<bool> shows_theme_colour(const UIElement& element, std::string_view key);
// Rests the mouse over character `index` (UTF-16) of a single-line box, as a hover does, and
// returns the tool tip that shows (empty when none does).
[[nodiscard]] Result<std::string> hover_tool_tip(const TextBox& box, std::size_t index);
// The text of the tool tip a single-line box showed last (by hover or at the caret), as it
// shows; empty when the last one asked for was none.
[[nodiscard]] Result<std::string> shown_tool_tip(const TextBox& box);
// A rectangle in desktop coordinates, in the units of a WindowPlacement.
struct DesktopRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    bool operator==(const DesktopRect&) const = default;
    // Whether `inner` lies wholly inside this rectangle.
    [[nodiscard]] bool contains(const DesktopRect& inner) const;
};
// The available area of the primary screen (the whole screen where no panel takes a part).
[[nodiscard]] DesktopRect primary_screen_area();
// The window's outer rectangle as the platform reports it, its frame included.
[[nodiscard]] Result<DesktopRect> window_frame(const Window& window);

// What a read-only multi-line box shows in place of its text (body_views.h), a line each:
// "caption: {line}" when it has one, "picture: {w}x{h} drawn {w}x{h}" (its pixels and the size
// drawn) when one is shown, "hex: {n} rows, selected {first}-{last}" and the hex rows in view;
// or "text" when it shows its text.
[[nodiscard]] Result<std::string> shown_body_view(const TextBox& box);

// A compact dump of the element tree: one line per element, two spaces of indent per level,
// "Kind #Name" then the main properties ("Text=...", "Collapsed", "Disabled", ...).
[[nodiscard]] Result<std::string> dump_tree(const DependencyObject& root);

}  // namespace quorvel::platform::testing
