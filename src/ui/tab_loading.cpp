#include "ui/tab_loading.h"

#include <algorithm>
#include <optional>

#include "ui/body_upload_page.h"
#include "ui/form_rows_page.h"
#include "ui/key_value_rows.h"
#include "ui/main_window.h"
#include "ui/request_page_markup.h"
#include "ui/request_tab_page.h"
#include "ui/send_command.h"
#include "ui/session_keeper.h"
#include "ui/settings_page.h"
#include "ui/tab_registry.h"
#include "ui/untouched_tab.h"

namespace quorvel {

namespace {

// The position of `name` in `table`, compared exactly, or nothing.
template <class Table>
std::optional<std::int32_t> position_in(const Table& table, std::string_view name) {
    const auto found = std::ranges::find(table, name);
    if (found == table.end()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(found - table.begin());
}

Status fill_method(const RequestTab& tab, const std::string& method) {
    if (const auto index = position_in(request_methods, method)) {
        return tab.method_box.SelectedIndex(*index);
    }
    // The selection goes first: clearing it may clear the edit text as well.
    if (Status cleared = tab.method_box.SelectedIndex(-1); !cleared) {
        return cleared;
    }
    return tab.method_box.Text(method);
}

Status fill_auth(const RequestTab& tab, const Auth& auth) {
    Status step = tab.auth_type_box.SelectedIndex(static_cast<std::int32_t>(auth.kind));
    if (step) {
        step = tab.basic_username_box.Text(auth.username);
    }
    if (step) {
        step = tab.basic_password_box.Password(auth.password);
    }
    if (step) {
        step = tab.bearer_token_box.Text(auth.token);
    }
    if (step) {
        step = tab.api_key_name_box.Text(auth.key);
    }
    if (step) {
        step = tab.api_key_value_box.Text(auth.value);
    }
    if (step) {
        step = tab.api_key_in_query.IsChecked(auth.in_query);
    }
    if (step) {
        step = tab.api_key_in_header.IsChecked(!auth.in_query);
    }
    if (step) {
        step = apply_auth_type(tab);
    }
    return step;
}

}  // namespace

Status fill_tab(const RequestTab& tab, const HistoryEntry& entry) {
    Status step = fill_method(tab, entry.method);
    if (step) {
        step = tab.url_box.Text(entry.url);
    }
    if (step) {
        step = fill_rows(tab.tab_id, tab.params_list, params_row, entry.params);
    }
    if (step) {
        step = fill_rows(tab.tab_id, tab.headers_list, headers_row, entry.headers);
    }
    if (step) {
        step = fill_rows(tab.tab_id, tab.cookies_list, cookies_row, entry.cookies);
    }
    if (step) {
        step = tab.body_type_box.SelectedIndex(
            position_in(body_type_names, entry.body_type).value_or(0));
    }
    if (step) {
        step = tab.body_box.Text(entry.body);
    }
    if (step) {
        step = fill_body_upload(tab, entry);
    }
    if (step) {
        drop_form_rows(tab);
    }
    if (step) {
        step = apply_body_type(tab);
    }
    if (step) {
        step = fill_auth(tab, entry.auth);
    }
    if (step) {
        step = show_tab_settings(tab, entry.settings);
    }
    if (step) {
        step = update_tab_header(tab);
    }
    return step;
}

Status load_request_into_tab(const HistoryEntry& entry) {
    SharedTab tab = current_tab();
    if (!tab || !tab_is_untouched(*tab)) {
        // What the user typed stays: the entry goes into a new tab beside theirs.
        auto opened = tab ? open_request_tab(tab->tab_item) : open_request_tab(std::nullopt);
        if (!opened) {
            return std::unexpected(opened.error());
        }
        tab = *opened;
    }
    if (Status filled = fill_tab(*tab, entry); !filled) {
        return filled;
    }
    if (Status marked = mark_tab_untouched(*tab); !marked) {
        return marked;
    }
    note_session_change();
    const platform::Window window = main_window().window;
    return window.Activate();
}

Status duplicate_tab(std::uint64_t tab_id) {
    const SharedTab source = find_tab(tab_id);
    if (!source) {
        return {};
    }
    auto entry = read_tab_request(*source);
    if (!entry) {
        return std::unexpected(entry.error());
    }
    auto copy = open_request_tab(source->tab_item);
    if (!copy) {
        return std::unexpected(copy.error());
    }
    if (Status filled = fill_tab(**copy, *entry); !filled) {
        return filled;
    }
    return mark_tab_untouched(**copy);
}

}  // namespace quorvel
