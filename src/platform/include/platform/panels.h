#pragma once

// Layout containers. Grid rows and columns (Auto, pixels, N*) and StackPanel stacking follow
// the markup's rules: a StackPanel gives each child its natural size along its orientation.

#include "platform/element_vector.h"
#include "platform/ui_element.h"

namespace quorvel::platform {

class Grid : public UIElement {
  public:
    using UIElement::UIElement;
    static constexpr std::string_view type_name = "Grid";
    static bool accepts(ElementKind kind) { return kind == ElementKind::Grid; }

    // The children in markup order (appended children go last).
    [[nodiscard]] ElementVector<UIElement> Children() const {
        return {*this, detail::VectorId::Children};
    }
};

class StackPanel : public UIElement {
  public:
    using UIElement::UIElement;
    static constexpr std::string_view type_name = "StackPanel";
    static bool accepts(ElementKind kind) { return kind == ElementKind::StackPanel; }

    [[nodiscard]] ElementVector<UIElement> Children() const {
        return {*this, detail::VectorId::Children};
    }
};

class Border : public UIElement {
  public:
    using UIElement::UIElement;
    static constexpr std::string_view type_name = "Border";
    static bool accepts(ElementKind kind) { return kind == ElementKind::Border; }

    // The one child, or an empty handle when there is none.
    [[nodiscard]] Result<UIElement> Child() const;
};

class ScrollViewer : public UIElement {
  public:
    using UIElement::UIElement;
    static constexpr std::string_view type_name = "ScrollViewer";
    static bool accepts(ElementKind kind) { return kind == ElementKind::ScrollViewer; }
};

}  // namespace quorvel::platform
