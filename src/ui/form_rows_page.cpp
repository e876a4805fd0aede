/*
 * Shows the text of a form body as key/value rows and turns the rows back into text. The tab's
 * `form_rows` holds the state: `shown` says whether the rows or the box hold the current content,
 * and `entered` is the set of rows to compare against, so the text is rewritten only after a
 * change. wire_form_rows has to run before rows are shown or read, as that work uses the controls
 * it stores in the tab.
 */
#include "ui/form_rows_page.h"

#include "request/form_encoding.h"
#include "screen_parts/error_lines.h"
#include "screen_parts/markup_text.h"
#include "ui/key_value_rows.h"
#include "ui/request_page_markup.h"
#include "ui/request_tab_page.h"
#include "ui/tab_operation.h"
#include "ui/tab_registry.h"

namespace quorvel {

namespace {

// Compared with the position passed to apply_form_rows, so it has to follow the order of the body
// types there.
constexpr int form_position = 4;

constexpr KeyValuePageSpec form_panel = {"FormPanel", "Collapsed",    "Key",
                                         "FormList",  "AddFormField", "Add field"};

// choose_view compares against the label "Raw text", so the two must change together. "Rows"
// starts selected to match `raw` being false.
constexpr std::string_view form_view_template =
    R"markup(<SelectorBar x:Name="FormViewTabs" Visibility="Collapsed" AutomationProperties.Name="Form view">
                        <SelectorBarItem Text="Rows" IsSelected="True"/>
                        <SelectorBarItem Text="Raw text"/>
                    </SelectorBar>)markup";

Result<std::vector<KeyValue>> rows_text_now(const RequestTab& tab) {
    return read_key_value_rows(tab.form_list);
}

Status show_rows(const RequestTab& tab, bool shown) {
    FormRowsState& state = *tab.form_rows;
    // Only a change of view does work; a repeated call would otherwise read the box again and
    // overwrite edited rows.
    if (state.shown == shown) {
        return {};
    }
    if (!shown) {
        // The rows go: their text replaces the box's unless they were left as they came.
        auto rows = rows_text_now(tab);
        if (!rows) {
            return std::unexpected(rows.error());
        }
        state.shown = false;
        if (*rows != state.entered) {
            return tab.body_box.Text(encode_form_rows(*rows));
        }
        return {};
    }
    auto text = tab.body_box.Text();
    if (!text) {
        return std::unexpected(text.error());
    }
    state.entered = decode_form_body(*text);
    state.shown = true;
    return fill_rows(tab.tab_id, tab.form_list, form_row, state.entered);
}

Status choose_view(std::uint64_t tab_id, const platform::SelectorBarItem& item) {
    const SharedTab tab = find_tab(tab_id);
    if (!tab) {
        return {};
    }
    auto text = item.Text();
    if (!text) {
        return std::unexpected(text.error());
    }
    tab->form_rows->raw = *text == "Raw text";
    return apply_body_type(*tab);
}

}  // namespace

std::string form_view_selector_markup() {
    return std::string(form_view_template);
}

std::string form_rows_panel_markup() {
    return key_value_page_markup(form_panel);
}

Status wire_form_rows(RequestTab& tab, const platform::Grid& page) {
    auto panel = page.FindNameAs<platform::UIElement>("FormPanel");
    if (!panel) {
        return std::unexpected(panel.error());
    }
    auto list = page.FindNameAs<platform::StackPanel>("FormList");
    if (!list) {
        return std::unexpected(list.error());
    }
    auto selector = page.FindNameAs<platform::SelectorBar>("FormViewTabs");
    if (!selector) {
        return std::unexpected(selector.error());
    }
    auto add = page.FindNameAs<platform::Button>("AddFormField");
    if (!add) {
        return std::unexpected(add.error());
    }
    // All four controls are found before the first is stored, so a failed lookup leaves the tab's
    // fields untouched.
    tab.form_panel = *panel;
    tab.form_list = *list;
    tab.form_view_tabs = *selector;
    const std::uint64_t id = tab.tab_id;
    Status wired = selector->SelectionChanged(on_selected_item(id, choose_view));
    if (wired) {
        wired = add->Click([id](const platform::UIElement&) {
            for_tab(id, [](RequestTab& t) { return add_row(t.tab_id, t.form_list, form_row, {}); });
        });
    }
    return wired;
}

Status apply_form_rows(const RequestTab& tab, int position) {
    const bool form = position == form_position;
    const bool rows = form && !tab.form_rows->raw;
    // Runs before any visibility changes, so the box has its text, or the rows are filled, by the
    // time they appear.
    Status step = show_rows(tab, rows);
    if (step) {
        step = tab.form_view_tabs.Visibility(form ? platform::Visibility::Visible
                                                  : platform::Visibility::Collapsed);
    }
    if (step) {
        step = tab.form_panel.Visibility(rows ? platform::Visibility::Visible
                                              : platform::Visibility::Collapsed);
    }
    // Only hides the box; showing it for the other cases is not done here.
    if (step && rows) {
        step = tab.body_box.Visibility(platform::Visibility::Collapsed);
    }
    return step;
}

Status write_form_rows(const RequestTab& tab) {
    if (!tab.form_rows->shown) {
        return {};
    }
    auto rows = rows_text_now(tab);
    if (!rows) {
        return std::unexpected(rows.error());
    }
    if (*rows == tab.form_rows->entered) {
        return {};
    }
    // The new baseline makes a second call, or a later switch to raw text, find nothing to write
    // unless the rows change again.
    tab.form_rows->entered = std::move(*rows);
    return tab.body_box.Text(encode_form_rows(tab.form_rows->entered));
}

// With `shown` false, the next switch to rows reads the box afresh, and old rows cannot overwrite
// a text loaded meanwhile. The choice of raw text is kept.
void drop_form_rows(const RequestTab& tab) {
    tab.form_rows->shown = false;
    tab.form_rows->entered.clear();
}

}  // namespace quorvel
