#pragma once

// Markup of a request tab's Settings page: timeout, redirects, TLS, proxy and HTTP version.

#include <array>
#include <string>
#include <string_view>

namespace quorvel {

// {0} monospace font list, {1} redirect items, {2} certificate check items, {3} proxy items,
// {4} HTTP version items. A piece of the request page, in its name scope.
inline constexpr std::string_view settings_page_template =
    R"markup(<ScrollViewer x:Name="SettingsPage" Grid.Row="1" Visibility="Collapsed"
                          VerticalScrollBarVisibility="Auto">
                <StackPanel Padding="16,8,16,16" Spacing="12" MaxWidth="720" HorizontalAlignment="Left">
                    <TextBox x:Name="TimeoutBox" Header="Timeout in seconds (0 for none)" Text="60"
                             FontFamily="{0}" MinWidth="200" IsSpellCheckEnabled="False"
                             AutomationProperties.Name="Timeout in seconds"/>
                    <StackPanel Orientation="Horizontal" Spacing="12">
                        <TextBlock Text="Redirects" VerticalAlignment="Center"
                                   Style="{StaticResource ColumnLabel}"/>
                        <ComboBox x:Name="RedirectsBox" SelectedIndex="0" MinWidth="200"
                                  AutomationProperties.Name="Redirects">{1}</ComboBox>
                    </StackPanel>
                    <StackPanel Orientation="Horizontal" Spacing="12">
                        <TextBlock Text="TLS certificates" VerticalAlignment="Center"
                                   Style="{StaticResource ColumnLabel}"/>
                        <ComboBox x:Name="VerifyTlsBox" SelectedIndex="0" MinWidth="200"
                                  AutomationProperties.Name="TLS certificates">{2}</ComboBox>
                    </StackPanel>
                    <TextBox x:Name="CaFileBox" Header="CA bundle file" FontFamily="{0}"
                             MinWidth="480" IsSpellCheckEnabled="False"
                             PlaceholderText="The system's certificates"
                             AutomationProperties.Name="CA bundle file"/>
                    <TextBox x:Name="ClientCertBox" Header="Client certificate (PEM, .p12 or .pfx)"
                             FontFamily="{0}" MinWidth="480" IsSpellCheckEnabled="False"
                             AutomationProperties.Name="Client certificate file"/>
                    <TextBox x:Name="ClientKeyBox" Header="Client key (PEM; empty when the certificate file holds it)"
                             FontFamily="{0}" MinWidth="480" IsSpellCheckEnabled="False"
                             AutomationProperties.Name="Client key file"/>
                    <PasswordBox x:Name="PassphraseBox" Header="Passphrase" MinWidth="480"
                                 PasswordRevealMode="Peek"
                                 AutomationProperties.Name="Client certificate passphrase"/>
                    <StackPanel Orientation="Horizontal" Spacing="12">
                        <TextBlock Text="Proxy" VerticalAlignment="Center"
                                   Style="{StaticResource ColumnLabel}"/>
                        <ComboBox x:Name="ProxyModeBox" SelectedIndex="0" MinWidth="200"
                                  AutomationProperties.Name="Proxy">{3}</ComboBox>
                    </StackPanel>
                    <TextBox x:Name="ProxyUrlBox" Header="Proxy URL" FontFamily="{0}" MinWidth="480"
                             IsSpellCheckEnabled="False" PlaceholderText="http://proxy.example:3128"
                             AutomationProperties.Name="Proxy URL"/>
                    <TextBox x:Name="ProxyBypassBox" Header="No proxy for (hosts, separated by commas)"
                             FontFamily="{0}" MinWidth="480" IsSpellCheckEnabled="False"
                             PlaceholderText="localhost, .internal.example"
                             AutomationProperties.Name="No proxy for"/>
                    <StackPanel Orientation="Horizontal" Spacing="12">
                        <TextBlock Text="HTTP version" VerticalAlignment="Center"
                                   Style="{StaticResource ColumnLabel}"/>
                        <ComboBox x:Name="HttpVersionBox" SelectedIndex="0" MinWidth="200"
                                  AutomationProperties.Name="HTTP version">{4}</ComboBox>
                    </StackPanel>
                </StackPanel>
            </ScrollViewer>)markup";

// Items of RedirectsBox: index 0 follows.
inline constexpr std::array<std::string_view, 2> redirect_labels = {"Follow", "Do not follow"};
// Items of VerifyTlsBox: index 0 verifies.
inline constexpr std::array<std::string_view, 2> verify_tls_labels = {"Verify", "Do not verify"};
// Items of ProxyModeBox, one per ProxyMode in its order.
inline constexpr std::array<std::string_view, 3> proxy_mode_labels = {"From the environment",
                                                                      "None", "This proxy"};
// Items of HttpVersionBox, one per HttpVersion in its order.
inline constexpr std::array<std::string_view, 3> http_version_labels = {"Automatic",
                                                                        "HTTP/1.1 only", "HTTP/2"};

// The Settings page with its items.
[[nodiscard]] std::string settings_page_markup();

}  // namespace quorvel
