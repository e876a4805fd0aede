/*
 * Turns the cumulative time marks of a hop into durations per phase and formats them as text.
 * phase_durations supplies the numbers, format_ms the figures and phase_breakdown the joined line,
 * on which elapsed_tooltip builds.
 */
#include "ui/timing_texts.h"

#include <algorithm>
#include <cstdio>

namespace quorvel {

// Each mark is raised to at least the one before it, so the differences cannot wrap below zero.
// Marks of 100, 300, 0 for TLS, 350, 900 and a total of 1000 give 100, 200, 0, 50, 550 and 100.
std::array<std::uint64_t, 6> phase_durations(const HopTiming& hop) {
    const auto span = [](std::uint64_t from, std::uint64_t to) {
        return to > from ? to - from : 0;
    };
    const std::uint64_t connected = std::max(hop.connect_us, hop.name_lookup_us);
    // A TLS mark of 0 means that the hop had no such phase, so the send phase is measured from the
    // connect mark.
    const std::uint64_t secured = hop.tls_us == 0 ? connected : std::max(hop.tls_us, connected);
    const std::uint64_t sent = std::max(hop.sent_us, secured);
    const std::uint64_t first_byte = std::max(hop.first_byte_us, sent);
    return {hop.name_lookup_us,       span(hop.name_lookup_us, connected),
            span(connected, secured), span(secured, sent),
            span(sent, first_byte),   span(first_byte, hop.total_us)};
}

std::string format_ms(std::uint64_t micros) {
    char text[32];
    // The decimal is cut off, not rounded: 12399 gives 12 and 399 / 100 = 3, so "12.3 ms".
    std::snprintf(text, sizeof text, "%llu.%llu ms", static_cast<unsigned long long>(micros / 1000),
                  static_cast<unsigned long long>(micros % 1000 / 100));
    return text;
}

std::string phase_breakdown(const std::array<std::uint64_t, 6>& durations) {
    std::string text;
    for (std::size_t i = 0; i < durations.size(); ++i) {
        text += i == 0 ? "" : " · ";
        text += timing_phase_names[i];
        text += " ";
        text += format_ms(durations[i]);
    }
    return text;
}

std::string elapsed_tooltip(const SendTiming& timing) {
    std::array<std::uint64_t, 6> sums{};
    for (const HopTiming& hop : timing.hops) {
        const auto durations = phase_durations(hop);
        for (std::size_t i = 0; i < sums.size(); ++i) {
            sums[i] += durations[i];
        }
    }
    // The total is the send's own network time, so it can differ from the sum of the phases.
    std::string text = phase_breakdown(sums) + " · total " + format_ms(timing.network_us);
    if (timing.hops.size() > 1) {
        text += " (" + std::to_string(timing.hops.size()) + " hops)";
    }
    return text;
}

}  // namespace quorvel
