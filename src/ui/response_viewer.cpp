/*
 * Drives the response card: showing the body in one of its forms, searching the view shown, and
 * saving the whole body. wire_response_viewer has to run first, as it fills the control fields of
 * the tab's ResponseViewer that the other functions use. show_response_body then copies an outcome
 * into that state and draws it, and refresh_response_viewer brings the form switch and an open
 * find bar in line with the view. Event handlers look the tab up again by its id. A save writes on
 * a detached thread and reports back through the UI thread's queue, with a number that tells the
 * latest save from earlier ones.
 */
#include "ui/response_viewer.h"

#include <optional>
#include <string>

#include "common/detached_thread.h"
#include "screen_parts/error_lines.h"
#include "screen_parts/markup_loader.h"
#include "screen_parts/markup_text.h"
#include "screen_parts/response_format.h"
#include "storage/saved_file.h"
#include "ui/json_body_styler.h"
#include "ui/markup_body_styler.h"
#include "ui/send_command.h"
#include "ui/tab_operation.h"
#include "ui/tab_registry.h"

namespace quorvel {

namespace {

using platform::VirtualKey;
using platform::VirtualKeyModifiers;
using platform::Visibility;

// {0} namespace attributes, {1} brush key, {2} the text (escaped).
constexpr std::string_view save_note_template =
    R"markup(<TextBlock {0} Text="{2}" TextWrapping="Wrap" Foreground="{ThemeResource {1}}"/>)markup";

// ---- Finding --------------------------------------------------------------------------------

// The view the find bar searches: the body, the head listing, the request as sent or the
// response's cookies, whichever is shown.
Result<std::optional<platform::TextBox>> searched_view(const RequestTab& tab) {
    auto placeholder = tab.response_placeholder.Visibility();
    if (!placeholder) {
        return std::unexpected(placeholder.error());
    }
    // An empty optional means there is nothing to search yet, which callers treat differently from
    // a failed platform call.
    if (*placeholder == Visibility::Visible) {
        return std::nullopt;
    }
    // The order decides here: the sent request and the cookies win over shows_response_body, which
    // only chooses between body and headers once both other flags are off.
    if (tab.shows_sent_request) {
        return tab.response_request;
    }
    if (tab.shows_response_cookies) {
        return tab.response_cookies;
    }
    return tab.shows_response_body ? tab.response_body : tab.response_headers;
}

// Writes the counter beside the find box. current_match counts from zero, so match 0 of 5 reads "1
// of 5", and with 3 matches past the cut the text about the full body follows it. With no match,
// `searched` decides between "No results" and an empty counter, so an empty find box does not
// claim that nothing was found.
Status show_match_count(const RequestTab& tab, bool searched) {
    const ResponseViewer& viewer = *tab.viewer;
    const bool beyond = viewer.matches_beyond_view > 0;
    std::string text;
    if (viewer.match_count > 0) {
        text =
            std::to_string(viewer.current_match + 1) + " of " + std::to_string(viewer.match_count);
    } else if (searched) {
        text = beyond ? "No results in the shown 2 MB" : "No results";
    }
    if (beyond) {
        text += " \u00B7 " + std::to_string(viewer.matches_beyond_view) +
                " more in the full body: save it to see them";
    }
    return viewer.find_count.Text(text);
}

// Whether the body view shows only the start of the body: the cut text carries the marker past
// the display limit.
bool body_cut_for_display(const ResponseViewer& viewer) {
    // This must pick the same string as show_body_form, or the size tested would not be that of
    // the text on screen. An error text has no body_bytes and so never counts as cut.
    const std::string& shown =
        viewer.is_json && viewer.shows_raw ? viewer.raw_body : viewer.pretty_body;
    return viewer.body_bytes != nullptr && shown.size() > response_display_limit;
}

// Counts the needle in the whole body when the view shows only its start, so that the find bar
// never says "No results" for what lies past the cut. The whole body (up to 50 MiB) is read
// once per text searched, not again for a step or a switch of form.
void count_beyond_view(const RequestTab& tab, const std::string& needle, std::size_t shown) {
    // The result is the whole-body count less the matches marked in the view: 120 in the body and
    // 100 shown give 20. With 95 in the body and 100 shown it stays 0, since the unsigned
    // subtraction would otherwise wrap to a huge number.
    ResponseViewer& viewer = *tab.viewer;
    viewer.matches_beyond_view = 0;
    if (needle.empty() || !tab.shows_response_body || !body_cut_for_display(viewer)) {
        return;
    }
    // Only a different needle causes a new count. show_response_body resets counted_needle,
    // because the count of an earlier body would be wrong for the new one.
    if (viewer.counted_needle != needle) {
        viewer.whole_body_matches = platform::CountMatches(*viewer.body_bytes, needle, false);
        viewer.counted_needle = needle;
    }
    // The pretty form may show a match the body as received lacks (indentation added).
    viewer.matches_beyond_view =
        viewer.whole_body_matches > shown ? viewer.whole_body_matches - shown : 0;
}

// Marks the matches of the find box's text in the view shown and selects the first one from
// where the selection stands, so that typing on keeps to the match being looked at.
Status find_matches(const RequestTab& tab) {
    ResponseViewer& viewer = *tab.viewer;
    // The counters are reset before anything can fail, so an early return leaves step_match with
    // no matches to step through.
    viewer.match_count = 0;
    viewer.current_match = 0;
    viewer.matches_beyond_view = 0;
    auto needle = viewer.find_box.Text();
    if (!needle) {
        return std::unexpected(needle.error());
    }
    auto view = searched_view(tab);
    if (!view) {
        return std::unexpected(view.error());
    }
    // Takes the marks off the body and the headers unless that box is the one about to be
    // searched. With the placeholder up there is no such box, and both are cleared.
    for (const platform::TextBox& box : {tab.response_body, tab.response_headers}) {
        if (!*view || box != **view) {
            if (auto cleared = box.MarkMatches("", false); !cleared) {
                return std::unexpected(cleared.error());
            }
        }
    }
    if (!*view) {
        return show_match_count(tab, false);
    }
    auto count = (*view)->MarkMatches(*needle, false);
    if (!count) {
        return std::unexpected(count.error());
    }
    viewer.match_count = *count;
    count_beyond_view(tab, *needle, *count);
    // MatchAtSelection is asked only when there are matches, and its index becomes both the
    // selected match and the number shown in the counter.
    if (*count > 0) {
        auto current = (*view)->MatchAtSelection();
        if (!current) {
            return std::unexpected(current.error());
        }
        viewer.current_match = *current;
        if (Status selected = (*view)->SelectMatch(*current); !selected) {
            return selected;
        }
    }
    return show_match_count(tab, !needle->empty());
}

Status step_match(const RequestTab& tab, bool forward) {
    ResponseViewer& viewer = *tab.viewer;
    auto view = searched_view(tab);
    if (!view) {
        return std::unexpected(view.error());
    }
    // Besides leaving the view alone when there is nothing to step to, this keeps the modulo below
    // from dividing by zero.
    if (!*view || viewer.match_count == 0) {
        return {};
    }
    // Steps wrap around at both ends. With 5 matches, forward from 4 gives 5 % 5 = 0, and back
    // from 0 gives (0 + 5 - 1) % 5 = 4. Adding the count before subtracting keeps the unsigned
    // index from going below zero.
    const std::size_t count = viewer.match_count;
    viewer.current_match =
        forward ? (viewer.current_match + 1) % count : (viewer.current_match + count - 1) % count;
    if (Status selected = (*view)->SelectMatch(viewer.current_match); !selected) {
        return selected;
    }
    return show_match_count(tab, true);
}

// The bar is made visible before the focus call, as a collapsed control cannot take the focus.
// Selecting the old text lets typing replace it. The search runs again at the end because closing
// the bar removed the marks, and reopening it with the same text changes nothing in the box that
// would start a search.
Status open_find_bar(const RequestTab& tab) {
    const ResponseViewer& viewer = *tab.viewer;
    if (Status shown = viewer.find_bar.Visibility(Visibility::Visible); !shown) {
        return shown;
    }
    if (auto focused = viewer.find_box.Focus(platform::FocusState::Keyboard); !focused) {
        return std::unexpected(focused.error());
    }
    if (Status selected = viewer.find_box.SelectAll(); !selected) {
        return selected;
    }
    return find_matches(tab);
}

Status close_find_bar(const RequestTab& tab) {
    ResponseViewer& viewer = *tab.viewer;
    auto open = viewer.find_bar.Visibility();
    if (!open) {
        return std::unexpected(open.error());
    }
    // A bar already closed is left alone, so the focus does not jump to the response text.
    if (*open == Visibility::Collapsed) {
        return {};
    }
    if (Status hidden = viewer.find_bar.Visibility(Visibility::Collapsed); !hidden) {
        return hidden;
    }
    // With the count at zero, step_match does nothing until the next search.
    viewer.match_count = 0;
    for (const platform::TextBox& box : {tab.response_body, tab.response_headers}) {
        if (auto cleared = box.MarkMatches("", false); !cleared) {
            return std::unexpected(cleared.error());
        }
    }
    // Back to the text, where the last match found stays selected.
    auto view = searched_view(tab);
    if (!view) {
        return std::unexpected(view.error());
    }
    if (*view) {
        if (auto focused = (*view)->Focus(platform::FocusState::Keyboard); !focused) {
            return std::unexpected(focused.error());
        }
    }
    return {};
}

// Escape in the response card: closes the find bar when it is open, else cancels the tab's send.
Status close_find_bar_or_cancel(const RequestTab& tab) {
    // The visibility is read at each key press, so with the bar open and a send running the first
    // Escape closes the bar and the second cancels the send.
    auto open = tab.viewer->find_bar.Visibility();
    if (!open) {
        return std::unexpected(open.error());
    }
    if (*open == Visibility::Visible) {
        return close_find_bar(tab);
    }
    cancel_send(tab.tab_id);
    return {};
}

// ---- Saving ---------------------------------------------------------------------------------

Status show_save_note(const RequestTab& tab, std::string_view text, std::string_view brush) {
    // Replaces the note rather than adding to it, so one line shows at a time. The text is escaped
    // because it can hold a file path or an error message, either of which may contain characters
    // such as "&". The brush goes in unescaped and must be a theme key.
    const platform::StackPanel& note = tab.viewer->save_note;
    if (Status cleared = note.Children().Clear(); !cleared) {
        return cleared;
    }
    auto line = load_markup<platform::UIElement>(
        fill_template(save_note_template, {namespace_attributes, brush, escape_xml(text)}));
    if (!line) {
        return std::unexpected(line.error());
    }
    if (Status added = note.Children().Append(*line); !added) {
        return added;
    }
    return note.Visibility(Visibility::Visible);
}

Status hide_save_note(const RequestTab& tab) {
    const platform::StackPanel& note = tab.viewer->save_note;
    if (Status cleared = note.Children().Clear(); !cleared) {
        return cleared;
    }
    return note.Visibility(Visibility::Collapsed);
}

constexpr std::string_view note_brush = "TextFillColorSecondaryBrush";
constexpr std::string_view error_brush = "SystemFillColorCriticalBrush";

// Puts the result of a save into the note, given the number start_save drew for it. If save 1 ends
// after save 2 has begun, latest_save is 2 and the result of save 1 is dropped, whether it
// succeeded or failed.
void finish_save(std::uint64_t tab_id, std::uint64_t save, const std::string& path,
                 std::size_t size, const Status& written) {
    for_tab(tab_id, [&](const RequestTab& tab) -> Status {
        if (tab.viewer->latest_save != save) {
            return {};  // a later save's note is due instead
        }
        if (!written) {
            return show_save_note(
                tab, "Could not save the response body to " + path + ": " + written.error().message,
                error_brush);
        }
        return show_save_note(tab, "Saved " + format_size(size) + " to " + path, note_brush);
    });
}

// Writes on a thread of its own: a body of 50 MiB takes longer to reach the disk than a frame
// lasts. The result comes back to the UI thread for the note.
void start_save(std::uint64_t tab_id, const std::shared_ptr<const std::string>& bytes,
                const std::string& path) {
    // The tab is looked up again, since it may have been closed while the file dialog was open.
    const SharedTab tab = find_tab(tab_id);
    if (!tab) {
        return;
    }
    // Numbers start at 1, because latest_save is 0 before the first save.
    const std::uint64_t save = ++tab->viewer->latest_save;
    // A note that cannot be shown is reported, but the save goes on.
    if (Status noted = show_save_note(*tab, "Saving to " + path + "\u2026", note_brush); !noted) {
        write_tab_error(tab_id, noted.error());
    }
    // The queue has to be fetched here on the UI thread; inside the new thread the same call would
    // ask for that thread's own queue.
    auto ui_queue = platform::DispatcherQueue::GetForCurrentThread();
    if (!ui_queue) {
        finish_save(tab_id, save, path, bytes->size(), std::unexpected(ui_queue.error()));
        return;
    }
    // Everything is captured by value, since this function returns while the thread still runs.
    // The shared pointer keeps the body alive even when a new response replaces the viewer's, and
    // the note needs only the size, so the bytes are not passed on.
    Status started = start_detached([tab_id, save, bytes, path, queue = *ui_queue] {
        Status written = write_saved_file(path, *bytes);
        const bool queued = queue->TryEnqueue([tab_id, save, path, size = bytes->size(), written] {
            finish_save(tab_id, save, path, size, written);
        });
        static_cast<void>(queued);  // the window has gone: nobody is left to tell
    });
    // The thread's function never ran in this case, so the "Saving to" note is replaced with the
    // error from here.
    if (!started) {
        finish_save(tab_id, save, path, bytes->size(), started);
    }
}

// Saves body_bytes, not the text on screen, so neither the chosen form nor the display cut affects
// the file. Ctrl+S gets here even while the Save button is disabled, which is why a missing body
// is answered with a note. The callback holds the body as it was when the dialog opened, so a
// response arriving meanwhile does not change what is written.
Status save_body(const RequestTab& tab) {
    const ResponseViewer& viewer = *tab.viewer;
    if (!viewer.body_bytes) {
        return show_save_note(tab, "There is no response body to save.", note_brush);
    }
    const std::uint64_t tab_id = tab.tab_id;
    return platform::show_save_file_dialog(
        viewer.card, "Save response body", viewer.file_name,
        [tab_id, bytes = viewer.body_bytes](const std::string& path) {
            start_save(tab_id, bytes, path);
        });
}

// ---- Raw and pretty -------------------------------------------------------------------------

bool shows_bytes(const ResponseViewer& viewer) {
    // The null check matters as much as the kind: show_body_bytes passes the pointer on without
    // looking at it again.
    return viewer.body_bytes != nullptr &&
           (viewer.kind == BodyKind::Image || viewer.kind == BodyKind::Binary);
}

// Whether the body has a second form to choose ("Pretty" / "Raw").
bool has_forms(const ResponseViewer& viewer) {
    // Binary bodies are left out because hex rows are their only form.
    return viewer.is_json || (viewer.kind == BodyKind::Image && viewer.body_bytes != nullptr);
}

// A picture, or hex rows for the picture's raw form and for any other body that is not text.
Status show_body_bytes(const RequestTab& tab) {
    const ResponseViewer& viewer = *tab.viewer;
    // Emptying the text first keeps that of an earlier body from staying in the box behind the
    // picture or the rows.
    if (Status cleared = tab.response_body.Text(""); !cleared) {
        return cleared;
    }
    return viewer.kind == BodyKind::Image && !viewer.shows_raw
               ? platform::ShowImage(tab.response_body, viewer.body_bytes)
               : platform::ShowHex(tab.response_body, viewer.body_bytes);
}

Status show_body_form(const RequestTab& tab) {
    // Draws the body from the stored state, for a new outcome as well as for a switch of form.
    // ShowText comes before the text is set, to leave the picture or hex display an earlier body
    // may have used. The styler is also set before the text, so the new text is not paired with
    // the previous body's styler.
    const ResponseViewer& viewer = *tab.viewer;
    if (shows_bytes(viewer)) {
        return show_body_bytes(tab);
    }
    if (Status text = platform::ShowText(tab.response_body); !text) {
        return text;
    }
    // shows_raw counts only for JSON here; markup, plain text and errors have their one text in
    // pretty_body, even while "Raw" remains chosen.
    const std::string& text =
        viewer.is_json && viewer.shows_raw ? viewer.raw_body : viewer.pretty_body;
    // Stays null for plain text and errors, which takes the colours of an earlier body away. The
    // markup styler gets its own copy of the text, as pretty_body is overwritten by the next
    // outcome.
    std::shared_ptr<const platform::TextStyler> styler;
    if (viewer.is_json) {
        styler = json_body_styler();
    } else if (viewer.kind == BodyKind::Markup) {
        styler = markup_body_styler(std::make_shared<const std::string>(text));
    }
    if (Status coloured = tab.response_body.Styler(std::move(styler)); !coloured) {
        return coloured;
    }
    return tab.response_body.Text(text);
}

Status choose_body_form(std::uint64_t tab_id, const platform::SelectorBarItem& item) {
    const SharedTab tab = find_tab(tab_id);
    if (!tab) {
        return {};
    }
    auto text = item.Text();
    if (!text) {
        return std::unexpected(text.error());
    }
    // Any label other than "Raw" counts as the pretty form, so this literal must match the item's
    // text in the page.
    const bool raw = *text == "Raw";
    if (raw == tab->viewer->shows_raw) {
        return {};
    }
    // The choice is stored before has_forms is asked, so it is kept even when the present body has
    // no second form to draw.
    tab->viewer->shows_raw = raw;
    if (!has_forms(*tab->viewer)) {
        return {};
    }
    if (Status shown = show_body_form(*tab); !shown) {
        return shown;
    }
    // The new form has other text, so an open find bar has to search and mark it again.
    return refresh_response_viewer(*tab);
}

// ---- Wiring ---------------------------------------------------------------------------------

class NameLookup {
  public:
    // Keeps a reference only, so the page must outlive the lookup.
    explicit NameLookup(const platform::Grid& page) : page_(page) {}

    template <class T>
    void operator()(std::string_view name, T& out) {
        // After the first failure later calls do nothing, so status() holds the first error and
        // the caller can check once after a run of lookups.
        if (status_) {
            if (auto found = page_.FindNameAs<T>(name)) {
                out = *found;
            } else {
                status_ = std::unexpected(found.error());
            }
        }
    }

    [[nodiscard]] const Status& status() const { return status_; }

  private:
    const platform::Grid& page_;
    Status status_;
};

// Makes an event handler from a function that takes a tab. The handler accepts whatever arguments
// the event passes and drops them, so one helper serves clicks, text changes and keyboard
// accelerators alike.
template <class Operation>
auto on_tab(std::uint64_t tab_id, Operation operation) {
    return [tab_id, operation](auto&&...) { for_tab(tab_id, operation); };
}

Status wire_controls(const RequestTab& tab, const platform::Grid& page) {
    const std::uint64_t id = tab.tab_id;
    ResponseViewer& viewer = *tab.viewer;
    // These three buttons are needed only to attach their handlers, so they are not kept in the
    // viewer. They are checked before anything is wired, and a missing name therefore leaves no
    // handler attached.
    auto find_previous = page.FindNameAs<platform::Button>("FindPrevious");
    auto find_next = page.FindNameAs<platform::Button>("FindNext");
    auto find_close = page.FindNameAs<platform::Button>("FindClose");
    for (const auto* button : {&find_previous, &find_next, &find_close}) {
        if (!*button) {
            return std::unexpected(button->error());
        }
    }
    Status wired = viewer.body_format.SelectionChanged(on_selected_item(id, choose_body_form));
    if (wired) {
        wired = viewer.save_button.Click(on_tab(id, save_body));
    }
    if (wired) {
        wired = viewer.find_box.TextChanged(on_tab(id, find_matches));
    }
    if (wired) {
        wired = viewer.find_box.KeyDown(
            [id](const platform::TextBox&, platform::KeyRoutedEventArgs& args) {
                // Enter steps forward and Shift+Enter back. Marking the key as handled tells the
                // routed event that it has been dealt with; other keys pass through untouched.
                if (args.key == VirtualKey::Enter) {
                    args.handled = true;
                    const bool forward = !args.shift;
                    for_tab(id, [forward](const RequestTab& t) { return step_match(t, forward); });
                }
            });
    }
    if (wired) {
        wired = find_previous->Click(
            on_tab(id, [](const RequestTab& t) { return step_match(t, false); }));
    }
    if (wired) {
        wired =
            find_next->Click(on_tab(id, [](const RequestTab& t) { return step_match(t, true); }));
    }
    if (wired) {
        wired = find_close->Click(on_tab(id, close_find_bar));
    }
    if (wired) {
        wired = viewer.card.AddKeyboardAccelerator(VirtualKeyModifiers::Control, VirtualKey::F,
                                                   on_tab(id, open_find_bar));
    }
    if (wired) {
        wired = viewer.card.AddKeyboardAccelerator(VirtualKeyModifiers::Control, VirtualKey::S,
                                                   on_tab(id, save_body));
    }
    if (wired) {
        // The accelerator sits on the card and not on the find box, so Escape also works while the
        // response text has the focus.
        wired = viewer.card.AddKeyboardAccelerator(VirtualKeyModifiers::None, VirtualKey::Escape,
                                                   on_tab(id, close_find_bar_or_cancel));
    }
    return wired;
}

}  // namespace

Status wire_response_viewer(const RequestTab& tab, const platform::Grid& page) {
    ResponseViewer& viewer = *tab.viewer;
    NameLookup lookup(page);
    lookup("ResponseCard", viewer.card);
    lookup("BodyFormatTabs", viewer.body_format);
    lookup("SaveBodyButton", viewer.save_button);
    lookup("FindBar", viewer.find_bar);
    lookup("FindBox", viewer.find_box);
    lookup("FindCount", viewer.find_count);
    lookup("SaveNote", viewer.save_note);
    // Handlers are attached only once all seven controls are found, since they use these fields
    // unchecked.
    if (!lookup.status()) {
        return lookup.status();
    }
    // Matches the initial state, where body_bytes is null; show_response_body enables the button
    // when a body arrives.
    if (Status off = viewer.save_button.IsEnabled(false); !off) {
        return off;
    }
    if (Status hidden = viewer.save_note.Visibility(Visibility::Collapsed); !hidden) {
        return hidden;
    }
    return wire_controls(tab, page);
}

Status show_response_body(const RequestTab& tab, const ShownOutcome& outcome) {
    ResponseViewer& viewer = *tab.viewer;
    // The stored state is replaced as a whole before anything is drawn, because the drawing
    // functions read the viewer and not the outcome. The user's shows_raw is deliberately not
    // among the fields set.
    viewer.kind = outcome ? outcome->kind : BodyKind::Text;
    if (outcome) {
        viewer.is_json = outcome->is_json;
        viewer.pretty_body = outcome->body;
        viewer.raw_body = outcome->raw_body;
        viewer.body_bytes = outcome->body_bytes;
        viewer.file_name = outcome->file_name;
    } else {
        // With is_json off, the error text in pretty_body is shown even when "Raw" is chosen. The
        // null body_bytes disables saving and keeps the find bar from counting matches past a cut.
        viewer.is_json = false;
        viewer.pretty_body = send_error_text(outcome.error());
        viewer.raw_body.clear();
        viewer.body_bytes = nullptr;
        viewer.file_name.clear();
    }
    viewer.counted_needle.reset();
    if (Status shown = show_body_form(tab); !shown) {
        return shown;
    }
    if (Status enabled = viewer.save_button.IsEnabled(viewer.body_bytes != nullptr); !enabled) {
        return enabled;
    }
    // A note about saving the previous body would be misleading beside the new one.
    return hide_save_note(tab);
}

// Reads the placeholder's visibility and shows_response_body, so both must be up to date before
// the call. The form switch needs the body in view and a body with two forms, which includes
// pictures.
Status refresh_response_viewer(const RequestTab& tab) {
    const ResponseViewer& viewer = *tab.viewer;
    auto placeholder = tab.response_placeholder.Visibility();
    if (!placeholder) {
        return std::unexpected(placeholder.error());
    }
    const bool body_shown = *placeholder == Visibility::Collapsed && tab.shows_response_body;
    if (Status form = viewer.body_format.Visibility(
            body_shown && has_forms(viewer) ? Visibility::Visible : Visibility::Collapsed);
        !form) {
        return form;
    }
    auto open = viewer.find_bar.Visibility();
    if (!open) {
        return std::unexpected(open.error());
    }
    // A closed find bar costs no search; open_find_bar runs one when it is opened.
    return *open == Visibility::Visible ? find_matches(tab) : Status{};
}

}  // namespace quorvel
