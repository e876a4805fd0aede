/*
 * Puts a name prompt in front of storing a tab's request as a favorite. The flow goes from the tab
 * id to an open tab, a proposed name and a dialog; the dialog's save callback then looks the tab
 * up again by id, reads its request and stores it. Only the id and the proposed name pass from one
 * half to the other, so the request saved is the one in the tab at save time.
 */
#include "ui/favorite_prompt.h"

#include <string>
#include <utility>

#include "common/unicode_text.h"
#include "history_window/history_window.h"
#include "screen_parts/dialog_markup.h"
#include "screen_parts/dialogs.h"
#include "screen_parts/error_lines.h"
#include "storage/favorites_file.h"
#include "ui/main_window.h"
#include "ui/request_tab_page.h"
#include "ui/send_command.h"
#include "ui/tab_registry.h"

namespace quorvel {

namespace {

// The tab if it is still open; nothing before the main window exists.
SharedTab open_tab(std::uint64_t tab_id) {
    return main_window_if_any() != nullptr ? find_tab(tab_id) : nullptr;
}

// The method label and the trimmed URL, so an empty URL proposes the method alone.
Result<std::string> proposed_name(const RequestTab& tab) {
    auto method = tab_method_label(tab);
    if (!method) {
        return std::unexpected(method.error());
    }
    auto url = tab.url_box.Text();
    if (!url) {
        return std::unexpected(url.error());
    }
    // A method "GET" with a blank URL joins to "GET " and the outer trim turns it into "GET".
    const std::string joined = *method + " " + std::string(trim_white_space(*url));
    return std::string(trim_white_space(joined));
}

DialogOutcome save_favorite(std::uint64_t tab_id, const std::string& proposed,
                            const platform::ContentDialog& dialog) {
    auto input = dialog.FindNameAs<platform::TextBox>("Input");
    if (!input) {
        return std::unexpected(input.error().message);
    }
    auto typed = input->Text();
    if (!typed) {
        return std::unexpected(typed.error().message);
    }
    std::string name(trim_white_space(*typed));
    // A name of only white space counts as empty too, since the trim comes first.
    if (name.empty()) {
        name = proposed;
    }
    // The prompt holds no tab while it is open: a tab closed meanwhile has nothing to save.
    const SharedTab tab = open_tab(tab_id);
    if (!tab) {
        return {};
    }
    auto entry = read_tab_request(*tab);
    if (!entry) {
        return std::unexpected(entry.error().message);
    }
    if (Status added = add_favorite(Favorite{std::move(name), std::move(*entry)}); !added) {
        return std::unexpected(added.error().message);
    }
    // Reached only once the favorite is stored, so the reload can pick it up.
    reload_favorites();
    return {};
}

Status show_prompt(const RequestTab& tab) {
    auto proposed = proposed_name(tab);
    if (!proposed) {
        return std::unexpected(proposed.error());
    }
    const std::uint64_t tab_id = tab.tab_id;
    // The callback gets copies of the id and the name, because `tab` is a reference that may be
    // gone when Save is pressed.
    return show_dialog(tab.send_button, "Save to favorites", "Save",
                       DialogBody{name_prompt_body, "Input", *proposed},
                       [tab_id, proposed = *proposed](const platform::ContentDialog& dialog) {
                           return save_favorite(tab_id, proposed, dialog);
                       });
}

}  // namespace

void prompt_favorite_name(std::uint64_t tab_id) {
    const SharedTab tab = open_tab(tab_id);
    if (!tab) {
        return;
    }
    if (Status shown = show_prompt(*tab); !shown) {
        write_tab_error(tab_id, shown.error());
    }
}

}  // namespace quorvel
