/*
 * Builds the Timing view as one markup text and puts the loaded result into the tab's timing host.
 * show_timing clears the host and asks timing_view_markup for the text, which joins the notes, the
 * totals line, the legend and the rows of hop_rows. The bars share one time scale, so each hop is
 * drawn to the right of those before it, like a waterfall. Texts are escaped where they enter a
 * template, while finished markup is inserted as it is.
 */
#include "ui/timing_view.h"

#include <algorithm>
#include <array>

#include "screen_parts/markup_loader.h"
#include "screen_parts/markup_text.h"
#include "ui/timing_texts.h"

namespace quorvel {
namespace {

// A brush per phase, in phase order; each has a light and a dark form.
constexpr std::array<std::string_view, 6> phase_brushes = {
    "SystemFillColorNeutralBrush", "SystemFillColorCautionBrush",   "SystemFillColorCriticalBrush",
    "TextFillColorPrimaryBrush",   "SystemFillColorAttentionBrush", "SystemFillColorSuccessBrush"};

// {0} namespace attributes, {1} the rows.
constexpr std::string_view view_template =
    R"markup(<StackPanel {0} Spacing="10" Padding="0,4,0,0">{1}</StackPanel>)markup";

// {0} escaped text, {1} foreground key.
constexpr std::string_view line_template =
    R"markup(<TextBlock Text="{0}" TextWrapping="Wrap" Foreground="{ThemeResource {1}}"/>)markup";

// {0} status, {1} method, {2} URL, {3} the bar's accessible name, {4} bar segments, {5} the
// figures.
constexpr std::string_view hop_template = R"markup(<StackPanel Spacing="4">
        <StackPanel Orientation="Horizontal" Spacing="12">
            <TextBlock Text="{0}" FontWeight="SemiBold"/>
            <TextBlock Text="{1}" FontWeight="SemiBold"
                       Foreground="{ThemeResource AccentTextFillColorPrimaryBrush}"/>
            <TextBlock Text="{2}"/>
        </StackPanel>
        <StackPanel Orientation="Horizontal" Spacing="12">
            <StackPanel Orientation="Horizontal" Width="{6}" Height="12"
                        AutomationProperties.Name="{3}">{4}</StackPanel>
            <TextBlock Text="{5}" Foreground="{ThemeResource TextFillColorSecondaryBrush}"/>
        </StackPanel>
    </StackPanel>)markup";

// {0} width, {1} brush key.
constexpr std::string_view segment_template =
    R"markup(<Border Width="{0}" Height="12" Background="{ThemeResource {1}}"/>)markup";
// A segment without a background: it takes up the time before the hop starts and so moves the
// coloured part to the right.
constexpr std::string_view gap_template = R"markup(<Border Width="{0}" Height="12"/>)markup";

// One phase in the legend: {0} brush key, {1} the phase's name.
constexpr std::string_view legend_item_template =
    R"markup(<StackPanel Orientation="Horizontal" Spacing="4">
            <Border Width="10" Height="10" VerticalAlignment="Center"
                    Background="{ThemeResource {0}}"/>
            <TextBlock Text="{1}" Foreground="{ThemeResource TextFillColorSecondaryBrush}"/>
        </StackPanel>)markup";

// The colours of the bars, named.
std::string legend() {
    // Brushes and names are paired by index, so both arrays must keep the order of the phases.
    std::string items;
    for (std::size_t phase = 0; phase < phase_brushes.size(); ++phase) {
        items +=
            fill_template(legend_item_template, {phase_brushes[phase], timing_phase_names[phase]});
    }
    return R"markup(<StackPanel Orientation="Horizontal" Spacing="16">)markup" + items +
           "</StackPanel>";
}

// Scales a duration to the bar's width, with whole filling it: 250 of 1000 gives 250 * 240 / 1000
// = 60 pixels. Multiplying first keeps the fraction that an integer division would drop. The
// result is rounded down, so parts that add up to no more than whole never exceed the bar. A whole
// of 0 gives 0 instead of a division by zero.
int pixels(std::uint64_t micros, std::uint64_t whole) {
    if (whole == 0) {
        return 0;
    }
    return static_cast<int>(micros * static_cast<std::uint64_t>(timing_bar_width) / whole);
}

// The text is escaped here, so callers pass it plain; escaping it beforehand would show the
// entities. The brush goes in unescaped and must be a resource key.
std::string line(std::string_view text, std::string_view brush) {
    return fill_template(line_template, {escape_xml(text), brush});
}

// Runs over the hops twice, because the scale must be known before the first bar can be drawn.
std::string hop_rows(const SendTiming& timing) {
    std::uint64_t whole = timing.network_us;
    std::uint64_t hops_total = 0;
    for (const HopTiming& hop : timing.hops) {
        hops_total += hop.total_us;
    }
    // The hops' totals can add up to more than the network time, and the larger of the two is the
    // scale so that later hops still start inside the bar. With a network time of 900 and hops of
    // 600 and 400 the scale is 1000, and the second hop starts at 600 * 240 / 1000 = 144 pixels.
    whole = std::max(whole, hops_total);
    std::string rows;
    std::uint64_t start = 0;
    for (std::size_t i = 0; i < timing.hops.size(); ++i) {
        const HopTiming& hop = timing.hops[i];
        // The redirect notes stand above the hop's own row because they tell what happened on the
        // way to it.
        if (hop.downgraded) {
            rows += line("Redirected from https to plain http", "SystemFillColorCautionBrush");
        }
        if (!hop.dropped.empty()) {
            std::string names;
            for (const std::string& name : hop.dropped) {
                names += (names.empty() ? "" : ", ") + name;
            }
            rows += line("Dropped on the redirect to another origin: " + names,
                         "SystemFillColorCautionBrush");
        }
        const auto durations = phase_durations(hop);
        std::string segments;
        const int offset = pixels(start, whole);
        if (offset > 0) {
            segments += fill_template(gap_template, {std::to_string(offset)});
        }
        for (std::size_t phase = 0; phase < durations.size(); ++phase) {
            const int width = pixels(durations[phase], whole);
            // A phase that rounds down to 0 pixels gets no segment; its time still appears in the
            // figures beside the bar.
            if (width > 0) {
                segments +=
                    fill_template(segment_template, {std::to_string(width), phase_brushes[phase]});
            }
        }
        const std::string figures =
            phase_breakdown(durations) + " · total " + format_ms(hop.total_us);
        // The start is spoken here because the bar shows it only as an empty gap.
        const std::string name =
            "Hop " + std::to_string(i + 1) + " starts at " + format_ms(start) + ": " + figures;
        // The values follow the placeholders' numbers, with the bar's width last as {6}. The
        // segments are already markup and must not be escaped, or they would appear as text.
        rows +=
            fill_template(hop_template, {std::to_string(hop.status), escape_xml(hop.method),
                                         escape_xml(hop.url), escape_xml(name), segments,
                                         escape_xml(figures), std::to_string(timing_bar_width)});
        if (hop.credentials_unencrypted) {
            rows += line("Credentials sent unencrypted", "SystemFillColorCriticalBrush");
        }
        // Advanced only after the row is built, so that the hop's gap and name use the sum of the
        // hops before it.
        start += hop.total_us;
    }
    return rows;
}

}  // namespace

std::string timing_view_markup(const SendTiming& timing, bool tls_unverified) {
    std::string rows;
    if (tls_unverified) {
        rows += line("TLS certificates were not verified", "SystemFillColorCriticalBrush");
    }
    rows +=
        line("Network " + format_ms(timing.network_us) + " · shown after " +
                 format_ms(timing.present_us) + " more in the program · " +
                 std::to_string(timing.hops.size()) + (timing.hops.size() == 1 ? " hop" : " hops"),
             "TextFillColorPrimaryBrush");
    rows += legend();
    rows += hop_rows(timing);
    // Only the root element carries the namespace attributes. The rows inherit them because the
    // whole text is loaded as one tree.
    return fill_template(view_template, {namespace_attributes, rows});
}

Status show_timing(const RequestTab& tab, const SendTiming* timing, bool tls_unverified) {
    // The old contents go first, so a view that fails to load leaves the host empty instead of
    // showing the timing of an earlier response.
    Status cleared = tab.timing_host.Children().Clear();
    // Without a timing the cleared host is the wanted result, and the status of clearing it is
    // returned.
    if (!cleared || timing == nullptr) {
        return cleared;
    }
    auto view = load_markup<platform::UIElement>(timing_view_markup(*timing, tls_unverified));
    if (!view) {
        return std::unexpected(view.error());
    }
    return tab.timing_host.Children().Append(*view);
}

}  // namespace quorvel
