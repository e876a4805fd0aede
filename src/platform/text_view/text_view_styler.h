#pragma once

// Inside the platform library: a TextStyler (text_styling.h, free of Qt) as the text view's
// LineStyler, its brush keys resolved to the current theme's colours.

#include <memory>
#include <vector>

#include "platform/text_styling.h"
#include "text_view/text_view_layout.h"
#include "theme/theme_resources.h"

namespace quorvel::platform::detail {

class ThemedLineStyler final : public LineStyler {
  public:
    explicit ThemedLineStyler(std::shared_ptr<const TextStyler> styler)
        : styler_(std::move(styler)) {}

    QList<QTextLayout::FormatRange> style(qsizetype line, QStringView text, qsizetype from,
                                          qsizetype to) const override;

  private:
    std::shared_ptr<const TextStyler> styler_;
    // The formats of the brush keys, for the theme they were made in.
    mutable const ThemeColors* theme_ = nullptr;
    mutable std::vector<QTextCharFormat> formats_;
    mutable std::vector<StyledRun> runs_;
};

}  // namespace quorvel::platform::detail
