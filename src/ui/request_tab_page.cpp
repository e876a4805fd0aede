/*
 * Builds a request tab from parsed markup, connects its controls to their handlers, and carries
 * out what those handlers ask for: opening, closing, header text, page switching and view
 * visibility. Opening goes through build_tab, which fills a RequestTab and wires it; the tab is
 * registered only after every build step has succeeded. Handlers that act on a tab capture its id
 * instead of the RequestTab, and the tab is looked up again when the event arrives. Closing goes
 * through close_tab_item, which opens a replacement once no tab is left.
 */
#include "ui/request_tab_page.h"

#include <array>
#include <string>
#include <string_view>

#include "common/unicode_text.h"
#include "history_window/history_window.h"
#include "screen_parts/error_lines.h"
#include "screen_parts/markup_loader.h"
#include "ui/body_editor.h"
#include "ui/body_upload_page.h"
#include "ui/closed_tabs.h"
#include "ui/curl_commands.h"
#include "ui/favorite_prompt.h"
#include "ui/form_rows_page.h"
#include "ui/key_value_rows.h"
#include "ui/main_window.h"
#include "ui/main_window_history_host.h"
#include "ui/reference_colors.h"
#include "ui/request_page_markup.h"
#include "ui/response_viewer.h"
#include "ui/send_command.h"
#include "ui/session_keeper.h"
#include "ui/settings_page.h"
#include "ui/tab_commands.h"
#include "ui/tab_loading.h"
#include "ui/tab_operation.h"
#include "ui/tab_registry.h"
#include "ui/tab_tool_tip.h"
#include "ui/untouched_tab.h"

namespace quorvel {

namespace {

using platform::Visibility;

constexpr Visibility visible_if(bool shown) {
    return shown ? Visibility::Visible : Visibility::Collapsed;
}

// Finds names of one parsed text in turn; the first failure is kept and later lookups skipped.
class NameLookup {
  public:
    explicit NameLookup(platform::DependencyObject root) : root_(std::move(root)) {}

    // T is deduced from the field passed in, so the field's declared type decides which control
    // type is asked for. On failure the field keeps the value it had.
    template <class T>
    void operator()(std::string_view name, T& out) {
        if (status_) {
            if (auto found = root_.FindNameAs<T>(name)) {
                out = *found;
            } else {
                status_ = std::unexpected(found.error());
            }
        }
    }

    // Changes where the next names are looked up but keeps the status, so a failure under the old
    // root still skips the lookups under the new one.
    void in(platform::DependencyObject root) { root_ = std::move(root); }

    [[nodiscard]] const Status& status() const { return status_; }

  private:
    platform::DependencyObject root_;
    Status status_;
};

// Fills the tab's control fields from two separately parsed trees, the header and the page. It has
// to run before wire_page, which attaches handlers to these fields. After a failure some fields
// are set and others are not, so the tab must be dropped, as build_tab does.
Status find_controls(RequestTab& tab, const platform::StackPanel& header,
                     const platform::Grid& page) {
    NameLookup lookup(header);
    lookup("HeaderMethod", tab.header_method);
    lookup("HeaderTitle", tab.header_title);
    lookup.in(page);
    lookup("MethodBox", tab.method_box);
    lookup("UrlBox", tab.url_box);
    lookup("SendButton", tab.send_button);
    lookup("ParamsPage", tab.params_page);
    lookup("HeadersPage", tab.headers_page);
    lookup("BodyPage", tab.body_page);
    lookup("CookiesPage", tab.cookies_page);
    lookup("AuthPage", tab.auth_page);
    lookup("ParamsList", tab.params_list);
    lookup("HeadersList", tab.headers_list);
    lookup("CookiesList", tab.cookies_list);
    lookup("BodyTypeBox", tab.body_type_box);
    lookup("BodyBox", tab.body_box);
    lookup("AuthTypeBox", tab.auth_type_box);
    lookup("AuthNone", tab.auth_none);
    lookup("BasicPanel", tab.basic_panel);
    lookup("BearerPanel", tab.bearer_panel);
    lookup("ApiKeyPanel", tab.api_key_panel);
    lookup("BasicUsernameBox", tab.basic_username_box);
    lookup("BasicPasswordBox", tab.basic_password_box);
    lookup("BearerTokenBox", tab.bearer_token_box);
    lookup("ApiKeyNameBox", tab.api_key_name_box);
    lookup("ApiKeyValueBox", tab.api_key_value_box);
    lookup("ApiKeyInHeader", tab.api_key_in_header);
    lookup("ApiKeyInQuery", tab.api_key_in_query);
    lookup("Busy", tab.busy);
    lookup("StatusHost", tab.status_host);
    lookup("ResponsePlaceholder", tab.response_placeholder);
    lookup("ResponseBody", tab.response_body);
    lookup("ResponseHeaders", tab.response_headers);
    lookup("ResponseRequest", tab.response_request);
    lookup("ResponseCookies", tab.response_cookies);
    lookup("SendRow", tab.send_row);
    lookup("RequestCard", tab.request_card);
    // One check is enough for the whole list above, because the lookup keeps its first error.
    if (!lookup.status()) {
        return lookup.status();
    }
    // The settings controls have their own finder, which reports failure in the same way.
    if (Status found = find_settings_controls(tab, page); !found) {
        return found;
    }
    // The icon is reached as the button's content instead of by name. The markup must therefore
    // put a FontIcon directly inside SendButton; with other content the cast fails and the tab is
    // not built.
    auto icon = tab.send_button.Content();
    if (!icon) {
        return std::unexpected(icon.error());
    }
    auto glyph = icon->As<platform::FontIcon>();
    if (!glyph) {
        return std::unexpected(glyph.error());
    }
    tab.send_icon = *glyph;
    return {};
}

// Connects a selector bar to an operation shaped like show_request_page, which takes the tab's id
// and the chosen item. The bar is not kept in the RequestTab; it is needed here just to attach the
// handler.
template <class Handler>
Status wire_selector(const platform::Grid& page, std::string_view name, std::uint64_t tab_id,
                     Handler operation) {
    auto bar = page.FindNameAs<platform::SelectorBar>(name);
    if (!bar) {
        return std::unexpected(bar.error());
    }
    return bar->SelectionChanged(on_selected_item(tab_id, operation));
}

// The list is given as a pointer to a member and resolved on the tab found at click time, so the
// handler holds neither the tab nor the panel. For example, &RequestTab::params_list reads
// params_list of whichever tab has this id. The kind is captured by copy, as the reference
// parameter ends with this call.
Status wire_add_button(const platform::Grid& page, std::string_view name, std::uint64_t tab_id,
                       platform::StackPanel RequestTab::*list, const RowKind& kind) {
    auto button = page.FindNameAs<platform::Button>(name);
    if (!button) {
        return std::unexpected(button.error());
    }
    return button->Click([tab_id, list, kind](const platform::UIElement&) {
        for_tab(tab_id, [&](RequestTab& tab) {
            const platform::StackPanel rows = tab.*list;
            return add_row(tab_id, rows, kind, std::nullopt);
        });
    });
}

// The handler takes no arguments and returns nothing to the click, so it has to report its own
// failures.
template <class Handler>
Status wire_button(const platform::Grid& page, std::string_view name, Handler handler) {
    auto button = page.FindNameAs<platform::Button>(name);
    if (!button) {
        return std::unexpected(button.error());
    }
    return button->Click([handler](const platform::UIElement&) { handler(); });
}

// Off until the tab sends (the Send button's look turns it on and off).
Status wire_cancel_key(const platform::UIElement& part, std::uint64_t tab_id) {
    Status wired = part.AddKeyboardAccelerator(platform::VirtualKeyModifiers::None,
                                               platform::VirtualKey::Escape,
                                               [tab_id] { cancel_send(tab_id); });
    // When the accelerator could not be added, that first error is returned and the part is left
    // as it is.
    return wired ? part.KeyboardAcceleratorsEnabled(false) : wired;
}

// Attaches the handlers of the page's main controls and adds the first rows. The control fields
// must already be filled by find_controls. Each step runs only while `wired` still holds success,
// so the first error skips the rest and is what build_tab receives.
Status wire_page(const RequestTab& tab, const platform::Grid& page) {
    const std::uint64_t id = tab.tab_id;
    Status wired = wire_selector(page, "RequestTabs", id, show_request_page);
    if (wired) {
        // The handler ignores the box it is given and lets apply_auth_type read the selection from
        // the tab found by id.
        wired = tab.auth_type_box.SelectionChanged([id](const platform::ComboBox&) {
            for_tab(id, [](RequestTab& t) { return apply_auth_type(t); });
        });
    }
    if (wired) {
        wired = wire_selector(page, "ResponseTabs", id, show_response_view);
    }
    if (wired) {
        // One empty row per list before the remaining wiring, as a fresh tab shows them.
        wired = add_row(id, tab.params_list, params_row, std::nullopt);
    }
    if (wired) {
        wired = add_row(id, tab.headers_list, headers_row, std::nullopt);
    }
    if (wired) {
        wired = add_row(id, tab.cookies_list, cookies_row, std::nullopt);
    }
    if (wired) {
        // Each add button uses the same row kind as the first row of its list, so added rows match
        // the one a fresh tab starts with.
        wired = wire_add_button(page, "AddParam", id, &RequestTab::params_list, params_row);
    }
    if (wired) {
        wired = wire_add_button(page, "AddHeader", id, &RequestTab::headers_list, headers_row);
    }
    if (wired) {
        wired = wire_add_button(page, "AddCookie", id, &RequestTab::cookies_list, cookies_row);
    }
    if (wired) {
        // The id is checked first, so a click that arrives after the tab has gone opens no prompt.
        wired = wire_button(page, "FavoriteButton", [id] {
            if (find_tab(id)) {
                prompt_favorite_name(id);
            }
        });
    }
    if (wired) {
        // The history window is opened for the main window's host, not for this tab; the id is
        // used solely to ignore a click whose tab has gone.
        wired = wire_button(page, "HistoryButton", [id] {
            if (!find_tab(id)) {
                return;
            }
            if (Status opened = open_history_window(main_window_history_host()); !opened) {
                write_error_line("failed to open history: ", opened.error());
            }
        });
    }
    if (wired) {
        wired = tab.body_type_box.SelectionChanged([id](const platform::ComboBox&) {
            for_tab(id, [](RequestTab& t) { return apply_body_type(t); });
        });
    }
    if (wired) {
        wired = show_references(tab.url_box);
    }
    if (wired) {
        // The tab's header is made from both the URL and the method, so this handler and the
        // method box's handler below call the same update.
        wired = tab.url_box.TextChanged([id](const platform::TextBox&) {
            for_tab(id, [](RequestTab& t) { return update_tab_header(t); });
        });
    }
    if (wired) {
        wired = tab.method_box.SelectionChanged([id](const platform::ComboBox&) {
            for_tab(id, [](RequestTab& t) { return update_tab_header(t); });
        });
    }
    if (wired) {
        // A click goes to press_send_button, while the Enter keys wired below go to
        // run_send_command.
        wired = tab.send_button.Click([id](const platform::UIElement&) { press_send_button(id); });
    }
    if (wired) {
        wired = wire_settings_page(tab);
    }
    // Escape anywhere in the tab cancels its send; the response card, where Escape closes the
    // find bar first, wires its own (two accelerators for one key in one place cancel out).
    for (const platform::UIElement* part : {&tab.send_row, &tab.request_card}) {
        // The loop still visits the second part after a failure but wires nothing more, so the
        // first error is the one returned.
        if (wired) {
            wired = wire_cancel_key(*part, id);
        }
    }
    if (wired) {
        // Anywhere in the page, the body box included, where Enter alone breaks the line.
        wired = page.AddKeyboardAccelerator(platform::VirtualKeyModifiers::Control,
                                            platform::VirtualKey::Enter,
                                            [id] { run_send_command(id); });
    }
    if (wired) {
        wired =
            tab.url_box.KeyDown([id](const platform::TextBox&, platform::KeyRoutedEventArgs& args) {
                if (args.key == platform::VirtualKey::Enter) {
                    // Marks the key as consumed, so that the Enter which starts the send is not
                    // also acted on further along the event's route.
                    args.handled = true;
                    run_send_command(id);
                }
            });
    }
    return wired;
}

// Items 4, 5, 6 of the tab menu follow the tab's position, as the window menu's close
// commands do.
void enable_close_items(std::uint64_t tab_id, const platform::MenuFlyout& menu) {
    const auto position = tab_position(tab_id);
    // With no known position the items keep whatever state they had.
    if (!position) {
        return;
    }
    // In menu order: close others, close left, close right. The first of three tabs has index 0
    // and count 3, which gives true, false, true; a tab on its own has index 0 and count 1, which
    // gives false for all three.
    const std::array<bool, 3> enabled = {position->count > 1, position->index > 0,
                                         position->index + 1 < position->count};
    for (std::uint32_t i = 0; i < enabled.size(); ++i) {
        // An item that cannot be fetched or set is passed over, so the remaining ones still get
        // their state.
        if (auto item = menu.Items().GetAt(4 + i)) {
            static_cast<void>(item->IsEnabled(enabled[i]));
        }
    }
}

// Loads the tab's context menu and wires its entries by position. The numbers here and in
// enable_close_items must match the order of entries in tab_menu_markup, separators counted, so
// adding or moving an entry there means changing them in both places. The menu is attached to the
// tab item last, after all its entries have been wired.
Status wire_tab_menu(const RequestTab& tab) {
    auto menu = load_markup<platform::MenuFlyout>(tab_menu_markup());
    if (!menu) {
        return std::unexpected(menu.error());
    }
    const std::uint64_t id = tab.tab_id;
    // The cast rejects an entry that is not a plain menu item, so an index that lands on a
    // separator fails the build instead of leaving a dead command. The menu is captured by
    // reference because this helper is used only within wire_tab_menu, while the action is copied
    // into the click handler, which outlives it.
    const auto wire_item = [&](std::uint32_t index, const std::function<void()>& action) -> Status {
        auto item = menu->Items().GetAt(index);
        if (!item) {
            return std::unexpected(item.error());
        }
        auto menu_item = item->As<platform::MenuFlyoutItem>();
        if (!menu_item) {
            return std::unexpected(menu_item.error());
        }
        return menu_item->Click([action](const platform::UIElement&) { action(); });
    };
    // Makes the click action for one scope. The inner function captures the id and scope by value,
    // since it runs long after this function has returned.
    const auto close_scope = [id](CloseScope scope) {
        return [id, scope] {
            if (Status closed = close_tabs(id, scope); !closed) {
                write_error_line("failed to close tabs: ", closed.error());
            }
        };
    };
    // Passing no anchor puts the new tab at the end, not beside the tab whose menu was used.
    Status wired = wire_item(0, [] {
        if (auto opened = open_request_tab(std::nullopt); !opened) {
            write_error_line("failed to open tab: ", opened.error());
        }
    });
    if (wired) {
        wired = wire_item(1, [id] {
            if (Status copied = duplicate_tab(id); !copied) {
                write_error_line("failed to duplicate tab " + std::to_string(id) + ": ",
                                 copied.error());
            }
        });
    }
    if (wired) {
        wired = wire_item(3, [id] {
            if (Status closed = close_request_tab(id); !closed) {
                write_tab_error(id, closed.error());
            }
        });
    }
    if (wired) {
        wired = wire_item(4, close_scope(CloseScope::Others));
    }
    if (wired) {
        wired = wire_item(5, close_scope(CloseScope::Left));
    }
    if (wired) {
        wired = wire_item(6, close_scope(CloseScope::Right));
    }
    if (wired) {
        wired = wire_curl_menu_items(id, *menu, 8);
    }
    if (wired) {
        // Which close entries apply changes as other tabs open, close or move, so it is worked out
        // each time the menu opens and not once here.
        wired = menu->Opening(
            [id](const platform::MenuFlyout& sender) { enable_close_items(id, sender); });
    }
    if (wired) {
        wired = tab.tab_item.ContextFlyout(*menu);
    }
    return wired;
}

// A new tab is untouched as it opens, and the open tabs have changed.
void note_new_tab(RequestTab& tab) {
    // The tab is already open at this point, so a failure to mark it is written out and does not
    // undo the opening.
    if (Status marked = mark_tab_untouched(tab); !marked) {
        write_tab_error(tab.tab_id, marked.error());
    }
    note_session_change();
}

// Creates the tab item, puts the parsed header and page into it, finds the controls and then wires
// them. The finders must come before the wiring steps, which use the fields they fill. Nothing is
// registered here: on failure the half-built RequestTab is released on return and the caller gets
// the first error.
Result<SharedTab> build_tab(std::uint64_t tab_id) {
    auto page = load_markup<platform::Grid>(request_page_markup());
    if (!page) {
        return std::unexpected(page.error());
    }
    auto header = load_markup<platform::StackPanel>(tab_header_markup());
    if (!header) {
        return std::unexpected(header.error());
    }
    auto tab = std::make_shared<RequestTab>();
    tab->tab_id = tab_id;
    tab->tab_item = platform::TabViewItem::Create();
    Status built = tab->tab_item.Header(*header);
    if (built) {
        built = tab->tab_item.Content(*page);
    }
    if (built) {
        built = tab->tab_item.HorizontalContentAlignment(platform::HorizontalAlignment::Stretch);
    }
    if (built) {
        built = tab->tab_item.VerticalContentAlignment(platform::VerticalAlignment::Stretch);
    }
    if (built) {
        built = find_controls(*tab, *header, *page);
    }
    if (built) {
        built = find_upload_controls(*tab, *page);
    }
    if (built) {
        built = wire_body_upload(*tab, *page);
    }
    if (built) {
        built = wire_form_rows(*tab, *page);
    }
    if (built) {
        built = wire_page(*tab, *page);
    }
    if (built) {
        built = wire_curl_paste(*tab, *page);
    }
    if (built) {
        built = wire_response_viewer(*tab, *page);
    }
    if (built) {
        built = wire_body_editor(*tab, *page);
    }
    if (built) {
        built = wire_tab_menu(*tab);
    }
    if (built) {
        // The change handlers run only when the URL or method changes, so the header needs this
        // first update to show the starting state.
        built = update_tab_header(*tab);
    }
    if (!built) {
        return std::unexpected(built.error());
    }
    return tab;
}

}  // namespace

Result<SharedTab> open_request_tab(const std::optional<platform::TabViewItem>& anchor) {
    // The id is taken before the build because the handlers attached during the build capture it.
    const std::uint64_t tab_id = main_window().registry.take_tab_id();
    auto tab = build_tab(tab_id);
    if (!tab) {
        return tab;
    }
    if (Status registered = register_tab(*tab, anchor); !registered) {
        return std::unexpected(registered.error());
    }
    // Hidden while the window is being built; the window focuses its first tab when shown.
    static_cast<void>((*tab)->url_box.Focus(platform::FocusState::Programmatic));
    // Comes after registration, so the session change is announced with the new tab already in
    // place.
    note_new_tab(**tab);
    return tab;
}

Result<SharedTab> open_request_tab_at(std::uint32_t index, bool select) {
    const std::uint64_t tab_id = main_window().registry.take_tab_id();
    auto tab = build_tab(tab_id);
    if (!tab) {
        return tab;
    }
    if (Status registered = register_tab_at(*tab, index, select); !registered) {
        return std::unexpected(registered.error());
    }
    if (select) {
        static_cast<void>((*tab)->url_box.Focus(platform::FocusState::Programmatic));
    }
    note_new_tab(**tab);
    return tab;
}

Status close_request_tab(std::uint64_t tab_id) {
    // This local pointer keeps the RequestTab alive through the call below, which receives a
    // reference to the tab's own item and may drop the registry's hold on it.
    const SharedTab tab = find_tab(tab_id);
    if (!tab) {
        return {};
    }
    return close_tab_item(tab->tab_item);
}

Status close_tab_item(const platform::TabViewItem& item) {
    // The send is given up and the tab is remembered while the registry can still find it from its
    // item, so both must come before unregister_tab. An item the registry does not know skips this
    // and goes straight to unregistering.
    if (const SharedTab closing = main_window().registry.find_item(item)) {
        abandon_send(*closing);
        remember_closed_tab(*closing);
    }
    auto none_left = unregister_tab(item);
    if (!none_left) {
        return std::unexpected(none_left.error());
    }
    // The window is not left without a tab: the replacement is opened before the close commands
    // are refreshed, so they are worked out from the final set of tabs.
    if (*none_left) {
        if (auto opened = open_request_tab(std::nullopt); !opened) {
            return std::unexpected(opened.error());
        }
    }
    refresh_close_commands();
    // Needed for closes that leave other tabs open; a replacement tab has already announced a
    // change of its own through note_new_tab.
    note_session_change();
    return {};
}

Result<std::string> tab_method_label(const RequestTab& tab) {
    auto index = tab.method_box.SelectedIndex();
    if (!index) {
        return std::unexpected(index.error());
    }
    // A negative index means that no listed method is selected, and it must be ruled out before
    // the cast to an unsigned type. The label comes from request_methods, so the entries of
    // MethodBox have to be in the same order as that list. With index -1 and the text " purge ",
    // the result is "purge".
    if (*index >= 0 && static_cast<std::size_t>(*index) < request_methods.size()) {
        return std::string(request_methods[static_cast<std::size_t>(*index)]);
    }
    auto typed = tab.method_box.Text();
    if (!typed) {
        return std::unexpected(typed.error());
    }
    return std::string(trim_white_space(*typed));
}

// Reads the URL and method before writing anything, so a failed read leaves the header as it was.
Status update_tab_header(const RequestTab& tab) {
    auto url = tab.url_box.Text();
    if (!url) {
        return std::unexpected(url.error());
    }
    auto label = tab_method_label(tab);
    if (!label) {
        return std::unexpected(label.error());
    }
    const std::string& method = *label;
    // The header is also what screen readers say of the tab: no password in it.
    const std::string shown_url = without_password(trim_white_space(*url));
    // The title is a view into shown_url, which must stay alive and unchanged until the last line
    // has used it.
    std::string_view title = shown_url;
    if (title.starts_with("https://")) {
        title.remove_prefix(8);
    } else if (title.starts_with("http://")) {
        title.remove_prefix(7);
    }
    if (Status set = tab.header_method.Text(method); !set) {
        return set;
    }
    if (Status set = tab.tab_item.TabToolTip(tab_tool_tip(method, *url)); !set) {
        return set;
    }
    return tab.header_title.Text(title.empty() ? std::string_view("New request") : title);
}

Status show_request_page(std::uint64_t tab_id, const platform::SelectorBarItem& item) {
    const SharedTab tab = find_tab(tab_id);
    if (!tab) {
        return {};
    }
    auto text = item.Text();
    if (!text) {
        return std::unexpected(text.error());
    }
    // The names are compared with the text of the selector's items, so renaming an item in the
    // markup means renaming it here too. A text that matches none of them collapses all six pages.
    const std::array<std::pair<std::string_view, platform::UIElement>, 6> pages = {{
        {"Params", tab->params_page},
        {"Headers", tab->headers_page},
        {"Body", tab->body_page},
        {"Cookies", tab->cookies_page},
        {"Auth", tab->auth_page},
        {"Settings", tab->settings_page},
    }};
    for (const auto& [name, page] : pages) {
        if (Status set = page.Visibility(visible_if(*text == name)); !set) {
            return set;
        }
    }
    // The passphrase box tells of no change: the mark catches up as the page is left.
    return refresh_settings_mark(*tab);
}

Status show_response_view(std::uint64_t tab_id, const platform::SelectorBarItem& item) {
    const SharedTab tab = find_tab(tab_id);
    if (!tab) {
        return {};
    }
    auto text = item.Text();
    if (!text) {
        return std::unexpected(text.error());
    }
    // All four flags are compared with the same text, so no more than one is true. "Headers" has
    // no flag of its own: it is the state in which all four are false, and any unknown text ends
    // up there too.
    tab->shows_response_body = *text == "Body";
    tab->shows_timing = *text == "Timing";
    tab->shows_sent_request = *text == "Request";
    tab->shows_response_cookies = *text == "Cookies";
    // The choice is stored even while the placeholder still covers the area; the next call of
    // apply_response_view after it collapses then shows the chosen view.
    return apply_response_view(*tab);
}

Status apply_response_view(const RequestTab& tab) {
    auto placeholder = tab.response_placeholder.Visibility();
    if (!placeholder) {
        return std::unexpected(placeholder.error());
    }
    // The placeholder's visibility is the only sign used here that there is a result, so code that
    // shows a result must collapse the placeholder before calling this.
    const bool result_shown = *placeholder == Visibility::Collapsed;
    const bool body = tab.shows_response_body;
    const bool timing = tab.shows_timing;
    const bool sent = tab.shows_sent_request;
    const bool cookies = tab.shows_response_cookies;
    if (Status set = tab.response_body.Visibility(visible_if(result_shown && body)); !set) {
        return set;
    }
    // The header listing is the fallback view. With a result present and shows_timing set, this
    // condition is false and only response_timing becomes visible; with no flag set, only the
    // listing does.
    if (Status set = tab.response_headers.Visibility(
            visible_if(result_shown && !body && !timing && !sent && !cookies));
        !set) {
        return set;
    }
    if (Status set = tab.response_timing.Visibility(visible_if(result_shown && timing)); !set) {
        return set;
    }
    if (Status set = tab.response_cookies.Visibility(visible_if(result_shown && cookies)); !set) {
        return set;
    }
    if (Status set = tab.response_request.Visibility(visible_if(result_shown && sent)); !set) {
        return set;
    }
    // Comes last, when the visibility of all five views is already settled.
    return refresh_response_viewer(tab);
}

Status apply_body_type(const RequestTab& tab) {
    auto index = tab.body_type_box.SelectedIndex();
    if (!index) {
        return std::unexpected(index.error());
    }
    // Index 0 is "None" and a negative index means nothing is selected; both disable the box. The
    // index is then passed on unchanged, so the two calls below can receive a negative value as
    // well.
    if (Status enabled = tab.body_box.IsEnabled(*index > 0); !enabled) {
        return enabled;
    }
    if (Status panels = apply_upload_panels(tab, *index); !panels) {
        return panels;
    }
    if (Status rows = apply_form_rows(tab, *index); !rows) {
        return rows;
    }
    // A tab without a body editor is done at this point. wire_page attaches this operation to the
    // body type box before build_tab reaches wire_body_editor.
    return tab.body_editor ? apply_body_editor(tab) : Status{};
}

Status apply_auth_type(const RequestTab& tab) {
    auto index = tab.auth_type_box.SelectedIndex();
    if (!index) {
        return std::unexpected(index.error());
    }
    // The box's entries must be in the order of AuthKind's values 0 to 3, because the index is
    // cast directly. For example, -1 is raised to 0, 2 becomes the kind with value 2, and 4 falls
    // back to None.
    const AuthKind kind = *index > 3 ? AuthKind::None : static_cast<AuthKind>(std::max(*index, 0));
    const std::array<std::pair<AuthKind, platform::UIElement>, 4> panels = {{
        {AuthKind::None, tab.auth_none},
        {AuthKind::Basic, tab.basic_panel},
        {AuthKind::Bearer, tab.bearer_panel},
        {AuthKind::ApiKey, tab.api_key_panel},
    }};
    // Every panel is set on each call, so the one shown before is collapsed without having to be
    // remembered.
    for (const auto& [panel_kind, panel] : panels) {
        if (Status set = panel.Visibility(visible_if(kind == panel_kind)); !set) {
            return set;
        }
    }
    return {};
}

}  // namespace quorvel
