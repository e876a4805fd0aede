#pragma once

// Markup of the history window and of the rows of its list.

#include <string>
#include <string_view>

namespace quorvel {

// {0} namespace attributes. Holds Pages, SearchBox, ActionButton, ActionLabel, HistoryList
// and Summary. Starts with a line feed.
inline constexpr std::string_view history_window_template = R"markup(
<Grid {0} Padding="16,8,16,16" RowSpacing="12">
    <Grid.RowDefinitions>
        <RowDefinition Height="Auto"/>
        <RowDefinition Height="Auto"/>
        <RowDefinition Height="*"/>
        <RowDefinition Height="Auto"/>
    </Grid.RowDefinitions>
    <SelectorBar x:Name="Pages">
        <SelectorBarItem Text="History" IsSelected="True"/>
        <SelectorBarItem Text="Favorites"/>
    </SelectorBar>
    <Grid Grid.Row="1" ColumnSpacing="8">
        <Grid.ColumnDefinitions>
            <ColumnDefinition Width="*"/>
            <ColumnDefinition Width="Auto"/>
        </Grid.ColumnDefinitions>
        <TextBox x:Name="SearchBox" Height="36" Padding="10,8,6,5"
                 AutomationProperties.Name="Search" IsSpellCheckEnabled="False"/>
        <Button x:Name="ActionButton" Grid.Column="1" Height="36" MinWidth="150">
            <StackPanel Orientation="Horizontal" Spacing="8">
                <FontIcon Glyph="&#xE74D;" FontSize="14"/>
                <TextBlock x:Name="ActionLabel" Text="Clear history"/>
            </StackPanel>
        </Button>
    </Grid>
    <Border Grid.Row="2" CornerRadius="8" BorderThickness="1"
            Background="{ThemeResource CardBackgroundFillColorDefaultBrush}"
            BorderBrush="{ThemeResource CardStrokeColorDefaultBrush}">
        <ListView x:Name="HistoryList" SelectionMode="Single" Padding="0,4"
                  AutomationProperties.Name="Requests"/>
    </Border>
    <TextBlock x:Name="Summary" Grid.Row="3"
               Foreground="{ThemeResource TextFillColorSecondaryBrush}"/>
</Grid>)markup";

// {0} namespace attributes, {1} tooltip, {2} method, {3} font list (twice), {4} URL,
// {5} detail line, {6} badge background key, {7} badge text, {8} badge foreground key,
// {9} local time. Every text slot takes escaped text. The texts a search can light are named.
inline constexpr std::string_view history_row_template =
    R"markup(<Grid {0} ColumnSpacing="16" Padding="0,8" ToolTipService.ToolTip="{1}">
    <Grid.ColumnDefinitions>
        <ColumnDefinition Width="96"/>
        <ColumnDefinition Width="*"/>
        <ColumnDefinition Width="64"/>
        <ColumnDefinition Width="Auto"/>
    </Grid.ColumnDefinitions>
    <TextBlock x:Name="RowMethod" Text="{2}" FontFamily="{3}" FontWeight="SemiBold"
               VerticalAlignment="Center" TextTrimming="CharacterEllipsis"
               Foreground="{ThemeResource AccentTextFillColorPrimaryBrush}"/>
    <StackPanel Grid.Column="1" VerticalAlignment="Center" Spacing="2">
        <TextBlock x:Name="RowUrl" Text="{4}" FontFamily="{3}" TextTrimming="CharacterEllipsis"/>
        <TextBlock x:Name="RowDetail" Text="{5}" FontSize="12" TextTrimming="CharacterEllipsis"
                   Foreground="{ThemeResource TextFillColorSecondaryBrush}"/>
    </StackPanel>
    <Border Grid.Column="2" CornerRadius="4" Padding="8,2" HorizontalAlignment="Center"
            VerticalAlignment="Center" Background="{ThemeResource {6}}">
        <TextBlock x:Name="RowStatus" Text="{7}" FontWeight="SemiBold"
                   Foreground="{ThemeResource {8}}"/>
    </Border>
    <TextBlock Grid.Column="3" Text="{9}" VerticalAlignment="Center"
               Foreground="{ThemeResource TextFillColorSecondaryBrush}"/>
</Grid>)markup";

// {0} namespace attributes, {1} URL tooltip, {2} method, {3} font list, {4} favorite name,
// {5} secondary line, {6} local time. Every text slot takes escaped text.
inline constexpr std::string_view favorite_row_template =
    R"markup(<Grid {0} ColumnSpacing="16" Padding="0,8" ToolTipService.ToolTip="{1}">
    <Grid.ColumnDefinitions>
        <ColumnDefinition Width="96"/>
        <ColumnDefinition Width="*"/>
        <ColumnDefinition Width="Auto"/>
    </Grid.ColumnDefinitions>
    <TextBlock x:Name="RowMethod" Text="{2}" FontFamily="{3}" FontWeight="SemiBold"
               VerticalAlignment="Center" TextTrimming="CharacterEllipsis"
               Foreground="{ThemeResource AccentTextFillColorPrimaryBrush}"/>
    <StackPanel Grid.Column="1" VerticalAlignment="Center" Spacing="2">
        <TextBlock x:Name="RowName" Text="{4}" FontWeight="SemiBold" TextTrimming="CharacterEllipsis"/>
        <TextBlock x:Name="RowSecondary" Text="{5}" FontSize="12" TextTrimming="CharacterEllipsis"
                   Foreground="{ThemeResource TextFillColorSecondaryBrush}"/>
    </StackPanel>
    <TextBlock Grid.Column="2" Text="{6}" VerticalAlignment="Center"
               Foreground="{ThemeResource TextFillColorSecondaryBrush}"/>
</Grid>)markup";

// A row that opens a day of the history list: {0} namespace attributes, {1} the row's tooltip
// (escaped), {2} the row itself (markup), {3} the day header (escaped). The header comes last
// so that the row's own texts are read first and the header adds the day.
inline constexpr std::string_view day_header_row_template =
    R"markup(<Grid {0} ToolTipService.ToolTip="{1}" Padding="0,10,0,0">
    <Grid.RowDefinitions>
        <RowDefinition Height="Auto"/>
        <RowDefinition Height="Auto"/>
    </Grid.RowDefinitions>
    <Border Grid.Row="1">{2}</Border>
    <TextBlock Grid.Row="0" Text="{3}" FontSize="12" FontWeight="SemiBold"
               Foreground="{ThemeResource TextFillColorSecondaryBrush}"/>
</Grid>)markup";

// The texts of one history row as computed for display, not yet escaped.
struct HistoryRowTexts {
    std::string_view tooltip;
    std::string_view method;
    std::string_view url;  // or "(no URL)"
    std::string_view detail;
    std::string_view badge_background;  // theme key, inserted as it is
    std::string_view badge_text;
    std::string_view badge_foreground;  // theme key, inserted as it is
    std::string_view local_time;
};

// The texts of one favorite row as computed for display, not yet escaped.
struct FavoriteRowTexts {
    std::string_view tooltip;
    std::string_view method;
    std::string_view name;
    std::string_view secondary;
    std::string_view local_time;
};

// The window content with its namespace declarations.
[[nodiscard]] std::string history_window_markup();

// One history row; every text is escaped, the theme keys and the font list are not.
[[nodiscard]] std::string history_row_markup(const HistoryRowTexts& row);

// The row's markup under a day header; the tooltip and the header are escaped here.
[[nodiscard]] std::string under_day_header(std::string_view row_markup, std::string_view tooltip,
                                           std::string_view header);

// One favorite row; every text is escaped, the font list is not.
[[nodiscard]] std::string favorite_row_markup(const FavoriteRowTexts& row);

}  // namespace quorvel
