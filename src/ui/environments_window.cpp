/*
 * Runs the window in which the sets of variables, the Globals and each environment, are edited.
 * Picking a set builds its rows in batches, and each control's event finds its row and changes the
 * variable at the same position. Typed edits change memory at once and reach the file when a timer
 * ticks or the window closes. Adding, renaming, duplicating or deleting a set stores at once, and
 * the watcher registered on opening then refreshes the window. The handlers share one window slot,
 * which is filled after the window is built and emptied when it closes.
 */
#include "ui/environments_window.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "common/unicode_text.h"
#include "screen_parts/dialog_markup.h"
#include "screen_parts/dialogs.h"
#include "screen_parts/error_lines.h"
#include "screen_parts/markup_loader.h"
#include "screen_parts/markup_text.h"
#include "screen_parts/window_icon.h"
#include "storage/environments_file.h"
#include "ui/environment_state.h"
#include "ui/environments_window_markup.h"

namespace quorvel {

namespace {

constexpr platform::SizeInt32 environments_window_size{1000, 640};

// Typing is stored once it pauses this long, so that a crash loses at most the last second.
constexpr std::chrono::milliseconds typing_save_delay{1000};

// Rows built at once when a set is shown, and on each later turn of the event loop until all
// are: a turn stays well under a frame, so a set of a thousand variables opens and types at once.
constexpr std::size_t first_row_batch = 30;
// A set of 100 variables gets 30 rows at once, then four turns of 15 and a last one of 10.
constexpr std::size_t later_row_batch = 15;

// The controls of one variable row, in the row's child order, and the panel it stands in.
struct VariableRow {
    // Either a batch's own panel or, for a row added by hand, the outer rows panel; remove_row has
    // to take the row out of the right one.
    platform::StackPanel container;
    platform::Grid row;
    platform::CheckBox enabled;
    platform::TextBox name;
    platform::PasswordBox value;
    platform::CheckBox secret;
    platform::Button reveal;
    platform::Button remove;
};

struct EnvironmentsWindow {
    EnvironmentsWindowView view;
    platform::Grid damage_panel;
    platform::TextBlock damage_text;
    platform::TextBlock save_failure_text;
    // Empty when no timer could be made; typed edits are then stored at once.
    std::optional<platform::DispatcherQueueTimer> save_timer;
    platform::Grid sets_pane;
    platform::Grid variables_pane;
    platform::TextBlock set_title;
    platform::Button rename;
    platform::Button duplicate;
    platform::Button remove;
    // Empty until the first show_set, and replaced by each later one.
    std::optional<platform::StackPanel> rows_panel;
    // rows[i] shows the variable at position i of the shown set. While batches are still to come
    // this is a shorter list than the variables, but it covers them from the start without gaps.
    std::vector<VariableRow> rows;
    std::size_t shown_set = 0;  // 0 the Globals, n the environment at n - 1
    std::uint64_t showing = 0;  // counts show_set calls, so that a stale batch builds nothing
    // The names the list was last filled with, so that a refresh without new names leaves the list
    // alone.
    std::vector<std::string> set_labels;
};

// The UI thread's window; no other thread reaches it. Each opening has its own number, so a
// watcher of a closed window drops out even when another has opened since.
thread_local std::unique_ptr<EnvironmentsWindow> window_slot;
thread_local std::uint64_t window_opening = 0;

// Set 0 is the Globals and set 2 is environments[1]. A number past the last environment makes at()
// throw, so callers keep to set_count().
std::vector<Variable>& variables_of(Environments& environments, std::size_t set) {
    return set == 0 ? environments.globals : environments.environments.at(set - 1).variables;
}

// The reference points into the live state: adding or removing variables or environments can leave
// it dangling, so it is taken afresh after a change.
const std::vector<Variable>& shown_variables(std::size_t set) {
    const Environments& environments = environment_state().environments;
    return set == 0 ? environments.globals : environments.environments.at(set - 1).variables;
}

std::size_t set_count() {
    // At least 1, as the Globals are counted, so set_count() - 1 cannot wrap around.
    return environment_state().environments.environments.size() + 1;
}

std::string set_name(std::size_t set) {
    return set == 0 ? std::string(globals_name)
                    : environment_state().environments.environments.at(set - 1).name;
}

void report(std::string_view what, const Error& error) {
    write_error_line(what, error);
}

// The save failure line: shown with what failed while the last store failed, else collapsed.
void show_save_failure() {
    const std::optional<Error>& failure = environment_state().store_failure;
    const platform::TextBlock& line = window_slot->save_failure_text;
    Status step =
        line.Visibility(failure ? platform::Visibility::Visible : platform::Visibility::Collapsed);
    if (step && failure) {
        const std::string text = "Could not save the environments to " +
                                 environments_file_path().string() + ": " + failure->message +
                                 ". The change is not saved.";
        step = line.Text(text);
        if (step) {
            // Gives assistive tools the same sentence that the line shows.
            step = line.AutomationName(text);
        }
    }
    if (!step) {
        report("could not show the save failure: ", step.error());
    }
}

// Stores what was typed and shows how that went.
void save_typed() {
    // This is also the timer's tick. With nothing waiting the store returns at once, so a spare
    // tick costs no write.
    if (Status stored = store_changed_environments(); !stored) {
        report("could not save the environments: ", stored.error());
    }
    // Storing typed edits does not tell the watchers, so the failure line is brought up to date
    // here. The slot is tested because the window may have closed.
    if (window_slot) {
        show_save_failure();
    }
}

// Stores what was typed once typing pauses; at once when there is no timer.
void save_soon() {
    if (window_slot->save_timer) {
        window_slot->save_timer->Start();
    } else {
        save_typed();
    }
}

// The row whose control is `sender`, by identity; rows.size() when none.
template <class Member>
std::size_t row_of(const platform::UIElement& sender, Member member) {
    // Handlers look their row up at the time of the event instead of remembering an index, because
    // removing row 2 turns row 3 into row 2.
    const std::vector<VariableRow>& rows = window_slot->rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (static_cast<const platform::UIElement&>(rows[i].*member) == sender) {
            return i;
        }
    }
    return rows.size();
}

// Changes one variable of the shown set as typed; stored when typing pauses and on close.
template <class Member, class Change>
void edit_variable(const platform::UIElement& sender, Member member, Change change) {
    if (!window_slot) {
        return;
    }
    const std::size_t index = row_of(sender, member);
    const std::size_t set = window_slot->shown_set;
    // An event from a row that is no longer shown, or not yet listed, matches nothing and must not
    // change the variable that now has its place.
    if (index == window_slot->rows.size()) {
        return;
    }
    // This variant leaves the watchers alone; telling them would rebuild the rows and take the box
    // away from under the cursor.
    const Status changed = change_environments_unsaved([&](Environments& environments) {
        std::vector<Variable>& variables = variables_of(environments, set);
        if (index < variables.size()) {
            change(variables[index]);
        }
    });
    if (!changed) {
        report("could not change the variable: ", changed.error());
        return;
    }
    save_soon();
}

// The reveal button says what a press does: "Show" while the value is masked, else "Hide".
Status label_reveal(const VariableRow& row, bool revealed) {
    const std::string_view name = revealed ? "Hide value" : "Show value";
    Status step = row.reveal.AutomationName(name);
    if (step) {
        step = row.reveal.ToolTip(name);
    }
    auto content = row.reveal.Content();
    if (step && content) {
        if (auto text = content->As<platform::TextBlock>()) {
            step = text->Text(revealed ? "Hide" : "Show");
        }
    }
    return step;
}

// A value that is not secret is shown in clear and needs no button. Marking it secret masks it,
// brings the button up and sets its label back to "Show".
Status show_value_masked(const VariableRow& row, bool secret) {
    Status step = row.value.IsPasswordRevealed(!secret);
    if (step) {
        step = row.reveal.Visibility(secret ? platform::Visibility::Visible
                                            : platform::Visibility::Collapsed);
    }
    if (step) {
        step = label_reveal(row, false);
    }
    return step;
}

void toggle_reveal(const platform::UIElement& sender) {
    const std::size_t index = row_of(sender, &VariableRow::reveal);
    if (index == window_slot->rows.size()) {
        return;
    }
    const VariableRow& row = window_slot->rows[index];
    // The box itself is asked, so no flag can drift from what is on screen. A state that cannot be
    // read counts as masked, and the press then reveals the value.
    const bool revealed = !row.value.IsPasswordRevealed().value_or(false);
    Status step = row.value.IsPasswordRevealed(revealed);
    if (step) {
        step = label_reveal(row, revealed);
    }
    if (!step) {
        report("could not show the value: ", step.error());
    }
}

void remove_row(const platform::UIElement& sender);

Status wire_row(const VariableRow& row) {
    // The handlers capture nothing and find their row through the sender, so they stay right when
    // rows before theirs are removed.
    Status wired = row.enabled.CheckedChanged([](const platform::CheckBox& sender) {
        const bool checked = sender.IsChecked().value_or(true);
        edit_variable(sender, &VariableRow::enabled, [&](Variable& v) { v.enabled = checked; });
    });
    if (wired) {
        wired = row.name.TextChanged([](const platform::TextBox& sender) {
            // Only the stored name is trimmed: " token " is kept as "token" while the box still
            // shows the spaces.
            std::string name(trim_white_space(sender.Text().value_or("")));
            edit_variable(sender, &VariableRow::name, [&](Variable& v) { v.name = name; });
        });
    }
    if (wired) {
        wired = row.value.PasswordChanged([](const platform::PasswordBox& sender) {
            std::string value = sender.Password().value_or("");
            edit_variable(sender, &VariableRow::value, [&](Variable& v) {
                // Moving out of `value` is fine because edit_variable applies the change at most
                // once for each event.
                v.value = std::move(value);
                v.unopened.clear();
            });
        });
    }
    if (wired) {
        wired = row.secret.CheckedChanged([](const platform::CheckBox& sender) {
            const bool secret = sender.IsChecked().value_or(false);
            edit_variable(sender, &VariableRow::secret, [&](Variable& v) { v.secret = secret; });
            // Masking is a matter of the row, not of the variable, so the row is looked up again
            // here.
            const std::size_t index = row_of(sender, &VariableRow::secret);
            if (index < window_slot->rows.size()) {
                if (Status shown = show_value_masked(window_slot->rows[index], secret); !shown) {
                    report("could not mask the value: ", shown.error());
                }
            }
        });
    }
    if (wired) {
        wired = row.reveal.Click(toggle_reveal);
    }
    if (wired) {
        wired = row.remove.Click(remove_row);
    }
    return wired;
}

// `alone` is for a row parsed by itself, which must carry the namespace attributes; in a batch the
// panel around the rows has them. The value is left out of the markup and set by take_row. The
// check box is called "Enable variable token" for a variable named token, and "Enable variable"
// while there is no name.
std::string row_markup(const Variable& variable, bool alone) {
    const std::string name = escape_xml(variable.name);
    const std::string check_name =
        escape_xml("Enable variable" + (variable.name.empty() ? "" : " " + variable.name));
    return fill_template(
        variable_row_template,
        {name, "", variable.enabled ? "True" : "False", variable.secret ? "True" : "False",
         variable.secret ? "Hidden" : "Visible", variable.secret ? "Visible" : "Collapsed",
         monospace_font_family, check_name, alone ? namespace_attributes : ""});
}

template <class Kind>
Result<Kind> child_as(const platform::ElementVector<platform::UIElement>& children,
                      std::uint32_t index) {
    auto child = children.GetAt(index);
    if (!child) {
        return std::unexpected(child.error());
    }
    return child->As<Kind>();
}

// The controls of a parsed row, its value filled in and its events wired.
Result<VariableRow> take_row(const platform::Grid& grid, const Variable& variable) {
    auto children = grid.Children();
    // The container stays empty here; the caller fills it in once it knows which panel holds the
    // row.
    VariableRow row{{}, grid, {}, {}, {}, {}, {}, {}};
    // The numbers are the positions of the controls in the row template, so the two must change
    // together.
    auto enabled = child_as<platform::CheckBox>(children, 0);
    auto name = child_as<platform::TextBox>(children, 1);
    auto value = child_as<platform::PasswordBox>(children, 2);
    auto secret = child_as<platform::CheckBox>(children, 3);
    auto reveal = child_as<platform::Button>(children, 4);
    auto remove = child_as<platform::Button>(children, 5);
    if (!enabled || !name || !value || !secret || !reveal || !remove) {
        return std::unexpected(make_error("a variable row lacks a control"));
    }
    row.enabled = *enabled;
    row.name = *name;
    row.value = *value;
    row.secret = *secret;
    row.reveal = *reveal;
    row.remove = *remove;
    if (!variable.value.empty()) {
        // Filled before wire_row, because PasswordChanged counts as typing: it would mark the
        // variable as changed and empty its `unopened`.
        if (Status filled = row.value.Password(variable.value); !filled) {
            return std::unexpected(filled.error());
        }
    }
    if (Status wired = wire_row(row); !wired) {
        return std::unexpected(wired.error());
    }
    return row;
}

// Builds the next `count` rows of the shown set (fewer at its end) as one parsed panel, which
// is far quicker than a parse for each row, and appends it under the rows built before.
Status append_row_batch(std::size_t count) {
    EnvironmentsWindow& w = *window_slot;
    const std::vector<Variable>& variables = shown_variables(w.shown_set);
    const std::size_t begin = w.rows.size();
    // With 40 variables, 30 rows built and a count of 15, this is min(40, 45) = 40, so the last
    // batch has 10 rows.
    const std::size_t end = std::min(variables.size(), begin + count);
    if (begin >= end) {
        return {};
    }
    std::string rows;
    for (std::size_t i = begin; i < end; ++i) {
        rows += row_markup(variables[i], false);
    }
    auto batch = load_markup<platform::StackPanel>(
        fill_template(variable_rows_template, {namespace_attributes, rows}));
    if (!batch) {
        return std::unexpected(batch.error());
    }
    auto children = batch->Children();
    // Collected apart and added to the window's rows after the panel is in place, so that a
    // failure halfway leaves `rows` matching what is shown.
    std::vector<VariableRow> built;
    for (std::size_t i = begin; i < end; ++i) {
        // The panel's children count from 0, while i counts through the whole set.
        auto grid = child_as<platform::Grid>(children, static_cast<std::uint32_t>(i - begin));
        if (!grid) {
            return std::unexpected(grid.error());
        }
        auto row = take_row(*grid, variables[i]);
        if (!row) {
            return std::unexpected(row.error());
        }
        row->container = *batch;
        built.push_back(std::move(*row));
    }
    if (Status shown = w.rows_panel->Children().Append(*batch); !shown) {
        return shown;
    }
    w.rows.insert(w.rows.end(), built.begin(), built.end());
    return {};
}

// Builds the rest of the shown set's rows, a batch per turn of the event loop (UI thread).
void build_rest_later(std::uint64_t showing) {
    // Ends the chain: the window has closed, another showing has begun, or the rows are complete.
    if (!window_slot || window_slot->showing != showing ||
        window_slot->rows.size() >= shown_variables(window_slot->shown_set).size()) {
        return;
    }
    auto queue = platform::DispatcherQueue::GetForCurrentThread();
    // Low priority lets waiting input go first, so typing stays quick while a long set is being
    // built.
    const bool queued =
        queue && (*queue)->TryEnqueue(platform::DispatcherQueuePriority::Low, [showing] {
            // Tested again because the window may have closed or another set may have been chosen
            // between queueing and running.
            if (!window_slot || window_slot->showing != showing) {
                return;
            }
            if (Status built = append_row_batch(later_row_batch); !built) {
                report("could not show the variables: ", built.error());
                return;
            }
            build_rest_later(showing);
        });
    if (!queued) {
        // Without an event queue there are no later turns, so the rest is built now; the count is
        // cut to what is left.
        static_cast<void>(append_row_batch(shown_variables(window_slot->shown_set).size()));
    }
}

// Every row built now: before a row is added, so that it lands after all the others.
Status finish_rows() {
    return append_row_batch(shown_variables(window_slot->shown_set).size());
}

// Shows the variables of a set: the first rows at once, the others on the next turns.
Status show_set(std::size_t set) {
    EnvironmentsWindow& w = *window_slot;
    w.shown_set = set;
    // Batches queued for the earlier showing carry the old number and stop. This holds for the
    // same set shown again too, which comparing set numbers would miss.
    ++w.showing;
    auto panel = load_markup<platform::StackPanel>(
        fill_template(variable_rows_template, {namespace_attributes, ""}));
    if (!panel) {
        return std::unexpected(panel.error());
    }
    w.rows.clear();
    if (Status cleared = w.view.rows_host.Children().Clear(); !cleared) {
        return cleared;
    }
    if (Status shown = w.view.rows_host.Children().Append(*panel); !shown) {
        return shown;
    }
    w.rows_panel = *panel;
    Status step = append_row_batch(first_row_batch);
    if (step) {
        step = w.set_title.Text(set_name(set));
    }
    // The Globals always apply, so they cannot be renamed, duplicated or deleted.
    for (const platform::Button* button : {&w.rename, &w.duplicate, &w.remove}) {
        if (step) {
            step = button->IsEnabled(set != 0);
        }
    }
    build_rest_later(w.showing);
    return step;
}

void add_variable() {
    EnvironmentsWindow& w = *window_slot;
    const std::size_t set = w.shown_set;
    // With the rows complete, the new one gets the same position as the variable appended below. A
    // batch still queued then finds nothing left to build.
    if (Status built = finish_rows(); !built) {
        report("could not add the variable: ", built.error());
        return;
    }
    const Status changed = change_environments_unsaved(
        [&](Environments& environments) { variables_of(environments, set).emplace_back(); });
    if (!changed) {
        report("could not add the variable: ", changed.error());
        return;
    }
    save_soon();
    const Variable empty;
    // Built with an empty variable, as the one just appended is. It is parsed alone and goes
    // straight into the outer panel, hence the container set below.
    auto grid = load_markup<platform::Grid>(row_markup(empty, true));
    Result<VariableRow> row = grid ? take_row(*grid, empty) : std::unexpected(grid.error());
    Status shown =
        row ? w.rows_panel->Children().Append(*grid) : Status(std::unexpected(row.error()));
    if (!shown) {
        report("could not add the variable: ", shown.error());
        return;
    }
    row->container = *w.rows_panel;
    w.rows.push_back(*row);
    // The new row is shown when the event loop next runs, and only a shown box takes the focus.
    auto queue = platform::DispatcherQueue::GetForCurrentThread();
    // The name box is captured by value, since the row may be removed before this runs; IsAlive
    // covers a box that has gone by then.
    if (!queue || !(*queue)->TryEnqueue(platform::DispatcherQueuePriority::Low, [name = row->name] {
            if (name.IsAlive()) {
                static_cast<void>(name.Focus(platform::FocusState::Keyboard));
            }
        })) {
        static_cast<void>(row->name.Focus(platform::FocusState::Keyboard));
    }
}

void remove_row(const platform::UIElement& sender) {
    EnvironmentsWindow& w = *window_slot;
    const std::size_t index = row_of(sender, &VariableRow::remove);
    if (index == w.rows.size()) {
        return;
    }
    const std::size_t set = w.shown_set;
    const Status changed = change_environments_unsaved([&](Environments& environments) {
        std::vector<Variable>& variables = variables_of(environments, set);
        if (index < variables.size()) {
            variables.erase(variables.begin() + static_cast<std::ptrdiff_t>(index));
        }
    });
    // A reference into `rows`, not to be used after the erase at the end.
    const VariableRow& row = w.rows[index];
    Status removed = changed;
    if (removed) {
        // The position in the panel is not the row's index: with batches of 30 and 15, row 32 is
        // child 2 of the second panel, and earlier removals shift it further.
        auto at = row.container.Children().IndexOf(row.row);
        removed = !at   ? Status(std::unexpected(at.error()))
                  : *at ? row.container.Children().RemoveAt(**at)
                        : Status(std::unexpected(make_error("the row has gone")));
    }
    if (!removed) {
        report("could not remove the variable: ", removed.error());
        return;
    }
    // Keeps rows and variables aligned for batches still to come. With 100 variables and 30 rows,
    // one removal leaves 99 and 29, and the next batch starts at 29, the variable that was at 30.
    w.rows.erase(w.rows.begin() + static_cast<std::ptrdiff_t>(index));
    save_soon();
}

// Fills the list of sets and shows the chosen one (clamped to what exists).
Status refresh_sets(std::size_t chosen) {
    EnvironmentsWindow& w = *window_slot;
    const EnvironmentState& state = environment_state();
    Status step = w.damage_panel.Visibility(state.damage ? platform::Visibility::Visible
                                                         : platform::Visibility::Collapsed);
    if (step && state.damage) {
        step = w.damage_text.Text("The environments cannot be changed: " + state.damage->message);
    }
    show_save_failure();
    for (const platform::Grid* pane : {&w.sets_pane, &w.variables_pane}) {
        if (step) {
            // While the file is damaged both panes are disabled, as edits would be refused; the
            // damage panel stands outside this switch.
            step = pane->IsEnabled(!state.damage);
        }
    }
    if (!step) {
        return step;
    }
    std::vector<std::string> labels;
    for (std::size_t set = 0; set < set_count(); ++set) {
        labels.push_back(set_name(set));
    }
    // After the last set is deleted, its number is one too high, and the set before it is shown
    // instead.
    chosen = std::min(chosen, set_count() - 1);
    if (labels != w.set_labels) {
        // Clearing also drops the selection, so the comparison further down finds a different
        // index and selects again.
        if (Status cleared = w.view.set_list.Items().Clear(); !cleared) {
            return cleared;
        }
        for (const std::string& label : labels) {
            auto item = load_markup<platform::Grid>(
                fill_template(set_row_template, {namespace_attributes, escape_xml(label)}));
            if (!item) {
                return std::unexpected(item.error());
            }
            if (Status added = w.view.set_list.Items().Append(*item); !added) {
                return added;
            }
        }
        w.set_labels = std::move(labels);
    }
    // Selecting raises SelectionChanged, which shows the set; the same index raises nothing.
    const auto index = static_cast<std::int32_t>(chosen);
    if (w.view.set_list.SelectedIndex().value_or(-1) != index) {
        // The set is then shown by the SelectionChanged handler, which reports its own failures;
        // they are not part of this Status.
        return w.view.set_list.SelectedIndex(index);
    }
    return show_set(chosen);
}

// A name for a new or renamed environment: trimmed, not empty, not "Globals", unique.
std::expected<std::string, std::string> checked_name(const platform::ContentDialog& dialog,
                                                     std::optional<std::size_t> renamed) {
    auto input = dialog.FindNameAs<platform::TextBox>("Input");
    if (!input) {
        return std::unexpected(input.error().message);
    }
    // Trimmed before the tests, so that spaces alone count as empty and "Dev " clashes with "Dev".
    std::string name(trim_white_space(input->Text().value_or("")));
    if (name.empty()) {
        return std::unexpected("Enter a name.");
    }
    const auto& environments = environment_state().environments.environments;
    for (std::size_t i = 0; i < environments.size(); ++i) {
        // When renaming, the environment's own entry is passed over, so its name may stay as it
        // is. When adding, `renamed` is empty and differs from every i, so any match is a clash.
        if (environments[i].name == name && renamed != i) {
            return std::unexpected("An environment named \"" + name + "\" already exists.");
        }
    }
    if (name == globals_name) {
        return std::unexpected("\"Globals\" is the name of the set that always applies.");
    }
    return name;
}

DialogOutcome stored_or_text(const Status& stored) {
    if (!stored) {
        return std::unexpected(stored.error().message);
    }
    return {};
}

void prompt_for_name(std::string_view title, std::string_view button, std::string proposed,
                     std::function<DialogOutcome(std::string)> apply,
                     std::optional<std::size_t> renamed) {
    const Status shown =
        show_dialog(window_slot->view.set_list, title, button,
                    DialogBody{name_prompt_body, "Input", std::move(proposed)},
                    [apply = std::move(apply), renamed](const platform::ContentDialog& dialog) {
                        auto name = checked_name(dialog, renamed);
                        if (!name) {
                            return DialogOutcome(std::unexpected(name.error()));
                        }
                        return apply(std::move(*name));
                    });
    if (!shown) {
        report("could not ask for a name: ", shown.error());
    }
}

void add_environment() {
    prompt_for_name(
        "Add environment", "Add", "",
        [](std::string name) {
            const Status stored = change_environments([&](Environments& environments) {
                environments.environments.push_back({std::move(name), {}});
            });
            if (window_slot && stored) {
                // The watchers have already refreshed the window with the old set still chosen;
                // this moves on to the new environment, which is the last set.
                static_cast<void>(refresh_sets(set_count() - 1));
            }
            return stored_or_text(stored);
        },
        std::nullopt);
}

void rename_environment() {
    const std::size_t set = window_slot->shown_set;
    if (set == 0) {
        return;
    }
    prompt_for_name(
        "Rename environment", "Rename", set_name(set),
        [set](std::string name) {
            return stored_or_text(change_environments([&](Environments& environments) {
                Environment& environment = environments.environments.at(set - 1);
                // Compared before the name is replaced, because `active` refers to the environment
                // by name and would otherwise point at one that no longer exists.
                if (environments.active == environment.name) {
                    environments.active = name;  // the picker keeps the environment chosen
                }
                environment.name = std::move(name);
            }));
        },
        set - 1);
}

// "Staging copy", then "Staging copy 2", ... whichever is free.
std::string copy_name(const std::string& name) {
    const auto& environments = environment_state().environments.environments;
    // Ends because the environments are finite in number, so some n gives a free name.
    for (int n = 1;; ++n) {
        // Piece by piece: g++ 12's release build misreads the one-expression form (-Wrestrict).
        std::string candidate = name;
        candidate += " copy";
        if (n > 1) {
            candidate += ' ';
            candidate += std::to_string(n);
        }
        if (std::ranges::none_of(environments,
                                 [&](const Environment& e) { return e.name == candidate; })) {
            return candidate;
        }
    }
}

void duplicate_environment() {
    const std::size_t set = window_slot->shown_set;
    if (set == 0) {
        return;
    }
    const Status stored = change_environments([&](Environments& environments) {
        // A copy by value, since insert may move the elements that a reference would point to.
        Environment copy = environments.environments.at(set - 1);
        copy.name = copy_name(copy.name);
        // Set 2 is environments[1]; its copy goes in at position 2 and so becomes set 3, which is
        // chosen below.
        environments.environments.insert(
            environments.environments.begin() + static_cast<std::ptrdiff_t>(set), std::move(copy));
    });
    if (!stored) {
        report("could not duplicate the environment: ", stored.error());
    } else if (window_slot) {
        static_cast<void>(refresh_sets(set + 1));
    }
}

void delete_environment() {
    const std::size_t set = window_slot->shown_set;
    if (set == 0) {
        return;
    }
    const std::string name = set_name(set);
    const Status shown = show_confirmation_dialog(
        window_slot->view.set_list, "Delete environment",
        "Delete the environment \"" + name + "\" and its variables?", "Delete", [set, name] {
            return stored_or_text(change_environments([&](Environments& environments) {
                // The dialog may have stood open while the environments changed, so the position
                // counts only if it still holds the name the user agreed to delete.
                if (set - 1 < environments.environments.size() &&
                    environments.environments[set - 1].name == name) {
                    environments.environments.erase(environments.environments.begin() +
                                                    static_cast<std::ptrdiff_t>(set - 1));
                }
                // Leaves no active name that refers to a deleted environment.
                if (environments.active == name) {
                    environments.active.reset();
                }
            }));
        });
    if (!shown) {
        report("could not ask before deleting: ", shown.error());
    }
}

void start_over() {
    // The window needs no refresh here, as starting over tells the watchers.
    if (Status started = start_environments_over(); !started) {
        report("could not start over: ", started.error());
    }
}

template <class Kind>
Status find(const platform::Grid& root, std::string_view name, Kind& out) {
    auto found = root.FindNameAs<Kind>(name);
    if (!found) {
        return std::unexpected(found.error());
    }
    out = *found;
    return {};
}

// The first control that is missing ends the search, and its error is the one returned. `buttons`
// comes in with the names and goes out with the controls filled in.
Status find_controls(const platform::Grid& root, EnvironmentsWindow& w,
                     std::vector<std::pair<std::string_view, platform::Button>>& buttons) {
    Status found = find(root, "SetList", w.view.set_list);
    if (found) {
        found = find(root, "VariableRowsHost", w.view.rows_host);
    }
    if (found) {
        found = find(root, "DamagePanel", w.damage_panel);
    }
    if (found) {
        found = find(root, "DamageText", w.damage_text);
    }
    if (found) {
        found = find(root, "SaveFailureText", w.save_failure_text);
    }
    if (found) {
        found = find(root, "SetsPane", w.sets_pane);
    }
    if (found) {
        found = find(root, "VariablesPane", w.variables_pane);
    }
    if (found) {
        found = find(root, "SetTitle", w.set_title);
    }
    for (auto& [name, button] : buttons) {
        if (found) {
            found = find(root, name, button);
        }
    }
    return found;
}

Status wire_window(EnvironmentsWindow& w,
                   const std::vector<std::pair<std::string_view, platform::Button>>& buttons) {
    using Action = void (*)();
    // Matched to `buttons` by position, so the order must be that of the list in build_window.
    const Action actions[] = {start_over,         add_environment,
                              rename_environment, duplicate_environment,
                              delete_environment, add_variable};
    Status wired = w.view.set_list.SelectionChanged([](const platform::ListView& sender) {
        const std::int32_t index = sender.SelectedIndex().value_or(-1);
        // Clearing the list reports -1, which must not be taken for a set.
        if (window_slot && index >= 0) {
            if (Status shown = show_set(static_cast<std::size_t>(index)); !shown) {
                report("could not show the variables: ", shown.error());
            }
        }
    });
    for (std::size_t i = 0; i < buttons.size() && wired; ++i) {
        wired = buttons[i].second.Click([action = actions[i]](const platform::UIElement&) {
            // The actions use the window slot without testing it, so it is tested here for all of
            // them.
            if (window_slot) {
                action();
            }
        });
    }
    if (wired) {
        wired = w.view.window.Closed([](const platform::Window&) {
            // The timer is stopped before the last store, so that no tick follows the window's
            // end. Edits still waiting for a pause in typing are written below.
            if (window_slot->save_timer) {
                window_slot->save_timer->Stop();
            }
            if (Status stored = store_changed_environments(); !stored) {
                report("could not save the environments: ", stored.error());
            }
            // Comes last, as it destroys the controls held here. The watcher sees the empty slot
            // at the next change and drops out.
            window_slot.reset();
        });
    }
    return wired;
}

Result<std::unique_ptr<EnvironmentsWindow>> build_window() {
    auto w = std::make_unique<EnvironmentsWindow>();
    w->view.window = platform::Window::Create();
    if (Status titled = w->view.window.Title("Environments"); !titled) {
        return std::unexpected(titled.error());
    }
    set_window_icon(w->view.window);
    auto root = load_markup<platform::Grid>(
        fill_template(environments_window_template, {namespace_attributes}));
    if (!root) {
        return std::unexpected(root.error());
    }
    if (Status content = w->view.window.Content(*root); !content) {
        return std::unexpected(content.error());
    }
    std::vector<std::pair<std::string_view, platform::Button>> buttons = {
        {"StartOver", {}},         {"AddEnvironment", {}},
        {"RenameEnvironment", {}}, {"DuplicateEnvironment", {}},
        {"DeleteEnvironment", {}}, {"AddVariable", {}}};
    Status built = find_controls(*root, *w, buttons);
    if (built) {
        // Positions in the list above: 2 renames, 3 duplicates, 4 deletes. These three are kept
        // because show_set switches them on and off.
        w->rename = buttons[2].second;
        w->duplicate = buttons[3].second;
        w->remove = buttons[4].second;
        built = wire_window(*w, buttons);
    }
    if (!built) {
        return std::unexpected(built.error());
    }
    if (auto timer = platform::DispatcherQueueTimer::Create()) {
        timer->Interval(typing_save_delay);
        timer->Tick(save_typed);
        w->save_timer = *timer;
    } else {
        write_error_line("typing in the environments window is saved at once: ", timer.error());
    }
    return w;
}

}  // namespace

Status open_environments_window() {
    if (window_slot) {
        // There is one window at a time; opening it again brings the open one forward.
        return window_slot->view.window.Activate();
    }
    auto built = build_window();
    if (!built) {
        return std::unexpected(built.error());
    }
    // Filled before the first refresh, since refresh_sets and the selection handler work on the
    // slot.
    window_slot = std::move(*built);
    watch_environments([opening = ++window_opening] {
        // If window 1 closes and window 2 opens before a change is made, watcher 1 finds 1 != 2
        // and is dropped; going by the slot alone it would live on and refresh window 2 twice.
        if (!window_slot || opening != window_opening) {
            return false;
        }
        if (Status refreshed = refresh_sets(window_slot->shown_set); !refreshed) {
            report("could not show the environments: ", refreshed.error());
        }
        return true;
    });
    // Nothing is selected in a new list, so this selects the Globals, and the handler shows their
    // rows.
    Status step = refresh_sets(0);
    if (step) {
        step = window_slot->view.window.AppWindow().Resize(environments_window_size);
    }
    if (step) {
        // Activated after the first rows and the size are set, so the window does not appear empty
        // and then jump.
        step = window_slot->view.window.Activate();
    }
    if (step) {
        static_cast<void>(window_slot->view.set_list.Focus(platform::FocusState::Programmatic));
    }
    return step;
}

void close_environments_window() {
    if (window_slot) {
        // The slot is emptied by the Closed handler, which also stores what is waiting.
        static_cast<void>(window_slot->view.window.Close());
    }
}

std::size_t environments_window_built_rows() {
    // Smaller than the number of variables while batches are still to come.
    return window_slot ? window_slot->rows.size() : 0;
}

const EnvironmentsWindowView* environments_window_view() {
    // The pointer is good only until the window closes, so it should not be kept.
    return window_slot ? &window_slot->view : nullptr;
}

}  // namespace quorvel
