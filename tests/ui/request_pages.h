#pragma once

// Reaching the controls of a request tab's pages as a user does: choosing the page first.

#include <cstdint>
#include <string_view>

#include "platform/platform.h"
#include "platform/testing.h"
#include "ui/request_tab.h"

namespace quorvel::testing {

// Clicks the request page's selector item with this text ("Params", "Headers", "Body", ...).
[[nodiscard]] inline Status show_request_page(const RequestTab& t, std::string_view page) {
    auto content = t.tab_item.Content();
    if (!content) {
        return std::unexpected(content.error());
    }
    auto bar = content->FindNameAs<platform::SelectorBar>("RequestTabs");
    if (!bar) {
        return std::unexpected(bar.error());
    }
    const auto items = bar->Items();
    const auto size = items.Size();
    for (std::uint32_t i = 0; size && i < *size; ++i) {
        auto item = items.GetAt(i);
        if (item && item->Text() == page) {
            return platform::testing::click(*item);
        }
    }
    return std::unexpected(make_error("no request page " + std::string(page)));
}

// The key box of row `index` of a row list: a text box, or the header name box.
inline platform::UIElement row_key(const platform::StackPanel& list, std::uint32_t index) {
    auto row = list.Children().GetAt(index);
    auto key = row ? row->FindNameAs<platform::UIElement>("Key") : Result<platform::UIElement>{};
    return key.value_or(platform::UIElement{});
}

// The text of a row's key box, whichever kind it is.
inline std::string row_key_text(const platform::StackPanel& list, std::uint32_t index) {
    const platform::UIElement key = row_key(list, index);
    if (auto box = key.As<platform::TextBox>()) {
        return box->Text().value_or("?");
    }
    auto suggesting = key.As<platform::AutoSuggestBox>();
    return suggesting ? suggesting->Text().value_or("?") : "?";
}

}  // namespace quorvel::testing
