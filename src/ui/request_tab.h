#pragma once

// One open request tab: the controls its handlers and commands work on. Handlers never keep a
// RequestTab; they capture the tab id and look the tab up on every event.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "records/records.h"
#include "request/send_cancel.h"
#include "ui/response_viewer_state.h"

namespace quorvel {

struct RequestTab {
    platform::TabViewItem tab_item;
    platform::TextBlock header_method;
    platform::TextBlock header_title;
    platform::ComboBox method_box;
    platform::TextBox url_box;
    platform::Button send_button;
    platform::UIElement params_page;
    platform::UIElement headers_page;
    platform::UIElement body_page;
    platform::UIElement cookies_page;
    platform::UIElement auth_page;
    platform::StackPanel params_list;
    platform::StackPanel headers_list;
    platform::StackPanel cookies_list;
    platform::ComboBox body_type_box;
    platform::TextBox body_box;
    platform::ComboBox auth_type_box;
    platform::UIElement auth_none;
    platform::UIElement basic_panel;
    platform::UIElement bearer_panel;
    platform::UIElement api_key_panel;
    platform::TextBox basic_username_box;
    platform::PasswordBox basic_password_box;
    platform::TextBox bearer_token_box;
    platform::TextBox api_key_name_box;
    platform::TextBox api_key_value_box;
    platform::RadioButton api_key_in_header;
    platform::RadioButton api_key_in_query;
    platform::ProgressRing busy;
    platform::StackPanel status_host;
    platform::TextBlock response_placeholder;
    platform::TextBox response_body;
    platform::TextBox response_headers;
    std::uint64_t tab_id = 0;
    bool shows_response_body = true;
    // Shared, so that the operations on a tab they are given as const can keep what they show.
    std::shared_ptr<ResponseViewer> viewer = std::make_shared<ResponseViewer>();
    platform::FontIcon send_icon;  // the glyph inside send_button
    // The parts of the page outside the response card where Escape cancels a send; their
    // accelerator is on only while the tab sends, so that Escape otherwise reaches the controls.
    platform::UIElement send_row;
    platform::UIElement request_card;
    // The send in flight: its number among the tab's sends, 0 while the tab is idle, and its
    // cancel flag. A delivery for any other number is late and is dropped.
    std::uint64_t current_send = 0;
    std::uint64_t sends_started = 0;
    std::shared_ptr<SendCancel> send_cancel;
    // The line under the URL box: what a pasted curl command could not carry, or why it
    // could not be read.
    platform::TextBlock import_note;
    // The tab as it was before a curl command filled it, and the URL the command left, for
    // Ctrl+Z in the URL box; nothing once undone or after another paste.
    std::optional<HistoryEntry> before_paste;
    std::string url_after_paste;
};

using SharedTab = std::shared_ptr<RequestTab>;

}  // namespace quorvel
