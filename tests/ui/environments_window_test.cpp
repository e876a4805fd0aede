// The environment picker and the environments window, driven as a user would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "storage/environments_file.h"
#include "ui/environment_state.h"
#include "ui/environments_window.h"
#include "variables/variable_scope.h"

namespace quorvel::testing {
namespace {

namespace fs = std::filesystem;

// The test looks for this text in the window's element tree and in the stored file, so it must not
// occur there for another reason.
constexpr std::string_view typed_secret = "typed-s3cr3t-value";

// Tests reach controls by name or by row and column, and compare them with environment_state() and
// with environments.json. In the window's list Globals is index 0 and the environments follow, so
// list index 1 is environments[0]; the picker has "No environment" at index 0 instead.
class EnvironmentsWindowTest : public MainWindowTest {
  protected:
    // One set of each kind: globals with a variable, an active environment with a variable that is
    // not secret, and an environment without variables.
    void before_window() override {
        Environments environments;
        environments.globals = {{"base", "https://example.org"}};
        environments.environments.push_back({"Staging", {{"host", "staging"}}});
        environments.environments.push_back({"Production", {}});
        environments.active = "Staging";
        ASSERT_TRUE(store_environments(environments));
    }

    // What a send would bind the name to now.
    static std::optional<Binding> bound(std::string_view name) {
        // The scope is built anew on each call, so it reflects edits made since. The binding is
        // copied out because the scope it was found in ends with this function.
        const VariableScope scope(environment_state().environments);
        const Binding* binding = scope.find(name);
        return binding != nullptr ? std::optional<Binding>(*binding) : std::nullopt;
    }

    static platform::ComboBox picker() {
        // The picker is parsed on its own, so it is found through its host.
        auto host = window().Content()->FindNameAs<platform::Grid>("EnvironmentPickerHost");
        EXPECT_TRUE(host) << host.error().message;
        auto found = host->Children().GetAt(0)->As<platform::ComboBox>();
        EXPECT_TRUE(found) << found.error().message;
        return found.value_or(platform::ComboBox{});
    }

    static const EnvironmentsWindowView& open_window() {
        // The window is opened by its shortcut. The events processed afterwards also let the rows
        // that are built in later turns appear, so a test that needs the half-built state cannot
        // use this helper.
        EXPECT_TRUE(pt::press_window_key(window(), "Ctrl+Shift+M"));
        pt::process_events();
        const EnvironmentsWindowView* view = environments_window_view();
        EXPECT_NE(view, nullptr);
        // The function returns a reference, so a failed opening needs an object that outlives the
        // call.
        static const EnvironmentsWindowView none{};
        return view != nullptr ? *view : none;
    }

    template <class Kind>
    static Kind named(const EnvironmentsWindowView& view, std::string_view name) {
        auto found = view.window.Content()->FindNameAs<Kind>(name);
        EXPECT_TRUE(found) << name;
        // A missing control is reported here and replaced by an empty one, since a function with a
        // return value cannot use ASSERT.
        return found.value_or(Kind{});
    }

    // The shown variable rows in order: built a batch at a time, each batch a panel of rows,
    // and an added row on its own after them.
    static std::vector<platform::Grid> rows_of(const EnvironmentsWindowView& view) {
        std::vector<platform::Grid> rows;
        auto panel = view.rows_host.Children().GetAt(0)->As<platform::StackPanel>();
        const auto children = panel->Children();
        for (std::uint32_t i = 0; i < children.Size().value_or(0); ++i) {
            const auto child = *children.GetAt(i);
            // A row is a Grid and a batch is a StackPanel, so the cast tells them apart: a child
            // that is a Grid is a single added row, anything else is opened as a batch.
            if (auto row = child.As<platform::Grid>()) {
                rows.push_back(*row);
                continue;
            }
            const auto batch = child.As<platform::StackPanel>()->Children();
            for (std::uint32_t j = 0; j < batch.Size().value_or(0); ++j) {
                rows.push_back(*batch.GetAt(j)->As<platform::Grid>());
            }
        }
        return rows;
    }

    // Row `index` of the shown variables: its child `column` (Enabled, Name, Value, Secret,
    // Reveal, Remove).
    template <class Kind>
    static Kind row_control(const EnvironmentsWindowView& view, std::uint32_t index,
                            std::uint32_t column) {
        // The rows are collected again on each call, so the index means the current place, even
        // after rows were added or removed.
        const auto rows = rows_of(view);
        EXPECT_LT(index, rows.size());
        // EXPECT_LT only records the failure; without this return the next access would run past
        // the end.
        if (index >= rows.size()) {
            return Kind{};
        }
        auto control = rows[index].Children().GetAt(column)->As<Kind>();
        EXPECT_TRUE(control);
        return control.value_or(Kind{});
    }

    static std::size_t row_count(const EnvironmentsWindowView& view) {
        return rows_of(view).size();
    }

    std::vector<std::string> set_names(const EnvironmentsWindowView& view) const {
        std::vector<std::string> names;
        const auto items = view.set_list.Items();
        for (std::uint32_t i = 0; i < items.Size().value_or(0); ++i) {
            const auto row = items.GetAt(i)->As<platform::Grid>();
            // The name is the first child of each list row.
            names.push_back(
                row->Children().GetAt(0)->As<platform::TextBlock>()->Text().value_or("?"));
        }
        return names;
    }

    // Serves both adding and renaming: the suggested or current name is selected and typed over,
    // then Return confirms. The prompt may stay open afterwards if the name is refused, and a
    // second call then answers that same prompt.
    static void answer_name_prompt(const platform::Window& over, std::string_view name) {
        const auto dialog = pt::open_dialog(over);
        ASSERT_TRUE(dialog && *dialog);
        const auto input = (*dialog)->FindNameAs<platform::TextBox>("Input");
        ASSERT_TRUE(input);
        ASSERT_TRUE(pt::press_key(*input, "Ctrl+A"));
        ASSERT_TRUE(pt::type_text(*input, name));
        ASSERT_TRUE(pt::press_key(*input, "Return"));
        pt::process_events();
    }
};

TEST_F(EnvironmentsWindowTest, ThePickerShowsTheActiveEnvironmentAndRemembersTheChoice) {
    const platform::ComboBox box = picker();
    EXPECT_EQ(box.ItemTexts(),
              (std::vector<std::string>{"No environment", "Staging", "Production"}));
    // Staging is the first environment but the second entry, because "No environment" comes before
    // it.
    EXPECT_EQ(box.SelectedIndex(), 1);
    EXPECT_EQ(box.AutomationName(), "Environment");

    ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+Shift+E"));
    pt::process_events();
    const auto focused = pt::focused_element();
    ASSERT_TRUE(focused && *focused);
    // The shortcut must have put the focus on the picker itself; the Down key below relies on
    // that.
    EXPECT_TRUE(**focused == box);
    ASSERT_TRUE(pt::press_key(box, "Down"));
    EXPECT_EQ(box.SelectedIndex(), 2);
    // The file is read straight after the key press, so a choice has to be stored at once and not
    // when the window closes.
    EXPECT_NE(file_text(data_file("environments.json")).find("\"active\": \"Production\""),
              std::string::npos);

    ASSERT_TRUE(pt::choose_combo_item(box, 0));
    // Choosing "No environment" removes the key instead of storing an empty name.
    EXPECT_EQ(file_text(data_file("environments.json")).find("\"active\""), std::string::npos);
    // Loading again from the file shows that the choice would survive a restart and was not just
    // held in memory.
    reload_environments();
    EXPECT_EQ(active_environment_name(), std::nullopt);
}

TEST_F(EnvironmentsWindowTest, VariablesAreEditedWithSecretsMaskedAndSealedOnClose) {
    const EnvironmentsWindowView& view = open_window();
    EXPECT_EQ(set_names(view), (std::vector<std::string>{"Globals", "Staging", "Production"}));
    EXPECT_EQ(row_count(view), 1u);  // the Globals' base
    ASSERT_TRUE(view.set_list.SelectedIndex(1));
    EXPECT_EQ(row_control<platform::TextBox>(view, 0, 1).Text(), "host");
    // The value sits in a PasswordBox even when it is not secret; it is then simply shown as
    // revealed.
    EXPECT_EQ(row_control<platform::PasswordBox>(view, 0, 2).Password(), "staging");
    EXPECT_EQ(row_control<platform::PasswordBox>(view, 0, 2).IsPasswordRevealed(), true);

    ASSERT_TRUE(pt::click(named<platform::Button>(view, "AddVariable")));
    // The new row comes after host, at index 1, and the row lookups below depend on that.
    ASSERT_EQ(row_count(view), 2u);
    ASSERT_TRUE(pt::type_text(row_control<platform::TextBox>(view, 1, 1), "token"));
    const auto secret = row_control<platform::CheckBox>(view, 1, 3);
    // The variable is made secret before its value is typed, so the value is masked from its first
    // character.
    ASSERT_TRUE(pt::press_key(secret, "space"));
    const auto value = row_control<platform::PasswordBox>(view, 1, 2);
    ASSERT_TRUE(pt::type_text(value, typed_secret));
    EXPECT_EQ(value.IsPasswordRevealed(), false);
    const auto reveal = row_control<platform::Button>(view, 1, 4);
    EXPECT_EQ(reveal.Visibility(), platform::Visibility::Visible);
    // The accessible name says what the button will do next, so it changes with each press.
    EXPECT_EQ(reveal.AutomationName(), "Show value");
    ASSERT_TRUE(pt::press_key(reveal, "space"));
    EXPECT_EQ(value.IsPasswordRevealed(), true);
    EXPECT_EQ(reveal.AutomationName(), "Hide value");
    ASSERT_TRUE(pt::press_key(reveal, "space"));
    EXPECT_EQ(value.IsPasswordRevealed(), false);

    // Sends see what was typed at once; no tooltip or accessible name holds the value.
    const auto token = bound("token");
    ASSERT_TRUE(token);
    EXPECT_EQ(token->value, typed_secret);
    EXPECT_TRUE(token->secret);
    // The value is hidden again by now. The dump covers the whole content of the window, so a copy
    // of the value in any element's text would be found.
    const std::string tree = dump(*view.window.Content());
    EXPECT_EQ(tree.find(typed_secret), std::string::npos) << tree;

    // Closing must store what was typed, without waiting for the pause that otherwise triggers
    // saving.
    ASSERT_TRUE(view.window.Close());
    pt::process_events();
    const std::string text = file_text(data_file("environments.json"));
    // The name is stored readable, the value is not.
    EXPECT_EQ(text.find(typed_secret), std::string::npos) << text;
    EXPECT_NE(text.find("\"name\": \"token\""), std::string::npos) << text;
    reload_environments();
    const auto reread = bound("token");
    ASSERT_TRUE(reread);
    // After reloading, the stored form has to open to the same value, or the secret would be lost
    // at the next start.
    EXPECT_EQ(reread->value, typed_secret);
}

TEST_F(EnvironmentsWindowTest, RowsAreRemovedAndDisabled) {
    const EnvironmentsWindowView& view = open_window();
    ASSERT_TRUE(pt::click(row_control<platform::CheckBox>(view, 0, 0)));
    // Clearing the Enabled box takes the variable out of what sends see, although the row stays.
    // No environment defines base, so nothing takes its place.
    EXPECT_EQ(bound("base"), std::nullopt);
    // Column 5 is the Remove button; a disabled row is removed like any other.
    ASSERT_TRUE(pt::click(row_control<platform::Button>(view, 0, 5)));
    EXPECT_EQ(row_count(view), 0u);
    EXPECT_TRUE(environment_state().environments.globals.empty());
}

// Saving fails from now on: the data folder is made read-only, or, where that does not stop
// this user (root), the file's temporary is a folder, so that it cannot be opened for writing.
class UnwritableEnvironments : public EnvironmentsWindowTest {
  protected:
    void block_saving() {
        const fs::path folder = data_file("");
        // Without write permission on the folder, no new file can be created in it.
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        const fs::path probe = folder / "probe";
        // If the probe file can be opened, the permissions do not hold this user back. They are
        // then restored, because creating the blocking folder needs write access.
        if (std::ofstream(probe)) {
            fs::remove(probe);
            fs::permissions(folder, fs::perms::owner_all);
            fs::create_directory(data_file("environments.json.tmp"));
        }
    }
    void unblock_saving() {
        // The permissions come first, since removing an entry needs a writable folder. Removing a
        // path that does not exist is no error, so this can run both in the test and again in
        // TearDown.
        fs::permissions(data_file(""), fs::perms::owner_all);
        fs::remove(data_file("environments.json.tmp"));
    }
    void TearDown() override {
        // This also runs when an ASSERT ended the test early, so the base class does not have to
        // tear down with a read-only data folder.
        unblock_saving();
        EnvironmentsWindowTest::TearDown();
    }

    static void type_value(const EnvironmentsWindowView& view, std::string_view value) {
        // Works on the first row of whichever set is selected, replacing its value.
        const auto box = row_control<platform::PasswordBox>(view, 0, 2);
        ASSERT_TRUE(pt::press_key(box, "Ctrl+A"));
        ASSERT_TRUE(pt::type_text(box, value));
    }
};

TEST_F(EnvironmentsWindowTest, TypingIsSavedOnceItPausesWithTheWindowOpen) {
    const EnvironmentsWindowView& view = open_window();
    ASSERT_TRUE(view.set_list.SelectedIndex(1));
    const auto value = row_control<platform::PasswordBox>(view, 0, 2);
    ASSERT_TRUE(pt::press_key(value, "Ctrl+A"));
    ASSERT_TRUE(pt::type_text(value, "typed-host"));
    // Nothing but the typing triggers this save, and it comes only after a pause, so the file is
    // polled until the new value is there.
    ASSERT_TRUE(wait_until([&] {
        return file_text(data_file("environments.json")).find("typed-host") != std::string::npos;
    }));
    // The window is still open, so it was not closing that stored the value.
    EXPECT_NE(environments_window_view(), nullptr);
    const std::string text = file_text(data_file("environments.json"));
    // The search is case-sensitive: the old value "staging" must be gone, while the environment's
    // name "Staging" stays in the file and does not match.
    EXPECT_EQ(text.find("staging"), std::string::npos) << text;
}

TEST_F(UnwritableEnvironments, AFailedSaveIsShownUntilASaveSucceeds) {
    const EnvironmentsWindowView& view = open_window();
    const auto line = named<platform::TextBlock>(view, "SaveFailureText");
    EXPECT_EQ(line.Visibility(), platform::Visibility::Collapsed);
    // A copy to compare with later: a failed save must leave the old file whole, neither emptied
    // nor half written.
    const std::string before = file_text(data_file("environments.json"));
    block_saving();
    type_value(view, "unsaved-base");
    // The failure shows only once the typing pause is over and the save was tried.
    ASSERT_TRUE(wait_until([&] { return line.Visibility() == platform::Visibility::Visible; }));
    const std::string shown = line.Text().value_or("");
    // The message is checked in two pieces because the system's reason between them differs
    // between machines.
    EXPECT_NE(shown.find("Could not save the environments to " +
                         data_file("environments.json").string() + ": "),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("The change is not saved."), std::string::npos) << shown;
    // The accessible name carries the full message, so a screen reader gets the path and the
    // reason too.
    EXPECT_EQ(line.AutomationName(), shown);
    EXPECT_EQ(file_text(data_file("environments.json")), before);
    EXPECT_EQ(bound("base")->value, "unsaved-base");  // sends still use what was typed

    // A change stored at once fails the same way and keeps the line.
    ASSERT_TRUE(view.set_list.SelectedIndex(1));
    ASSERT_TRUE(pt::click(named<platform::Button>(view, "DuplicateEnvironment")));
    EXPECT_EQ(line.Visibility(), platform::Visibility::Visible);

    unblock_saving();
    // Back to Globals, since type_value edits the first row of the selected set and Staging was
    // selected for the copy.
    ASSERT_TRUE(view.set_list.SelectedIndex(0));
    type_value(view, "kept-base");
    ASSERT_TRUE(wait_until([&] { return line.Visibility() == platform::Visibility::Collapsed; }));
    const std::string text = file_text(data_file("environments.json"));
    EXPECT_NE(text.find("kept-base"), std::string::npos) << text;
    // The copy was made while saving was blocked. It is in the file now because a save writes the
    // whole current state and not just the last edit.
    EXPECT_NE(text.find("Staging copy"), std::string::npos) << text;
}

TEST_F(EnvironmentsWindowTest, EnvironmentsAreAddedRenamedDuplicatedAndDeletedAfterAsking) {
    const EnvironmentsWindowView& view = open_window();
    ASSERT_TRUE(pt::click(named<platform::Button>(view, "AddEnvironment")));
    answer_name_prompt(view.window, "Local");
    EXPECT_EQ(set_names(view),
              (std::vector<std::string>{"Globals", "Staging", "Production", "Local"}));
    // A new environment goes to the end of the list and is selected.
    EXPECT_EQ(view.set_list.SelectedIndex(), 3);
    // The picker in the main window follows the change while the environments window is still
    // open.
    EXPECT_EQ(picker().ItemTexts(),
              (std::vector<std::string>{"No environment", "Staging", "Production", "Local"}));

    ASSERT_TRUE(view.set_list.SelectedIndex(1));
    ASSERT_TRUE(pt::click(named<platform::Button>(view, "RenameEnvironment")));
    answer_name_prompt(view.window, "Production");  // taken: the prompt stays open
    const auto still = pt::open_dialog(view.window);
    ASSERT_TRUE(still && *still);
    EXPECT_EQ((*still)->FindNameAs<platform::TextBlock>("DialogError")->Text(),
              "An environment named \"Production\" already exists.");
    // The prompt refused the taken name and is still open, so this answers it a second time.
    answer_name_prompt(view.window, "Stage");
    EXPECT_EQ(set_names(view)[1], "Stage");
    EXPECT_EQ(active_environment_name(), "Stage");  // the renamed one stays chosen

    ASSERT_TRUE(pt::click(named<platform::Button>(view, "DuplicateEnvironment")));
    // The copy is placed directly after its source and not at the end of the list.
    EXPECT_EQ(set_names(view)[2], "Stage copy");
    // The Globals are not part of this vector, so list entries 1 and 2 are environments 0 and 1.
    EXPECT_EQ(environment_state().environments.environments[1].variables,
              environment_state().environments.environments[0].variables);

    // Duplicating left the copy selected, so the deletion takes "Stage copy" and leaves "Stage".
    ASSERT_TRUE(pt::click(named<platform::Button>(view, "DeleteEnvironment")));
    const auto ask = pt::open_dialog(view.window);
    ASSERT_TRUE(ask && *ask);
    ASSERT_TRUE(pt::click_dialog_button(**ask, pt::DialogButton::Primary));
    pt::process_events();
    EXPECT_EQ(set_names(view),
              (std::vector<std::string>{"Globals", "Stage", "Production", "Local"}));

    ASSERT_TRUE(view.set_list.SelectedIndex(0));
    // The Globals are always there and have a fixed name, so both buttons are off while they are
    // selected.
    EXPECT_EQ(named<platform::Button>(view, "DeleteEnvironment").IsEnabled(), false);
    EXPECT_EQ(named<platform::Button>(view, "RenameEnvironment").IsEnabled(), false);
}

class ManyVariables : public EnvironmentsWindowTest {
  protected:
    // A hundred variables are more than one batch of rows, so part of them is built in later
    // turns. There are no environments, so the Globals are the only set.
    void before_window() override {
        Environments environments;
        for (int i = 0; i < 100; ++i) {
            environments.globals.push_back({"v" + std::to_string(i), "value " + std::to_string(i)});
        }
        ASSERT_TRUE(store_environments(environments));
    }
};

TEST_F(ManyVariables, RowsBuiltOverLaterTurnsKeepTheirPlaceWhenRemovedAndAdded) {
    const EnvironmentsWindowView& view = open_window();
    pt::process_events();
    ASSERT_EQ(row_count(view), 100u);
    // The first and last row plus two neighbours in between show that the batches join without a
    // gap, a repeat or a change of order.
    for (const std::uint32_t i : {0u, 29u, 30u, 99u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(row_control<platform::TextBox>(view, i, 1).Text(), "v" + std::to_string(i));
    }
    // A row of a later batch: removed from the set and from the screen.
    ASSERT_TRUE(pt::click(row_control<platform::Button>(view, 60, 5)));
    ASSERT_EQ(row_count(view), 99u);
    // With v60 gone, v61 moves up to index 60, both on the screen and in the stored set.
    EXPECT_EQ(row_control<platform::TextBox>(view, 60, 1).Text(), "v61");
    EXPECT_EQ(environment_state().environments.globals[60].name, "v61");
    // Typed without selecting first, so "!" is added to "value 61". The row was built as number 61
    // and now sits at 60; the edit must reach the variable at its present place, not the one that
    // follows it.
    ASSERT_TRUE(pt::type_text(row_control<platform::PasswordBox>(view, 60, 2), "!"));
    EXPECT_EQ(environment_state().environments.globals[60].value, "value 61!");

    ASSERT_TRUE(pt::click(named<platform::Button>(view, "AddVariable")));
    pt::process_events();
    ASSERT_EQ(row_count(view), 100u);
    // 99 rows were left, so the added one is at index 99 again.
    ASSERT_TRUE(pt::type_text(row_control<platform::TextBox>(view, 99, 1), "last"));
    EXPECT_EQ(environment_state().environments.globals.back().name, "last");
}

TEST_F(ManyVariables, AddingBeforeEveryRowIsBuiltPutsTheNewRowLast) {
    // open_window is not used because it processes events, which would build the remaining rows.
    EXPECT_TRUE(pt::press_window_key(window(), "Ctrl+Shift+M"));
    const EnvironmentsWindowView* view = environments_window_view();
    ASSERT_NE(view, nullptr);
    // No event-loop turn has run: only the first batch is built.
    EXPECT_LT(row_count(*view), 100u);
    // The click comes while rows are still missing. The new one must end up behind all of them,
    // not behind the first batch.
    ASSERT_TRUE(pt::click(named<platform::Button>(*view, "AddVariable")));
    pt::process_events();
    ASSERT_EQ(row_count(*view), 101u);
    EXPECT_EQ(row_control<platform::TextBox>(*view, 99, 1).Text(), "v99");
    // Index 100 is the new row, still without a name; v99 keeps its place before it.
    EXPECT_EQ(row_control<platform::TextBox>(*view, 100, 1).Text(), "");
}

class DamagedEnvironments : public EnvironmentsWindowTest {
  protected:
    void before_window() override {
        // Nothing was stored beforehand, so the folder may not exist yet, and the stream would not
        // create it.
        fs::create_directories(data_file(""));
        std::ofstream(data_file("environments.json")) << "{\n  \"globals\": [oops]\n}";
    }
};

TEST_F(DamagedEnvironments, TheProblemIsShownEditsRefusedUntilStartingOver) {
    EXPECT_EQ(picker().IsEnabled(), false);
    EXPECT_NE(picker().ToolTip()->find("line 2 column"), std::string::npos);
    const EnvironmentsWindowView& view = open_window();
    EXPECT_EQ(named<platform::Grid>(view, "DamagePanel").Visibility(),
              platform::Visibility::Visible);
    const std::string problem = named<platform::TextBlock>(view, "DamageText").Text().value_or("");
    EXPECT_NE(problem.find(data_file("environments.json").string() + " is damaged: "),
              std::string::npos)
        << problem;
    EXPECT_NE(problem.find("at line 2 column 15"), std::string::npos) << problem;
    EXPECT_EQ(named<platform::Grid>(view, "SetsPane").IsEnabled(), false);
    // Even a change that does nothing is refused. If it were accepted, a save would follow and
    // overwrite the damaged file.
    EXPECT_FALSE(change_environments([](Environments&) {}));
    // Up to here the file is untouched, so the user can still repair it by hand.
    EXPECT_EQ(file_text(data_file("environments.json")), "{\n  \"globals\": [oops]\n}");

    ASSERT_TRUE(pt::click(named<platform::Button>(view, "StartOver")));
    EXPECT_EQ(named<platform::Grid>(view, "DamagePanel").Visibility(),
              platform::Visibility::Collapsed);
    EXPECT_EQ(named<platform::Grid>(view, "SetsPane").IsEnabled(), true);
    EXPECT_EQ(picker().IsEnabled(), true);
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(data_file(""))) {
        // The end of the name varies, so only the start is compared.
        if (entry.path().filename().string().starts_with("environments.json.damaged-")) {
            aside.push_back(entry.path());
        }
    }
    ASSERT_EQ(aside.size(), 1u);
    // Starting over moves the damaged text aside unchanged instead of deleting it, so its contents
    // can still be recovered.
    EXPECT_EQ(file_text(aside[0]), "{\n  \"globals\": [oops]\n}");
}

}  // namespace
}  // namespace quorvel::testing
