#pragma once

// Markup of the environments window: the sets on the left, the chosen set's variable rows on
// the right, above both the line that shows a damaged file with its "Start over" button, and
// below them the line that says the last save failed.

#include <string>
#include <string_view>

namespace quorvel {

// {0} namespace attributes.
inline constexpr std::string_view environments_window_template = R"markup(<Grid {0}
        Padding="16" RowSpacing="12">
    <Grid.RowDefinitions>
        <RowDefinition Height="Auto"/>
        <RowDefinition Height="*"/>
        <RowDefinition Height="Auto"/>
    </Grid.RowDefinitions>
    <Grid x:Name="DamagePanel" ColumnSpacing="12" Visibility="Collapsed">
        <Grid.ColumnDefinitions>
            <ColumnDefinition Width="*"/>
            <ColumnDefinition Width="Auto"/>
        </Grid.ColumnDefinitions>
        <TextBlock x:Name="DamageText" TextWrapping="Wrap" VerticalAlignment="Center"
                   Foreground="{ThemeResource SystemFillColorCriticalBrush}"/>
        <Button x:Name="StartOver" Grid.Column="1"
                AutomationProperties.Name="Start over: keep the damaged file aside">
                <TextBlock Text="Start over"/>
            </Button>
    </Grid>
    <Grid Grid.Row="1" ColumnSpacing="16">
    <Grid.ColumnDefinitions>
        <ColumnDefinition Width="260"/>
        <ColumnDefinition Width="*"/>
    </Grid.ColumnDefinitions>
    <Grid x:Name="SetsPane" RowSpacing="8">
        <Grid.RowDefinitions>
            <RowDefinition Height="*"/>
            <RowDefinition Height="Auto"/>
        </Grid.RowDefinitions>
        <ListView x:Name="SetList" SelectionMode="Single" AutomationProperties.Name="Environments"/>
        <StackPanel Grid.Row="1" Orientation="Horizontal" Spacing="6">
            <Button x:Name="AddEnvironment" AutomationProperties.Name="Add environment">
                <TextBlock Text="Add"/>
            </Button>
            <Button x:Name="RenameEnvironment"
                    AutomationProperties.Name="Rename environment">
                <TextBlock Text="Rename"/>
            </Button>
            <Button x:Name="DuplicateEnvironment"
                    AutomationProperties.Name="Duplicate environment">
                <TextBlock Text="Duplicate"/>
            </Button>
            <Button x:Name="DeleteEnvironment"
                    AutomationProperties.Name="Delete environment">
                <TextBlock Text="Delete"/>
            </Button>
        </StackPanel>
    </Grid>
    <Grid x:Name="VariablesPane" Grid.Column="1" RowSpacing="6">
        <Grid.RowDefinitions>
            <RowDefinition Height="Auto"/>
            <RowDefinition Height="*"/>
            <RowDefinition Height="Auto"/>
        </Grid.RowDefinitions>
        <StackPanel Spacing="6">
            <TextBlock x:Name="SetTitle" FontSize="16"/>
            <Grid ColumnSpacing="8">
                <Grid.ColumnDefinitions>
                    <ColumnDefinition Width="32"/>
                    <ColumnDefinition Width="*"/>
                    <ColumnDefinition Width="2*"/>
                    <ColumnDefinition Width="56"/>
                    <ColumnDefinition Width="60"/>
                    <ColumnDefinition Width="36"/>
                </Grid.ColumnDefinitions>
                <TextBlock Grid.Column="1" Text="Name"
                           Foreground="{ThemeResource TextFillColorSecondaryBrush}"/>
                <TextBlock Grid.Column="2" Text="Value"
                           Foreground="{ThemeResource TextFillColorSecondaryBrush}"/>
                <TextBlock Grid.Column="3" Text="Secret"
                           Foreground="{ThemeResource TextFillColorSecondaryBrush}"/>
            </Grid>
        </StackPanel>
        <ScrollViewer Grid.Row="1" VerticalScrollBarVisibility="Auto">
            <Grid x:Name="VariableRowsHost"/>
        </ScrollViewer>
        <Button x:Name="AddVariable" Grid.Row="2"
                AutomationProperties.Name="Add variable">
                <TextBlock Text="Add variable"/>
            </Button>
    </Grid>
    </Grid>
    <TextBlock x:Name="SaveFailureText" Grid.Row="2" TextWrapping="Wrap" Visibility="Collapsed"
               Foreground="{ThemeResource SystemFillColorCriticalBrush}"/>
</Grid>)markup";

// One row of the variable list: Enabled, Name, Value, Secret, Reveal, Remove, in this child order.
// The value is set after parsing. {0} escaped name, {1} unused, {2} "True"/"False" enabled, {3}
// "True"/"False" secret, {4} the value box's reveal mode ("Visible" for a plain value, "Hidden" for
// a secret), {5} the reveal button's visibility, {6} monospace font list, {7} the escaped
// screen-reader name of the row's check box, {8} the namespace attributes for a row parsed alone
// (else empty).
inline constexpr std::string_view variable_row_template = R"markup(<Grid {8} ColumnSpacing="8">
    <Grid.ColumnDefinitions>
        <ColumnDefinition Width="32"/>
        <ColumnDefinition Width="*"/>
        <ColumnDefinition Width="2*"/>
        <ColumnDefinition Width="56"/>
        <ColumnDefinition Width="60"/>
        <ColumnDefinition Width="36"/>
    </Grid.ColumnDefinitions>
    <CheckBox IsChecked="{2}" MinWidth="0" Padding="0" VerticalAlignment="Center"
              AutomationProperties.Name="{7}"/>
    <TextBox Grid.Column="1" Text="{0}" PlaceholderText="Name" FontFamily="{6}"
             AutomationProperties.Name="Variable name" IsSpellCheckEnabled="False"/>
    <PasswordBox Grid.Column="2" PasswordRevealMode="{4}"
                 AutomationProperties.Name="Variable value"/>
    <CheckBox Grid.Column="3" IsChecked="{3}" MinWidth="0" Padding="0" VerticalAlignment="Center"
              ToolTipService.ToolTip="Secret: masked, and sealed on disk"
              AutomationProperties.Name="Secret"/>
    <Button Grid.Column="4" Height="32" MinWidth="60" Visibility="{5}"
            ToolTipService.ToolTip="Show value" AutomationProperties.Name="Show value">
        <TextBlock Text="Show"/>
    </Button>
    <Button Grid.Column="5" Height="32" Width="36" Padding="0" Background="Transparent"
            BorderThickness="0" ToolTipService.ToolTip="Remove" AutomationProperties.Name="Remove variable">
        <FontIcon Glyph="&#xE74D;" FontSize="14"/>
    </Button>
</Grid>)markup";

// {0} namespace attributes, {1} the rows.
inline constexpr std::string_view variable_rows_template =
    R"markup(<StackPanel {0} Spacing="6">{1}</StackPanel>)markup";

// {0} namespace attributes, {1} escaped set name.
inline constexpr std::string_view set_row_template =
    R"markup(<Grid {0} Padding="8,6"><TextBlock Text="{1}"/></Grid>)markup";

}  // namespace quorvel
