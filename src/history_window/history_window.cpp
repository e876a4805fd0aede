#include "history_window/history_window.h"

#include <memory>
#include <utility>

#include "history_window/history_read.h"
#include "history_window/history_refresh.h"
#include "history_window/history_window_actions.h"
#include "history_window/history_window_markup.h"
#include "history_window/history_window_state.h"
#include "screen_parts/error_lines.h"
#include "screen_parts/markup_loader.h"
#include "screen_parts/window_icon.h"

namespace quorvel {

namespace {

constexpr platform::SizeInt32 history_window_size{960, 680};

// Handlers run from events, where a failure has no caller to go to.
void report(const Status& status) {
    if (!status) {
        write_error_line("history window: ", status.error());
    }
}

void refresh_from_event() {
    report(refresh_history_window());
}

// Typing goes to the search box whenever the window opens or shows another page, so that
// "type, then Enter" works without reaching for the box first.
void focus_search_box(const HistoryWindow& state) {
    if (auto focused = state.search_box.Focus(platform::FocusState::Programmatic); !focused) {
        report(std::unexpected(focused.error()));
    }
}

void switch_page(const platform::SelectorBar& pages) {
    const auto item = pages.SelectedItem();
    if (!item) {
        report(std::unexpected(item.error()));
        return;
    }
    if (!*item) {
        return;
    }
    const auto text = (*item)->Text();
    if (!text) {
        report(std::unexpected(text.error()));
        return;
    }
    HistoryWindow* state = history_window_if_any();
    if (state == nullptr) {
        return;
    }
    state->page = *text == "Favorites" ? HistoryPage::Favorites : HistoryPage::History;
    refresh_from_event();
    focus_search_box(*state);
}

void start_action() {
    const HistoryWindow* state = history_window_if_any();
    if (state == nullptr) {
        return;
    }
    report(state->page == HistoryPage::History ? confirm_clear_history()
                                               : confirm_delete_favorite());
}

void on_list_key(platform::KeyRoutedEventArgs& args) {
    if (args.key == platform::VirtualKey::Enter) {
        args.handled = true;
        load_selected_entry();
        return;
    }
    const HistoryWindow* state = history_window_if_any();
    if (args.key == platform::VirtualKey::Delete && state != nullptr &&
        state->page == HistoryPage::Favorites) {
        args.handled = true;
        report(confirm_delete_favorite());
    }
}

void on_closed(const platform::Window& sender) {
    const HistoryWindow* state = history_window_if_any();
    if (state != nullptr && state->window == sender) {
        // Released here with its lists and every handle into the window.
        static_cast<void>(take_history_window());
    }
}

Status wire_events(const HistoryWindow& state, const platform::SelectorBar& pages) {
    Status wired = pages.SelectionChanged(switch_page);
    if (wired) {
        wired =
            state.search_box.TextChanged([](const platform::TextBox&) { refresh_from_event(); });
    }
    if (wired) {
        wired = state.search_box.KeyDown(
            [](const platform::TextBox&, platform::KeyRoutedEventArgs& args) {
                if (args.key == platform::VirtualKey::Enter) {
                    args.handled = true;
                    load_selected_entry();
                }
            });
    }
    if (wired) {
        wired = state.list.DoubleTapped([](const platform::ListView&) { load_selected_entry(); });
    }
    if (wired) {
        wired = state.list.KeyDown([](const platform::ListView&,
                                      platform::KeyRoutedEventArgs& args) { on_list_key(args); });
    }
    if (wired) {
        wired = state.action_button.Click([](const platform::UIElement&) { start_action(); });
    }
    if (wired) {
        wired = state.window.Closed(on_closed);
    }
    return wired;
}

// Escape and Ctrl+W close the window from anywhere in it, the search box and the list included;
// an open dialog is a window of its own and takes its Escape first.
Status wire_closing_keys(const platform::Grid& root) {
    Status wired = root.AddKeyboardAccelerator(platform::VirtualKeyModifiers::None,
                                               platform::VirtualKey::Escape, close_history_window);
    if (wired) {
        wired = root.AddKeyboardAccelerator(platform::VirtualKeyModifiers::Control,
                                            platform::VirtualKey::W, close_history_window);
    }
    return wired;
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

// The window with its content found and wired, not yet filled or shown.
Result<std::unique_ptr<HistoryWindow>> build_window(HistoryWindowHost& host) {
    auto state = std::make_unique<HistoryWindow>();
    state->host = &host;
    state->window = platform::Window::Create();
    if (Status titled = state->window.Title("History and favorites"); !titled) {
        return std::unexpected(titled.error());
    }
    set_window_icon(state->window);
    if (Status backdrop = state->window.SystemBackdrop(platform::MicaBackdrop{}); !backdrop) {
        return std::unexpected(backdrop.error());
    }
    auto root = load_markup<platform::Grid>(history_window_markup());
    if (!root) {
        return std::unexpected(root.error());
    }
    if (Status content = state->window.Content(*root); !content) {
        return std::unexpected(content.error());
    }
    platform::SelectorBar pages;
    Status found = find(*root, "SearchBox", state->search_box);
    if (found) {
        found = find(*root, "HistoryList", state->list);
    }
    if (found) {
        found = find(*root, "Summary", state->summary);
    }
    if (found) {
        found = find(*root, "ActionButton", state->action_button);
    }
    if (found) {
        found = find(*root, "ActionLabel", state->action_label);
    }
    if (found) {
        found = find(*root, "Pages", pages);
    }
    if (found) {
        found = wire_events(*state, pages);
    }
    if (found) {
        found = wire_closing_keys(*root);
    }
    if (!found) {
        return std::unexpected(found.error());
    }
    return state;
}

// Fills and shows the window whose state is in the slot.
Status show_stored_window() {
    if (Status refreshed = refresh_history_window(); !refreshed) {
        return refreshed;
    }
    const HistoryWindow& state = *history_window_if_any();
    if (Status sized = state.window.AppWindow().Resize(history_window_size); !sized) {
        return sized;
    }
    if (Status shown = state.window.Activate(); !shown) {
        return shown;
    }
    // Only a shown box takes the focus.
    if (auto focused = state.search_box.Focus(platform::FocusState::Programmatic); !focused) {
        return std::unexpected(focused.error());
    }
    return {};
}

}  // namespace

Status open_history_window(HistoryWindowHost& host) {
    if (const HistoryWindow* open = history_window_if_any()) {
        return open->window.Activate();
    }
    auto state = build_window(host);
    if (!state) {
        return std::unexpected(state.error());
    }
    read_favorites_into(**state);
    store_history_window(std::move(*state));
    // The rows come when the read is done; the window shows and takes typing meanwhile.
    start_reading_history(*history_window_if_any());
    if (Status shown = show_stored_window(); !shown) {
        // A window that failed half-way is not kept: the next open builds a new one instead of
        // bringing this one to the front.
        close_history_window();
        return shown;
    }
    return {};
}

void close_history_window() {
    const std::unique_ptr<HistoryWindow> state = take_history_window();
    if (state) {
        static_cast<void>(state->window.Close());
    }
}

void reload_favorites() {
    HistoryWindow* state = history_window_if_any();
    if (state == nullptr) {
        return;
    }
    read_favorites_into(*state);
    refresh_from_event();
}

}  // namespace quorvel
