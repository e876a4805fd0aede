/*
 * Drives show_confirmation_dialog in a shown window and checks its texts, its buttons and how
 * often the action runs. The fixture gives each test its own window with a loaded grid as the
 * anchor; the test then finds the open dialog through that window and clicks its buttons. The
 * action's DialogOutcome decides what follows a primary click: an error keeps the dialog open with
 * the message visible, success closes it.
 */
#include "screen_parts/dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/testing.h"
#include "screen_parts/markup_loader.h"
#include "screen_parts/markup_text.h"

namespace quorvel::testing {
namespace {

namespace pt = platform::testing;

// A shown window of its own whose content is the anchor of the dialogs.
class ConfirmationDialog : public ::testing::Test {
  protected:
    // Runs before the first fixture object exists, and so before window_ creates its window.
    static void SetUpTestSuite() { pt::ensure_test_application(); }

    void SetUp() override {
        auto content =
            load_markup<platform::Grid>(fill_template("<Grid {0}/>", {namespace_attributes}));
        ASSERT_TRUE(content) << content.error().message;
        content_ = *content;
        ASSERT_TRUE(window_.Content(content_));
        ASSERT_TRUE(window_.Activate());
        pt::process_events();
    }

    void TearDown() override {
        // The result is ignored because TearDown also runs after a SetUp that failed halfway.
        static_cast<void>(window_.Close());
        pt::process_events();
    }

    platform::Window window() const { return window_; }

    platform::Window window_ = platform::Window::Create();
    platform::Grid content_;
};

TEST_F(ConfirmationDialog, PrimaryFailureStaysOpenWithItsTextAndCancelRunsNothing) {
    // Quotes, a tag, an entity and braces: text that would change or break the markup if it were
    // pasted in unescaped.
    const std::string message = R"(Delete the favorite "<b>&amp; {x}"?)";
    // Indexed by runs: the first click fails, the second succeeds. A third run would read past the
    // end, so the action may run at most twice.
    std::vector<DialogOutcome> outcomes = {std::unexpected("Could not delete the favorite: gone"),
                                           DialogOutcome{}};
    int runs = 0;
    const platform::UIElement anchor = content_;
    ASSERT_TRUE(show_confirmation_dialog(anchor, "Delete favorite", message, "Delete", [&] {
        return outcomes[static_cast<std::size_t>(runs++)];
    }));
    const auto shown = pt::open_dialog(window());
    // The outer check is for a query that worked, the inner one for a dialog that is open.
    ASSERT_TRUE(shown && *shown);
    const platform::ContentDialog dialog = **shown;
    EXPECT_EQ(dialog.Title(), "Delete favorite");
    EXPECT_EQ(dialog.PrimaryButtonText(), "Delete");
    EXPECT_EQ(dialog.CloseButtonText(), "Cancel");
    const auto text = dialog.FindNameAs<platform::TextBlock>("Message");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), message);  // data is set as text, never parsed as markup
    const auto error_line = dialog.FindNameAs<platform::TextBlock>("DialogError");
    ASSERT_TRUE(error_line);
    EXPECT_EQ(error_line->Visibility(), platform::Visibility::Collapsed);

    ASSERT_TRUE(pt::click_dialog_button(dialog, pt::DialogButton::Primary));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(dialog.IsOpen(), true);
    EXPECT_EQ(error_line->Visibility(), platform::Visibility::Visible);
    EXPECT_EQ(error_line->Text(), "Could not delete the favorite: gone");
    ASSERT_TRUE(pt::click_dialog_button(dialog, pt::DialogButton::Primary));
    // Events are processed before the closed state is checked; value_or(false) also accepts a
    // dialog that can no longer be queried.
    pt::process_events();
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(dialog.IsOpen().value_or(false));

    // This action would raise runs to 3, so the final count of 2 proves that Cancel did not call
    // it.
    ASSERT_TRUE(show_confirmation_dialog(anchor, "Clear history", "Delete 1 request?",
                                         "Clear history", [&] {
                                             ++runs;
                                             return DialogOutcome{};
                                         }));
    const auto second = pt::open_dialog(window());
    ASSERT_TRUE(second && *second);
    ASSERT_TRUE(pt::click_dialog_button(**second, pt::DialogButton::Close));
    pt::process_events();
    EXPECT_FALSE((*second)->IsOpen().value_or(false));
    EXPECT_EQ(runs, 2);
}

// The item is created but never placed in a window, so the call has to return an error, and the
// fixture's own window must stay without a dialog.
TEST_F(ConfirmationDialog, AnAnchorOutsideAnyWindowShowsNothing) {
    const auto loose = platform::TabViewItem::Create();
    const auto shown = show_confirmation_dialog(loose, "Clear history", "?", "Clear history",
                                                [] { return DialogOutcome{}; });
    ASSERT_FALSE(shown);
    EXPECT_EQ(shown.error().message, "The element is not in a window.");
    const auto open = pt::open_dialog(window());
    ASSERT_TRUE(open);
    EXPECT_FALSE(open->has_value());
}

}  // namespace
}  // namespace quorvel::testing
