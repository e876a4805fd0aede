#pragma once

// Markup of the response card's status row: the badge and the secondary texts beside it.

#include <string_view>

namespace quorvel {

// A coloured badge: {0} namespace attributes, {1} background theme key, {2} the escaped text,
// {3} foreground theme key.
inline constexpr std::string_view status_badge_template =
    R"markup(<Border {0} CornerRadius="4" Padding="8,2" VerticalAlignment="Center"
                   Background="{ThemeResource {1}}">
            <TextBlock Text="{2}" FontWeight="SemiBold"
                       Foreground="{ThemeResource {3}}"/>
        </Border>)markup";

// One secondary text (elapsed time or size): {0} namespace attributes, {1} the escaped text.
inline constexpr std::string_view secondary_text_template =
    R"markup(<TextBlock {0} Text="{1}" VerticalAlignment="Center"
                      Foreground="{ThemeResource TextFillColorSecondaryBrush}"/>)markup";

// The elapsed time with its phase breakdown as tool tip: {0} namespace attributes, {1} the
// escaped time, {2} the escaped breakdown.
inline constexpr std::string_view timed_text_template =
    R"markup(<TextBlock {0} Text="{1}" VerticalAlignment="Center" ToolTipService.ToolTip="{2}"
                      Foreground="{ThemeResource TextFillColorSecondaryBrush}"/>)markup";

// A warning mark beside the status: {0} namespace attributes, {1} the escaped text.
inline constexpr std::string_view warning_mark_template =
    R"markup(<Border {0} CornerRadius="4" Padding="8,2" VerticalAlignment="Center"
                   Background="{ThemeResource SystemFillColorCautionBackgroundBrush}">
            <TextBlock Text="{1}" Foreground="{ThemeResource SystemFillColorCautionBrush}"/>
        </Border>)markup";

// The URL a response came from, as sent with secrets masked: {0} namespace attributes, {1} the
// escaped URL.
inline constexpr std::string_view sent_url_template =
    R"markup(<TextBlock {0} Text="{1}" VerticalAlignment="Center" MaxWidth="420"
                      TextTrimming="CharacterEllipsis"
                      Foreground="{ThemeResource TextFillColorSecondaryBrush}"/>)markup";

}  // namespace quorvel
