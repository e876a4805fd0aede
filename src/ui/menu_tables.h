#pragma once

// The window menu: command numbers and the File and Help tables with their shortcuts.

#include <array>
#include <cstdint>
#include <utility>

#include "ui/markup_items.h"

namespace quorvel {

// The command an item of the window menu runs. 6 is unused; 255 marks a separator.
enum class MenuCommand : std::uint8_t {
    CloseOthers = 0,
    CloseLeft = 1,
    CloseRight = 2,
    NewRequest = 3,
    DuplicateRequest = 4,
    CloseRequest = 5,
    Exit = 7,
    Help = 8,
    About = 9,
    CancelRequest = 10,
    ReopenClosedRequest = 11,
    ImportCurlCommand = 12,
    CopyAsCurlCommand = 13,
    CopyAsCurlCommandWithSecrets = 14,
    ManageEnvironments = 15,
    ChooseEnvironment = 16,
    KeepCookies = 17,
    ShowCookies = 18,
};

namespace menu_detail {

constexpr MenuItemSpec item(std::string_view text, MenuCommand command) {
    return {text, std::nullopt, std::to_underlying(command), std::nullopt};
}
constexpr MenuItemSpec item(std::string_view text, MenuCommand command,
                            MenuAccelerator accelerator) {
    return {text, std::nullopt, std::to_underlying(command), accelerator};
}
constexpr MenuItemSpec item(std::string_view text, std::string_view glyph, MenuCommand command) {
    return {text, glyph, std::to_underlying(command), std::nullopt};
}
constexpr MenuItemSpec item(std::string_view text, std::string_view glyph, MenuCommand command,
                            MenuAccelerator accelerator) {
    return {text, glyph, std::to_underlying(command), accelerator};
}
inline constexpr MenuItemSpec separator = {};

}  // namespace menu_detail

// New items go last: the wiring and the tests find items by their position.
inline constexpr std::array<MenuItemSpec, 21> file_menu_items = {
    menu_detail::item("New request", "&#xE710;", MenuCommand::NewRequest, {"Control", "T"}),
    menu_detail::item("Duplicate request", "&#xE8C8;", MenuCommand::DuplicateRequest,
                      {"Control", "D"}),
    menu_detail::separator,
    menu_detail::item("Close request", "&#xE711;", MenuCommand::CloseRequest, {"Control", "W"}),
    menu_detail::item("Close other requests", MenuCommand::CloseOthers),
    menu_detail::item("Close requests on the left", MenuCommand::CloseLeft),
    menu_detail::item("Close requests on the right", MenuCommand::CloseRight),
    menu_detail::separator,
    menu_detail::item("Exit", MenuCommand::Exit, {"Control", "Q"}),
    menu_detail::separator,
    menu_detail::item("Cancel request", "&#xE711;", MenuCommand::CancelRequest),
    menu_detail::item("Reopen closed request", MenuCommand::ReopenClosedRequest,
                      {"Control,Shift", "T"}),
    menu_detail::separator,
    menu_detail::item("Import curl command…", MenuCommand::ImportCurlCommand),
    menu_detail::item("Copy as curl command", "&#xE8C8;", MenuCommand::CopyAsCurlCommand,
                      {"Control,Shift", "C"}),
    menu_detail::item("Copy as curl command with secrets",
                      MenuCommand::CopyAsCurlCommandWithSecrets),
    // Ctrl+E would not do: on X11 a text box takes it (end of line) before any menu does.
    menu_detail::item("Manage environments", MenuCommand::ManageEnvironments,
                      {"Control,Shift", "M"}),
    menu_detail::item("Choose environment", MenuCommand::ChooseEnvironment, {"Control,Shift", "E"}),
    menu_detail::separator,
    // A check item: its mark shows whether cookies are kept.
    menu_detail::item("Keep cookies", MenuCommand::KeepCookies),
    menu_detail::item("Cookies…", MenuCommand::ShowCookies),
};

inline constexpr std::array<MenuItemSpec, 3> help_menu_items = {
    menu_detail::item("Help", "&#xE897;", MenuCommand::Help, {"None", "F1"}),
    menu_detail::separator,
    menu_detail::item("About", "&#xE946;", MenuCommand::About),
};

}  // namespace quorvel
