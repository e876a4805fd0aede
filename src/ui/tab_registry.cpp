#include "ui/tab_registry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "ui/closed_tabs.h"
#include "ui/main_window.h"
#include "ui/menu_tables.h"

namespace quorvel {

TabRegistry::Borrow::Borrow(const TabRegistry& registry) : registry_(registry) {
    if (registry_.borrowed_) {
        std::fputs("tab registry borrowed twice\n", stderr);
        std::abort();
    }
    registry_.borrowed_ = true;
}

TabRegistry::Borrow::~Borrow() {
    registry_.borrowed_ = false;
}

void TabRegistry::add(SharedTab tab) {
    const Borrow borrow(*this);
    tabs_.push_back(std::move(tab));
}

bool TabRegistry::remove(const platform::TabViewItem& item) {
    // The removed tabs are released after the borrow: releasing controls may raise events.
    std::vector<SharedTab> removed;
    {
        const Borrow borrow(*this);
        const auto gone = std::ranges::partition(
            tabs_, [&](const SharedTab& tab) { return !(tab->tab_item == item); });
        removed.assign(std::make_move_iterator(gone.begin()), std::make_move_iterator(gone.end()));
        tabs_.erase(gone.begin(), gone.end());
    }
    return empty();
}

SharedTab TabRegistry::find(std::uint64_t tab_id) const {
    const Borrow borrow(*this);
    for (const SharedTab& tab : tabs_) {
        if (tab->tab_id == tab_id) {
            return tab;
        }
    }
    return nullptr;
}

SharedTab TabRegistry::find_item(const platform::DependencyObject& item) const {
    const Borrow borrow(*this);
    for (const SharedTab& tab : tabs_) {
        if (tab->tab_item == item) {
            return tab;
        }
    }
    return nullptr;
}

bool TabRegistry::empty() const {
    const Borrow borrow(*this);
    return tabs_.empty();
}

Status register_tab(const SharedTab& tab, const std::optional<platform::TabViewItem>& anchor) {
    MainWindowState& state = main_window();
    state.registry.add(tab);
    const auto items = state.tab_view.TabItems();
    std::optional<std::uint32_t> anchor_index;
    if (anchor) {
        auto found = items.IndexOf(*anchor);
        if (!found) {
            return std::unexpected(found.error());
        }
        anchor_index = *found;
    }
    const Status inserted = anchor_index ? items.InsertAt(*anchor_index + 1, tab->tab_item)
                                         : items.Append(tab->tab_item);
    if (!inserted) {
        return inserted;
    }
    return state.tab_view.SelectedItem(tab->tab_item);
}

Status register_tab_at(const SharedTab& tab, std::uint32_t index, bool select) {
    MainWindowState& state = main_window();
    state.registry.add(tab);
    const auto items = state.tab_view.TabItems();
    auto size = items.Size();
    if (!size) {
        return std::unexpected(size.error());
    }
    if (Status inserted = items.InsertAt(std::min(index, *size), tab->tab_item); !inserted) {
        return inserted;
    }
    return select ? state.tab_view.SelectedItem(tab->tab_item) : Status{};
}

Result<bool> unregister_tab(const platform::TabViewItem& item) {
    MainWindowState& state = main_window();
    const bool none_left = state.registry.remove(item);
    const auto items = state.tab_view.TabItems();
    auto index = items.IndexOf(item);
    if (!index) {
        return std::unexpected(index.error());
    }
    if (*index) {
        if (Status removed = items.RemoveAt(**index); !removed) {
            return std::unexpected(removed.error());
        }
    }
    return none_left;
}

SharedTab find_tab(std::uint64_t tab_id) {
    return main_window().registry.find(tab_id);
}

SharedTab current_tab() {
    MainWindowState* state = main_window_if_any();
    if (state == nullptr) {
        return nullptr;
    }
    auto selected = state->tab_view.SelectedItem();
    if (!selected || !*selected) {
        return nullptr;
    }
    return state->registry.find_item(**selected);
}

std::vector<SharedTab> tabs_in_order() {
    MainWindowState& state = main_window();
    const auto items = state.tab_view.TabItems();
    std::vector<SharedTab> ordered;
    const auto size = items.Size();
    for (std::uint32_t i = 0; size && i < *size; ++i) {
        if (auto item = items.GetAt(i)) {
            if (SharedTab tab = state.registry.find_item(*item)) {
                ordered.push_back(std::move(tab));
            }
        }
    }
    return ordered;
}

std::optional<TabPosition> tab_position(std::uint64_t tab_id) {
    const std::vector<SharedTab> ordered = tabs_in_order();
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        if (ordered[i]->tab_id == tab_id) {
            return TabPosition{static_cast<std::uint32_t>(i),
                               static_cast<std::uint32_t>(ordered.size())};
        }
    }
    return std::nullopt;
}

void refresh_close_commands() {
    const SharedTab tab = current_tab();
    if (!tab) {
        return;
    }
    const auto position = tab_position(tab->tab_id);
    if (!position) {
        return;
    }
    // A copy: enabling an item is a platform call.
    const auto command_items = main_window().command_items;
    for (const auto& [command, item] : command_items) {
        bool enabled = true;
        switch (static_cast<MenuCommand>(command)) {
            case MenuCommand::CloseOthers:
                enabled = position->count > 1;
                break;
            case MenuCommand::CloseLeft:
                enabled = position->index > 0;
                break;
            case MenuCommand::CloseRight:
                enabled = position->index + 1 < position->count;
                break;
            case MenuCommand::CancelRequest:
                enabled = tab->current_send != 0;
                break;
            case MenuCommand::ReopenClosedRequest:
                enabled = has_closed_tabs();
                break;
            default:
                break;
        }
        static_cast<void>(item.IsEnabled(enabled));
    }
}

}  // namespace quorvel
