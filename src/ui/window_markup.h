#pragma once

// Markup of the main window: its content grid and the menu bar above the tabs.

#include <string>
#include <string_view>

namespace quorvel {

// {0} namespace attributes, {1} the menu bar markup. Holds the "Tabs" TabView, without items,
// and at the menu bar's right end the "EnvironmentPickerHost" that the picker is put into.
inline constexpr std::string_view window_template = R"markup(<Grid {0}>
            <Grid.RowDefinitions>
                <RowDefinition Height="Auto"/>
                <RowDefinition Height="*"/>
            </Grid.RowDefinitions>
            <Grid>
                <Grid.ColumnDefinitions>
                    <ColumnDefinition Width="*"/>
                    <ColumnDefinition Width="Auto"/>
                </Grid.ColumnDefinitions>
                {1}
                <Grid x:Name="EnvironmentPickerHost" Grid.Column="1" Padding="0,2,8,2"
                      VerticalAlignment="Center"/>
            </Grid>
            <TabView x:Name="Tabs" Grid.Row="1" IsAddTabButtonVisible="True" TabWidthMode="Equal"
                     Padding="4,4,4,0" VerticalAlignment="Stretch" HorizontalAlignment="Stretch"
                     AutomationProperties.Name="Requests"/>
        </Grid>)markup";

// {0} the File menu items, {1} the Help menu items, both built with menu_items.
inline constexpr std::string_view menu_bar_template = R"markup(<MenuBar x:Name="MainMenu">
            <MenuBarItem Title="File">{0}</MenuBarItem>
            <MenuBarItem Title="Help">{1}</MenuBarItem>
        </MenuBar>)markup";

// The whole window content: the window template holding the menu bar with both menu tables.
[[nodiscard]] std::string main_window_markup();

}  // namespace quorvel
