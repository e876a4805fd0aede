#pragma once

// The texts of a send's timing: the phases of each hop, their figures in milliseconds and the
// tooltip of the elapsed time. Pure, so that worker threads may make them.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/send_timing.h"

namespace quorvel {

// The phases of one hop in the order they happen.
enum class TimingPhase : std::uint8_t { NameLookup, Connect, Tls, Send, Wait, Download };

inline constexpr std::array<std::string_view, 6> timing_phase_names = {
    "DNS", "connect", "TLS", "request sent", "waiting", "download"};

// How long each phase of the hop took, in microseconds; a phase the hop skipped is 0, and
// libcurl's cumulative figures that go backwards never give a negative one.
[[nodiscard]] std::array<std::uint64_t, 6> phase_durations(const HopTiming& hop);

// Microseconds as milliseconds with one decimal: "0.0 ms", "12.3 ms", "1500.0 ms".
[[nodiscard]] std::string format_ms(std::uint64_t micros);

// "DNS 0.1 ms · connect 0.2 ms · … · download 0.4 ms" for the phases given.
[[nodiscard]] std::string phase_breakdown(const std::array<std::uint64_t, 6>& durations);

// The elapsed time's tooltip: the phases summed over every hop, "total" and, for a send that
// was redirected, how many hops it took.
[[nodiscard]] std::string elapsed_tooltip(const SendTiming& timing);

}  // namespace quorvel
