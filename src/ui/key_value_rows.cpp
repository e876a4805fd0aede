#include "ui/key_value_rows.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "common/unicode_text.h"
#include "screen_parts/error_lines.h"
#include "screen_parts/markup_loader.h"
#include "ui/header_suggestions.h"
#include "ui/reference_colors.h"
#include "ui/tab_registry.h"

namespace quorvel {

namespace {

void write_suggestion_error(const Error& error) {
    std::fputs(("header suggestions: " + error.message + "\n").c_str(), stderr);
}

void suggest_while_typing(const platform::AutoSuggestBox& box,
                          const platform::AutoSuggestBoxTextChangedEventArgs& args) {
    if (args.reason != platform::AutoSuggestionBoxTextChangeReason::UserInput) {
        return;
    }
    auto text = box.Text();
    if (!text) {
        write_suggestion_error(text.error());
        return;
    }
    std::vector<std::string> names;
    for (const std::string_view name : suggest_header_names(*text)) {
        names.emplace_back(name);
    }
    if (Status shown = box.ItemsSource(std::move(names)); !shown) {
        write_suggestion_error(shown.error());
    }
}

Result<std::string> key_text(const platform::Grid& row) {
    auto key = row.FindName("Key");
    if (!key) {
        return std::unexpected(key.error());
    }
    if (auto box = key->As<platform::TextBox>()) {
        return box->Text();
    }
    auto suggesting = key->As<platform::AutoSuggestBox>();
    if (!suggesting) {
        return std::unexpected(suggesting.error());
    }
    return suggesting->Text();
}

Status set_key_text(const platform::Grid& row, std::string_view text) {
    auto key = row.FindName("Key");
    if (!key) {
        return std::unexpected(key.error());
    }
    if (auto box = key->As<platform::TextBox>()) {
        return box->Text(text);
    }
    auto suggesting = key->As<platform::AutoSuggestBox>();
    if (!suggesting) {
        return std::unexpected(suggesting.error());
    }
    return suggesting->Text(text);
}

// A screen reader reads the row's check box as what it does to the row, after the row's key:
// "Enable header Accept", or "Enable header" while the key is empty. `in_row` is any element
// of the row (its names form one scope).
void name_enabled_box(const platform::UIElement& in_row, std::string_view noun,
                      std::string_view key) {
    auto enabled = in_row.FindNameAs<platform::CheckBox>("Enabled");
    if (!enabled) {
        return;
    }
    std::string name = "Enable " + std::string(noun);
    if (const std::string_view shown = trim_white_space(key); !shown.empty()) {
        name += ' ';
        name += shown;
    }
    static_cast<void>(enabled->AutomationName(name));
}

Status name_enabled_box_after_key(const platform::Grid& row, std::string_view noun) {
    auto key = row.FindName("Key");
    if (!key) {
        return std::unexpected(key.error());
    }
    auto text = key_text(row);
    if (!text) {
        return std::unexpected(text.error());
    }
    name_enabled_box(row, noun, *text);
    if (auto box = key->As<platform::TextBox>()) {
        return box->TextChanged([noun](const platform::TextBox& sender) {
            name_enabled_box(sender, noun, sender.Text().value_or(""));
        });
    }
    auto suggesting = key->As<platform::AutoSuggestBox>();
    if (!suggesting) {
        return std::unexpected(suggesting.error());
    }
    return suggesting->TextChanged([noun](const platform::AutoSuggestBox& sender,
                                          const platform::AutoSuggestBoxTextChangedEventArgs&) {
        name_enabled_box(sender, noun, sender.Text().value_or(""));
    });
}

Status fill_row(const platform::Grid& row, const KeyValue& record) {
    if (Status key = set_key_text(row, record.key); !key) {
        return key;
    }
    auto value = row.FindNameAs<platform::TextBox>("Value");
    if (!value) {
        return std::unexpected(value.error());
    }
    if (Status set = value->Text(record.value); !set) {
        return set;
    }
    auto enabled = row.FindNameAs<platform::CheckBox>("Enabled");
    if (!enabled) {
        return std::unexpected(enabled.error());
    }
    return enabled->IsChecked(record.enabled);
}

// Removes the list's row whose Remove element is `button`; true when it was there.
Result<bool> remove_from(const platform::StackPanel& list, const platform::UIElement& button) {
    const auto children = list.Children();
    auto size = children.Size();
    if (!size) {
        return std::unexpected(size.error());
    }
    for (std::uint32_t i = 0; i < *size; ++i) {
        auto child = children.GetAt(i);
        if (!child) {
            return std::unexpected(child.error());
        }
        auto remove = child->FindName("Remove");
        if (!remove) {
            return std::unexpected(remove.error());
        }
        if (*remove == button) {
            if (Status removed = children.RemoveAt(i); !removed) {
                return std::unexpected(removed.error());
            }
            return true;
        }
    }
    return false;
}

// One row of the kind, filled from the record when one is given, its Remove button (and header
// suggestions) wired to the tab; not in a list yet.
Result<platform::Grid> make_row(std::uint64_t tab_id, const RowKind& kind,
                                const std::optional<KeyValue>& record) {
    auto row = load_markup<platform::Grid>(key_value_row_markup(kind));
    if (!row) {
        return std::unexpected(row.error());
    }
    if (kind.suggests_header_names) {
        auto key = row->FindNameAs<platform::AutoSuggestBox>("Key");
        if (!key) {
            return std::unexpected(key.error());
        }
        if (Status wired = key->TextChanged(suggest_while_typing); !wired) {
            return std::unexpected(wired.error());
        }
    }
    auto value = row->FindNameAs<platform::TextBox>("Value");
    if (!value) {
        return std::unexpected(value.error());
    }
    if (Status shown = show_references(*value); !shown) {
        return std::unexpected(shown.error());
    }
    if (record) {
        if (Status filled = fill_row(*row, *record); !filled) {
            return std::unexpected(filled.error());
        }
    }
    if (Status named = name_enabled_box_after_key(*row, kind.row_noun); !named) {
        return std::unexpected(named.error());
    }
    auto remove = row->FindNameAs<platform::Button>("Remove");
    if (!remove) {
        return std::unexpected(remove.error());
    }
    Status wired = remove->Click([tab_id](const platform::UIElement& sender) {
        if (Status removed = remove_row(tab_id, sender); !removed) {
            write_tab_error(tab_id, removed.error());
        }
    });
    if (!wired) {
        return std::unexpected(wired.error());
    }
    return *row;
}

// A row costs about 0.3 ms to build, so a stored request with thousands of rows builds the
// first screenfuls at once and shows them, then the others a batch per event-loop turn after
// the paint, in order, so the window stays responsive while they come in. A batch goes into
// the list at once.
constexpr std::size_t rows_built_at_once = 100;
constexpr std::size_t rows_per_batch = 100;

// The records of a list whose rows are still being built, from `next` on.
struct PendingRows {
    std::uint64_t tab_id = 0;
    platform::StackPanel list;
    const RowKind* kind = nullptr;  // one of the program's row kinds, which live as long as it
    std::vector<KeyValue> records;
    std::size_t next = 0;
};

// UI thread only.
std::vector<std::shared_ptr<PendingRows>>& pending_lists() {
    static std::vector<std::shared_ptr<PendingRows>> lists;
    return lists;
}

std::shared_ptr<PendingRows> pending_of(const platform::StackPanel& list) {
    auto& lists = pending_lists();
    const auto found = std::ranges::find_if(lists, [&](const auto& p) { return p->list == list; });
    return found != lists.end() ? *found : nullptr;
}

void forget_pending(const std::shared_ptr<PendingRows>& pending) {
    std::erase(pending_lists(), pending);
}

// Builds up to `count` more of the rows and appends them to the list together.
Status build_pending(PendingRows& pending, std::size_t count) {
    const std::size_t end = std::min(pending.records.size(), pending.next + count);
    std::vector<platform::Grid> rows;
    rows.reserve(end - pending.next);
    for (std::size_t i = pending.next; i < end; ++i) {
        auto row = make_row(pending.tab_id, *pending.kind, pending.records[i]);
        if (!row) {
            return std::unexpected(row.error());
        }
        rows.push_back(std::move(*row));
    }
    pending.next = end;
    return pending.list.Children().AppendAll(std::span<const platform::Grid>(rows));
}

// Runs on the UI thread, as a low task: one batch, then the next one queued.
void build_next_batch(const std::weak_ptr<PendingRows>& weak) {
    const std::shared_ptr<PendingRows> pending = weak.lock();
    if (!pending) {
        return;  // the list was filled anew, or its rows were all built when asked for
    }
    // The pending rows hold the list, which outlives its tab while they do.
    if (!find_tab(pending->tab_id) || !pending->list.IsAlive()) {
        forget_pending(pending);
        return;
    }
    if (Status built = build_pending(*pending, rows_per_batch); !built) {
        forget_pending(pending);
        write_tab_error(pending->tab_id, built.error());
        return;
    }
    if (pending->next >= pending->records.size()) {
        forget_pending(pending);
        return;
    }
    auto queue = platform::DispatcherQueue::GetForCurrentThread();
    if (!queue || !(*queue)->TryEnqueue(platform::DispatcherQueuePriority::Low,
                                        [weak] { build_next_batch(weak); })) {
        forget_pending(pending);
    }
}

// Builds every row still pending for the list now; nothing when there are none.
Status finish_pending(const platform::StackPanel& list) {
    const std::shared_ptr<PendingRows> pending = pending_of(list);
    if (!pending) {
        return {};
    }
    forget_pending(pending);
    return build_pending(*pending, pending->records.size());
}

}  // namespace

Status add_row(std::uint64_t tab_id, const platform::StackPanel& list, const RowKind& kind,
               const std::optional<KeyValue>& record) {
    // A row the user adds goes after the loaded ones.
    if (Status finished = finish_pending(list); !finished) {
        return finished;
    }
    auto row = make_row(tab_id, kind, record);
    if (!row) {
        return std::unexpected(row.error());
    }
    return list.Children().Append(*row);
}

Status remove_row(std::uint64_t tab_id, const platform::UIElement& button) {
    const SharedTab tab = find_tab(tab_id);
    if (!tab || !button.IsAlive()) {
        return {};
    }
    for (const platform::StackPanel& list :
         {tab->params_list, tab->headers_list, tab->cookies_list, tab->form_list}) {
        auto removed = remove_from(list, button);
        if (!removed) {
            return std::unexpected(removed.error());
        }
        if (*removed) {
            return {};
        }
    }
    return {};
}

Status fill_rows(std::uint64_t tab_id, const platform::StackPanel& list, const RowKind& kind,
                 std::span<const KeyValue> records) {
    if (const auto pending = pending_of(list)) {
        forget_pending(pending);
    }
    if (Status cleared = list.Children().Clear(); !cleared) {
        return cleared;
    }
    if (records.empty()) {
        return add_row(tab_id, list, kind, std::nullopt);
    }
    auto pending = std::make_shared<PendingRows>(
        PendingRows{tab_id, list, &kind, std::vector<KeyValue>(records.begin(), records.end())});
    if (Status built = build_pending(*pending, rows_built_at_once); !built) {
        return built;
    }
    if (pending->next < pending->records.size()) {
        pending_lists().push_back(pending);
        auto queue = platform::DispatcherQueue::GetForCurrentThread();
        if (!queue) {
            return std::unexpected(queue.error());
        }
        if (!(*queue)->TryEnqueue(platform::DispatcherQueuePriority::Low,
                                  [weak = std::weak_ptr(pending)] { build_next_batch(weak); })) {
            return finish_pending(list);
        }
    }
    return {};
}

Result<std::vector<KeyValue>> read_key_value_rows(const platform::StackPanel& list) {
    const auto children = list.Children();
    auto size = children.Size();
    if (!size) {
        return std::unexpected(size.error());
    }
    std::vector<KeyValue> rows;
    for (std::uint32_t i = 0; i < *size; ++i) {
        auto child = children.GetAt(i);
        if (!child) {
            return std::unexpected(child.error());
        }
        auto row = child->As<platform::Grid>();
        if (!row) {
            return std::unexpected(row.error());
        }
        auto enabled = row->FindNameAs<platform::CheckBox>("Enabled");
        if (!enabled) {
            return std::unexpected(enabled.error());
        }
        auto value = row->FindNameAs<platform::TextBox>("Value");
        if (!value) {
            return std::unexpected(value.error());
        }
        auto key = key_text(*row);
        if (!key) {
            return std::unexpected(key.error());
        }
        auto value_text = value->Text();
        if (!value_text) {
            return std::unexpected(value_text.error());
        }
        auto checked = enabled->IsChecked();
        if (!checked) {
            return std::unexpected(checked.error());
        }
        std::string trimmed(trim_white_space(*key));
        if (trimmed.empty() && value_text->empty()) {
            continue;
        }
        rows.push_back(KeyValue{std::move(trimmed), std::move(*value_text), *checked});
    }
    // Rows not built yet read as they will once built.
    if (const auto pending = pending_of(list)) {
        for (std::size_t i = pending->next; i < pending->records.size(); ++i) {
            const KeyValue& record = pending->records[i];
            std::string trimmed(trim_white_space(record.key));
            if (!trimmed.empty() || !record.value.empty()) {
                rows.push_back(KeyValue{std::move(trimmed), record.value, record.enabled});
            }
        }
    }
    return rows;
}

}  // namespace quorvel
