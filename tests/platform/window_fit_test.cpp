// Where a restored window goes on a given set of screens: placements saved on another layout or
// scale, or damaged in their file, as a user would otherwise find them (off-screen, enormous,
// a few pixels).
#include "windows/window_fit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace quorvel::platform::detail {
namespace {

constexpr std::int64_t int32_max = std::numeric_limits<std::int32_t>::max();

// A 1920×1080 primary screen with a 1280×1024 one on its right, less a 40-pixel panel at the
// bottom of the primary.
const QRect primary{0, 0, 1920, 1040};
const QRect right_screen{1920, 0, 1280, 1024};

struct FitCase {
    const char* name;
    WantedRect wanted;
    QList<QRect> areas;
    QRect expected;
};

class WindowFit : public testing::TestWithParam<FitCase> {};

TEST_P(WindowFit, KeepsTheWindowOnAScreenAtAUsableSize) {
    const FitCase& c = GetParam();
    EXPECT_EQ(fit_to_screens(c.wanted, c.areas, c.areas.value(0)), c.expected);
}

const QList<QRect> two_screens{primary, right_screen};

INSTANTIATE_TEST_SUITE_P(
    Placements, WindowFit,
    testing::Values(
        FitCase{"on_screen_stays", {120, 80, 1000, 700}, two_screens, {120, 80, 1000, 700}},
        FitCase{
            "on_the_right_screen_stays", {2000, 100, 800, 600}, two_screens, {2000, 100, 800, 600}},
        FitCase{"mostly_on_the_right_screen_moves_into_it",
                {1800, 100, 800, 600},
                two_screens,
                {1920, 100, 800, 600}},
        FitCase{"mostly_on_the_primary_moves_into_it",
                {1500, 500, 800, 600},
                two_screens,
                {1120, 440, 800, 600}},
        FitCase{"far_up_left_comes_to_the_primary",
                {-5000, -5000, 1000, 700},
                two_screens,
                {0, 0, 1000, 700}},
        FitCase{"far_down_right_comes_to_the_primary",
                {100000, 100000, 1000, 700},
                two_screens,
                {920, 340, 1000, 700}},
        FitCase{"left_near_the_32_bit_edge",
                {2147483000, 50, 600, 400},
                two_screens,
                {1320, 50, 600, 400}},
        FitCase{"wider_and_taller_than_any_screen", {0, 0, 40000, 40000}, two_screens, primary},
        FitCase{"largest_32_bit_size", {0, 0, int32_max, int32_max}, two_screens, primary},
        FitCase{"beyond_32_bits_everywhere",
                {-int32_max, -int32_max, 4 * int32_max, 4 * int32_max},
                two_screens,
                primary},
        FitCase{"one_pixel_grows_to_the_smallest_size",
                {300, 200, 1, 1},
                two_screens,
                {300, 200, 480, 360}},
        FitCase{
            "one_pixel_at_the_right_edge", {3199, 1023, 1, 1}, two_screens, {2720, 664, 480, 360}},
        // 1000×700 saved at scale 1, restored at scale 2 on a 1920×1080 screen: 960×540 units.
        FitCase{
            "saved_at_another_scale", {100, 80, 1000, 700}, {{0, 0, 960, 540}}, {0, 0, 960, 540}},
        FitCase{"screen_smaller_than_the_smallest_size",
                {10, 10, 1, 1},
                {{0, 0, 400, 300}},
                {0, 0, 400, 300}},
        FitCase{"no_screen_known", {-5000, 10, 1, 1}, {}, {-5000, 10, 1, 1}}),
    [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace quorvel::platform::detail
