#pragma once

// The open request tabs of the main window, with ids from 1 that are never reused. Handlers can
// run inside each other, because setting a property raises its change event at once, so the
// list is only ever borrowed to find and copy out a reference, never across a platform call.

#include <cstdint>
#include <optional>
#include <vector>

#include "common/error.h"
#include "ui/request_tab.h"

namespace quorvel {

class TabRegistry {
  public:
    // Takes the next tab id; ids are never handed out twice.
    [[nodiscard]] std::uint64_t take_tab_id() { return next_tab_id_++; }
    [[nodiscard]] std::uint64_t next_tab_id() const { return next_tab_id_; }
    void continue_ids_from(std::uint64_t next) { next_tab_id_ = next; }

    void add(SharedTab tab);
    // Removes the tabs of this item; true when no tab is left.
    bool remove(const platform::TabViewItem& item);
    [[nodiscard]] SharedTab find(std::uint64_t tab_id) const;
    [[nodiscard]] SharedTab find_item(const platform::DependencyObject& item) const;
    [[nodiscard]] bool empty() const;

  private:
    // Checks that no other operation is inside the list; a nested borrow is a programming error.
    class Borrow {
      public:
        explicit Borrow(const TabRegistry& registry);
        ~Borrow();
        Borrow(const Borrow&) = delete;
        Borrow& operator=(const Borrow&) = delete;

      private:
        const TabRegistry& registry_;
    };

    std::vector<SharedTab> tabs_;  // creation order; the visual order is the tab view's
    std::uint64_t next_tab_id_ = 1;
    mutable bool borrowed_ = false;
};

// Appends the tab to the registry and shows it after `anchor` (or at the end), selected.
[[nodiscard]] Status register_tab(const SharedTab& tab,
                                  const std::optional<platform::TabViewItem>& anchor);
// Appends the tab to the registry and shows it at visual position `index` (at the end past the
// last), selected only when `select` says so.
[[nodiscard]] Status register_tab_at(const SharedTab& tab, std::uint32_t index, bool select);
// Removes the item's tab from the registry and the tab view; true when no tab is left.
[[nodiscard]] Result<bool> unregister_tab(const platform::TabViewItem& item);
[[nodiscard]] SharedTab find_tab(std::uint64_t tab_id);
// The selected tab; nothing when none is selected or there is no main window.
[[nodiscard]] SharedTab current_tab();
// The registered tabs in the tab view's (visual) order.
[[nodiscard]] std::vector<SharedTab> tabs_in_order();

struct TabPosition {
    std::uint32_t index = 0;
    std::uint32_t count = 0;
};
[[nodiscard]] std::optional<TabPosition> tab_position(std::uint64_t tab_id);

// Enables the window menu's three close commands by the current tab's position, Cancel
// request while the current tab sends, and Reopen closed request while a closed tab is kept.
void refresh_close_commands();

}  // namespace quorvel
