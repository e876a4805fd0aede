/*
 * Checks the step from one hop's running time marks to six separate phase lengths, and the step
 * from those lengths to the text of the elapsed tooltip, where the phases of all hops are added
 * up.
 */
#include "ui/timing_texts.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// Arguments are microseconds on one running clock, in the order the phases end; 0 stands for a
// mark that was not reached.
HopTiming hop(std::uint64_t dns, std::uint64_t connect, std::uint64_t tls, std::uint64_t sent,
              std::uint64_t first_byte, std::uint64_t total) {
    HopTiming timing;
    timing.name_lookup_us = dns;
    timing.connect_us = connect;
    timing.tls_us = tls;
    timing.sent_us = sent;
    timing.first_byte_us = first_byte;
    timing.total_us = total;
    return timing;
}

using Durations = std::array<std::uint64_t, 6>;

TEST(TimingTexts, PhasesFromLibcurlsCumulativeFigures) {
    struct Case {
        const char* name;
        HopTiming hop;
        Durations expected;  // DNS, connect, TLS, sent, waiting, download
    };
    // Each length is a mark less the latest one before it: for "https", waiting is 4000 - 950 =
    // 3050. With no TLS mark, sending counts from connect, 320 - 300 = 20. A mark that runs
    // backwards must give 0, since an unsigned difference would wrap.
    const Case cases[] = {
        {"https", hop(100, 300, 900, 950, 4000, 4500), {100, 200, 600, 50, 3050, 500}},
        {"plain http: no handshake",
         hop(100, 300, 0, 320, 1000, 1200),
         {100, 200, 0, 20, 680, 200}},
        {"connection reused: nothing before sending",
         hop(0, 0, 0, 10, 500, 600),
         {0, 0, 0, 10, 490, 100}},
        // Rounding in libcurl can put a later mark a microsecond before an earlier one.
        {"marks out of order", hop(100, 99, 0, 98, 97, 96), {100, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(phase_durations(c.hop), c.expected);
    }
}

TEST(TimingTexts, MillisecondsWithOneDecimalAndTheTooltipOverEveryHop) {
    EXPECT_EQ(format_ms(0), "0.0 ms");
    EXPECT_EQ(format_ms(12'345), "12.3 ms");
    EXPECT_EQ(format_ms(86'400'000'000), "86400000.0 ms");
    SendTiming one{{hop(100, 300, 900, 950, 4000, 4500)}, 4600, 0};
    EXPECT_EQ(elapsed_tooltip(one),
              "DNS 0.1 ms · connect 0.2 ms · TLS 0.6 ms · request sent 0.0 ms · waiting 3.0 ms · "
              "download 0.5 ms · total 4.6 ms");
    SendTiming two = one;
    // The phases now add up over both hops: 50 + 10 = 60 us of sending still shows 0.0 because
    // digits are cut, not rounded. The total is network_us, not the hops' own 4500 + 2010.
    two.hops.push_back(hop(0, 0, 0, 10, 1010, 2010));
    two.network_us = 6700;
    EXPECT_EQ(elapsed_tooltip(two),
              "DNS 0.1 ms · connect 0.2 ms · TLS 0.6 ms · request sent 0.0 ms · waiting 4.0 ms · "
              "download 1.5 ms · total 6.7 ms (2 hops)");
}

}  // namespace
}  // namespace quorvel
