#pragma once

// Markup of the streamed bodies on a tab's Body page: the multipart form's parts and the file
// body's chooser, and one part row.

#include <string>
#include <string_view>

namespace quorvel {

// {0} monospace font list. Both panels sit where the body box does, collapsed until their body
// type is chosen.
inline constexpr std::string_view body_upload_panels_template =
    R"markup(<Grid x:Name="MultipartPanel" Grid.Row="1" RowSpacing="6" Visibility="Collapsed">
                    <Grid.RowDefinitions>
                        <RowDefinition Height="Auto"/>
                        <RowDefinition Height="*"/>
                        <RowDefinition Height="Auto"/>
                    </Grid.RowDefinitions>
                    <Grid ColumnSpacing="8" Padding="0,0,0,2">
                        <Grid.ColumnDefinitions>
                            <ColumnDefinition Width="32"/>
                            <ColumnDefinition Width="*"/>
                            <ColumnDefinition Width="2*"/>
                            <ColumnDefinition Width="*"/>
                            <ColumnDefinition Width="Auto"/>
                        </Grid.ColumnDefinitions>
                        <TextBlock Grid.Column="1" Text="Name" Style="{StaticResource ColumnLabel}"/>
                        <TextBlock Grid.Column="2" Text="Value or file" Style="{StaticResource ColumnLabel}"/>
                        <TextBlock Grid.Column="3" Text="Content type" Style="{StaticResource ColumnLabel}"/>
                    </Grid>
                    <ScrollViewer Grid.Row="1" VerticalScrollBarVisibility="Auto">
                        <StackPanel x:Name="PartsList" Spacing="6"/>
                    </ScrollViewer>
                    <Button x:Name="AddPart" Grid.Row="2" Background="Transparent" BorderThickness="0">
                        <StackPanel Orientation="Horizontal" Spacing="8">
                            <FontIcon Glyph="&#xE710;" FontSize="12"/>
                            <TextBlock Text="Add part"/>
                        </StackPanel>
                    </Button>
                </Grid>
                <StackPanel x:Name="BodyFilePanel" Grid.Row="1" Spacing="8" Visibility="Collapsed">
                    <StackPanel Orientation="Horizontal" Spacing="12">
                        <Button x:Name="BodyFileButton" AutomationProperties.Name="Choose the body file">
                            <TextBlock Text="Choose file…"/>
                        </Button>
                        <TextBlock x:Name="BodyFileSize" VerticalAlignment="Center"
                                   Foreground="{ThemeResource TextFillColorSecondaryBrush}"/>
                    </StackPanel>
                    <TextBox x:Name="BodyFileBox" IsReadOnly="True" FontFamily="{0}"
                             PlaceholderText="No file chosen" IsSpellCheckEnabled="False"
                             AutomationProperties.Name="Body file"/>
                </StackPanel>)markup";

// {0} namespace attributes, {1} monospace font list. A part is a file part once File holds a
// path; its Value is then not sent.
inline constexpr std::string_view part_row_template = R"markup(<Grid {0} ColumnSpacing="8">
    <Grid.ColumnDefinitions>
        <ColumnDefinition Width="32"/>
        <ColumnDefinition Width="*"/>
        <ColumnDefinition Width="2*"/>
        <ColumnDefinition Width="*"/>
        <ColumnDefinition Width="Auto"/>
    </Grid.ColumnDefinitions>
    <CheckBox x:Name="Enabled" IsChecked="True" MinWidth="0" Padding="0"
              VerticalAlignment="Center" ToolTipService.ToolTip="Include in request"
              AutomationProperties.Name="Enable part"/>
    <TextBox x:Name="Key" Grid.Column="1" PlaceholderText="Name" FontFamily="{1}"
             AutomationProperties.Name="Part name" IsSpellCheckEnabled="False"/>
    <StackPanel Grid.Column="2" Spacing="4">
        <TextBox x:Name="Value" PlaceholderText="Value" FontFamily="{1}"
                 AutomationProperties.Name="Part value" IsSpellCheckEnabled="False"/>
        <StackPanel Orientation="Horizontal" Spacing="8">
            <Button x:Name="ChooseFile" AutomationProperties.Name="Choose a file for the part">
                <TextBlock Text="Choose file…"/>
            </Button>
            <Button x:Name="ClearFile" AutomationProperties.Name="Send the part's value instead of a file">
                <TextBlock Text="Clear file"/>
            </Button>
            <TextBlock x:Name="FileSize" VerticalAlignment="Center"
                       Foreground="{ThemeResource TextFillColorSecondaryBrush}"/>
        </StackPanel>
        <TextBox x:Name="File" IsReadOnly="True" FontFamily="{1}" PlaceholderText="No file"
                 AutomationProperties.Name="Part file" IsSpellCheckEnabled="False"/>
    </StackPanel>
    <TextBox x:Name="PartType" Grid.Column="3" PlaceholderText="Default" FontFamily="{1}"
             AutomationProperties.Name="Part content type" IsSpellCheckEnabled="False"/>
    <Button x:Name="Remove" Grid.Column="4" Height="32" Width="36" Padding="0"
            Background="Transparent" BorderThickness="0" ToolTipService.ToolTip="Remove"
            AutomationProperties.Name="Remove part">
        <FontIcon Glyph="&#xE74D;" FontSize="14"/>
    </Button>
</Grid>)markup";

// The panels, filled in.
[[nodiscard]] std::string body_upload_panels_markup();

// One empty part row.
[[nodiscard]] std::string part_row_markup();

}  // namespace quorvel
