#include "storage/window_state.h"

#include <gtest/gtest.h>

#include "secrets/test_folders.h"
#include "storage_test_support.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using testing_support::file_bytes;
using testing_support::write_bytes;

TEST(WindowStateText, IsFiveIndentedMembersWithoutFinalLineFeed) {
    EXPECT_EQ(write_window_state({120, 80, 1200, 900, false}),
              "{\n  \"left\": 120,\n  \"top\": 80,\n  \"width\": 1200,\n  \"height\": 900,\n"
              "  \"maximized\": false\n}");
    EXPECT_EQ(read_window_state(write_window_state({-7, 3, 1, 2, true})),
              (WindowState{-7, 3, 1, 2, true}));
}

TEST(WindowStateText, ReadsAnyOrderExtraKeysAndTheArrayForm) {
    const struct {
        const char* text;
        WindowState expected;
    } cases[] = {
        {R"({"maximized":true,"height":2,"width":1,"top":-2147483648,"left":2147483647})",
         {2147483647, -2147483648, 1, 2, true}},
        {R"( {"left":1,"top":2,"width":3,"height":4,"maximized":false,"dpi":{"x":[1]}} )",
         {1, 2, 3, 4, false}},
        {"[1, 2, 3, 4, true]\n", {1, 2, 3, 4, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Result<WindowState> state = read_window_state(c.text);
        ASSERT_TRUE(state) << state.error().message;
        EXPECT_EQ(*state, c.expected);
    }
}

TEST(WindowStateText, RejectsEveryOtherShape) {
    const struct {
        const char* text;
        const char* message;  // nullptr: the JSON reader's own syntax message
    } cases[] = {
        {R"({"left":1,"top":2,"width":3,"height":4})", "missing field `maximized`"},
        {R"({"left":1,"left":1,"top":2,"width":3,"height":4,"maximized":true})",
         "duplicate field `left`"},
        {R"({"left":2147483648,"top":2,"width":3,"height":4,"maximized":true})",
         "invalid value for `left`, expected i32"},
        {R"({"left":1.0,"top":2,"width":3,"height":4,"maximized":true})",
         "invalid value for `left`, expected i32"},
        {R"({"left":1,"top":2,"width":3,"height":4,"maximized":1})",
         "invalid type for `maximized`, expected a boolean"},
        {"[1, 2, 3, 4]", "invalid length 4, expected struct WindowState with 5 elements"},
        {"[1, 2, 3, 4, true, 6]", "invalid length 6, expected struct WindowState with 5 elements"},
        {"\"window\"", "invalid type, expected struct WindowState"},
        {R"({"left":1,"top":2,"width":3,"height":4,"maximized":true} x)", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Result<WindowState> state = read_window_state(c.text);
        ASSERT_FALSE(state);
        if (c.message != nullptr) {
            EXPECT_EQ(state.error().message, c.message);
        }
    }
}

TEST(WindowPlacementRules, SavedStateRecordsWhatTheWindowWouldRestoreTo) {
    const WindowRect rect{10, 20, 1210, 920};
    const struct {
        ShowState show;
        bool restore_to_maximized;
        bool maximized;
    } cases[] = {
        {ShowState::Normal, true, false},
        {ShowState::Maximized, false, true},
        {ShowState::Minimized, true, true},
        {ShowState::Minimized, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.show) * 2 + c.restore_to_maximized);
        EXPECT_EQ(window_state_from_placement({rect, c.show, c.restore_to_maximized}),
                  (WindowState{10, 20, 1200, 900, c.maximized}));
    }
}

TEST(WindowPlacementRules, RestoreAppliesAUsableStateAndElseMaximizesInPlace) {
    const WindowPlacement current{{0, 0, 1200, 900}, ShowState::Normal, true};
    const WindowPlacement maximized_in_place{{0, 0, 1200, 900}, ShowState::Maximized, false};
    const struct {
        const char* name;
        std::optional<WindowState> saved;
        WindowPlacement expected;
    } cases[] = {
        {"no file", std::nullopt, maximized_in_place},
        {"zero width", WindowState{5, 5, 0, 100, false}, maximized_in_place},
        {"negative height", WindowState{5, 5, 100, -5, false}, maximized_in_place},
        {"far edge beyond 32 bits", WindowState{2147483000, 5, 1000, 100, false},
         maximized_in_place},
        {"normal",
         WindowState{-100, 50, 800, 600, false},
         {{-100, 50, 700, 650}, ShowState::Normal, false}},
        {"maximized keeps its rectangle",
         WindowState{1, 2, 3, 4, true},
         {{1, 2, 4, 6}, ShowState::Maximized, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(placement_to_restore(current, c.saved), c.expected);
    }
}

TEST(WindowStateFile, SavesAndRestoresThroughTheDataFolder) {
    const TestFolders folders;
    const WindowPlacement current{{0, 0, 1200, 900}, ShowState::Normal, false};
    EXPECT_EQ(restore_window_state(current).show, ShowState::Maximized);
    EXPECT_FALSE(fs::exists(folders.data()));

    save_window_state({{120, 80, 1320, 980}, ShowState::Minimized, false});
    EXPECT_EQ(file_bytes(window_state_path()), write_window_state({120, 80, 1200, 900, false}));
    EXPECT_EQ(restore_window_state(current),
              (WindowPlacement{{120, 80, 1320, 980}, ShowState::Normal, false}));

    write_bytes(window_state_path(), R"({"left":1,"top":2,"width":3,"height":4})");
    EXPECT_EQ(restore_window_state(current).show, ShowState::Maximized);
}

}  // namespace
}  // namespace quorvel
