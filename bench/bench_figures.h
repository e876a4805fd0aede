#pragma once

// The small figures every benchmark program reports: durations in milliseconds, the median of
// its rounds, and the process's memory as /proc tells it.

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace quorvel::bench {

inline double ms(std::chrono::nanoseconds d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The middle value of the rounds (the upper one of an even count); 0 for none.
inline double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values.empty() ? 0 : values[values.size() / 2];
}

// "VmRSS" or "VmHWM" of this process, in bytes; 0 when /proc does not say.
inline double memory_bytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field + ":")) {
            return std::stod(line.substr(field.size() + 1)) * 1024.0;
        }
    }
    return 0;
}

// The same in MB.
inline double memory_mb(const std::string& field) {
    return memory_bytes(field) / (1024.0 * 1024.0);
}

// Starts a new peak ("VmHWM") from the memory in use now.
inline void reset_peak_memory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace quorvel::bench
