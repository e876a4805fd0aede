#pragma once

// A desktop whose web opener is ours: PATH holds only a folder with an "xdg-open" script that
// logs the address it was given and exits with a chosen status, or holds no opener at all.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace quorvel::testing {

class FakeOpener {
  public:
    // No opener on PATH when `exit_status` is empty.
    FakeOpener(const std::filesystem::path& folder, std::optional<int> exit_status)
        : log_(folder / "opened.log") {
        const char* path = std::getenv("PATH");
        saved_path_ = path != nullptr ? path : "";
        std::filesystem::create_directories(folder);
        if (exit_status) {
            const std::filesystem::path script = folder / "xdg-open";
            std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" << log_.string()
                                  << "'\nexit " << *exit_status << "\n";
            std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        }
        setenv("PATH", folder.c_str(), 1);
    }
    ~FakeOpener() { setenv("PATH", saved_path_.c_str(), 1); }
    FakeOpener(const FakeOpener&) = delete;
    FakeOpener& operator=(const FakeOpener&) = delete;

    // The addresses the opener was started with, in order.
    [[nodiscard]] std::vector<std::string> opened() const {
        std::vector<std::string> lines;
        std::ifstream in(log_);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

  private:
    std::filesystem::path log_;
    std::string saved_path_;
};

}  // namespace quorvel::testing
