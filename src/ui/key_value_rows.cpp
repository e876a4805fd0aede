#include "ui/key_value_rows.h"

#include <cstdio>
#include <string>

#include "common/unicode_text.h"
#include "screen_parts/error_lines.h"
#include "screen_parts/markup_loader.h"
#include "ui/header_suggestions.h"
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

}  // namespace

Status add_row(std::uint64_t tab_id, const platform::StackPanel& list, const RowKind& kind,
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
            return wired;
        }
    }
    if (record) {
        if (Status filled = fill_row(*row, *record); !filled) {
            return filled;
        }
    }
    if (Status named = name_enabled_box_after_key(*row, kind.row_noun); !named) {
        return named;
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
        return wired;
    }
    return list.Children().Append(*row);
}

Status remove_row(std::uint64_t tab_id, const platform::UIElement& button) {
    const SharedTab tab = find_tab(tab_id);
    if (!tab || !button.IsAlive()) {
        return {};
    }
    for (const platform::StackPanel& list :
         {tab->params_list, tab->headers_list, tab->cookies_list}) {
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
    if (Status cleared = list.Children().Clear(); !cleared) {
        return cleared;
    }
    if (records.empty()) {
        return add_row(tab_id, list, kind, std::nullopt);
    }
    for (const KeyValue& record : records) {
        if (Status added = add_row(tab_id, list, kind, record); !added) {
            return added;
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
    return rows;
}

}  // namespace quorvel
