// The start of the program when its main window cannot be built: one line on the standard error
// stream and a failed exit. The start creates the process's application, so this runs in a test
// program of its own.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "application.h"
#include "error_output.h"
#include "platform/testing.h"

namespace quorvel::testing {
namespace {

TEST(StartFailure, AMainWindowThatCannotBeBuiltEndsTheStartWithItsLine) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quorvel-start-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "runtime");
    std::filesystem::permissions(folder / "runtime", std::filesystem::perms::owner_all);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("LOCALAPPDATA", folder.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (folder / "runtime").c_str(), 1);
    // The main window's markup fails to load, as a broken text would.
    const Error fault{markup_parse_error_code, "unreadable markup (a test fault)"};
    platform::testing::fail_markup_loads("<MenuBar x:Name=\"MainMenu\"", fault);
    std::string name = "quorvel";
    char* argv[] = {name.data(), nullptr};
    int status = 0;
    const std::string written = program_errors([&] { status = run_application(1, argv); });
    platform::testing::fail_markup_loads("", {});
    EXPECT_EQ(status, 1);
    EXPECT_EQ(written, "failed to create main window: " + display_text(fault) + "\n");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace quorvel::testing
