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
#include "ui/form_rows_state.h"
#include "ui/response_viewer_state.h"

namespace quorvel {

struct BodyEditor;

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
    // The body page's Format button and the line under the body box that says where its JSON
    // is invalid, and what the box's JSON help keeps (ui/body_editor.h).
    platform::Button format_button;
    platform::TextBlock body_check_line;
    std::shared_ptr<BodyEditor> body_editor;
    // The Settings page (after the other request pages) and its mark of changed settings.
    platform::UIElement settings_page;
    platform::SelectorBarItem settings_tab;
    platform::UIElement settings_mark;
    platform::TextBox timeout_box;
    platform::ComboBox redirects_box;
    platform::ComboBox verify_tls_box;
    platform::TextBox ca_file_box;
    platform::TextBox client_cert_box;
    platform::TextBox client_key_box;
    platform::PasswordBox passphrase_box;
    platform::ComboBox proxy_mode_box;
    platform::TextBox proxy_url_box;
    platform::TextBox proxy_bypass_box;
    platform::ComboBox http_version_box;
    // The response card's Timing view, shown instead of the body and head while chosen.
    platform::UIElement response_timing;
    platform::StackPanel timing_host;
    bool shows_timing = false;
    // The request as the tab was opened, loaded or last sent with (no time stamp, no outcome):
    // the tab is untouched while it still reads so (untouched_tab.h).
    std::shared_ptr<const HistoryEntry> untouched_request;
    // The streamed bodies on the Body page (body_upload_page.h).
    platform::StackPanel parts_list;
    platform::UIElement multipart_panel;
    platform::UIElement body_file_panel;
    platform::TextBox body_file_box;
    platform::TextBlock body_file_size;
    // The response card's "Request" view: what was sent.
    platform::TextBox response_request;
    bool shows_sent_request = false;
    // The response card's "Cookies" view: the response's own Set-Cookie fields.
    platform::TextBox response_cookies;
    bool shows_response_cookies = false;
    // The form URL-encoded body's rows editor (form_rows_page.h).
    platform::UIElement form_panel;
    platform::StackPanel form_list;
    platform::UIElement form_view_tabs;
    std::shared_ptr<FormRowsState> form_rows = std::make_shared<FormRowsState>();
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
