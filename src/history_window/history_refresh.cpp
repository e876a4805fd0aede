#include "history_window/history_refresh.h"

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "history_window/history_rows.h"
#include "history_window/history_window_markup.h"
#include "history_window/history_window_state.h"
#include "platform/dispatcher_queue.h"
#include "screen_parts/error_lines.h"
#include "screen_parts/markup_loader.h"

namespace quorvel {

namespace {

// New rows built before the keystroke's paint: more than the tallest window shows, so what is
// seen is complete. The rest follow right after the paint; building all 500 at once kept the
// screen waiting four times longer than the search itself.
constexpr std::size_t rows_before_paint = 50;
constexpr std::size_t all_rows = std::numeric_limits<std::size_t>::max();

std::string row_markup(const HistoryEntry& entry) {
    const HistoryRowContent row = history_row_content(entry);
    return history_row_markup({row.tooltip, row.method, row.url, row.detail, row.badge.background,
                               row.badge.text, row.badge.foreground, row.local_time});
}

std::string row_markup(const Favorite& favorite) {
    const FavoriteRowContent row = favorite_row_content(favorite);
    return favorite_row_markup({row.tooltip, row.method, row.name, row.secondary, row.local_time});
}

// Empties the list and forgets its rows; with no handle left each row is simply destroyed.
Status clear_rows(HistoryWindow& state) {
    state.shown.clear();
    state.wanted.clear();
    state.rows.clear();
    return state.list.Items().Clear();
}

// The rows of the last refresh whose entries are shown again, in list order.
struct KeptRows {
    std::vector<std::size_t> entries;
    std::vector<platform::Grid> rows;
};

// Removes from the list the rows of entries not wanted any more, releasing them first so that
// they are destroyed: taking a row out while holding on to it costs far more than deleting it.
// Both lists of entries are in list order.
Result<KeptRows> remove_unwanted_rows(HistoryWindow& state, std::span<const std::size_t> wanted) {
    std::vector<bool> keep(state.shown.size(), false);
    for (std::size_t i = 0, j = 0; i < state.shown.size() && j < wanted.size();) {
        if (state.shown[i] < wanted[j]) {
            ++i;
        } else if (wanted[j] < state.shown[i]) {
            ++j;
        } else {
            keep[i++] = true;
            ++j;
        }
    }
    const auto list_items = state.list.Items();
    KeptRows kept;
    for (std::size_t position = state.rows.size(); position-- > 0;) {
        if (keep[position]) {
            continue;
        }
        state.rows[position] = platform::Grid();
        if (Status removed = list_items.RemoveAt(static_cast<std::uint32_t>(position)); !removed) {
            return std::unexpected(removed.error());
        }
    }
    for (std::size_t position = 0; position < state.rows.size(); ++position) {
        if (keep[position]) {
            kept.entries.push_back(state.shown[position]);
            kept.rows.push_back(std::move(state.rows[position]));
        }
    }
    return kept;
}

// Makes the list show one row per wanted entry, in order, exactly as clearing it and appending
// a newly parsed row for each would; but a row whose entry stays shown stays in place, and only
// the rows of newly shown entries are parsed, so a keystroke costs what it changes. Parses at
// most `budget` rows: the rows from the first one over it on are left out, except those kept,
// and the answer is false. `shown` always tells the entries of the rows in the list.
template <class Item>
Result<bool> show_rows(HistoryWindow& state, std::span<const Item> items,
                       std::span<const std::size_t> wanted, std::size_t budget) {
    auto kept = remove_unwanted_rows(state, wanted);
    if (!kept) {
        return std::unexpected(kept.error());
    }
    // The kept rows now fill the first positions; each new row goes in before the kept rows
    // that follow it.
    const auto list_items = state.list.Items();
    std::vector<platform::Grid> rows;
    std::vector<std::size_t> shown;
    rows.reserve(wanted.size());
    shown.reserve(wanted.size());
    std::size_t next_kept = 0;
    std::size_t position = 0;
    for (; position < wanted.size(); ++position) {
        const std::size_t index = wanted[position];
        if (next_kept < kept->entries.size() && kept->entries[next_kept] == index) {
            rows.push_back(std::move(kept->rows[next_kept++]));
            shown.push_back(index);
            continue;
        }
        if (budget == 0) {
            break;
        }
        --budget;
        auto row = load_markup<platform::Grid>(row_markup(items[index]));
        if (!row) {
            return std::unexpected(row.error());
        }
        if (Status inserted = list_items.InsertAt(static_cast<std::uint32_t>(rows.size()), *row);
            !inserted) {
            return std::unexpected(inserted.error());
        }
        rows.push_back(std::move(*row));
        shown.push_back(index);
    }
    for (; next_kept < kept->entries.size(); ++next_kept) {
        rows.push_back(std::move(kept->rows[next_kept]));
        shown.push_back(kept->entries[next_kept]);
    }
    state.shown = std::move(shown);
    state.rows = std::move(rows);
    return position == wanted.size();
}

struct PageOutcome {
    std::string summary;
    bool action_enabled = false;
    bool rows_complete = true;
};

template <class Item>
Result<PageOutcome> fill_page(HistoryWindow& state, std::span<const Item> items,
                              const SearchIndex& index, std::string_view query) {
    ShownRows rows = index.shown_rows(query);
    state.wanted = std::move(rows.indices);
    const auto complete = show_rows(state, items, std::span(state.wanted), rows_before_paint);
    if (!complete) {
        return std::unexpected(complete.error());
    }
    const PageTexts& texts = page_texts(state.page);
    return PageOutcome{
        summary_text(items.size(), rows.matches, query, texts.empty_text, texts.noun),
        action_enabled(state.page, items.size(), state.wanted.size()), *complete};
}

Result<PageOutcome> fill_current_page(HistoryWindow& state, std::string_view query) {
    if (state.page == HistoryPage::History && state.reading != 0) {
        if (Status cleared = clear_rows(state); !cleared) {
            return std::unexpected(cleared.error());
        }
        return PageOutcome{std::string(reading_history_summary), false};
    }
    if (state.page == HistoryPage::History) {
        return fill_page(state, std::span<const HistoryEntry>(state.history), state.history_index,
                         query);
    }
    if (!state.favorites) {
        if (Status cleared = clear_rows(state); !cleared) {
            return std::unexpected(cleared.error());
        }
        return PageOutcome{favorites_error_summary(state.favorites.error()), false};
    }
    return fill_page(state, std::span<const Favorite>(*state.favorites), state.favorites_index,
                     query);
}

// Whether the list holds exactly the rows of the last refresh, of this page's list.
bool rows_are_current(const HistoryWindow& state) {
    return state.rows_page == state.page && state.rows.size() == state.shown.size() &&
           state.list.Items().Size().value_or(0) == state.rows.size();
}

// Builds the rows the last refresh left for later, unless another refresh came first.
Status build_remaining_rows(HistoryWindow& state) {
    Result<bool> built = true;
    if (state.page == HistoryPage::History) {
        built = show_rows(state, std::span<const HistoryEntry>(state.history),
                          std::span(state.wanted), all_rows);
    } else if (state.favorites) {
        built = show_rows(state, std::span<const Favorite>(*state.favorites),
                          std::span(state.wanted), all_rows);
    }
    return built ? Status{} : std::unexpected(built.error());
}

void build_remaining_rows_of(std::uint64_t refresh) {
    HistoryWindow* state = history_window_if_any();
    if (state == nullptr || state->refreshes != refresh || !rows_are_current(*state)) {
        return;
    }
    if (Status built = build_remaining_rows(*state); !built) {
        static_cast<void>(clear_rows(*state));
        write_error_line("history window: ", built.error());
    }
}

// After the paint when the queue takes it, else now.
Status build_remaining_rows_later(HistoryWindow& state) {
    const std::uint64_t refresh = state.refreshes;
    auto queue = platform::DispatcherQueue::GetForCurrentThread();
    if (queue && (*queue)->TryEnqueue(platform::DispatcherQueuePriority::Low,
                                      [refresh] { build_remaining_rows_of(refresh); })) {
        return {};
    }
    return build_remaining_rows(state);
}

Status refresh_rows_and_texts(HistoryWindow& state) {
    ++state.refreshes;
    const auto query = state.search_box.Text();
    if (!query) {
        return std::unexpected(query.error());
    }
    // As after clearing the list: no row selected, so selecting the first row below also
    // scrolls it into view.
    if (Status deselected = state.list.SelectedIndex(-1); !deselected) {
        return deselected;
    }
    if (!rows_are_current(state)) {
        if (Status cleared = clear_rows(state); !cleared) {
            return cleared;
        }
    }
    state.rows_page = state.page;
    const auto outcome = fill_current_page(state, *query);
    if (!outcome) {
        return std::unexpected(outcome.error());
    }
    if (!state.shown.empty()) {
        if (Status selected = state.list.SelectedIndex(0); !selected) {
            return selected;
        }
    }
    const PageTexts& texts = page_texts(state.page);
    Status done = state.search_box.PlaceholderText(texts.placeholder);
    if (done) {
        done = state.action_label.Text(texts.action_label);
    }
    if (done) {
        done = state.action_button.IsEnabled(outcome->action_enabled);
    }
    if (done) {
        done = state.summary.Text(outcome->summary);
    }
    if (done && !outcome->rows_complete) {
        done = build_remaining_rows_later(state);
    }
    return done;
}

}  // namespace

Status refresh_history_window() {
    HistoryWindow* state = history_window_if_any();
    if (state == nullptr) {
        return {};
    }
    Status refreshed = refresh_rows_and_texts(*state);
    if (!refreshed) {
        // Rows and entries must stay in step for a selected row to mean its entry; after a
        // failure half-way the list is emptied rather than trusted.
        static_cast<void>(clear_rows(*state));
    }
    return refreshed;
}

}  // namespace quorvel
