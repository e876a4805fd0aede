/*
 * Holds the XAML text of a request tab as templates with numbered slots, beside the labels and
 * page descriptions that fill them. Filling runs from the inside out: each KeyValuePageSpec turns
 * key_value_page_template into a page, and the three pages then go into slots 3 to 5 of
 * page_template. Such an inner page declares no namespaces and relies on the outer Grid for them
 * and for the ColumnLabel style. Order carries meaning in the lists: combo box items go by index,
 * and so do the menu's items, separators included, which puts the second separator at 7 and the
 * curl items at 8 and 9.
 */
#pragma once

// Markup of one request tab: the page, its key/value pages, the tab header and the tab menu.

#include <array>
#include <string>
#include <string_view>

namespace quorvel {

// {0} namespace attributes, {1} monospace font list, {2} method items, {3} {4} {5} the Params,
// Headers and Cookies pages, {6} auth type items, {7} body type items, {8} the Settings page,
// {9} the panels shown in place of the body box, {10} the form body's view selector.
inline constexpr std::string_view page_template =
    R"markup(<Grid {0} Padding="16" RowSpacing="12" VerticalAlignment="Stretch">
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
    <Grid x:Name="SendRow" ColumnSpacing="8">
        <Grid.RowDefinitions>
            <RowDefinition Height="Auto"/>
            <RowDefinition Height="Auto"/>
        </Grid.RowDefinitions>
        <Grid.ColumnDefinitions>
            <ColumnDefinition Width="130"/>
            <ColumnDefinition Width="*"/>
            <ColumnDefinition Width="Auto"/>
            <ColumnDefinition Width="Auto"/>
            <ColumnDefinition Width="Auto"/>
        </Grid.ColumnDefinitions>
        <ComboBox x:Name="MethodBox" SelectedIndex="0" HorizontalAlignment="Stretch"
                  IsEditable="True" FontFamily="{1}" FontWeight="SemiBold"
                  AutomationProperties.Name="HTTP method"
                  ToolTipService.ToolTip="HTTP method: pick one or type a custom method">{2}</ComboBox>
        <TextBox x:Name="UrlBox" Grid.Column="1" FontFamily="{1}" Height="36" Padding="10,8,6,5"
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
        <TextBlock x:Name="ImportNote" Grid.Row="1" Grid.Column="1"
                   TextWrapping="Wrap" Visibility="Collapsed" AutomationProperties.Name="Import note"
                   Style="{StaticResource ColumnLabel}"/>
    </Grid>

    <!-- Request: Params / Headers / Body / Cookies -->
    <Border x:Name="RequestCard" Grid.Row="1" Style="{StaticResource Card}">
        <Grid>
            <Grid.RowDefinitions>
                <RowDefinition Height="Auto"/>
                <RowDefinition Height="*"/>
            </Grid.RowDefinitions>
            <StackPanel Orientation="Horizontal" Spacing="0">
            <SelectorBar x:Name="RequestTabs" Margin="4,0" AutomationProperties.Name="Request">
                <SelectorBarItem Text="Params" IsSelected="True"/>
                <SelectorBarItem Text="Headers"/>
                <SelectorBarItem Text="Body"/>
                <SelectorBarItem Text="Cookies"/>
                <SelectorBarItem Text="Auth"/>
                <SelectorBarItem x:Name="SettingsTab" Text="Settings"/>
            </SelectorBar>
            <TextBlock x:Name="SettingsMark" Text="●" FontSize="10" VerticalAlignment="Center"
                       Visibility="Collapsed"
                       Foreground="{ThemeResource AccentTextFillColorPrimaryBrush}"
                       ToolTipService.ToolTip="Some settings differ from their defaults"/>
            </StackPanel>

            {3}
            {4}
            {5}

            <ScrollViewer x:Name="AuthPage" Grid.Row="1" Visibility="Collapsed"
                          VerticalScrollBarVisibility="Auto">
                <StackPanel Padding="16,8,16,16" Spacing="16" MaxWidth="720" HorizontalAlignment="Left">
                    <StackPanel Orientation="Horizontal" Spacing="12">
                        <TextBlock Text="Type" VerticalAlignment="Center"
                                   Style="{StaticResource ColumnLabel}"/>
                        <ComboBox x:Name="AuthTypeBox" SelectedIndex="0" MinWidth="200"
                                  AutomationProperties.Name="Authorization type">{6}</ComboBox>
                    </StackPanel>
                    <TextBlock x:Name="AuthNone" TextWrapping="Wrap"
                               Foreground="{ThemeResource TextFillColorSecondaryBrush}"
                               Text="This request does not use any authorization."/>
                    <StackPanel x:Name="BasicPanel" Spacing="12" Visibility="Collapsed">
                        <TextBox x:Name="BasicUsernameBox" Header="Username" FontFamily="{1}"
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
                        <TextBox x:Name="BearerTokenBox" Header="Token" FontFamily="{1}"
                                 MinWidth="480" IsSpellCheckEnabled="False"
                                 AutomationProperties.Name="Bearer token"/>
                        <TextBlock Style="{StaticResource ColumnLabel}" TextWrapping="Wrap"
                                   Text="Sent as the header  Authorization: Bearer &lt;token&gt;"/>
                    </StackPanel>
                    <StackPanel x:Name="ApiKeyPanel" Spacing="12" Visibility="Collapsed">
                        <TextBox x:Name="ApiKeyNameBox" Header="Key" FontFamily="{1}"
                                 MinWidth="480" IsSpellCheckEnabled="False"
                                 PlaceholderText="e.g. X-API-Key" AutomationProperties.Name="API key name"/>
                        <TextBox x:Name="ApiKeyValueBox" Header="Value" FontFamily="{1}"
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
                    <RowDefinition Height="Auto"/>
                </Grid.RowDefinitions>
                <StackPanel Orientation="Horizontal" Spacing="12">
                    <TextBlock Text="Content type" VerticalAlignment="Center"
                               Style="{StaticResource ColumnLabel}"/>
                    <ComboBox x:Name="BodyTypeBox" SelectedIndex="1" MinWidth="200"
                              AutomationProperties.Name="Content type">{7}</ComboBox>
                    <Button x:Name="FormatBodyButton" AutomationProperties.Name="Format JSON body"
                            ToolTipService.ToolTip="Pretty-print the JSON body (Ctrl+Shift+F)">
                        <TextBlock Text="Format"/>
                    </Button>
                    {10}
                </StackPanel>
                <TextBox x:Name="BodyBox" Grid.Row="1" AcceptsReturn="True" TextWrapping="NoWrap"
                         FontFamily="{1}" IsSpellCheckEnabled="False"
                         AutomationProperties.Name="Request body"
                         PlaceholderText='{}{ "name": "value" }'
                         ScrollViewer.HorizontalScrollBarVisibility="Auto"
                         ScrollViewer.VerticalScrollBarVisibility="Auto"/>
                <TextBlock x:Name="BodyCheckLine" Grid.Row="2" TextWrapping="Wrap"
                           Visibility="Collapsed"
                           Foreground="{ThemeResource SystemFillColorCriticalBrush}"/>
                {9}
            </Grid>

            {8}
        </Grid>
    </Border>

    <!-- Response -->
    <Border x:Name="ResponseCard" Grid.Row="2" Style="{StaticResource Card}">
        <Grid>
            <Grid.RowDefinitions>
                <RowDefinition Height="Auto"/>
                <RowDefinition Height="Auto"/>
                <RowDefinition Height="*"/>
                <RowDefinition Height="Auto"/>
            </Grid.RowDefinitions>
            <Grid Padding="4,0,16,0" ColumnSpacing="12">
                <Grid.ColumnDefinitions>
                    <ColumnDefinition Width="Auto"/>
                    <ColumnDefinition Width="*"/>
                    <ColumnDefinition Width="Auto"/>
                    <ColumnDefinition Width="Auto"/>
                    <ColumnDefinition Width="Auto"/>
                </Grid.ColumnDefinitions>
                <SelectorBar x:Name="ResponseTabs" AutomationProperties.Name="Response">
                    <SelectorBarItem Text="Body" IsSelected="True"/>
                    <SelectorBarItem Text="Headers"/>
                    <SelectorBarItem Text="Timing"/>
                    <SelectorBarItem Text="Request"/>
                    <SelectorBarItem Text="Cookies"/>
                </SelectorBar>
                <SelectorBar x:Name="BodyFormatTabs" Grid.Column="1" HorizontalAlignment="Left"
                             Visibility="Collapsed" AutomationProperties.Name="Body format">
                    <SelectorBarItem Text="Pretty" IsSelected="True"/>
                    <SelectorBarItem Text="Raw"/>
                </SelectorBar>
                <ProgressRing x:Name="Busy" Grid.Column="2" Width="20" Height="20"
                              IsActive="False" Visibility="Collapsed"/>
                <StackPanel x:Name="StatusHost" Grid.Column="3" Orientation="Horizontal"
                            Spacing="12" VerticalAlignment="Center"/>
                <Button x:Name="SaveBodyButton" Grid.Column="4" Width="36" Height="32" Padding="0"
                        AutomationProperties.Name="Save response body"
                        ToolTipService.ToolTip="Save the response body to a file (Ctrl+S)">
                    <FontIcon Glyph="&#xE74E;" FontSize="14"/>
                </Button>
            </Grid>
            <Grid x:Name="FindBar" Grid.Row="1" Padding="16,4,16,0" ColumnSpacing="8"
                  Visibility="Collapsed">
                <Grid.ColumnDefinitions>
                    <ColumnDefinition Width="360"/>
                    <ColumnDefinition Width="Auto"/>
                    <ColumnDefinition Width="Auto"/>
                    <ColumnDefinition Width="Auto"/>
                    <ColumnDefinition Width="Auto"/>
                </Grid.ColumnDefinitions>
                <TextBox x:Name="FindBox" FontFamily="{1}" IsSpellCheckEnabled="False"
                         PlaceholderText="Find in response"
                         AutomationProperties.Name="Find in response"/>
                <TextBlock x:Name="FindCount" Grid.Column="1" MinWidth="88" VerticalAlignment="Center"
                           Foreground="{ThemeResource TextFillColorSecondaryBrush}"/>
                <Button x:Name="FindPrevious" Grid.Column="2" Width="36" Height="32" Padding="0"
                        AutomationProperties.Name="Previous match"
                        ToolTipService.ToolTip="Previous match (Shift+Enter)">
                    <FontIcon Glyph="&#xE70E;" FontSize="12"/>
                </Button>
                <Button x:Name="FindNext" Grid.Column="3" Width="36" Height="32" Padding="0"
                        AutomationProperties.Name="Next match"
                        ToolTipService.ToolTip="Next match (Enter)">
                    <FontIcon Glyph="&#xE70D;" FontSize="12"/>
                </Button>
                <Button x:Name="FindClose" Grid.Column="4" Width="36" Height="32" Padding="0"
                        AutomationProperties.Name="Close find"
                        ToolTipService.ToolTip="Close (Escape)">
                    <FontIcon Glyph="&#xE711;" FontSize="12"/>
                </Button>
            </Grid>
            <Grid Grid.Row="2" Padding="16,4,16,16">
                <TextBlock x:Name="ResponsePlaceholder" HorizontalAlignment="Center"
                           VerticalAlignment="Center" TextAlignment="Center"
                           Foreground="{ThemeResource TextFillColorSecondaryBrush}"
                           Text="Enter a URL and click Send to see the response here."/>
                <TextBox x:Name="ResponseBody" IsReadOnly="True" AcceptsReturn="True"
                         AutomationProperties.Name="Response body"
                         TextWrapping="NoWrap" FontFamily="{1}" Visibility="Collapsed"
                         PlaceholderText="(empty response body)"
                         IsSpellCheckEnabled="False"
                         ScrollViewer.HorizontalScrollBarVisibility="Auto"
                         ScrollViewer.VerticalScrollBarVisibility="Auto"/>
                <TextBox x:Name="ResponseHeaders" IsReadOnly="True" AcceptsReturn="True"
                         AutomationProperties.Name="Response headers"
                         TextWrapping="NoWrap" FontFamily="{1}" Visibility="Collapsed"
                         IsSpellCheckEnabled="False"
                         ScrollViewer.HorizontalScrollBarVisibility="Auto"
                         ScrollViewer.VerticalScrollBarVisibility="Auto"/>
                <ScrollViewer x:Name="ResponseTiming" Visibility="Collapsed"
                              VerticalScrollBarVisibility="Auto">
                    <StackPanel x:Name="TimingHost" Spacing="8"/>
                </ScrollViewer>
                <TextBox x:Name="ResponseRequest" IsReadOnly="True" AcceptsReturn="True"
                         AutomationProperties.Name="Request as sent"
                         TextWrapping="NoWrap" FontFamily="{1}" Visibility="Collapsed"
                         IsSpellCheckEnabled="False"
                         ScrollViewer.HorizontalScrollBarVisibility="Auto"
                         ScrollViewer.VerticalScrollBarVisibility="Auto"/>
                <TextBox x:Name="ResponseCookies" IsReadOnly="True" AcceptsReturn="True"
                         AutomationProperties.Name="Cookies the response sets"
                         TextWrapping="NoWrap" FontFamily="{1}" Visibility="Collapsed"
                         IsSpellCheckEnabled="False"
                         ScrollViewer.HorizontalScrollBarVisibility="Auto"
                         ScrollViewer.VerticalScrollBarVisibility="Auto"/>
            </Grid>
            <StackPanel x:Name="SaveNote" Grid.Row="3" Padding="16,0,16,12"/>
        </Grid>
    </Border>
</Grid>)markup";

// {0} page name, {1} initial visibility, {2} key column label, {3} row list name,
// {4} add button name, {5} add button text.
inline constexpr std::string_view key_value_page_template =
    R"markup(<Grid x:Name="{0}" Grid.Row="1" Padding="16,8,16,12" RowSpacing="6" Visibility="{1}">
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
        <TextBlock Grid.Column="1" Text="{2}" Style="{StaticResource ColumnLabel}"/>
        <TextBlock Grid.Column="2" Text="Value" Style="{StaticResource ColumnLabel}"/>
    </Grid>
    <ScrollViewer Grid.Row="1" VerticalScrollBarVisibility="Auto">
        <StackPanel x:Name="{3}" Spacing="6"/>
    </ScrollViewer>
    <Button x:Name="{4}" Grid.Row="2" Background="Transparent" BorderThickness="0">
        <StackPanel Orientation="Horizontal" Spacing="8">
            <FontIcon Glyph="&#xE710;" FontSize="12"/>
            <TextBlock Text="{5}"/>
        </StackPanel>
    </Button>
</Grid>)markup";

// {0} namespace attributes, {1} monospace font list. Holds HeaderMethod and HeaderTitle.
inline constexpr std::string_view tab_header_template =
    R"markup(<StackPanel {0} Orientation="Horizontal" Spacing="6">
    <TextBlock x:Name="HeaderMethod" FontFamily="{1}" FontWeight="SemiBold" FontSize="12"
               VerticalAlignment="Center"
               Foreground="{ThemeResource AccentTextFillColorPrimaryBrush}"/>
    <TextBlock x:Name="HeaderTitle" VerticalAlignment="Center"
               TextTrimming="CharacterEllipsis"/>
</StackPanel>)markup";

// {0} namespace attributes. Items by index: 0 new, 1 duplicate, 2 separator, 3 close,
// 4 close others, 5 close on the left, 6 close on the right.
inline constexpr std::string_view tab_menu_template = R"markup(<MenuFlyout {0}>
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
    <MenuFlyoutSeparator/>
    <MenuFlyoutItem Text="Copy as curl command"/>
    <MenuFlyoutItem Text="Copy as curl command with secrets"/>
</MenuFlyout>)markup";

// Items of MethodBox; the index is its SelectedIndex.
inline constexpr std::array<std::string_view, 7> request_methods = {
    "GET", "POST", "PUT", "PATCH", "DELETE", "HEAD", "OPTIONS"};

// Labels of AuthTypeBox, one per AuthKind in its order.
inline constexpr std::array<std::string_view, 4> auth_type_labels = {"No auth", "Basic Auth",
                                                                     "Bearer Token", "API Key"};

// One of the three key/value pages (the slots of key_value_page_template, in order).
struct KeyValuePageSpec {
    // Slot 0, the x:Name of the page's outer Grid. XAML allows a name once per name scope, and the
    // three pages end up in one text, so a name used twice spoils the whole tab page and not just
    // one part of it. The specs below are filled by position and all six members have the same
    // type: reordering the members here, or two values there, still compiles and puts texts into
    // the wrong slots. The Grid itself sits in row 1 of the request card, under the tab bar, in
    // the same cell as AuthPage and BodyPage.
    std::string_view page_name;
    // Slot 1, written as it stands into the Visibility attribute, so it has to be spelled
    // `Visible` or `Collapsed`. It sets only the state in which a new tab opens. The request pages
    // share one cell of the card's Grid, where nothing keeps them apart: two visible pages would
    // be drawn over each other, the later one in the text on top. So exactly one page may start
    // visible, and it has to be the page whose SelectorBarItem carries IsSelected="True", or the
    // bar would point to one page while another shows. A collapsed page takes up no space.
    std::string_view visibility;
    // Slot 2, the heading over the key column; the heading over the other column is the fixed text
    // "Value". The heading Grid has columns of 32, one share, two shares and 36 with gaps of 8,
    // and the outer two stay empty. At a width of 500, the three gaps take 24 and the fixed
    // columns 68, which leaves 408: 136 for this label and 272 for "Value". Rows line up under the
    // headings only if they use the same widths and gaps, so a change to the columns has to be
    // made in both places.
    std::string_view key_label;
    // Slot 3, the x:Name of the StackPanel that takes the rows. The name is on the panel and not
    // on the ScrollViewer around it, so looking it up gives the element to which children are
    // added. The template leaves it empty, so a row exists only once code has put it there. The
    // panel leaves 6 between rows: three rows of height 32 need 3 * 32 + 2 * 6 = 108. The
    // ScrollViewer fills the one row of the page that stretches, so a long list scrolls by itself
    // while the headings above and the button below stay in place.
    std::string_view list_name;
    // Slot 4, the x:Name of the button under the list. The button has its own Auto row outside the
    // ScrollViewer, so it stays in reach however many rows there are. As a name it must follow
    // XAML's rules for names: it starts with a letter or an underscore and has no spaces. That is
    // what sets it apart from add_text: swapping "AddParam" and "Add parameter" would compile, but
    // would leave a name with a space in it, which is not valid. Like page_name and list_name, it
    // must be unique in the whole tab page.
    std::string_view add_name;
    // Slot 5, the words after the button's icon. Like the key label it lands inside a
    // double-quoted attribute with no escaping, so a double quote would end the attribute, a bare
    // ampersand or less-than sign would break the XML, and an opening brace at the start would be
    // read as a markup extension. The members are views and own nothing: the specs below point at
    // string literals, which last as long as the program, but a spec built from other strings
    // needs them alive until key_value_page_markup has returned. The text it returns is a string
    // of its own.
    std::string_view add_text;
};

// Goes into slot 3 of page_template. It is the one page that starts visible, because Params is the
// item of RequestTabs marked as selected. To open new tabs on another page, three places have to
// change together: the IsSelected mark in page_template, the visibility here, and that of the
// other page. Traced through the template, this spec gives a Grid called ParamsPage with the
// headings "Key" and "Value", an empty panel called ParamsList, and below it the button AddParam
// that reads "Add parameter". The compiler checks none of these names, so a misspelled one shows
// up only when the program runs.
inline constexpr KeyValuePageSpec params_page = {"ParamsPage", "Visible",  "Key",
                                                 "ParamsList", "AddParam", "Add parameter"};
// Goes into slot 4 of page_template and starts collapsed. Nothing in the template ties its
// visibility to the tab bar, so choosing the Headers item does not bring it up by itself: code has
// to show this page and collapse the one shown before. The response card's bar also has an item
// with the text "Headers", and in both bars it stands at index 1, so neither text nor index tells
// which card is meant; only the bars' names, RequestTabs and ResponseTabs, do. The response's own
// headers go into the text box ResponseHeaders and have no rows.
inline constexpr KeyValuePageSpec headers_page = {"HeadersPage", "Collapsed", "Header",
                                                  "HeadersList", "AddHeader", "Add header"};
// Goes into slot 5 of page_template, right after the headers page, yet its item in RequestTabs
// comes after Body. The slots 3, 4 and 5 therefore belong to the tab indexes 0, 1 and 3, and a
// page cannot be worked out from a tab index by a fixed offset. A fourth page of this kind needs a
// spec with three unused names, a slot of its own in page_template, and its value at the matching
// place in request_page_markup; a slot number put in the middle moves all later ones, in the
// template and in that list alike.
inline constexpr KeyValuePageSpec cookies_page = {"CookiesPage", "Collapsed", "Name",
                                                  "CookiesList", "AddCookie", "Add cookie"};

// One key/value page from its description; the values are fixed program text and are not escaped.
[[nodiscard]] std::string key_value_page_markup(const KeyValuePageSpec& page);

// The complete page text of a new tab: every slot of page_template filled.
[[nodiscard]] std::string request_page_markup();

// The tab header panel, with empty method and title texts.
[[nodiscard]] std::string tab_header_markup();

// The tab's context menu.
[[nodiscard]] std::string tab_menu_markup();

}  // namespace quorvel
