#pragma once

// Filled copies of every screen of the program, as the screens produce them: the loader must
// read each of them.

#include <string_view>

namespace quorvel::platform::samples {

inline constexpr std::string_view badge =
    R"~(<Border xmlns="http://schemas.microsoft.com/winfx/2006/xaml/presentation" xmlns:x="http://schemas.microsoft.com/winfx/2006/xaml" CornerRadius="4" Padding="8,2" VerticalAlignment="Center"
                   Background="{ThemeResource SystemFillColorSuccessBackgroundBrush}">
            <TextBlock Text="200 OK" FontWeight="SemiBold"
                       Foreground="{ThemeResource SystemFillColorSuccessBrush}"/>
        </Border>)~";

inline constexpr std::string_view secondary =
    R"~(<TextBlock xmlns="http://schemas.microsoft.com/winfx/2006/xaml/presentation" xmlns:x="http://schemas.microsoft.com/winfx/2006/xaml" Text="154 ms" VerticalAlignment="Center"
                      Foreground="{ThemeResource TextFillColorSecondaryBrush}"/>)~";

inline constexpr std::string_view window =
    R"~(<Grid xmlns="http://schemas.microsoft.com/winfx/2006/xaml/presentation" xmlns:x="http://schemas.microsoft.com/winfx/2006/xaml">
            <Grid.RowDefinitions>
                <RowDefinition Height="Auto"/>
                <RowDefinition Height="*"/>
            </Grid.RowDefinitions>
            <MenuBar x:Name="MainMenu">
            <MenuBarItem Title="File"><MenuFlyoutItem Text="New request"><MenuFlyoutItem.Icon><FontIcon Glyph="&#xE710;"/></MenuFlyoutItem.Icon><MenuFlyoutItem.KeyboardAccelerators>
                                <KeyboardAccelerator Modifiers="Control" Key="T"/>
                            </MenuFlyoutItem.KeyboardAccelerators></MenuFlyoutItem><MenuFlyoutItem Text="Duplicate request"><MenuFlyoutItem.Icon><FontIcon Glyph="&#xE8C8;"/></MenuFlyoutItem.Icon><MenuFlyoutItem.KeyboardAccelerators>
                                <KeyboardAccelerator Modifiers="Control" Key="D"/>
                            </MenuFlyoutItem.KeyboardAccelerators></MenuFlyoutItem><MenuFlyoutSeparator/><MenuFlyoutItem Text="Close request"><MenuFlyoutItem.Icon><FontIcon Glyph="&#xE711;"/></MenuFlyoutItem.Icon><MenuFlyoutItem.KeyboardAccelerators>
                                <KeyboardAccelerator Modifiers="Control" Key="W"/>
                            </MenuFlyoutItem.KeyboardAccelerators></MenuFlyoutItem><MenuFlyoutItem Text="Close other requests"></MenuFlyoutItem><MenuFlyoutItem Text="Close requests on the left"></MenuFlyoutItem><MenuFlyoutItem Text="Close requests on the right"></MenuFlyoutItem><MenuFlyoutSeparator/><MenuFlyoutItem Text="Exit"></MenuFlyoutItem></MenuBarItem>
            <MenuBarItem Title="Help"><MenuFlyoutItem Text="Help"><MenuFlyoutItem.Icon><FontIcon Glyph="&#xE897;"/></MenuFlyoutItem.Icon><MenuFlyoutItem.KeyboardAccelerators>
                                <KeyboardAccelerator Modifiers="None" Key="F1"/>
                            </MenuFlyoutItem.KeyboardAccelerators></MenuFlyoutItem><MenuFlyoutSeparator/><MenuFlyoutItem Text="About"><MenuFlyoutItem.Icon><FontIcon Glyph="&#xE946;"/></MenuFlyoutItem.Icon></MenuFlyoutItem></MenuBarItem>
        </MenuBar>
            <TabView x:Name="Tabs" Grid.Row="1" IsAddTabButtonVisible="True" TabWidthMode="Equal"
                     Padding="4,4,4,0" VerticalAlignment="Stretch" HorizontalAlignment="Stretch"
                     AutomationProperties.Name="Requests"/>
        </Grid>)~";

inline constexpr std::string_view page =
    R"~(<Grid xmlns="http://schemas.microsoft.com/winfx/2006/xaml/presentation" xmlns:x="http://schemas.microsoft.com/winfx/2006/xaml" Padding="16" RowSpacing="12" VerticalAlignment="Stretch">
    <Grid.Resources>
        <Style x:Key="Card" TargetType="Border">
            <Setter Property="Background" Value="{ThemeResource CardBackgroundFillColorDefaultBrush}"/>
            <Setter Property="BorderBrush" Value="{ThemeResource CardStrokeColorDefaultBrush}"/>
            <Setter Property="BorderThickness" Value="1"/>
            <Setter Property="CornerRadius" Value="8"/>
        </Style>
        <Style x:Key="ColumnLabel" TargetType="TextBlock">
            <Setter Property="Foreground" Value="{ThemeResource TextFillColorSecondaryBrush}"/>
            <Setter Property="FontSize" Value="12"/>
        </Style>
    </Grid.Resources>
    <Grid.RowDefinitions>
        <RowDefinition Height="Auto"/>
        <RowDefinition Height="*" MinHeight="200"/>
        <RowDefinition Height="1.3*" MinHeight="200"/>
    </Grid.RowDefinitions>

    <!-- Method + URL + Send -->
    <Grid ColumnSpacing="8">
        <Grid.ColumnDefinitions>
            <ColumnDefinition Width="130"/>
            <ColumnDefinition Width="*"/>
            <ColumnDefinition Width="Auto"/>
            <ColumnDefinition Width="Auto"/>
            <ColumnDefinition Width="Auto"/>
        </Grid.ColumnDefinitions>
        <ComboBox x:Name="MethodBox" SelectedIndex="0" HorizontalAlignment="Stretch"
                  IsEditable="True" FontFamily="Cascadia Mono, Consolas, Courier New" FontWeight="SemiBold"
                  AutomationProperties.Name="HTTP method"
                  ToolTipService.ToolTip="HTTP method: pick one or type a custom method"><x:String>GET</x:String><x:String>POST</x:String><x:String>PUT</x:String><x:String>PATCH</x:String><x:String>DELETE</x:String><x:String>HEAD</x:String><x:String>OPTIONS</x:String></ComboBox>
        <TextBox x:Name="UrlBox" Grid.Column="1" FontFamily="Cascadia Mono, Consolas, Courier New" Height="36" Padding="10,8,6,5"
                 AutomationProperties.Name="Request URL" IsSpellCheckEnabled="False"
                 PlaceholderText="Enter request URL, e.g. https://httpbin.org/get"/>
        <Button x:Name="SendButton" Grid.Column="2" Width="48" Height="36" Padding="0"
                AutomationProperties.Name="Send"
                ToolTipService.ToolTip="Send request (Enter)"
                Style="{StaticResource AccentButtonStyle}">
            <FontIcon Glyph="&#xE724;" FontSize="16"/>
        </Button>
        <Button x:Name="FavoriteButton" Grid.Column="3" Width="48" Height="36" Padding="0"
                AutomationProperties.Name="Save to favorites"
                ToolTipService.ToolTip="Save this request to favorites">
            <FontIcon Glyph="&#xE734;" FontSize="16"/>
        </Button>
        <Button x:Name="HistoryButton" Grid.Column="4" Width="48" Height="36" Padding="0"
                AutomationProperties.Name="History"
                ToolTipService.ToolTip="Show previously sent requests and favorites">
            <FontIcon Glyph="&#xE81C;" FontSize="16"/>
        </Button>
    </Grid>

    <!-- Request: Params / Headers / Body / Cookies -->
    <Border Grid.Row="1" Style="{StaticResource Card}">
        <Grid>
            <Grid.RowDefinitions>
                <RowDefinition Height="Auto"/>
                <RowDefinition Height="*"/>
            </Grid.RowDefinitions>
            <SelectorBar x:Name="RequestTabs" Margin="4,0">
                <SelectorBarItem Text="Params" IsSelected="True"/>
                <SelectorBarItem Text="Headers"/>
                <SelectorBarItem Text="Body"/>
                <SelectorBarItem Text="Cookies"/>
                <SelectorBarItem Text="Auth"/>
            </SelectorBar>

            <Grid x:Name="ParamsPage" Grid.Row="1" Padding="16,8,16,12" RowSpacing="6" Visibility="Visible">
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
            <ColumnDefinition Width="36"/>
        </Grid.ColumnDefinitions>
        <TextBlock Grid.Column="1" Text="Key" Style="{StaticResource ColumnLabel}"/>
        <TextBlock Grid.Column="2" Text="Value" Style="{StaticResource ColumnLabel}"/>
    </Grid>
    <ScrollViewer Grid.Row="1" VerticalScrollBarVisibility="Auto">
        <StackPanel x:Name="ParamsList" Spacing="6"/>
    </ScrollViewer>
    <Button x:Name="AddParam" Grid.Row="2" Background="Transparent" BorderThickness="0">
        <StackPanel Orientation="Horizontal" Spacing="8">
            <FontIcon Glyph="&#xE710;" FontSize="12"/>
            <TextBlock Text="Add parameter"/>
        </StackPanel>
    </Button>
</Grid>
            <Grid x:Name="HeadersPage" Grid.Row="1" Padding="16,8,16,12" RowSpacing="6" Visibility="Collapsed">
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
            <ColumnDefinition Width="36"/>
        </Grid.ColumnDefinitions>
        <TextBlock Grid.Column="1" Text="Header" Style="{StaticResource ColumnLabel}"/>
        <TextBlock Grid.Column="2" Text="Value" Style="{StaticResource ColumnLabel}"/>
    </Grid>
    <ScrollViewer Grid.Row="1" VerticalScrollBarVisibility="Auto">
        <StackPanel x:Name="HeadersList" Spacing="6"/>
    </ScrollViewer>
    <Button x:Name="AddHeader" Grid.Row="2" Background="Transparent" BorderThickness="0">
        <StackPanel Orientation="Horizontal" Spacing="8">
            <FontIcon Glyph="&#xE710;" FontSize="12"/>
            <TextBlock Text="Add header"/>
        </StackPanel>
    </Button>
</Grid>
            <Grid x:Name="CookiesPage" Grid.Row="1" Padding="16,8,16,12" RowSpacing="6" Visibility="Collapsed">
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
            <ColumnDefinition Width="36"/>
        </Grid.ColumnDefinitions>
        <TextBlock Grid.Column="1" Text="Name" Style="{StaticResource ColumnLabel}"/>
        <TextBlock Grid.Column="2" Text="Value" Style="{StaticResource ColumnLabel}"/>
    </Grid>
    <ScrollViewer Grid.Row="1" VerticalScrollBarVisibility="Auto">
        <StackPanel x:Name="CookiesList" Spacing="6"/>
    </ScrollViewer>
    <Button x:Name="AddCookie" Grid.Row="2" Background="Transparent" BorderThickness="0">
        <StackPanel Orientation="Horizontal" Spacing="8">
            <FontIcon Glyph="&#xE710;" FontSize="12"/>
            <TextBlock Text="Add cookie"/>
        </StackPanel>
    </Button>
</Grid>

            <ScrollViewer x:Name="AuthPage" Grid.Row="1" Visibility="Collapsed"
                          VerticalScrollBarVisibility="Auto">
                <StackPanel Padding="16,8,16,16" Spacing="16" MaxWidth="720" HorizontalAlignment="Left">
                    <StackPanel Orientation="Horizontal" Spacing="12">
                        <TextBlock Text="Type" VerticalAlignment="Center"
                                   Style="{StaticResource ColumnLabel}"/>
                        <ComboBox x:Name="AuthTypeBox" SelectedIndex="0" MinWidth="200"
                                  AutomationProperties.Name="Authorization type"><ComboBoxItem Content="No auth"/><ComboBoxItem Content="Basic Auth"/><ComboBoxItem Content="Bearer Token"/><ComboBoxItem Content="API Key"/></ComboBox>
                    </StackPanel>
                    <TextBlock x:Name="AuthNone" TextWrapping="Wrap"
                               Foreground="{ThemeResource TextFillColorSecondaryBrush}"
                               Text="This request does not use any authorization."/>
                    <StackPanel x:Name="BasicPanel" Spacing="12" Visibility="Collapsed">
                        <TextBox x:Name="BasicUsernameBox" Header="Username" FontFamily="Cascadia Mono, Consolas, Courier New"
                                 MinWidth="480" IsSpellCheckEnabled="False"
                                 AutomationProperties.Name="Username"/>
                        <StackPanel Spacing="6">
                            <PasswordBox x:Name="BasicPasswordBox" Header="Password" MinWidth="480"
                                         PasswordRevealMode="Peek" AutomationProperties.Name="Password"/>
                            <TextBlock Style="{StaticResource ColumnLabel}" TextWrapping="Wrap"
                                       Text="Sent as the header  Authorization: Basic &lt;base64 of username:password&gt;"/>
                        </StackPanel>
                    </StackPanel>
                    <StackPanel x:Name="BearerPanel" Spacing="6" Visibility="Collapsed">
                        <TextBox x:Name="BearerTokenBox" Header="Token" FontFamily="Cascadia Mono, Consolas, Courier New"
                                 MinWidth="480" IsSpellCheckEnabled="False"
                                 AutomationProperties.Name="Bearer token"/>
                        <TextBlock Style="{StaticResource ColumnLabel}" TextWrapping="Wrap"
                                   Text="Sent as the header  Authorization: Bearer &lt;token&gt;"/>
                    </StackPanel>
                    <StackPanel x:Name="ApiKeyPanel" Spacing="12" Visibility="Collapsed">
                        <TextBox x:Name="ApiKeyNameBox" Header="Key" FontFamily="Cascadia Mono, Consolas, Courier New"
                                 MinWidth="480" IsSpellCheckEnabled="False"
                                 PlaceholderText="e.g. X-API-Key" AutomationProperties.Name="API key name"/>
                        <TextBox x:Name="ApiKeyValueBox" Header="Value" FontFamily="Cascadia Mono, Consolas, Courier New"
                                 MinWidth="480" IsSpellCheckEnabled="False"
                                 AutomationProperties.Name="API key value"/>
                        <StackPanel Spacing="4">
                            <TextBlock Text="Add to" Style="{StaticResource ColumnLabel}"/>
                            <StackPanel Orientation="Horizontal" Spacing="24">
                                <RadioButton x:Name="ApiKeyInHeader" Content="Header" IsChecked="True"/>
                                <RadioButton x:Name="ApiKeyInQuery" Content="Query params"/>
                            </StackPanel>
                        </StackPanel>
                    </StackPanel>
                </StackPanel>
            </ScrollViewer>

            <Grid x:Name="BodyPage" Grid.Row="1" Padding="16,8,16,16" RowSpacing="8" Visibility="Collapsed">
                <Grid.RowDefinitions>
                    <RowDefinition Height="Auto"/>
                    <RowDefinition Height="*"/>
                </Grid.RowDefinitions>
                <StackPanel Orientation="Horizontal" Spacing="12">
                    <TextBlock Text="Content type" VerticalAlignment="Center"
                               Style="{StaticResource ColumnLabel}"/>
                    <ComboBox x:Name="BodyTypeBox" SelectedIndex="1" MinWidth="200"><ComboBoxItem Content="None"/><ComboBoxItem Content="JSON"/><ComboBoxItem Content="Text"/><ComboBoxItem Content="XML"/><ComboBoxItem Content="Form URL-encoded"/></ComboBox>
                </StackPanel>
                <TextBox x:Name="BodyBox" Grid.Row="1" AcceptsReturn="True" TextWrapping="NoWrap"
                         FontFamily="Cascadia Mono, Consolas, Courier New" IsSpellCheckEnabled="False"
                         PlaceholderText='{}{ "name": "value" }'
                         ScrollViewer.HorizontalScrollBarVisibility="Auto"
                         ScrollViewer.VerticalScrollBarVisibility="Auto"/>
            </Grid>
        </Grid>
    </Border>

    <!-- Response -->
    <Border Grid.Row="2" Style="{StaticResource Card}">
        <Grid>
            <Grid.RowDefinitions>
                <RowDefinition Height="Auto"/>
                <RowDefinition Height="*"/>
            </Grid.RowDefinitions>
            <Grid Padding="4,0,16,0" ColumnSpacing="12">
                <Grid.ColumnDefinitions>
                    <ColumnDefinition Width="*"/>
                    <ColumnDefinition Width="Auto"/>
                    <ColumnDefinition Width="Auto"/>
                </Grid.ColumnDefinitions>
                <SelectorBar x:Name="ResponseTabs">
                    <SelectorBarItem Text="Body" IsSelected="True"/>
                    <SelectorBarItem Text="Headers"/>
                </SelectorBar>
                <ProgressRing x:Name="Busy" Grid.Column="1" Width="20" Height="20"
                              IsActive="False" Visibility="Collapsed"/>
                <StackPanel x:Name="StatusHost" Grid.Column="2" Orientation="Horizontal"
                            Spacing="12" VerticalAlignment="Center"/>
            </Grid>
            <Grid Grid.Row="1" Padding="16,4,16,16">
                <TextBlock x:Name="ResponsePlaceholder" HorizontalAlignment="Center"
                           VerticalAlignment="Center" TextAlignment="Center"
                           Foreground="{ThemeResource TextFillColorSecondaryBrush}"
                           Text="Enter a URL and click Send to see the response here."/>
                <TextBox x:Name="ResponseBody" IsReadOnly="True" AcceptsReturn="True"
                         TextWrapping="NoWrap" FontFamily="Cascadia Mono, Consolas, Courier New" Visibility="Collapsed"
                         PlaceholderText="(empty response body)"
                         IsSpellCheckEnabled="False"
                         ScrollViewer.HorizontalScrollBarVisibility="Auto"
                         ScrollViewer.VerticalScrollBarVisibility="Auto"/>
                <TextBox x:Name="ResponseHeaders" IsReadOnly="True" AcceptsReturn="True"
                         TextWrapping="NoWrap" FontFamily="Cascadia Mono, Consolas, Courier New" Visibility="Collapsed"
                         IsSpellCheckEnabled="False"
                         ScrollViewer.HorizontalScrollBarVisibility="Auto"
                         ScrollViewer.VerticalScrollBarVisibility="Auto"/>
            </Grid>
        </Grid>
    </Border>
</Grid>)~";

inline constexpr std::string_view header =
    R"~(<StackPanel xmlns="http://schemas.microsoft.com/winfx/2006/xaml/presentation" xmlns:x="http://schemas.microsoft.com/winfx/2006/xaml" Orientation="Horizontal" Spacing="6">
    <TextBlock x:Name="HeaderMethod" FontFamily="Cascadia Mono, Consolas, Courier New" FontWeight="SemiBold" FontSize="12"
               VerticalAlignment="Center"
               Foreground="{ThemeResource AccentTextFillColorPrimaryBrush}"/>
    <TextBlock x:Name="HeaderTitle" VerticalAlignment="Center"
               TextTrimming="CharacterEllipsis"/>
</StackPanel>)~";

inline constexpr std::string_view tab_menu =
    R"~(<MenuFlyout xmlns="http://schemas.microsoft.com/winfx/2006/xaml/presentation" xmlns:x="http://schemas.microsoft.com/winfx/2006/xaml">
    <MenuFlyoutItem Text="New request">
        <MenuFlyoutItem.Icon><FontIcon Glyph="&#xE710;"/></MenuFlyoutItem.Icon>
    </MenuFlyoutItem>
    <MenuFlyoutItem Text="Duplicate request">
        <MenuFlyoutItem.Icon><FontIcon Glyph="&#xE8C8;"/></MenuFlyoutItem.Icon>
    </MenuFlyoutItem>
    <MenuFlyoutSeparator/>
    <MenuFlyoutItem Text="Close request">
        <MenuFlyoutItem.Icon><FontIcon Glyph="&#xE711;"/></MenuFlyoutItem.Icon>
    </MenuFlyoutItem>
    <MenuFlyoutItem Text="Close others"/>
    <MenuFlyoutItem Text="Close on the left"/>
    <MenuFlyoutItem Text="Close on the right"/>
</MenuFlyout>)~";

inline constexpr std::string_view header_row =
    R"~(<Grid xmlns="http://schemas.microsoft.com/winfx/2006/xaml/presentation" xmlns:x="http://schemas.microsoft.com/winfx/2006/xaml" ColumnSpacing="8">
    <Grid.ColumnDefinitions>
        <ColumnDefinition Width="32"/>
        <ColumnDefinition Width="*"/>
        <ColumnDefinition Width="2*"/>
        <ColumnDefinition Width="Auto"/>
    </Grid.ColumnDefinitions>
    <CheckBox x:Name="Enabled" IsChecked="True" MinWidth="0" Padding="0"
              VerticalAlignment="Center" ToolTipService.ToolTip="Include in request"/>
    <AutoSuggestBox x:Name="Key" Grid.Column="1" PlaceholderText="Header" FontFamily="Cascadia Mono, Consolas, Courier New"
                AutomationProperties.Name="Header" UpdateTextOnSelect="True"/>
    <TextBox x:Name="Value" Grid.Column="2" PlaceholderText="Value" FontFamily="Cascadia Mono, Consolas, Courier New"
             AutomationProperties.Name="Value" IsSpellCheckEnabled="False"/>
    <Button x:Name="Remove" Grid.Column="3" Height="32" Width="36" Padding="0"
            Background="Transparent" BorderThickness="0" ToolTipService.ToolTip="Remove"
            AutomationProperties.Name="Remove row">
        <FontIcon Glyph="&#xE74D;" FontSize="14"/>
    </Button>
</Grid>)~";

inline constexpr std::string_view param_row =
    R"~(<Grid xmlns="http://schemas.microsoft.com/winfx/2006/xaml/presentation" xmlns:x="http://schemas.microsoft.com/winfx/2006/xaml" ColumnSpacing="8">
    <Grid.ColumnDefinitions>
        <ColumnDefinition Width="32"/>
        <ColumnDefinition Width="*"/>
        <ColumnDefinition Width="2*"/>
        <ColumnDefinition Width="Auto"/>
    </Grid.ColumnDefinitions>
    <CheckBox x:Name="Enabled" IsChecked="True" MinWidth="0" Padding="0"
              VerticalAlignment="Center" ToolTipService.ToolTip="Include in request"/>
    <TextBox x:Name="Key" Grid.Column="1" PlaceholderText="Key" FontFamily="Cascadia Mono, Consolas, Courier New"
         AutomationProperties.Name="Key" IsSpellCheckEnabled="False"/>
    <TextBox x:Name="Value" Grid.Column="2" PlaceholderText="Value" FontFamily="Cascadia Mono, Consolas, Courier New"
             AutomationProperties.Name="Value" IsSpellCheckEnabled="False"/>
    <Button x:Name="Remove" Grid.Column="3" Height="32" Width="36" Padding="0"
            Background="Transparent" BorderThickness="0" ToolTipService.ToolTip="Remove"
            AutomationProperties.Name="Remove row">
        <FontIcon Glyph="&#xE74D;" FontSize="14"/>
    </Button>
</Grid>)~";

inline constexpr std::string_view prompt =
    R"~(<ContentDialog xmlns="http://schemas.microsoft.com/winfx/2006/xaml/presentation" xmlns:x="http://schemas.microsoft.com/winfx/2006/xaml" Style="{StaticResource DefaultContentDialogStyle}"
                Title="Save to favorites" PrimaryButtonText="Save" CloseButtonText="Cancel"
                DefaultButton="Primary">
            <StackPanel Spacing="12">
                <TextBox x:Name="Input" Header="Name" MinWidth="420" IsSpellCheckEnabled="False"/>
                <TextBlock x:Name="DialogError" TextWrapping="Wrap" Visibility="Collapsed"
                           Foreground="{ThemeResource SystemFillColorCriticalBrush}"/>
            </StackPanel>
        </ContentDialog>)~";

inline constexpr std::string_view confirm =
    R"~(<ContentDialog xmlns="http://schemas.microsoft.com/winfx/2006/xaml/presentation" xmlns:x="http://schemas.microsoft.com/winfx/2006/xaml" Style="{StaticResource DefaultContentDialogStyle}"
                Title="Clear history" PrimaryButtonText="Clear history" CloseButtonText="Cancel"
                DefaultButton="Primary">
            <StackPanel Spacing="12">
                <TextBlock x:Name="Message" TextWrapping="Wrap" MaxWidth="420"/>
                <TextBlock x:Name="DialogError" TextWrapping="Wrap" Visibility="Collapsed"
                           Foreground="{ThemeResource SystemFillColorCriticalBrush}"/>
            </StackPanel>
        </ContentDialog>)~";

inline constexpr std::string_view about =
    R"~(<ContentDialog xmlns="http://schemas.microsoft.com/winfx/2006/xaml/presentation" xmlns:x="http://schemas.microsoft.com/winfx/2006/xaml" Style="{StaticResource DefaultContentDialogStyle}"
                Title="About Quorvel" CloseButtonText="OK" DefaultButton="Close">
            <StackPanel Spacing="16" MinWidth="360">
                <StackPanel Spacing="2">
                    <TextBlock Text="Quorvel" Style="{StaticResource SubtitleTextBlockStyle}"/>
                    <TextBlock Text="Version 1.0.0"
                               Foreground="{ThemeResource TextFillColorSecondaryBrush}"/>
                </StackPanel>
                <StackPanel Spacing="2">
                    <TextBlock Text="Company" FontSize="12"
                               Foreground="{ThemeResource TextFillColorSecondaryBrush}"/>
                    <TextBlock Text="Lunewick" FontWeight="SemiBold"/>
                </StackPanel>
                <StackPanel Spacing="2">
                    <TextBlock Text="Website" FontSize="12"
                               Foreground="{ThemeResource TextFillColorSecondaryBrush}"/>
                    <HyperlinkButton x:Name="Website" Content="https://example.com/" Padding="0"
                                     AutomationProperties.Name="Open https://example.com/"/>
                </StackPanel>
            </StackPanel>
        </ContentDialog>)~";

inline constexpr std::string_view history = R"~(
<Grid xmlns="http://schemas.microsoft.com/winfx/2006/xaml/presentation" xmlns:x="http://schemas.microsoft.com/winfx/2006/xaml" Padding="16,8,16,16" RowSpacing="12">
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
</Grid>)~";

inline constexpr std::string_view history_row =
    R"~(<Grid xmlns="http://schemas.microsoft.com/winfx/2006/xaml/presentation" xmlns:x="http://schemas.microsoft.com/winfx/2006/xaml" ColumnSpacing="16" Padding="0,8" ToolTipService.ToolTip="a&quot;b&amp;c&lt;d&gt;e&lt;/Grid&gt;{0}">
    <Grid.ColumnDefinitions>
        <ColumnDefinition Width="96"/>
        <ColumnDefinition Width="*"/>
        <ColumnDefinition Width="64"/>
        <ColumnDefinition Width="Auto"/>
    </Grid.ColumnDefinitions>
    <TextBlock Text="GET" FontFamily="Cascadia Mono, Consolas, Courier New" FontWeight="SemiBold"
               VerticalAlignment="Center" TextTrimming="CharacterEllipsis"
               Foreground="{ThemeResource AccentTextFillColorPrimaryBrush}"/>
    <StackPanel Grid.Column="1" VerticalAlignment="Center" Spacing="2">
        <TextBlock Text="a&quot;b&amp;c&lt;d&gt;e&lt;/Grid&gt;{0}" FontFamily="Cascadia Mono, Consolas, Courier New" TextTrimming="CharacterEllipsis"/>
        <TextBlock Text="detail" FontSize="12" TextTrimming="CharacterEllipsis"
                   Foreground="{ThemeResource TextFillColorSecondaryBrush}"/>
    </StackPanel>
    <Border Grid.Column="2" CornerRadius="4" Padding="8,2" HorizontalAlignment="Center"
            VerticalAlignment="Center" Background="{ThemeResource SystemFillColorCautionBackgroundBrush}">
        <TextBlock Text="404" FontWeight="SemiBold"
                   Foreground="{ThemeResource SystemFillColorCautionBrush}"/>
    </Border>
    <TextBlock Grid.Column="3" Text="2026-01-01 10:00:00" VerticalAlignment="Center"
               Foreground="{ThemeResource TextFillColorSecondaryBrush}"/>
</Grid>)~";

inline constexpr std::string_view favorite_row =
    R"~(<Grid xmlns="http://schemas.microsoft.com/winfx/2006/xaml/presentation" xmlns:x="http://schemas.microsoft.com/winfx/2006/xaml" ColumnSpacing="16" Padding="0,8" ToolTipService.ToolTip="">
    <Grid.ColumnDefinitions>
        <ColumnDefinition Width="96"/>
        <ColumnDefinition Width="*"/>
        <ColumnDefinition Width="Auto"/>
    </Grid.ColumnDefinitions>
    <TextBlock Text="POST" FontFamily="Cascadia Mono, Consolas, Courier New" FontWeight="SemiBold"
               VerticalAlignment="Center" TextTrimming="CharacterEllipsis"
               Foreground="{ThemeResource AccentTextFillColorPrimaryBrush}"/>
    <StackPanel Grid.Column="1" VerticalAlignment="Center" Spacing="2">
        <TextBlock Text="a&quot;b&amp;c&lt;d&gt;e&lt;/Grid&gt;{0}" FontWeight="SemiBold" TextTrimming="CharacterEllipsis"/>
        <TextBlock Text="x · y" FontSize="12" TextTrimming="CharacterEllipsis"
                   Foreground="{ThemeResource TextFillColorSecondaryBrush}"/>
    </StackPanel>
    <TextBlock Grid.Column="2" Text="2026-01-01 10:00:00" VerticalAlignment="Center"
               Foreground="{ThemeResource TextFillColorSecondaryBrush}"/>
</Grid>)~";

}  // namespace quorvel::platform::samples
