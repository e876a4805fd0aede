#pragma once

// The lines the program writes to stderr while a test acts, without the notices of the
// offscreen platform ("This plugin does not support ...").

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

namespace quorvel::testing {

inline std::string program_errors(const std::function<void()>& action) {
    ::testing::internal::CaptureStderr();
    action();
    const std::string captured = ::testing::internal::GetCapturedStderr();
    std::istringstream lines(captured);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("This plugin does not support")) {
            kept += line + "\n";
        }
    }
    return kept;
}

}  // namespace quorvel::testing
