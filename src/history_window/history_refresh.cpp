#include "history_window/history_refresh.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "history_window/day_groups.h"
#include "history_window/history_rows.h"
#include "history_window/history_search.h"
#include "history_window/history_window_markup.h"
#include "history_window/history_window_state.h"
#include "history_window/row_highlights.h"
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

std::int64_t system_unix_seconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

thread_local std::int64_t (*day_header_clock)() = system_unix_seconds;

std::string row_markup(const HistoryEntry& entry, std::string_view header) {
    const HistoryRowContent row = history_row_content(entry);
    std::string markup =
        history_row_markup({row.tooltip, row.method, row.url, row.detail, row.badge.background,
                            row.badge.text, row.badge.foreground, row.local_time});
    return header.empty() ? markup : under_day_header(markup, row.tooltip, header);
}

std::string row_markup(const Favorite& favorite, std::string_view /*header*/) {
    const FavoriteRowContent row = favorite_row_content(favorite);
    return favorite_row_markup({row.tooltip, row.method, row.name, row.secondary, row.local_time});
}

// Empties the list and forgets its rows; with no handle left each row is simply destroyed.
Status clear_rows(HistoryWindow& state) {
    state.shown.clear();
    state.wanted.clear();
    state.matches_key.reset();
    state.wanted_headers.clear();
    state.rows.clear();
    state.row_headers.clear();
    state.rows_lit.clear();
    return state.list.Items().Clear();
}

// The rows of the last refresh whose entries are shown again under the same header, in list
// order.
struct KeptRows {
    std::vector<std::size_t> entries;
    std::vector<platform::Grid> rows;
    std::vector<std::string> headers;
    std::vector<bool> lit;
};

// The rows to show: entry wanted[i] under headers[i] (empty: none).
struct WantedRows {
    std::span<const std::size_t> entries;
    std::span<const std::string> headers;
};

// Removes from the list the rows of entries not wanted any more, releasing them first so that
// they are destroyed: taking a row out while holding on to it costs far more than deleting it.
// Both lists of entries are in list order.
Result<KeptRows> remove_unwanted_rows(HistoryWindow& state, WantedRows wanted) {
    std::vector<bool> keep(state.shown.size(), false);
    for (std::size_t i = 0, j = 0; i < state.shown.size() && j < wanted.entries.size();) {
        if (state.shown[i] < wanted.entries[j]) {
            ++i;
        } else if (wanted.entries[j] < state.shown[i]) {
            ++j;
        } else {
            // A row that opens another day now (or no longer opens one) is built anew.
            keep[i] = state.row_headers[i] == wanted.headers[j];
            ++i;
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
            kept.headers.push_back(std::move(state.row_headers[position]));
            kept.lit.push_back(state.rows_lit[position]);
        }
    }
    return kept;
}

// Lights what the search matched in the first `count` rows not yet lit for its key; false while
// a row after them is still unlit.
template <class Items>
Result<bool> light_rows(HistoryWindow& state, const Items& items, std::size_t count) {
    const std::size_t end = std::min(count, state.rows.size());
    for (std::size_t position = 0; position < end; ++position) {
        if (state.rows_lit[position]) {
            continue;
        }
        if (Status lit =
                highlight_row(state.rows[position], items[state.shown[position]], state.lit_key);
            !lit) {
            return std::unexpected(lit.error());
        }
        state.rows_lit[position] = true;
    }
    for (std::size_t position = end; position < state.rows_lit.size(); ++position) {
        if (!state.rows_lit[position]) {
            return false;
        }
    }
    return true;
}

// Makes the list show one row per wanted entry, in order, exactly as clearing it and appending
// a newly parsed row for each would; but a row whose entry stays shown stays in place, and only
// the rows of newly shown entries are parsed, so a keystroke costs what it changes. Parses at
// most `budget` rows: the rows from the first one over it on are left out, except those kept,
// and the answer is false. `shown` always tells the entries of the rows in the list.
// Items: the page's list, a HistoryList or a span of favorites.
template <class Items>
Result<bool> show_rows(HistoryWindow& state, const Items& items, WantedRows wanted_rows,
                       std::size_t budget) {
    const std::span<const std::size_t> wanted = wanted_rows.entries;
    // Rows kept from the last search are lit before the paint only as far as new ones are built.
    const std::size_t rows_to_light = budget;
    auto kept = remove_unwanted_rows(state, wanted_rows);
    if (!kept) {
        return std::unexpected(kept.error());
    }
    // The kept rows now fill the first positions; each new row goes in before the kept rows
    // that follow it.
    const auto list_items = state.list.Items();
    std::vector<platform::Grid> rows;
    std::vector<std::size_t> shown;
    std::vector<std::string> headers;
    std::vector<bool> lit;
    rows.reserve(wanted.size());
    shown.reserve(wanted.size());
    headers.reserve(wanted.size());
    std::size_t next_kept = 0;
    std::size_t position = 0;
    for (; position < wanted.size(); ++position) {
        const std::size_t index = wanted[position];
        if (next_kept < kept->entries.size() && kept->entries[next_kept] == index) {
            rows.push_back(std::move(kept->rows[next_kept]));
            lit.push_back(kept->lit[next_kept]);
            headers.push_back(std::move(kept->headers[next_kept++]));
            shown.push_back(index);
            continue;
        }
        if (budget == 0) {
            break;
        }
        --budget;
        const std::string& header = wanted_rows.headers[position];
        auto row = load_markup<platform::Grid>(row_markup(items[index], header));
        if (!row) {
            return std::unexpected(row.error());
        }
        if (Status inserted = list_items.InsertAt(static_cast<std::uint32_t>(rows.size()), *row);
            !inserted) {
            return std::unexpected(inserted.error());
        }
        rows.push_back(std::move(*row));
        headers.push_back(header);
        lit.push_back(false);
        shown.push_back(index);
    }
    for (; next_kept < kept->entries.size(); ++next_kept) {
        rows.push_back(std::move(kept->rows[next_kept]));
        lit.push_back(kept->lit[next_kept]);
        headers.push_back(std::move(kept->headers[next_kept]));
        shown.push_back(kept->entries[next_kept]);
    }
    state.shown = std::move(shown);
    state.rows = std::move(rows);
    state.row_headers = std::move(headers);
    state.rows_lit = std::move(lit);
    const Result<bool> all_lit = light_rows(state, items, rows_to_light);
    if (!all_lit) {
        return std::unexpected(all_lit.error());
    }
    return position == wanted.size() && *all_lit;
}

WantedRows wanted_rows(const HistoryWindow& state) {
    return {std::span(state.wanted), std::span(state.wanted_headers)};
}

// History rows are grouped by the day they were sent on; favorites stay in their file's order.
std::vector<std::string> headers_of(const HistoryList& history,
                                    std::span<const std::size_t> wanted) {
    std::vector<std::int64_t> timestamps;
    timestamps.reserve(wanted.size());
    for (const std::size_t index : wanted) {
        timestamps.push_back(history[index].timestamp);
    }
    return day_headers(timestamps, day_header_clock());
}

std::vector<std::string> headers_of(std::span<const Favorite>,
                                    std::span<const std::size_t> wanted) {
    return std::vector<std::string>(wanted.size());
}

struct PageOutcome {
    std::string summary;
    bool action_enabled = false;
    bool rows_complete = true;
};

template <class Items>
Result<PageOutcome> fill_page(HistoryWindow& state, const Items& items, const SearchIndex& index,
                              std::string_view query, const ShownRows* known) {
    ShownRows rows = known != nullptr ? *known : index.shown_rows(query);
    std::string key = normalize_query(query);
    if (key != state.lit_key) {
        state.lit_key = key;
        state.rows_lit.assign(state.rows.size(), false);
    }
    state.matches = rows.matches;
    state.matches_key = std::move(key);
    state.wanted = std::move(rows.indices);
    state.wanted_headers = headers_of(items, state.wanted);
    const auto complete = show_rows(state, items, wanted_rows(state), rows_before_paint);
    if (!complete) {
        return std::unexpected(complete.error());
    }
    const PageTexts& texts = page_texts(state.page);
    return PageOutcome{
        summary_text(items.size(), rows.matches, query, texts.empty_text, texts.noun),
        action_enabled(state.page, items.size(), state.wanted.size()), *complete};
}

Result<PageOutcome> fill_current_page(HistoryWindow& state, std::string_view query,
                                      const ShownRows* known) {
    if (state.page == HistoryPage::History && state.reading != 0) {
        if (Status cleared = clear_rows(state); !cleared) {
            return std::unexpected(cleared.error());
        }
        return PageOutcome{std::string(reading_history_summary), false};
    }
    if (state.page == HistoryPage::History) {
        return fill_page(state, state.history, state.history_index, query, known);
    }
    if (!state.favorites) {
        if (Status cleared = clear_rows(state); !cleared) {
            return std::unexpected(cleared.error());
        }
        return PageOutcome{favorites_error_summary(state.favorites.error()), false};
    }
    return fill_page(state, std::span<const Favorite>(*state.favorites), state.favorites_index,
                     query, known);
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
        built = show_rows(state, state.history, wanted_rows(state), all_rows);
    } else if (state.favorites) {
        built = show_rows(state, std::span<const Favorite>(*state.favorites), wanted_rows(state),
                          all_rows);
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

Status refresh_rows_and_texts(HistoryWindow& state, const ShownRows* known) {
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
    const auto outcome = fill_current_page(state, *query, known);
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

void set_day_header_clock(std::int64_t (*now)()) {
    day_header_clock = now != nullptr ? now : system_unix_seconds;
}

Status refresh_history_window() {
    return refresh_history_window_with(nullptr);
}

Status refresh_history_window_with(const ShownRows* known) {
    HistoryWindow* state = history_window_if_any();
    if (state == nullptr) {
        return {};
    }
    Status refreshed = refresh_rows_and_texts(*state, known);
    if (!refreshed) {
        // Rows and entries must stay in step for a selected row to mean its entry; after a
        // failure half-way the list is emptied rather than trusted.
        static_cast<void>(clear_rows(*state));
    }
    return refreshed;
}

}  // namespace quorvel
