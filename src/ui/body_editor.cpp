/*
 * Keeps a tab's JSON help in step with its body type and text. A text change queues one
 * low-priority check, which reads the box on the UI thread, hands the text to a worker and gets
 * the outcome back by tab id. Apart from the key handler, which shares only the key state,
 * callbacks hold that id and look the tab up again when they run. wire_body_editor must come
 * first, since it makes the BodyEditor that the other functions dereference; its json flag gates
 * the checks, their outcomes and formatting.
 */
#include "ui/body_editor.h"

#include <optional>
#include <string>
#include <utility>

#include "ui/json_body_styler.h"
#include "ui/json_check.h"
#include "ui/json_reindent.h"
#include "ui/tab_operation.h"
#include "ui/tab_registry.h"

namespace quorvel {

namespace {

using platform::Visibility;

// The position of "JSON" among the body types.
constexpr std::int32_t json_body_type = 1;

// No selection counts as not JSON.
bool is_json_body(const RequestTab& tab) {
    const auto index = tab.body_type_box.SelectedIndex();
    return index && *index == json_body_type;
}

// These four characters are JSON's whole white space, so a body of, say, only a no-break space is
// not blank and goes to the parser.
bool is_blank(std::u16string_view text) {
    return text.find_first_not_of(u" \t\r\n") == std::u16string_view::npos;
}

Status show_check(const RequestTab& tab, const std::optional<JsonFault>& fault) {
    Status shown = tab.body_check_line.Text(fault ? json_fault_text(*fault) : std::string());
    if (shown) {
        shown = tab.body_check_line.Visibility(fault ? Visibility::Visible : Visibility::Collapsed);
    }
    return shown;
}

// Runs on the UI thread with a check's outcome; one for a tab since closed is dropped.
void deliver_check(std::uint64_t tab_id, std::optional<JsonFault> fault) {
    // The body type may have changed while the worker ran, so an outcome that arrives with JSON
    // off shows nothing.
    for_tab(tab_id, [&](RequestTab& tab) -> Status {
        return tab.body_editor->json ? show_check(tab, fault) : Status{};
    });
}

// Outcomes of the checks asked for so far will not be shown.
void forget_checks(BodyEditor& editor) {
    if (editor.checker) {
        editor.checker->forget();
    }
}

// Checks the text the box holds now, on a worker when one can be had.
Status check_body(RequestTab& tab) {
    BodyEditor& editor = *tab.body_editor;
    // Cleared before anything can fail: left set, it would make queue_check ignore every later
    // change.
    editor.check_queued = false;
    if (!editor.json) {
        return show_check(tab, std::nullopt);
    }
    auto text = tab.body_box.TextUtf16();
    if (!text) {
        return std::unexpected(text.error());
    }
    if (is_blank(*text)) {
        // An empty body is sent as no body at all.
        forget_checks(editor);
        return show_check(tab, std::nullopt);
    }
    if (!editor.checker) {
        auto queue = platform::DispatcherQueue::GetForCurrentThread();
        // Without a queue no worker could post back, so the check runs here and the next one tries
        // again for a queue.
        if (!queue) {
            return show_check(tab, check_json(*text));
        }
        editor.checker = std::make_unique<JsonCheckWorker>(std::move(*queue));
    }
    editor.checker->submit(std::move(*text), [tab_id = tab.tab_id](std::optional<JsonFault> fault) {
        deliver_check(tab_id, std::move(fault));
    });
    return {};
}

// Every change of the text asks for a check; the changes until the next paint share one, so a
// burst of typing reads the text once a frame at most.
void queue_check(std::uint64_t tab_id) {
    const SharedTab tab = find_tab(tab_id);
    if (!tab || tab->body_editor->check_queued || !tab->body_editor->json) {
        return;
    }
    auto queue = platform::DispatcherQueue::GetForCurrentThread();
    const bool queued =
        queue && (*queue)->TryEnqueue(platform::DispatcherQueuePriority::Low, [tab_id] {
            for_tab(tab_id, [](RequestTab& t) { return check_body(t); });
        });
    // The callback runs later on this same thread, so setting the flag after a successful enqueue
    // cannot undo check_body's reset.
    if (queued) {
        tab->body_editor->check_queued = true;
        return;
    }
    // With nothing queued the flag stays false, and the change is checked at once.
    if (Status checked = check_body(*tab); !checked) {
        write_tab_error(tab_id, checked.error());
    }
}

BodyKey body_key(platform::EditKey key) {
    switch (key) {
        case platform::EditKey::Text:
            return BodyKey::Text;
        case platform::EditKey::Enter:
            return BodyKey::Enter;
        case platform::EditKey::Backspace:
            return BodyKey::Backspace;
        case platform::EditKey::Tab:
            return BodyKey::Tab;
        case platform::EditKey::BackTab:
            return BodyKey::BackTab;
    }
    return BodyKey::Text;
}

platform::TextEdit text_edit(BodyEdit edit) {
    return {edit.start, edit.end, std::move(edit.text), edit.anchor, edit.caret, edit.typed};
}

Status set_json_keys(const RequestTab& tab, bool on) {
    if (!on) {
        return tab.body_box.KeyEdits({});
    }
    // The handler shares ownership of the key state and holds no reference to the tab.
    return tab.body_box.KeyEdits([keys = tab.body_editor->keys](const platform::EditKeyArgs& key)
                                     -> std::optional<platform::TextEdit> {
        auto edit = keys->on_key(body_key(key.key), key.typed, {key.text, key.anchor, key.caret},
                                 key.revision);
        if (!edit) {
            return std::nullopt;
        }
        return text_edit(std::move(*edit));
    });
}

}  // namespace

Status wire_body_editor(RequestTab& tab, const platform::Grid& page) {
    auto button = page.FindNameAs<platform::Button>("FormatBodyButton");
    if (!button) {
        return std::unexpected(button.error());
    }
    auto line = page.FindNameAs<platform::TextBlock>("BodyCheckLine");
    if (!line) {
        return std::unexpected(line.error());
    }
    tab.format_button = *button;
    tab.body_check_line = *line;
    // Made before any handler is wired, and with json false, so apply_body_editor sees a JSON type
    // as a change and installs the help.
    tab.body_editor = std::make_shared<BodyEditor>();
    const std::uint64_t id = tab.tab_id;
    Status wired = tab.body_box.TextChanged([id](const platform::TextBox&) { queue_check(id); });
    const auto format = [id] { for_tab(id, [](RequestTab& t) { return format_body(t); }); };
    if (wired) {
        wired = tab.format_button.Click([format](const platform::UIElement&) { format(); });
    }
    if (wired) {
        wired = tab.body_page.AddKeyboardAccelerator(
            platform::VirtualKeyModifiers::Control | platform::VirtualKeyModifiers::Shift,
            platform::VirtualKey::F, format);
    }
    if (wired) {
        wired = apply_body_editor(tab);
    }
    return wired;
}

Status apply_body_editor(const RequestTab& tab) {
    BodyEditor& editor = *tab.body_editor;
    const bool json = is_json_body(tab);
    const bool changed = json != editor.json;
    // Stored before queue_check below, which returns early while json is false.
    editor.json = json;
    Status applied = tab.format_button.IsEnabled(json);
    if (applied && changed) {
        applied = set_json_keys(tab, json);
    }
    if (applied && changed) {
        applied = tab.body_box.Styler(json ? json_body_styler() : nullptr);
    }
    if (applied && changed) {
        if (json) {
            // Switching the type does not change the text, so the check of what the box already
            // holds is asked for here.
            queue_check(tab.tab_id);
        } else {
            // The json test in deliver_check is not enough: after a quick switch away and back to
            // JSON, an old outcome would pass it.
            forget_checks(editor);
            applied = show_check(tab, std::nullopt);
        }
    }
    return applied;
}

Status format_body(const RequestTab& tab) {
    if (!tab.body_editor->json) {
        return {};
    }
    auto text = tab.body_box.TextUtf16();
    if (!text) {
        return std::unexpected(text.error());
    }
    if (is_blank(*text)) {
        return {};
    }
    auto formatted = reindent_json(*text);
    if (!formatted) {
        // This says why now; a check still running is of the same text or an older one.
        forget_checks(*tab.body_editor);
        return show_check(tab, formatted.error());
    }
    // Already formatted text is left alone, so no undo step is added that changes nothing.
    if (*formatted == *text) {
        return {};
    }
    // Replaces the whole text, from 0 to its length in UTF-16 units, and puts anchor and caret at
    // the start.
    return tab.body_box.Edit({0, text->size(), std::move(*formatted), 0, 0});
}

}  // namespace quorvel
