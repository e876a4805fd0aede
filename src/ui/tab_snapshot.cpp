/*
 * Turns an open tab into a SessionTab and puts one back into a tab. Both directions find the two
 * selector bars by name in the tab's page and identify the shown item by its text. Errors go to
 * the caller at once, so a snapshot is complete or not returned at all, while a restore that fails
 * keeps the steps already done.
 */
#include "ui/tab_snapshot.h"

#include <string>
#include <string_view>

#include "ui/send_command.h"
#include "ui/tab_loading.h"
#include "ui/untouched_tab.h"

namespace quorvel {

namespace {

// The request page bar and the response view bar of the tab's page.
constexpr std::string_view request_pages_bar = "RequestTabs";
constexpr std::string_view response_views_bar = "ResponseTabs";

Result<platform::SelectorBar> selector_of(const RequestTab& tab, std::string_view name) {
    auto page = tab.tab_item.Content();
    if (!page) {
        return std::unexpected(page.error());
    }
    return page->FindNameAs<platform::SelectorBar>(name);
}

// An empty result means that the bar has no selected item. select_named takes an empty name as
// nothing to do, so this state goes through a snapshot and a restore without an error.
Result<std::string> selected_name(const RequestTab& tab, std::string_view bar_name) {
    auto bar = selector_of(tab, bar_name);
    if (!bar) {
        return std::unexpected(bar.error());
    }
    auto selected = bar->SelectedItem();
    if (!selected) {
        return std::unexpected(selected.error());
    }
    if (!*selected) {
        return std::string();
    }
    return (*selected)->Text();
}

// Selects the bar's item of that name, which shows its page; nothing for an unknown name.
Status select_named(const RequestTab& tab, std::string_view bar_name, std::string_view name) {
    if (name.empty()) {
        return {};
    }
    auto bar = selector_of(tab, bar_name);
    if (!bar) {
        return std::unexpected(bar.error());
    }
    const auto items = bar->Items();
    auto count = items.Size();
    if (!count) {
        return std::unexpected(count.error());
    }
    for (std::uint32_t i = 0; i < *count; ++i) {
        auto item = items.GetAt(i);
        if (!item) {
            return std::unexpected(item.error());
        }
        auto text = item->Text();
        if (!text) {
            return std::unexpected(text.error());
        }
        if (*text == name) {
            // Setting a property raises its change event at once, so an item that is already
            // selected is not set again.
            auto selected = item->IsSelected();
            if (!selected) {
                return std::unexpected(selected.error());
            }
            return *selected ? Status{} : item->IsSelected(true);
        }
    }
    return {};
}

}  // namespace

Result<SessionTab> snapshot_tab(const RequestTab& tab) {
    auto request = read_tab_request(tab);
    if (!request) {
        return std::unexpected(request.error());
    }
    SessionTab kept;
    // Time stamp and outcome are cleared before the comparison below, because the untouched state
    // was stored in the same reduced form.
    kept.request = request_part(std::move(*request));
    // A tab without a stored untouched state counts as touched; testing the pointer first also
    // guards the dereference.
    kept.untouched = tab.untouched_request && kept.request == *tab.untouched_request;
    auto page = selected_name(tab, request_pages_bar);
    if (!page) {
        return std::unexpected(page.error());
    }
    kept.request_page = std::move(*page);
    auto view = selected_name(tab, response_views_bar);
    if (!view) {
        return std::unexpected(view.error());
    }
    kept.response_view = std::move(*view);
    return kept;
}

Status restore_tab(RequestTab& tab, const SessionTab& kept) {
    Status step = fill_tab(tab, kept.request);
    if (step) {
        step = select_named(tab, request_pages_bar, kept.request_page);
    }
    if (step) {
        step = select_named(tab, response_views_bar, kept.response_view);
    }
    // This comes last because mark_tab_untouched reads the request back from the tab, so the
    // fields must already be filled.
    if (step && kept.untouched) {
        step = mark_tab_untouched(tab);
    }
    return step;
}

}  // namespace quorvel
