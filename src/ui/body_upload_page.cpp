/*
 * Runs the multipart and file bodies of a request tab. find_upload_controls must come first,
 * because the other functions use the handles it stores in the tab; wire_body_upload then adds an
 * empty part row and attaches the click handlers. After that apply_upload_panels switches views,
 * fill_body_upload loads a history entry and read_body_file takes the path from the text box.
 * Failures travel back as a Status, except in click handlers, which have no caller to tell and
 * write an error line instead.
 */
#include "ui/body_upload_page.h"

#include "request/streamed_assembly.h"
#include "screen_parts/error_lines.h"
#include "ui/form_part_rows.h"
#include "ui/tab_operation.h"
#include "ui/tab_registry.h"

namespace quorvel {

namespace {

using platform::Visibility;

constexpr Visibility visible_if(bool shown) {
    return shown ? Visibility::Visible : Visibility::Collapsed;
}

Status show_body_file(const RequestTab& tab, const std::string& path) {
    Status step = tab.body_file_box.Text(path);
    if (step) {
        // An empty path blanks the size as well, so a cleared choice doesn't leave the last file's
        // size beside it.
        step = tab.body_file_size.Text(path.empty() ? std::string()
                                                    : file_size_text(file_size_now(path)));
    }
    return step;
}

void choose_body_file(std::uint64_t tab_id) {
    const SharedTab tab = find_tab(tab_id);
    if (!tab) {
        return;
    }
    // The callback carries the id and not the tab, so it doesn't keep the tab alive while the
    // dialog is open.
    Status shown = platform::show_open_file_dialog(
        tab->body_file_box, "Choose the body file", [tab_id](const std::string& path) {
            for_tab(tab_id, [&](RequestTab& t) { return show_body_file(t, path); });
        });
    if (!shown) {
        write_tab_error(tab_id, shown.error());
    }
}

template <class Handler>
Status wire_click(const platform::Grid& page, std::string_view name, Handler handler) {
    auto button = page.FindNameAs<platform::Button>(name);
    if (!button) {
        return std::unexpected(button.error());
    }
    return button->Click([handler](const platform::UIElement&) { handler(); });
}

}  // namespace

Status find_upload_controls(RequestTab& tab, const platform::Grid& page) {
    auto parts = page.FindNameAs<platform::StackPanel>("PartsList");
    auto multipart = page.FindNameAs<platform::UIElement>("MultipartPanel");
    auto file_panel = page.FindNameAs<platform::UIElement>("BodyFilePanel");
    auto file_box = page.FindNameAs<platform::TextBox>("BodyFileBox");
    auto file_size = page.FindNameAs<platform::TextBlock>("BodyFileSize");
    if (!parts || !multipart || !file_panel || !file_box || !file_size) {
        // Reports the first failure in this order. file_size is left out: when the other four were
        // found it must be the one that failed, so its error is returned after the loop.
        for (const Error* error :
             {parts ? nullptr : &parts.error(), multipart ? nullptr : &multipart.error(),
              file_panel ? nullptr : &file_panel.error(), file_box ? nullptr : &file_box.error()}) {
            if (error != nullptr) {
                return std::unexpected(*error);
            }
        }
        return std::unexpected(file_size.error());
    }
    // Stored only once all five are found, so a failure leaves the tab unchanged.
    tab.parts_list = *parts;
    tab.multipart_panel = *multipart;
    tab.body_file_panel = *file_panel;
    tab.body_file_box = *file_box;
    tab.body_file_size = *file_size;
    return {};
}

Status wire_body_upload(const RequestTab& tab, const platform::Grid& page) {
    const std::uint64_t id = tab.tab_id;
    const platform::StackPanel parts = tab.parts_list;
    Status wired = add_part_row(parts, std::nullopt);
    if (wired) {
        wired = wire_click(page, "AddPart", [parts] {
            if (Status added = add_part_row(parts, std::nullopt); !added) {
                write_error_line("multipart form: ", added.error());
            }
        });
    }
    if (wired) {
        wired = wire_click(page, "BodyFileButton", [id] { choose_body_file(id); });
    }
    return wired;
}

Status apply_upload_panels(const RequestTab& tab, int position) {
    const bool multipart = position == multipart_body_position;
    const bool file = position == file_body_position;
    // The body box is the fallback: it shows for a position that is neither multipart nor file.
    Status step = tab.body_box.Visibility(visible_if(!multipart && !file));
    if (step) {
        step = tab.multipart_panel.Visibility(visible_if(multipart));
    }
    if (step) {
        step = tab.body_file_panel.Visibility(visible_if(file));
    }
    return step;
}

Result<std::string> read_body_file(const RequestTab& tab) {
    return tab.body_file_box.Text();
}

Status fill_body_upload(const RequestTab& tab, const HistoryEntry& entry) {
    Status step = fill_part_rows(tab.parts_list, entry.parts);
    if (step) {
        step = show_body_file(tab, entry.body_file);
    }
    return step;
}

}  // namespace quorvel
