/*
 * Resolves a built-in name by comparing it with the fixed names and then with the "$env." prefix.
 * The time comes from the caller, so both time values given the same moment agree; the UUID and
 * the environment are read at the call.
 */
#include "variables/dynamic_values.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <random>

#include <fmt/format.h>

namespace quorvel {

namespace {

std::string random_uuid() {
    // Each thread has its own engine, seeded on first use, so calls from several threads need no
    // lock.
    thread_local std::mt19937_64 engine{std::random_device{}()};
    std::uint64_t high = engine();
    std::uint64_t low = engine();
    // Replaces bits 12 to 15, which print as the first digit of the third group, so that digit is
    // 4.
    high = (high & ~0xF000ULL) | 0x4000ULL;            // version 4
    // Sets the top two bits to 10, so the fourth group starts with 8, 9, a or b.
    low = (low & ~(0xC0ULL << 56)) | (0x80ULL << 56);  // RFC 4122 variant
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF,
                       high & 0xFFFF, low >> 48, low & 0xFFFFFFFFFFFFULL);
}

// RFC 3339 in UTC; years past 9999 would need a wider form, so the text is empty there.
std::string iso_text(std::int64_t seconds) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    char text[32];
    if (::gmtime_r(&time, &utc) == nullptr ||
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc) == 0) {
        return {};
    }
    return text;
}

}  // namespace

std::optional<std::string> dynamic_value(std::string_view name,
                                         std::chrono::system_clock::time_point now) {
    // Rounds down to the whole second, also for times before 1970, where a plain cast would round
    // towards zero.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(now);
    if (name == "$uuid") {
        return random_uuid();
    }
    if (name == "$timestamp") {
        return std::to_string(seconds.time_since_epoch().count());
    }
    if (name == "$isoTimestamp") {
        return iso_text(seconds.time_since_epoch().count());
    }
    constexpr std::string_view env_prefix = "$env.";
    // A bare "$env." names no variable and falls through to nothing.
    if (name.starts_with(env_prefix) && name.size() > env_prefix.size()) {
        const std::string variable(name.substr(env_prefix.size()));
        // A variable that is set but empty gives an empty string, not nothing.
        if (const char* value = std::getenv(variable.c_str())) {
            return std::string(value);
        }
    }
    return std::nullopt;
}

}  // namespace quorvel
