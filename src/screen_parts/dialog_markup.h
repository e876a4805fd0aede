#pragma once

// Markup of the content dialogs: the prompt/confirmation dialog and the About dialog.

#include <string>
#include <string_view>

namespace quorvel {

// {0} namespace attributes, {1} escaped title, {2} escaped primary button text,
// {3} the body element. Holds the hidden DialogError line under the body.
inline constexpr std::string_view dialog_template =
    R"markup(<ContentDialog {0} Style="{StaticResource DefaultContentDialogStyle}"
                Title="{1}" PrimaryButtonText="{2}" CloseButtonText="Cancel"
                DefaultButton="Primary">
            <StackPanel Spacing="12">
                {3}
                <TextBlock x:Name="DialogError" TextWrapping="Wrap" Visibility="Collapsed"
                           Foreground="{ThemeResource SystemFillColorCriticalBrush}"/>
            </StackPanel>
        </ContentDialog>)markup";

// Body of the save-to-favorites prompt; the proposed name is set as Text after parsing.
inline constexpr std::string_view name_prompt_body =
    R"markup(<TextBox x:Name="Input" Header="Name" MinWidth="420" IsSpellCheckEnabled="False"/>)markup";

// Body of the confirmation dialog; the message is set as Text after parsing.
inline constexpr std::string_view confirmation_body =
    R"markup(<TextBlock x:Name="Message" TextWrapping="Wrap" MaxWidth="420"/>)markup";

// {0} namespace attributes, {1} escaped product name (twice), {2} escaped version,
// {3} escaped company name, {4} escaped web page address (twice). Holds the Website link.
inline constexpr std::string_view about_dialog_template =
    R"markup(<ContentDialog {0} Style="{StaticResource DefaultContentDialogStyle}"
                Title="About {1}" CloseButtonText="OK" DefaultButton="Close">
            <StackPanel Spacing="16" MinWidth="360">
                <StackPanel Spacing="2">
                    <TextBlock Text="{1}" Style="{StaticResource SubtitleTextBlockStyle}"/>
                    <TextBlock Text="Version {2}"
                               Foreground="{ThemeResource TextFillColorSecondaryBrush}"/>
                </StackPanel>
                <StackPanel Spacing="2">
                    <TextBlock Text="Company" FontSize="12"
                               Foreground="{ThemeResource TextFillColorSecondaryBrush}"/>
                    <TextBlock Text="{3}" FontWeight="SemiBold"/>
                </StackPanel>
                <StackPanel Spacing="2">
                    <TextBlock Text="Website" FontSize="12"
                               Foreground="{ThemeResource TextFillColorSecondaryBrush}"/>
                    <HyperlinkButton x:Name="Website" Content="{4}" Padding="0"
                                     AutomationProperties.Name="Open {4}"/>
                </StackPanel>
            </StackPanel>
        </ContentDialog>)markup";

inline constexpr std::string_view product_name = "Quorvel";
inline constexpr std::string_view product_version = "1.0.0";
inline constexpr std::string_view company_name = "Lunewick";

// A dialog of dialog_template; title and primary text are escaped, the body is fixed markup.
[[nodiscard]] std::string dialog_markup(std::string_view title, std::string_view primary_text,
                                        std::string_view body);

// The About dialog for the product, version, company and web page address, all escaped.
[[nodiscard]] std::string about_dialog_markup(std::string_view web_address);

}  // namespace quorvel
