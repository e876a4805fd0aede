#pragma once

// Inside the platform library: where a restored window goes, so that a placement saved on
// another monitor layout, at another scale or damaged in its file still gives a usable window.

#include <QtCore/QList>
#include <QtCore/QRect>
#include <QtCore/QSize>

#include <cstdint>

namespace quorvel::platform::detail {

// A restored window is at least this big (device-independent pixels), unless the screen is
// smaller: a window of a few pixels cannot be found, let alone grabbed.
inline constexpr QSize smallest_restored_size{480, 360};

// A rectangle in desktop coordinates, wide enough for whatever a placement file holds.
struct WantedRect {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// `wanted` fitted to the one of `areas` (the screens' available areas) it overlaps most, or to
// `fallback` (the primary screen's) when it overlaps none: no bigger than that area, no smaller
// than smallest_restored_size or the area, and moved the least needed to lie wholly inside it, so
// that its top edge, where a title bar goes, can be reached. With no overlap and an empty
// `fallback`, `wanted` as it is (within what a QRect holds).
[[nodiscard]] QRect fit_to_screens(const WantedRect& wanted, const QList<QRect>& areas,
                                   const QRect& fallback);

// The same for the screens the application has now.
[[nodiscard]] QRect fit_to_current_screens(const WantedRect& wanted);

}  // namespace quorvel::platform::detail
