/*
 * Chooses the area that shares the most surface with a wanted rectangle, then fits the rectangle
 * into it one axis at a time. The arithmetic runs in 64 bits and narrows to int only after
 * clamping. The variant for the current screens just gathers their areas and delegates, so the
 * choice itself depends on nothing but its arguments.
 */
#include "windows/window_fit.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include <algorithm>
#include <limits>

namespace quorvel::platform::detail {

namespace {

std::int64_t overlap(std::int64_t start, std::int64_t length, std::int64_t area_start,
                     std::int64_t area_length) {
    // A gap gives a negative difference, which must become 0: with gaps on both axes, -10 times
    // -20 would otherwise count as 200 shared.
    return std::max<std::int64_t>(
        0, std::min(start + length, area_start + area_length) - std::max(start, area_start));
}

std::int64_t overlap_area(const WantedRect& wanted, const QRect& area) {
    return overlap(wanted.left, wanted.width, area.x(), area.width()) *
           overlap(wanted.top, wanted.height, area.y(), area.height());
}

// One axis: the length within [smallest, area_length] and the start moved inside the area.
std::pair<int, int> fit_axis(std::int64_t start, std::int64_t length, int area_start,
                             int area_length, int smallest) {
    // Capping the minimum by the area keeps clamp's bounds in order: an area of 400 with a minimum
    // of 480 gives 400.
    const std::int64_t fitted =
        std::clamp<std::int64_t>(length, std::min(smallest, area_length), area_length);
    // In an area from 0 to 1920, a start of 1800 with length 800 moves back to 1120.
    const std::int64_t placed =
        std::clamp<std::int64_t>(start, area_start, area_start + area_length - fitted);
    return {static_cast<int>(placed), static_cast<int>(fitted)};
}

int to_int(std::int64_t value) {
    // QRect stores its far corner, so half the int range leaves room for start plus length.
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min() / 2,
                                                     std::numeric_limits<int>::max() / 2));
}

}  // namespace

QRect fit_to_screens(const WantedRect& wanted, const QList<QRect>& areas, const QRect& fallback) {
    QRect area = fallback;
    std::int64_t most = 0;
    for (const QRect& candidate : areas) {
        // Strictly greater: the first of equal areas wins, and zero overlap keeps the fallback.
        if (const std::int64_t shared = overlap_area(wanted, candidate); shared > most) {
            most = shared;
            area = candidate;
        }
    }
    if (area.isEmpty()) {
        return {to_int(wanted.left), to_int(wanted.top), to_int(wanted.width),
                to_int(wanted.height)};
    }
    const auto [left, width] =
        fit_axis(wanted.left, wanted.width, area.x(), area.width(), smallest_restored_size.width());
    const auto [top, height] = fit_axis(wanted.top, wanted.height, area.y(), area.height(),
                                        smallest_restored_size.height());
    return {left, top, width, height};
}

QRect fit_to_current_screens(const WantedRect& wanted) {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        areas.push_back(screen->availableGeometry());
    }
    const QScreen* primary = QGuiApplication::primaryScreen();
    return fit_to_screens(wanted, areas,
                          primary != nullptr ? primary->availableGeometry() : QRect());
}

}  // namespace quorvel::platform::detail
