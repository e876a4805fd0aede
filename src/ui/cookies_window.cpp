/*
 * Shows the kept cookies in a single window per thread, held in window_slot. Opening builds the
 * window, wires its controls and fills the list; opening again refreshes it and brings it forward.
 * The handlers capture no window state but look in window_slot when they run, so they do nothing
 * once the window is gone. Each deletion changes the jar, asks the keeper to save it and lists the
 * jar again, which makes the jar the source and the rows a copy.
 */
#include "ui/cookies_window.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "request/cookie_jar.h"
#include "screen_parts/dialogs.h"
#include "screen_parts/error_lines.h"
#include "screen_parts/markup_loader.h"
#include "screen_parts/markup_text.h"
#include "screen_parts/window_icon.h"
#include "ui/cookie_keeper.h"
#include "ui/cookies_window_markup.h"

namespace quorvel {

namespace {

constexpr platform::SizeInt32 cookies_window_size{900, 560};

struct CookiesWindow {
    platform::Window window;
    platform::ListView list;
    platform::Button reveal_button;
    platform::TextBlock reveal_label;
    platform::Button clear_button;
    platform::TextBlock summary;
    // Must match the list row for row, because selected_cookie uses the list's index to look up
    // here.
    std::vector<KeptCookie> shown;  // the rows' cookies, in row order
    bool revealed = false;
};

// The UI thread's open Cookies window; no other thread can reach it.
thread_local std::unique_ptr<CookiesWindow> window_slot;

// For failures in handlers, which have no caller to return a Status to.
void report(const Status& status) {
    if (!status) {
        write_error_line("cookies window: ", status.error());
    }
}

std::string row_markup(const KeptCookie& cookie, bool revealed) {
    const std::string expiry = cookie_expiry_text(cookie.expires);
    // The accessible name leaves out the value even when values are shown. A cookie "id" with
    // domain "a.test", path "/x" and expiry 0 reads "id, a.test/x, Session".
    const std::string name = cookie.name + ", " + cookie.domain + cookie.path + ", " + expiry;
    return fill_template(
        cookie_row_template,
        {namespace_attributes, escape_xml(name), escape_xml(cookie.domain), escape_xml(cookie.path),
         escape_xml(cookie.name), escape_xml(revealed ? cookie.value : hidden_cookie_value),
         escape_xml(expiry)});
}

// Lists the jar's cookies again, keeping the selected row's place where it can.
Status refresh(CookiesWindow& state) {
    // Read before the list is cleared, since clearing takes the selection with it.
    const std::int32_t selected = state.list.SelectedIndex().value_or(-1);
    const std::shared_ptr<CookieJar> jar = kept_cookie_jar();
    state.shown = jar ? jar->cookies() : std::vector<KeptCookie>{};
    const auto items = state.list.Items();
    if (Status cleared = items.Clear(); !cleared) {
        return cleared;
    }
    for (const KeptCookie& cookie : state.shown) {
        auto row = load_markup<platform::Grid>(row_markup(cookie, state.revealed));
        if (!row) {
            return std::unexpected(row.error());
        }
        if (Status added = items.Append(*row); !added) {
            return added;
        }
    }
    const auto count = static_cast<std::int32_t>(state.shown.size());
    // With no rows the clamp's upper bound would be -1, below its lower bound, which std::clamp
    // doesn't allow.
    if (count > 0) {
        // With five rows and the last, index 4, deleted, count is 4 and the selection moves to 3.
        // When nothing was selected, -1 becomes 0, the first row.
        report(state.list.SelectedIndex(std::clamp(selected, 0, count - 1)));
    }
    std::string summary = std::to_string(count) + (count == 1 ? " cookie" : " cookies");
    if (!keeping_cookies()) {
        summary += " (Keep cookies is off: none are kept or sent)";
    }
    report(state.clear_button.IsEnabled(count > 0));
    return state.summary.Text(summary);
}

void refresh_open_window() {
    if (window_slot) {
        report(refresh(*window_slot));
    }
}

// Keeps every cookie but those `dropped` picks, and lists the jar again.
template <class Pick>
void drop_cookies(Pick dropped) {
    const std::shared_ptr<CookieJar> jar = kept_cookie_jar();
    if (!jar) {
        return;
    }
    // Filters a copy and puts it back whole. The jar is changed even when no window is open; only
    // the new listing needs one.
    std::vector<KeptCookie> kept = jar->cookies();
    std::erase_if(kept, dropped);
    jar->replace_all(kept);
    note_cookie_change();
    refresh_open_window();
}

// Null when nothing is selected or the index is past the rows. The pointer reaches into
// state.shown, so it is valid only until the next refresh replaces that vector.
const KeptCookie* selected_cookie(const CookiesWindow& state) {
    const std::int32_t selected = state.list.SelectedIndex().value_or(-1);
    if (selected < 0 || static_cast<std::size_t>(selected) >= state.shown.size()) {
        return nullptr;
    }
    return &state.shown[static_cast<std::size_t>(selected)];
}

void delete_selected() {
    if (!window_slot) {
        return;
    }
    if (const KeptCookie* cookie = selected_cookie(*window_slot)) {
        // Captures a copy of the cookie, because drop_cookies refreshes the list and so destroys
        // what the pointer refers to. The whole cookie is compared, so others with the same name
        // stay.
        drop_cookies([gone = *cookie](const KeptCookie& c) { return c == gone; });
    }
}

void delete_selected_host() {
    if (!window_slot) {
        return;
    }
    if (const KeptCookie* cookie = selected_cookie(*window_slot)) {
        drop_cookies([host = cookie->domain](const KeptCookie& c) { return c.domain == host; });
    }
}

void confirm_clear() {
    if (!window_slot || window_slot->shown.empty()) {
        return;
    }
    // The count is the one listed when the question is asked; confirming clears whatever the jar
    // holds by then.
    const std::size_t count = window_slot->shown.size();
    const std::string message = "Delete all " + std::to_string(count) +
                                (count == 1 ? " kept cookie" : " kept cookies") +
                                "? This can't be undone.";
    report(show_confirmation_dialog(window_slot->clear_button, "Clear all cookies", message,
                                    "Clear all", []() -> std::expected<void, std::string> {
                                        // Runs only after the user confirms. The window may be
                                        // closed by then, so it goes through the jar and
                                        // refresh_open_window and keeps no reference to the
                                        // window's state.
                                        if (const auto jar = kept_cookie_jar()) {
                                            jar->clear();
                                        }
                                        note_cookie_change();
                                        refresh_open_window();
                                        return {};
                                    }));
}

void flip_reveal() {
    if (!window_slot) {
        return;
    }
    CookiesWindow& state = *window_slot;
    state.revealed = !state.revealed;
    const std::string_view text = state.revealed ? "Hide values" : "Show values";
    report(state.reveal_label.Text(text));
    // The accessible name is set apart from the label, so both must change together or a screen
    // reader would announce the old action.
    report(state.reveal_button.AutomationName(text));
    // The rows hold the value or its mask as fixed text, so they have to be built again.
    report(refresh(state));
}

template <class Kind>
Status find(const platform::Grid& root, std::string_view name, Kind& out) {
    auto found = root.FindNameAs<Kind>(name);
    if (!found) {
        return std::unexpected(found.error());
    }
    out = *found;
    return {};
}

// Each step runs only if those before it succeeded, so the first failure is the one returned. The
// two delete buttons are locals because nothing needs them after their handlers are attached.
Status wire(CookiesWindow& state, const platform::Grid& root) {
    platform::Button delete_button;
    platform::Button delete_host_button;
    Status step = find(root, "CookieList", state.list);
    const std::array<std::pair<std::string_view, platform::Button*>, 4> buttons = {
        std::pair{"RevealButton", &state.reveal_button}, std::pair{"DeleteButton", &delete_button},
        std::pair{"DeleteHostButton", &delete_host_button},
        std::pair{"ClearButton", &state.clear_button}};
    for (const auto& [name, button] : buttons) {
        if (step) {
            step = find(root, name, *button);
        }
    }
    if (step) {
        step = find(root, "RevealLabel", state.reveal_label);
    }
    if (step) {
        step = find(root, "Summary", state.summary);
    }
    if (step) {
        step = state.reveal_button.Click([](const platform::UIElement&) { flip_reveal(); });
    }
    if (step) {
        step = delete_button.Click([](const platform::UIElement&) { delete_selected(); });
    }
    if (step) {
        step = delete_host_button.Click([](const platform::UIElement&) { delete_selected_host(); });
    }
    if (step) {
        step = state.clear_button.Click([](const platform::UIElement&) { confirm_clear(); });
    }
    if (step) {
        // Delete on a row deletes its cookie, as the button does.
        step =
            state.list.KeyDown([](const platform::ListView&, platform::KeyRoutedEventArgs& args) {
                if (args.key == platform::VirtualKey::Delete) {
                    // Marks the key as dealt with, so that it isn't handled again further up.
                    args.handled = true;
                    delete_selected();
                }
            });
    }
    if (step) {
        step = root.AddKeyboardAccelerator(platform::VirtualKeyModifiers::None,
                                           platform::VirtualKey::Escape, close_cookies_window);
    }
    if (step) {
        step = state.window.Closed([](const platform::Window& sender) {
            // The sender is compared so that a late event from an earlier window can't discard the
            // state of a newer one.
            if (window_slot && window_slot->window == sender) {
                window_slot.reset();
            }
        });
    }
    return step;
}

Result<std::unique_ptr<CookiesWindow>> build_window() {
    // The state stays local until everything is wired; on an early return it is destroyed and
    // window_slot is still empty.
    auto state = std::make_unique<CookiesWindow>();
    state->window = platform::Window::Create();
    if (Status titled = state->window.Title("Cookies"); !titled) {
        return std::unexpected(titled.error());
    }
    set_window_icon(state->window);
    if (Status backdrop = state->window.SystemBackdrop(platform::MicaBackdrop{}); !backdrop) {
        return std::unexpected(backdrop.error());
    }
    auto root =
        load_markup<platform::Grid>(fill_template(cookies_window_template, {namespace_attributes}));
    if (!root) {
        return std::unexpected(root.error());
    }
    if (Status content = state->window.Content(*root); !content) {
        return std::unexpected(content.error());
    }
    if (Status wired = wire(*state, *root); !wired) {
        return std::unexpected(wired.error());
    }
    return state;
}

Status show(CookiesWindow& state) {
    // Fills the list before the window is activated, so it doesn't appear empty first.
    Status step = refresh(state);
    if (step) {
        step = state.window.AppWindow().Resize(cookies_window_size);
    }
    if (step) {
        step = state.window.Activate();
    }
    if (step) {
        auto focused = state.list.Focus(platform::FocusState::Programmatic);
        if (!focused) {
            step = std::unexpected(focused.error());
        }
    }
    return step;
}

}  // namespace

Status open_cookies_window() {
    if (window_slot) {
        if (Status refreshed = refresh(*window_slot); !refreshed) {
            return refreshed;
        }
        return window_slot->window.Activate();
    }
    auto state = build_window();
    if (!state) {
        return std::unexpected(state.error());
    }
    // Stored before showing, because close_cookies_window finds the window through the slot if
    // showing fails.
    window_slot = std::move(*state);
    if (Status shown = show(*window_slot); !shown) {
        close_cookies_window();
        return shown;
    }
    return {};
}

void close_cookies_window() {
    // Emptying the slot first means the Closed handler finds nothing to reset, while the local
    // pointer keeps the state alive until Close has returned.
    if (std::unique_ptr<CookiesWindow> state = std::move(window_slot)) {
        static_cast<void>(state->window.Close());
    }
}

std::optional<platform::Window> cookies_window_if_open() {
    if (!window_slot) {
        return std::nullopt;
    }
    return window_slot->window;
}

std::string cookie_expiry_text(std::int64_t expires) {
    // Zero marks a session cookie, so it is never shown as a date in 1970.
    if (expires == 0) {
        return "Session";
    }
    const auto seconds = static_cast<time_t>(expires);
    tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        // A time that can't be turned into a local date is shown as its plain number of seconds.
        return std::to_string(expires);
    }
    std::array<char, 32> text{};
    // The text takes 16 characters for a four-digit year, well within the 32. strftime returns the
    // length without the terminator, or 0 if the text doesn't fit, which gives an empty string.
    const std::size_t length = strftime(text.data(), text.size(), "%Y-%m-%d %H:%M", &local);
    return {text.data(), length};
}

}  // namespace quorvel
