#pragma once

// The markup of the Cookies window and of its rows.

#include <string>
#include <string_view>

namespace quorvel {

// {0} namespace attributes.
inline constexpr std::string_view cookies_window_template = R"markup(
<Grid {0} Padding="16,8,16,16" RowSpacing="12">
    <Grid.RowDefinitions>
        <RowDefinition Height="Auto"/>
        <RowDefinition Height="*"/>
        <RowDefinition Height="Auto"/>
    </Grid.RowDefinitions>
    <StackPanel Orientation="Horizontal" Spacing="8">
        <Button x:Name="RevealButton" Height="36" MinWidth="120"
                AutomationProperties.Name="Show values">
            <TextBlock x:Name="RevealLabel" Text="Show values"/>
        </Button>
        <Button x:Name="DeleteButton" Height="36" AutomationProperties.Name="Delete cookie">
            <TextBlock Text="Delete cookie"/>
        </Button>
        <Button x:Name="DeleteHostButton" Height="36"
                AutomationProperties.Name="Delete the host's cookies">
            <TextBlock Text="Delete the host's cookies"/>
        </Button>
        <Button x:Name="ClearButton" Height="36" AutomationProperties.Name="Clear all cookies">
            <TextBlock Text="Clear all cookies"/>
        </Button>
    </StackPanel>
    <Border Grid.Row="1" CornerRadius="8" BorderThickness="1"
            Background="{ThemeResource CardBackgroundFillColorDefaultBrush}"
            BorderBrush="{ThemeResource CardStrokeColorDefaultBrush}">
        <ListView x:Name="CookieList" SelectionMode="Single" Padding="0,4"
                  AutomationProperties.Name="Kept cookies"/>
    </Border>
    <TextBlock x:Name="Summary" Grid.Row="2"
               Foreground="{ThemeResource TextFillColorSecondaryBrush}"/>
</Grid>)markup";

// {0} namespace attributes, {1} the row's accessible name (never the value), {2} host, {3} path,
// {4} name, {5} the value or its mask, {6} expiry. Every text slot takes escaped text.
inline constexpr std::string_view cookie_row_template =
    R"markup(<Grid {0} ColumnSpacing="16" Padding="8,6" AutomationProperties.Name="{1}">
    <Grid.ColumnDefinitions>
        <ColumnDefinition Width="*"/>
        <ColumnDefinition Width="96"/>
        <ColumnDefinition Width="*"/>
        <ColumnDefinition Width="*"/>
        <ColumnDefinition Width="Auto"/>
    </Grid.ColumnDefinitions>
    <TextBlock x:Name="RowHost" Text="{2}" TextTrimming="CharacterEllipsis"/>
    <TextBlock x:Name="RowPath" Grid.Column="1" Text="{3}" TextTrimming="CharacterEllipsis"
               Foreground="{ThemeResource TextFillColorSecondaryBrush}"/>
    <TextBlock x:Name="RowName" Grid.Column="2" Text="{4}" FontWeight="SemiBold"
               TextTrimming="CharacterEllipsis"/>
    <TextBlock x:Name="RowValue" Grid.Column="3" Text="{5}" TextTrimming="CharacterEllipsis"/>
    <TextBlock x:Name="RowExpires" Grid.Column="4" Text="{6}"
               Foreground="{ThemeResource TextFillColorSecondaryBrush}"/>
</Grid>)markup";

// What a value shows while values are hidden.
inline constexpr std::string_view hidden_cookie_value = "••••••••";

}  // namespace quorvel
