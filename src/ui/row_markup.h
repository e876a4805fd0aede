#pragma once

// Markup of one key/value row (Enabled, Key, Value, Remove), parsed on its own per row.

#include <string>
#include <string_view>

namespace quorvel {

// {0} namespace attributes, {1} the key element, {2} the escaped value placeholder,
// {3} monospace font list.
inline constexpr std::string_view row_template = R"markup(<Grid {0} ColumnSpacing="8">
    <Grid.ColumnDefinitions>
        <ColumnDefinition Width="32"/>
        <ColumnDefinition Width="*"/>
        <ColumnDefinition Width="2*"/>
        <ColumnDefinition Width="Auto"/>
    </Grid.ColumnDefinitions>
    <CheckBox x:Name="Enabled" IsChecked="True" MinWidth="0" Padding="0"
              VerticalAlignment="Center" ToolTipService.ToolTip="Include in request"/>
    {1}
    <TextBox x:Name="Value" Grid.Column="2" PlaceholderText="{2}" FontFamily="{3}"
             AutomationProperties.Name="{2}" IsSpellCheckEnabled="False"/>
    <Button x:Name="Remove" Grid.Column="3" Height="32" Width="36" Padding="0"
            Background="Transparent" BorderThickness="0" ToolTipService.ToolTip="Remove"
            AutomationProperties.Name="Remove row">
        <FontIcon Glyph="&#xE74D;" FontSize="14"/>
    </Button>
</Grid>)markup";

// Key element of rows that suggest header names: {0} escaped placeholder, {1} font list.
inline constexpr std::string_view suggesting_key_template =
    R"markup(<AutoSuggestBox x:Name="Key" Grid.Column="1" PlaceholderText="{0}" FontFamily="{1}"
                AutomationProperties.Name="{0}" UpdateTextOnSelect="True"/>)markup";

// Key element of the other rows: {0} escaped placeholder, {1} font list.
inline constexpr std::string_view plain_key_template =
    R"markup(<TextBox x:Name="Key" Grid.Column="1" PlaceholderText="{0}" FontFamily="{1}"
         AutomationProperties.Name="{0}" IsSpellCheckEnabled="False"/>)markup";

// What differs between the rows of the Params, Headers and Cookies lists.
struct RowKind {
    std::string_view key_placeholder;
    std::string_view value_placeholder;
    bool suggests_header_names = false;
    // What one row is, in the screen-reader name of its check box ("Enable header Accept").
    std::string_view row_noun;
};

inline constexpr RowKind params_row = {"Key", "Value", false, "parameter"};
inline constexpr RowKind headers_row = {"Header", "Value", true, "header"};
inline constexpr RowKind cookies_row = {"Name", "Value", false, "cookie"};

// The markup of one empty row of the kind, placeholders escaped.
[[nodiscard]] std::string key_value_row_markup(const RowKind& kind);

}  // namespace quorvel
