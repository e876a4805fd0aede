#pragma once

// The real main window on the offscreen platform, with its data in a fresh folder, and the
// waiting a test does while a send runs on its worker.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "history_window/history_read.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "ui/main_window.h"
#include "ui/tab_registry.h"

namespace quorvel::testing {

namespace pt = platform::testing;

class MainWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { pt::ensure_test_application(); }

    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("quorvel-ui-" + std::to_string(getpid()) + "-" + std::to_string(++serial_));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        setenv("LOCALAPPDATA", folder_.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
        before_window();
        const Status created = create_main_window();
        ASSERT_TRUE(created) << created.error().message;
        pt::process_events();
    }

    void TearDown() override {
        if (window().IsAlive()) {
            static_cast<void>(window().Close());
        }
        // A history read must not go on into the next test's folder.
        EXPECT_TRUE(wait_for_history_reads(0, std::chrono::seconds(30)));
        pt::process_events();
        std::filesystem::remove_all(folder_);
    }

    // Runs before the window is built (to put files into the data folder).
    virtual void before_window() {}

    static platform::Window window() { return main_window().window; }
    static platform::TabView tab_view() { return main_window().tab_view; }
    static SharedTab tab() { return current_tab(); }

    std::filesystem::path data_file(std::string_view name) const {
        return folder_ / "Quorvel" / name;
    }

    static std::string file_text(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::vector<std::string> history_lines() const {
        std::vector<std::string> lines;
        std::ifstream in(data_file("history.jsonl"));
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    // Runs the event loop until the condition holds; a send that never ends fails the test
    // after half a minute instead of hanging it.
    static bool wait_until(const std::function<bool()>& condition) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > give_up) {
                return false;
            }
            pt::process_events();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        pt::process_events();
        return true;
    }

    // The Send button is named "Send" again, and the placeholder has made way for a result.
    static bool shows_result(const RequestTab& t) {
        return t.send_button.AutomationName().value_or("") == "Send" &&
               t.response_placeholder.Visibility() == platform::Visibility::Collapsed;
    }

    static std::string dump(const platform::DependencyObject& root) {
        auto text = pt::dump_tree(root);
        return text ? *text : text.error().message;
    }

    std::filesystem::path folder_;
    static inline int serial_ = 0;
};

}  // namespace quorvel::testing
