#pragma once

// Shared by the template tests: a hostile sample text and checks of named elements.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/object.h"

namespace quorvel::testing {

// Quotes, ampersands, angle brackets, a closing tag, an apostrophe and slot-like braces, with a
// brace first so a value that looks like a markup extension is covered too.
inline constexpr std::string_view hostile_text = R"({0} "Tom" & <Jerry> </TextBlock> it's {1})";

using NamedKind = std::pair<std::string_view, platform::ElementKind>;

// Every name is found in the root's scope with the expected kind.
inline void expect_named_elements(const platform::DependencyObject& root,
                                  const std::vector<NamedKind>& names) {
    for (const auto& [name, kind] : names) {
        SCOPED_TRACE(name);
        const auto found = root.FindName(name);
        ASSERT_TRUE(found) << found.error().message;
        const auto actual = found->Kind();
        ASSERT_TRUE(actual) << actual.error().message;
        EXPECT_EQ(platform::kind_name(*actual), platform::kind_name(kind));
    }
}

// Item `index` of an item vector (Children, Items, ...) as a T.
template <class T, class Vector>
[[nodiscard]] Result<T> item_as(const Vector& items, std::uint32_t index) {
    auto item = items.GetAt(index);
    if (!item)
        return std::unexpected(item.error());
    return item->template As<T>();
}

}  // namespace quorvel::testing
