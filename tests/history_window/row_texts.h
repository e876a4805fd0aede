#pragma once

// The texts a user reads in one row of the history window's list.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace quorvel::testing {

// The texts of every TextBlock of the tree, depth first, as the user reads them.
inline void collect_texts(const platform::UIElement& element, std::vector<std::string>& out) {
    if (const auto text = element.As<platform::TextBlock>()) {
        out.push_back(text->Text().value_or("?"));
        return;
    }
    if (const auto border = element.As<platform::Border>()) {
        if (const auto child = border->Child(); child && child->IsAlive())
            collect_texts(*child, out);
        return;
    }
    const auto walk = [&](const auto& children) {
        const auto size = children.Size().value_or(0);
        for (std::uint32_t i = 0; i < size; ++i) {
            if (const auto child = children.GetAt(i))
                collect_texts(*child, out);
        }
    };
    if (const auto grid = element.As<platform::Grid>())
        walk(grid->Children());
    if (const auto panel = element.As<platform::StackPanel>())
        walk(panel->Children());
}

inline std::vector<std::string> row_texts(const platform::UIElement& row) {
    std::vector<std::string> texts;
    collect_texts(row, texts);
    return texts;
}

}  // namespace quorvel::testing
